/*
 * Holds the working data of an editor that pairs items of one equipment file with replacements
 * from a second one. Open resets the marks and reads the remembered paths, LoadEFile2 or
 * SelectEFile2 then brings in the second panel, and pairs come from the user's selection, from
 * bulk adding, from AutoScan or from a saved table. The table map is the real content; rows is a
 * sorted view of it that filters may narrow. LinkCode in the entries of both files marks the items
 * used by a pair, so code that changes the table has to keep marks, rows and the modified flag in
 * step.
 */
#include "equipment/EqpTable.h"

#include "core/CAppState.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "icons/CDat2.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

const char* const CEqpTableData::kSort1[12] = {
    "Code number",   "Name", "Custom", "Available date", "Expiration Date", "Months Validity",
    "Prestige cost", "Icon", "Target", "Special Atrib.", "Transports",      "Country"};
// The mode handed to GetEqpListText for the choice at the same position. Both panels share the
// numbering: "Country" is 12 in each, though it stands at position 11 here and at 8 in the second
// list.
const int CEqpTableData::kSort1Modes[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12};
const char* const CEqpTableData::kSort2[15] = {"Code number",
                                               "Name",
                                               "Available date",
                                               "Expiration Date",
                                               "Prestige cost",
                                               "Icon",
                                               "Target",
                                               "Special Atrib.",
                                               "Country",
                                               "Movement Sound",
                                               "Attack Sound",
                                               "Die Sound",
                                               "Only Flagged as used",
                                               "Not Flagged (unused)",
                                               "Transport weight"};
const int CEqpTableData::kSort2Modes[15] = {0, 1, 3, 4, 6, 7, 8, 9, 12, 14, 15, 16, 19, 20, 18};
const char* const CEqpTableData::kSelFilters[9] = {"All items - No filter",
                                                   "Orphan (set to null) Items",
                                                   "Different no-null Items",
                                                   "Same code Items",
                                                   "#2 code Items",
                                                   "#1 code Item",
                                                   "Same Dest. code items",
                                                   "Defined Src. transport Items",
                                                   "Defined Dest.transport Items"};

namespace {

// The letters an attribute suffix is made of (case matters).
bool IsAttributeLetter(char c)
{
    // strchr also finds the terminating zero of its string, so without the first test a 0
    // character would pass as a letter.
    return c != 0 && std::strchr("PAMBERDFC#SsGHYTLm", c) != nullptr;
}

// A name field holds at most 127 characters; the suffix scan never looks further.
constexpr int kNameScan = 128;

std::string Upper(const CString& s)
{
    std::string out(s.GetString(), static_cast<size_t>(s.GetLength()));
    // Only ASCII letters are changed, independent of the locale; other bytes must be equal as they
    // stand for two names to match.
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

CString NameOf(const SEqp& e)
{
    // The length is bounded by the field, so a name that fills it without a terminating zero is
    // still read correctly.
    return CString(e.Denomination, static_cast<int>(strnlen(e.Denomination, sizeof e.Denomination)));
}

CString CodeCell(int code, int transport)
{
    // Transport 0 still gets a suffix; only a negative value means none. Code 12 gives "0012", and
    // with transport 345 "0012-0345". The padding makes text order agree with numeric order up to
    // 9999.
    return transport >= 0 ? FormatStr("%04d-%04d", code, transport) : FormatStr("%04d", code);
}

// The 17 fields the pairing compares, in one block so that a pair compares as a run of words.
using ScanFields = std::array<uint16_t, 17>;

// Only positions are compared, so the order itself is free. Adding or removing a field, however,
// changes the highest possible score and with it the meaning of the thresholds in AutoScan.
ScanFields FieldsOf(const SEqp& e)
{
    return {e.SA,       e.HA,       e.AA,   e.NA,    e.GD,
            e.AD,       e.CD,       e.Ini,  e.Range, e.Spot,
            e.RDM,      e.MovRange, e.Fuel, e.Ammo,  e.TransportFlags,
            e.BombCode, e.MovMethod};
}

int EqualFields(const ScanFields& a, const ScanFields& b)
{
    int n = 0;
    // Each comparison counts as 0 or 1, so the sum is the number of equal fields.
    for (size_t i = 0; i < a.size(); ++i)
        n += a[i] == b[i];
    return n;
}

uint32_t CandidateKey(const SEqp& e)
{
    // Each value gets eight bits, which keeps the four apart as long as each is below 256. Class
    // 7, target 1, air 0 and country 8 give 0x08000107.
    return static_cast<uint32_t>(e.Class) | static_cast<uint32_t>(e.Target) << 8 |
           static_cast<uint32_t>(e.Air) << 16 | static_cast<uint32_t>(e.Country) << 24;
}

} // namespace

// Cuts a trailing attribute group off a name so that AutoScan can compare the bare names. "Pz IIIH
// [PA]" has its marker at 8 and becomes "Pz IIIH"; "Truck (lt)" stays whole because 'l' is no
// attribute letter.
CString StripNameAttributes(const CString& name)
{
    const char* s = name.GetString();
    const int n = name.GetLength();
    int p = -1;
    // The markers are tried in this order, not by their place in the name: an '@' is taken even
    // when a bracket follows it. Of several equal markers the last one counts.
    for (char marker : {'@', '{', '[', '('}) {
        p = name.ReverseFind(marker);
        if (p >= 0)
            break;
    }
    // The marker must follow a space. One at position 0 is refused too, as cutting there would
    // leave no name.
    if (p <= 0 || s[p - 1] != ' ')
        return name;
    const int end = std::min(n, kNameScan);
    for (int i = p + 1; i < end; ++i) {
        const char c = s[i];
        if (c == ']' || c == '}' || c == ')')
            break;
        // One foreign character means the group is part of the real name. A missing closing
        // bracket is accepted, since the scan may also end with the text.
        if (!IsAttributeLetter(c))
            return name;
    }
    // One less than the marker position, so that the space before it goes as well.
    return name.Left(p - 1);
}

// The result runs from 0 to 17. The name bonus that AutoScan adds is not part of it.
int EqpSimilarity(const SEqp& a, const SEqp& b)
{
    return EqualFields(FieldsOf(a), FieldsOf(b));
}

bool EqpScanCandidate(const SEqp& a, const SEqp& b)
{
    return CandidateKey(a) == CandidateKey(b);
}

// Writes two heading lines with the file paths and then one line per pair, with a transport only
// where one is set: source 12 with transport 345 and destination 7 without one becomes "12-345,7".
// The pointers collected for sorting refer into table, which must not change meanwhile.
CString EqpTableText(const CString& fromPath, const CString& toPath, const EqpCodeMap& table)
{
    // The editor's table keeps its rows sorted by the text of the source cell.
    std::vector<std::pair<CString, const tagEqpTbl*>> order;
    order.reserve(table.size());
    for (const auto& [code, e] : table)
        order.emplace_back(CodeCell(static_cast<uint16_t>(e.source), e.srcTransport), &e);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first.CompareNoCase(b.first) < 0; });
    CString text = FormatStr("From: EQP: %s\n", fromPath.GetString());
    text += FormatStr("To  : EQP: %s\n", toPath.GetString());
    for (const auto& [cell, e] : order) {
        // The padded cell only decides the order; the file gets the plain number.
        text.AppendFormat("%d", static_cast<uint16_t>(e->source));
        if (e->srcTransport >= 0)
            text.AppendFormat("-%d", e->srcTransport);
        text.AppendFormat(",%d", static_cast<uint16_t>(e->destination));
        if (e->destTransport >= 0)
            text.AppendFormat("-%d", e->destTransport);
        text += "\n";
    }
    return text;
}

CEqpTableData::CEqpTableData(EFile& current) : file1(current)
{
}

void CEqpTableData::Open()
{
    sourcePath = file1.path;
    // A count of 0 keeps the loops over panel #1 from touching entries that are not there.
    count1 = file1.HasEntries() ? file1.count : 0;
    // -1 means used by no pair. Marks left from before would make the "unused" filter hide free
    // items.
    for (int i = 0; i < count1; ++i)
        file1.entries[i].LinkCode = -1;
    ReadProfile();
}

void CEqpTableData::ReadProfile()
{
    efile2Path = theAppState.GetProfileString("Settings", "Tbl-EFile2", "");
    gui2Path = theAppState.GetProfileString("Settings", "Tbl-Gui2", "");
    rememberedFilter = static_cast<uint32_t>(theAppState.GetProfileInt("Settings", "Tbl-Filter", 0));
    flagsetPath = theAppState.GetProfileString("Settings", "Tbl-Flagset2", "");
}

void CEqpTableData::WriteProfile()
{
    // The filters are packed even when nothing gets written, so rememberedFilter is current in
    // either case.
    RememberFilter(1);
    RememberFilter(2);
    // With no second file chosen the stored settings are left as they are, so the earlier choice
    // is not overwritten with empty paths.
    if (efile2Path.IsEmpty())
        return;
    theAppState.WriteProfileString("Settings", "Tbl-EFile2", efile2Path.GetString());
    theAppState.WriteProfileString("Settings", "Tbl-Gui2", gui2Path.GetString());
    theAppState.WriteProfileInt("Settings", "Tbl-Filter", static_cast<int>(rememberedFilter));
    theAppState.WriteProfileString("Settings", "Tbl-Flagset2", flagsetPath.GetString());
}

BOOL CEqpTableData::LoadEFile2()
{
    if (efile2Path.IsEmpty() || !file2.Load(efile2Path, -1))
        return FALSE;
    // A path that is gone is asked for again: the file picked is the one the pairs are made on,
    // shown, written into a saved table and remembered.
    efile2Path = file2.path;
    count2 = file2.count;
    // gui2Path changes only when the texts load. SelectEFile2 empties it beforehand, so a path
    // from the previous file cannot remain after a successful change of file.
    if (file2.LoadTexts())
        gui2Path = file2.texts.path;
    // The flag set chosen for panel #2 in an earlier opening draws its countries again.
    if (!flagsetPath.IsEmpty() && theIconLib.IsLoaded() && theIconLib.Flags().LoadFlagSet(flagsetPath, 1))
        flagsetLoaded = TRUE;
    FillList2();
    compareEnabled = TRUE;
    return TRUE;
}

// Changes the file of panel #2 at the user's request. The new path is set first because LoadEFile2
// reads it from the member, and it is taken back if the load fails while an earlier file is still
// there.
BOOL CEqpTableData::SelectEFile2(const CString& chosen)
{
    if (chosen.IsEmpty())
        return FALSE;
    if (chosen.CompareNoCase(sourcePath) == 0)
        MsgError("Warning you have selected the same E-File on both panels !\n");
    // A pair's destination is a slot of the e-file #2 it was made on: in another file that slot
    // holds another item (or none). The pairs go with the file they were made on, after asking;
    // the same file loaded again keeps them.
    const bool otherFile = !table.empty() && !plat::SamePath(chosen.GetString(), efile2Path.GetString());
    if (otherFile && !MsgYesNo("The table holds %d pairs made with the items of\n%s\nIn another e-file #2 "
                               "their codes name other items: the table will be emptied.\nDo you want to "
                               "continue ?",
                               static_cast<int>(table.size()), efile2Path.GetString()))
        return FALSE;
    const CString before = efile2Path, beforeGui = gui2Path;
    efile2Path = chosen;
    gui2Path.Empty();
    const BOOL ok = LoadEFile2();
    if (!ok && file2.HasEntries()) {
        // The file shown in panel #2 is still the earlier one: a saved table must name it.
        efile2Path = before;
        gui2Path = beforeGui;
    }
    saveEnabled = TRUE;
    // The pairs are dropped only after the new file has loaded; after a failed load they still
    // belong to the file that is shown.
    if (ok && otherFile) {
        ClearMarkers();
        table.clear();
        rows.clear();
        currentRow = -1;
        SetModified(TRUE);
    }
    // Markers of a table built on another file #2 mean nothing for this one.
    if (ok)
        FillTable();
    return ok;
}

// Rebuilds one panel's list from its country, class and unused filters, sorts it by the displayed
// text and tries to keep the same item selected. FillList1 and FillList2 run this one body on
// their own set of members.
void CEqpTableData::FillList(int panel)
{
    const bool first = panel == 1;
    EFile& f = first ? file1 : file2;
    std::vector<SEqpLine>& list = first ? list1 : list2;
    int& row = first ? row1 : row2;
    int& country = first ? country1 : country2;
    int& cls = first ? class1 : class2;
    const BOOL unused = first ? unused1 : unused2;
    const int n = first ? count1 : count2;
    const int sort = first ? sort1 : sort2;
    // The sort choice is clamped to the table, so a value beyond the end uses the last mode
    // instead of reading outside the array.
    const int mode = first ? kSort1Modes[std::clamp(sort, 0, 11)] : kSort2Modes[std::clamp(sort, 0, 14)];
    // Without entries the list and its selection stay as they were.
    if (!f.HasEntries() || n <= 0)
        return;
    // The selected code has to be read before the list is cleared, since a row number means
    // nothing after filtering and sorting again.
    const int keep = Code(list, row);
    if (country < 0)
        country = 0;
    if (cls < 0)
        cls = 0;
    list.clear();
    list.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const SEqp& e = f.entries[i];
        // The filter is one higher than the stored country, because 0 stands for all countries:
        // filter 3 selects country 2.
        if (country > 0) {
            // Panel #1 counts an item's other countries too; panel #2 only its own.
            const BOOL ok = first ? f.IsEqpOfCountry(i, country - 1) : e.Country + 1 == country;
            if (!ok)
                continue;
        }
        if (cls > 0 && e.Class != cls)
            continue;
        // A mark of 0 also counts as used: it belongs to a source whose replacement is the null
        // item.
        if (unused && e.LinkCode >= 0)
            continue;
        list.push_back({f.GetEqpListText(i, mode, -1), i});
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const SEqpLine& a, const SEqpLine& b) { return a.text.CompareNoCase(b.text) < 0; });
    // The first line is selected unless the former item is found again below; -1 stands for an
    // empty list.
    row = list.empty() ? -1 : 0;
    for (size_t r = 0; r < list.size(); ++r)
        if (list[r].code == keep) {
            row = static_cast<int>(r);
            break;
        }
}

void CEqpTableData::FillList1()
{
    FillList(1);
}

void CEqpTableData::FillList2()
{
    FillList(2);
}

// Unlike FillList, this leaves the panel without a selection when the code is not listed. Callers
// therefore rebuild the list first with filters that let the code through.
int CEqpTableData::SelectCode1(int code)
{
    row1 = -1;
    for (size_t r = 0; r < list1.size(); ++r)
        if (list1[r].code == code)
            row1 = static_cast<int>(r);
    return row1;
}

int CEqpTableData::SelectCode2(int code)
{
    row2 = -1;
    for (size_t r = 0; r < list2.size(); ++r)
        if (list2[r].code == code)
            row2 = static_cast<int>(r);
    return row2;
}

// Sets the partner code of an item, or -1 to free it. Codes outside the file are ignored, which
// lets a loaded table name items that the open files do not have.
void CEqpTableData::Mark(EFile& f, int code, int value)
{
    const int n = &f == &file1 ? count1 : count2;
    if (f.HasEntries() && code >= 0 && code < n && code < f.count)
        f.entries[code].LinkCode = static_cast<int16_t>(value);
}

SEqpTableRow CEqpTableData::MakeRow(const tagEqpTbl& e)
{
    // Codes are read as unsigned 16-bit numbers, so those above 32767 do not turn negative.
    const int src = static_cast<uint16_t>(e.source), dst = static_cast<uint16_t>(e.destination);
    auto item = [](EFile& f, int n, int code) -> CString {
        // A pair may name a slot beyond the end of the file; the row then shows "Err" and the pair
        // itself stays in the table.
        if (!f.HasEntries() || code < 0 || code >= n)
            return "Err";
        const SEqp& q = f.entries[code];
        return FormatStr("%s [ %s %s ]", NameOf(q).GetString(), q.GetClassAbbrev().GetString(),
                         f.GetEqpCountryName(code).GetString());
    };
    SEqpTableRow row;
    row.cells[0] = CodeCell(src, e.srcTransport);
    row.cells[1] = item(file1, count1, src);
    row.cells[2] = CodeCell(dst, e.destTransport);
    row.cells[3] = item(file2, count2, dst);
    // Both codes in one number, destination in the upper half: source 12 and destination 345 give
    // 0x0159000C.
    row.value = static_cast<uint32_t>(dst) << 16 | static_cast<uint32_t>(src);
    return row;
}

// Puts a row at its sorted place and returns its index. That index holds only until the next
// insertion or removal, as later changes shift the rows.
int CEqpTableData::InsertRow(SEqpTableRow row)
{
    // Rows mostly arrive in order (the map's and the scan's): those go to the end at once.
    if (rows.empty() || rows.back().cells[0].CompareNoCase(row.cells[0]) <= 0) {
        rows.push_back(std::move(row));
        return static_cast<int>(rows.size()) - 1;
    }
    // upper_bound places a row after those with an equal cell, the same as the quick path above
    // does.
    auto at =
        std::upper_bound(rows.begin(), rows.end(), row, [](const SEqpTableRow& a, const SEqpTableRow& b) {
            return a.cells[0].CompareNoCase(b.cells[0]) < 0;
        });
    // The insertion may move the rows: the index is taken from the iterator it returns.
    const auto placed = rows.insert(at, std::move(row));
    return static_cast<int>(placed - rows.begin());
}

// Rebuilds the visible rows from the table under the three table filters and selects the first
// row. Marks are only set here, never cleared, so callers that replace the table run ClearMarkers
// first.
void CEqpTableData::FillTable()
{
    // The destination of the current row and both panel selections are taken before rows is
    // cleared, because the filters below depend on them.
    const int curDest = currentRow >= 0 && currentRow < static_cast<int>(rows.size())
                            ? rows[static_cast<size_t>(currentRow)].Dest()
                            : 0;
    const int sel1 = Code1(), sel2 = Code2();
    rows.clear();
    for (const auto& [key, e] : table) {
        const int src = static_cast<uint16_t>(e.source), dst = static_cast<uint16_t>(e.destination);
        // Marks are set for hidden pairs too: a filter on the view does not make an item unused.
        Mark(file1, src, dst);
        Mark(file2, dst, src);
        bool show = true;
        switch (tableSel) {
        case kSelOrphan: show = dst == 0; break;
        // Null replacements have a filter of their own and are left out here, although their code
        // also differs from the source.
        case kSelDifferent: show = dst != 0 && dst != src; break;
        case kSelSame: show = dst == src; break;
        // Without a usable selection in the panel this filter lets everything through; the next
        // two cases do likewise.
        case kSelList2Code: show = sel2 <= 0 || dst == sel2; break;
        case kSelList1Code: show = sel1 <= 0 || src == sel1; break;
        case kSelSameDest: show = curDest == 0 || dst == curDest; break;
        case kSelSrcTransport: show = e.srcTransport >= 0; break;
        case kSelDestTransport: show = e.destTransport >= 0; break;
        default: break;
        }
        // Country and class are those of the source item. A source outside file #1 has neither, so
        // any country or class filter hides its pair.
        const SEqp* source = src < count1 && file1.HasEntries() ? &file1.entries[src] : nullptr;
        if (show && tableCountry > 0 && (!source || source->Country != tableCountry - 1))
            show = false;
        if (show && tableClass > 0 && (!source || source->Class != tableClass))
            show = false;
        if (show)
            InsertRow(MakeRow(e));
    }
    currentRow = rows.empty() ? -1 : 0;
}

// The common way in for new pairs; it returns the row index or -1 when refused. The source must be
// 1 to 65535 and not yet in the table, while destination 0 is allowed and stands for the null
// item. With warn FALSE, as in bulk work, refusals are silent.
int CEqpTableData::AddPair(int source, int destination, BOOL warn)
{
    if (source <= 0 || source > 0xFFFF || destination < 0 || destination > 0xFFFF) {
        // A line for code 0 is skipped by every table reader: such a pair could never be used.
        if (warn && source == 0)
            MsgInfo("\nItem 0 cannot be replaced: a table line for code 0 is never read back\n");
        return -1;
    }
    if (table.count(static_cast<uint16_t>(source))) {
        if (warn)
            MsgInfo("\nThis replacement have been previously added to the list\n");
        return -1;
    }
    tagEqpTbl e;
    e.Init(source, destination);
    table[static_cast<uint16_t>(source)] = e;
    Mark(file1, source, destination);
    Mark(file2, destination, source);
    // The row is inserted whatever the table filters say, so a new pair is visible until the next
    // FillTable applies them.
    const int row = InsertRow(MakeRow(e));
    saveEnabled = TRUE;
    SetModified(TRUE);
    return row;
}

// Selects the row of a source code as a side effect. A code that is not found, perhaps because a
// filter hides it, gives -1 and leaves the selection alone.
int CEqpTableData::FindRow(int code)
{
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].Source() == code) {
            currentRow = static_cast<int>(r);
            return currentRow;
        }
    return -1;
}

int CEqpTableData::AddSelectedPair()
{
    const int src = Code1(), dst = Code2();
    if (src < 0 || dst < 0) {
        MsgInfo("You must select a code from each selection list to make a replace pair");
        return -1;
    }
    // Code 0 skips the question and goes on to AddPair, which refuses it with its own message.
    if (src > 0 && table.count(static_cast<uint16_t>(src))) {
        if (!MsgYesNo(
                "\nThis replacement have been previously added to the list\nDo you want to update using "
                "this last selection ?\n"))
            return -1;
        // The old pair goes even when a filter hides its row: the user asked to replace it.
        const int r = FindRow(src);
        if (r >= 0)
            rows.erase(rows.begin() + r);
        // The old entry must be gone before AddPair runs, or the source would be refused as
        // already present. RemoveEntry also frees the old destination.
        RemoveEntry(src);
    }
    const int r = AddPair(src, dst, TRUE);
    if (r >= 0)
        currentRow = r;
    return r;
}

int CEqpTableData::AddAllUnused()
{
    // The bulk run works on the lines of list1, so the list is first narrowed to unused items. Its
    // country and class filters still apply and limit what is replaced.
    if (!unused1) {
        unused1 = TRUE;
        FillList1();
    }
    const int d = Code2();
    if (d < 0)
        return 0;
    // The question counts the lines that become pairs: item 0 is listed but never a source.
    const int n = static_cast<int>(std::count_if(list1.begin(), list1.end(), [this](const SEqpLine& l) {
        return l.code > 0 && l.code <= 0xFFFF && !table.count(static_cast<uint16_t>(l.code));
    }));
    if (!MsgYesNo(
            " Will add:  %d lines to table #3 \n  to replace every unused item on panel #1 \n  with the "
            "item currently highlighted on panel #2:\n       %s      \n\n  Will you add those items ?  \n",
            n, list2[static_cast<size_t>(row2)].text.GetString()))
        return 0;
    // Counts the pairs really made, since AddPair returns -1 for item 0 and for sources already in
    // the table.
    int added = 0;
    const std::vector<SEqpLine> lines = list1;
    for (const SEqpLine& l : lines)
        added += AddPair(l.code, d, FALSE) >= 0;
    // The items just paired are no longer unused; the full list is shown again instead of one
    // emptied by its own filter.
    unused1 = FALSE;
    FillList1();
    return added;
}

// Removes a pair from the table and corrects the marks, but leaves rows alone: the callers erase
// the visible row themselves. An unknown source changes nothing.
void CEqpTableData::RemoveEntry(int source)
{
    auto it = table.find(static_cast<uint16_t>(source));
    if (it == table.end())
        return;
    const int dst = static_cast<uint16_t>(it->second.destination);
    table.erase(it);
    Mark(file1, source, -1);
    // Several sources may share one destination: it stays used while another pair names it.
    int other = -1;
    // With pairs 10 to 50 and 11 to 50, removing source 10 leaves item 50 marked with 11. Only
    // when no other pair names it does the mark become -1.
    for (const auto& [key, e] : table)
        if (static_cast<uint16_t>(e.destination) == dst) {
            other = key;
            break;
        }
    Mark(file2, dst, other);
    SetModified(TRUE);
}

// Frees every item of both files, whatever the table says. It is needed where the table no longer
// matches the marks, as when another table or file takes over.
void CEqpTableData::ClearMarkers()
{
    for (int i = 0; file1.HasEntries() && i < count1; ++i)
        file1.entries[i].LinkCode = -1;
    for (int i = 0; file2.HasEntries() && i < count2; ++i)
        file2.entries[i].LinkCode = -1;
}

BOOL CEqpTableData::RemoveCurrent()
{
    if (currentRow < 0 || currentRow >= static_cast<int>(rows.size()))
        return FALSE;
    // The source code is read from the row, so the entry has to go before the row is erased.
    RemoveEntry(rows[static_cast<size_t>(currentRow)].Source());
    rows.erase(rows.begin() + currentRow);
    // The selection stays at the same index, which now holds the following row. After the last of
    // five rows is removed it moves from 4 to 3, and after the only row to -1.
    if (currentRow >= static_cast<int>(rows.size()))
        currentRow = static_cast<int>(rows.size()) - 1;
    return TRUE;
}

void CEqpTableData::RemoveAll()
{
    // Emptying an already empty table is no change and does not set the modified flag.
    if (!table.empty())
        SetModified(TRUE);
    for (const auto& [key, e] : table) {
        Mark(file1, static_cast<uint16_t>(e.source), -1);
        Mark(file2, static_cast<uint16_t>(e.destination), -1);
    }
    table.clear();
    rows.clear();
    currentRow = -1;
}

// Finds the table entry behind the selected row, or null without one. The pointer leads into
// table, so it must not be used after that entry is erased; the transport setters write through
// it.
const tagEqpTbl* CEqpTableData::CurrentEntry() const
{
    if (currentRow < 0 || currentRow >= static_cast<int>(rows.size()))
        return nullptr;
    auto it = table.find(static_cast<uint16_t>(rows[static_cast<size_t>(currentRow)].Source()));
    return it == table.end() ? nullptr : &it->second;
}

BOOL CEqpTableData::ResetSourceTransport()
{
    auto* e = const_cast<tagEqpTbl*>(CurrentEntry());
    if (!e || e->srcTransport < 0)
        return FALSE;
    e->srcTransport = -1;
    // The row can keep its place without sorting again: each source occurs once, and '-' precedes
    // the digits in ASCII, so the suffix does not change the order.
    rows[static_cast<size_t>(currentRow)].cells[0] = CodeCell(static_cast<uint16_t>(e->source), -1);
    SetModified(TRUE);
    return TRUE;
}

BOOL CEqpTableData::ResetReplacementTransport()
{
    auto* e = const_cast<tagEqpTbl*>(CurrentEntry());
    if (!e || e->destTransport < 0)
        return FALSE;
    e->destTransport = -1;
    rows[static_cast<size_t>(currentRow)].cells[2] = CodeCell(static_cast<uint16_t>(e->destination), -1);
    SetModified(TRUE);
    return TRUE;
}

BOOL CEqpTableData::SetSourceTransport(int picked)
{
    auto* e = const_cast<tagEqpTbl*>(CurrentEntry());
    const int src = e ? static_cast<uint16_t>(e->source) : -1;
    // The code is kept in a signed 16-bit field where negative means none, hence the limit 0x7FFF.
    // An item cannot be its own transport, and an unchanged choice is refused so that the table is
    // not marked as modified.
    if (!e || picked < 0 || picked > 0x7FFF || picked == src || picked == e->srcTransport)
        return FALSE;
    e->srcTransport = static_cast<int16_t>(picked);
    rows[static_cast<size_t>(currentRow)].cells[0] = CodeCell(src, picked);
    SetModified(TRUE);
    return TRUE;
}

BOOL CEqpTableData::SetReplacementTransport(int picked)
{
    auto* e = const_cast<tagEqpTbl*>(CurrentEntry());
    const int dst = e ? static_cast<uint16_t>(e->destination) : -1;
    // The same limits as for the source transport, but compared with the destination item.
    if (!e || picked < 0 || picked > 0x7FFF || picked == dst || picked == e->destTransport)
        return FALSE;
    e->destTransport = static_cast<int16_t>(picked);
    rows[static_cast<size_t>(currentRow)].cells[2] = CodeCell(dst, picked);
    SetModified(TRUE);
    return TRUE;
}

// Gives the replacement transport of the current pair to every pair with the same destination.
// Pairs hidden by a filter are changed too, as the loop goes over the table and not over rows.
BOOL CEqpTableData::CopyReplacementTransport()
{
    const tagEqpTbl* cur = CurrentEntry();
    if (!cur || cur->destTransport < 0)
        return FALSE;
    const int16_t t = cur->destTransport;
    const int16_t dest = cur->destination;
    // Afterwards rows holds just the pairs of this destination, so the user sees what was
    // affected. The next FillTable brings back the view under the chosen filters.
    rows.clear();
    for (auto& [key, e] : table)
        if (e.destination == dest) {
            // The flag is set only when a pair really gets another transport; repeating the copy
            // changes nothing.
            if (e.destTransport != t)
                SetModified(TRUE);
            e.destTransport = t;
            InsertRow(MakeRow(e));
        }
    currentRow = rows.empty() ? -1 : 0;
    return TRUE;
}

// Looks for a replacement in file #2 for each item of file #1, comparing only items equal in
// class, target, air and country. The score is the number of equal fields, 0 to 17, plus 1 for a
// related name. A strong match is taken at once, a medium one starts a search for the best, and
// lower scores are passed over.
int CEqpTableData::AutoScan(const std::function<void(int, int)>& progress)
{
    // Item 0 is not a source, so a first file with one entry leaves nothing to scan.
    if (!file1.HasEntries() || !file2.HasEntries() || count1 <= 1 || count2 <= 0)
        return -1;
    // Everything the scan compares, taken once per item.
    std::vector<ScanFields> f1(static_cast<size_t>(count1)), f2(static_cast<size_t>(count2));
    std::vector<std::string> n1(static_cast<size_t>(count1)), n2(static_cast<size_t>(count2));
    for (int i = 0; i < count1; ++i) {
        f1[static_cast<size_t>(i)] = FieldsOf(file1.entries[i]);
        n1[static_cast<size_t>(i)] = Upper(StripNameAttributes(NameOf(file1.entries[i])));
    }
    // The candidates of each kind, in code order.
    std::unordered_map<uint32_t, std::vector<int>> byKey;
    for (int i = 0; i < count2; ++i) {
        f2[static_cast<size_t>(i)] = FieldsOf(file2.entries[i]);
        n2[static_cast<size_t>(i)] = Upper(StripNameAttributes(NameOf(file2.entries[i])));
        // Entry 0 is e-file #2's description, no item: a pair onto it would leave units with
        // no equipment (an empty slot of #1 matches its zero fields in every respect).
        if (i > 0)
            byKey[CandidateKey(file2.entries[i])].push_back(i);
    }
    // One point when either bare name contains the other, so "TIGER" and "TIGER II" are related.
    auto bonus = [&](int a, int b) {
        const std::string& x = n1[static_cast<size_t>(a)];
        const std::string& y = n2[static_cast<size_t>(b)];
        return x.find(y) != std::string::npos || y.find(x) != std::string::npos ? 1 : 0;
    };
    auto sameName = [&](int a, int b) { return n1[static_cast<size_t>(a)] == n2[static_cast<size_t>(b)]; };

    int last = -1;
    bool attempted = false;
    auto attempt = [&](int a, int b) {
        last = AddPair(a, b, FALSE);
        attempted = true;
    };
    for (int a = 1; a < count1; ++a) {
        // Reports at items 1, 65, 129 and so on, to keep the callback from slowing the scan.
        if (progress && (a & 63) == 1)
            progress(a, count1);
        auto found = byKey.find(CandidateKey(file1.entries[a]));
        if (found == byKey.end())
            continue;
        const std::vector<int>& cands = found->second;
        const ScanFields& fa = f1[static_cast<size_t>(a)];
        // Once the source has a pair every further attempt is refused: only whether one is made
        // still matters (the scan keeps the row of its last attempt).
        bool paired = table.count(static_cast<uint16_t>(a)) != 0;
        for (size_t k = 0; k < cands.size(); ++k) {
            const int b = cands[k];
            int s = EqualFields(fa, f2[static_cast<size_t>(b)]);
            if (s <= 8)
                continue; // even with the name bonus below every threshold
            // An equal name gets its point directly; bonus would give the same, as a name contains
            // itself.
            const bool same = sameName(a, b);
            s += same ? 1 : bonus(a, b);
            // With an equal name nine equal fields are enough, because the point makes 10.
            // Otherwise 17 is needed: all fields equal, or 16 and a related name. The first such
            // candidate wins, even if a later one would score higher.
            if ((same && s >= 10) || s >= 17) {
                attempt(a, b);
                break;
            }
            if (s < 14)
                continue;
            // AddPair refuses this attempt, which sets last to -1 and ends the work on this
            // source.
            if (paired) {
                attempt(a, b);
                break;
            }
            int best = s, bestItem = b;
            bool pairedByName = false;
            // The search starts at k, since earlier candidates did not reach a threshold.
            for (size_t j = k; j < cands.size(); ++j) {
                const int c = cands[j];
                int t = EqualFields(fa, f2[static_cast<size_t>(c)]);
                // An equal name further on beats a better score, provided that ten fields agree
                // without the point for the name.
                if (t >= 10 && sameName(a, c)) {
                    attempt(a, c);
                    pairedByName = true;
                    break;
                }
                // The equal fields alone must reach the best score, and the total must exceed it.
                // Against a best of 14, a candidate with 14 fields and a related name wins with
                // 15, while 13 fields with the bonus do not.
                if (t >= best && t + bonus(a, c) > best) {
                    best = t + bonus(a, c);
                    bestItem = c;
                }
            }
            if (!pairedByName) {
                attempt(a, bestItem);
                break;
            }
            // The outer loop goes on after a pair by name; with this set, the next candidate that
            // reaches a threshold ends it without another search.
            paired = true;
        }
    }
    (void)attempted;
    // The selection moves only if the last attempt made a pair; a refused one leaves currentRow
    // where it was.
    if (last >= 0)
        currentRow = last;
    return last;
}

// Writes the whole table, including pairs hidden by filters. The name and the cleared modified
// flag are set only after the commit, so a failed save still counts as unsaved.
BOOL CEqpTableData::SaveTable(const CString& path)
{
    if (table.empty() || path.IsEmpty())
        return FALSE;
    plat::CAtomicFile out;
    const CString text = EqpTableText(sourcePath, efile2Path, table);
    // The conditions run in order: the commit is reached only after the full length was written,
    // and a failure at any step goes to Abort.
    if (!out.Open(path.GetString(), "wt") ||
        std::fwrite(text.GetString(), 1, static_cast<size_t>(text.GetLength()), out.fp()) !=
            static_cast<size_t>(text.GetLength()) ||
        !out.Commit()) {
        out.Abort();
        MsgErrorCreating(path);
        return FALSE;
    }
    tablePath = path;
    SetModified(FALSE);
    // Every entry has a row again, under the filters the user set.
    FillTable();
    return TRUE;
}

BOOL CEqpTableData::LoadTable(const CString& chosen)
{
    if (!HasEFile2()) {
        MsgError("You must first load a 2nd e-file");
        return FALSE;
    }
    if (chosen.IsEmpty() || !FileExists(chosen))
        return FALSE;
    // Pairs made and not saved are only given up when the user says so, as on closing.
    if (modified && !MsgYesNo("Table is modified but not saved\nReally do you want to load another table ?"))
        return FALSE;
    return LoadTableFile(chosen);
}

// Reads into a local map and replaces the table only after the file was read and the user agreed,
// so every early return keeps the present pairs. It does not ask about unsaved changes; LoadTable
// does that before calling it.
BOOL CEqpTableData::LoadTableFile(const CString& path)
{
    EqpCodeMap read;
    CGameUnits reader;
    // A file that cannot be read, or holds no pair, leaves the table as it was.
    if (!reader.ReadCodeTable(path, read)) {
        if (read.empty() && FileExists(path))
            MsgInfo("No pair of codes found in\n%s", path.GetString());
        return FALSE;
    }
    // Its codes are slots of the e-files it was made on: in other files they name other items.
    CString from, to;
    ReadCodeTableEFiles(path, from, to);
    // A file that names no e-file gives empty paths, which count as no difference.
    const bool otherFrom = !from.IsEmpty() && !plat::SamePath(from.GetString(), sourcePath.GetString());
    const bool otherTo = !to.IsEmpty() && !plat::SamePath(to.GetString(), efile2Path.GetString());
    if ((otherFrom || otherTo) &&
        !MsgYesNo("%s\nwas made for other e-files:\n    #1: %s\n    #2: %s\nThe e-files open are:\n"
                  "    #1: %s\n    #2: %s\nIts codes name other items in these files.\nDo you want to load it "
                  "anyway ?",
                  path.GetString(), from.IsEmpty() ? sourcePath.GetString() : from.GetString(),
                  to.IsEmpty() ? efile2Path.GetString() : to.GetString(), sourcePath.GetString(),
                  efile2Path.GetString()))
        return FALSE;
    // The marks of the old pairs must go first, because FillTable sets only those of the new ones.
    ClearMarkers();
    table = std::move(read);
    tablePath = path;
    SetModified(FALSE);
    // With the table filters at 0 every loaded pair gets a row.
    tableSel = tableCountry = tableClass = 0;
    FillTable();
    saveEnabled = TRUE;
    return TRUE;
}

// Packs the filters of one panel into its half of rememberedFilter, country in the lower byte and
// class in the upper, and keeps the other half. Country 9 and class 7 in panel #1 with country 3
// and class 2 in panel #2 give 0x02030709.
void CEqpTableData::RememberFilter(int panel)
{
    const int c = panel == 1 ? country1 : country2;
    const int k = panel == 1 ? class1 : class2;
    const int shift = panel == 1 ? 0 : 16;
    rememberedFilter &= ~(0xFFFFu << shift);
    // Negative filters are stored as 0, meaning no filter, and each value keeps only its lowest
    // eight bits.
    rememberedFilter |=
        (static_cast<uint32_t>(std::max(c, 0) & 0xFF) | static_cast<uint32_t>(std::max(k, 0) & 0xFF) << 8)
        << shift;
}

// The reverse of RememberFilter: it unpacks the panel's half and rebuilds the list. The remembered
// value stays, so it can be restored again.
void CEqpTableData::RestoreFilter(int panel)
{
    const int shift = panel == 1 ? 0 : 16;
    const int c = static_cast<int>(rememberedFilter >> shift & 0xFF);
    const int k = static_cast<int>(rememberedFilter >> (shift + 8) & 0xFF);
    if (panel == 1) {
        country1 = c;
        class1 = k;
        FillList1();
    } else {
        country2 = c;
        class2 = k;
        FillList2();
    }
}

void CEqpTableData::FilterFromItem(int panel)
{
    const int code = panel == 1 ? Code1() : Code2();
    EFile& f = panel == 1 ? file1 : file2;
    // Saved before the change so that RestoreFilter can bring the former filters back. This
    // happens even when no item is selected.
    RememberFilter(panel);
    if (code < 0 || !f.HasEntries() || code >= f.count)
        return;
    const SEqp& e = f.entries[code];
    if (panel == 1) {
        // One is added because the filter keeps 0 for all countries.
        country1 = e.Country + 1;
        class1 = e.Class;
        FillList1();
    } else {
        country2 = e.Country + 1;
        class2 = e.Class;
        FillList2();
    }
}

void CEqpTableData::CopyFilter(int toPanel)
{
    // The filters about to be overwritten are those of the target panel, so these are the ones
    // remembered. The "unused" switch is not copied.
    RememberFilter(toPanel);
    if (toPanel == 1) {
        country1 = std::max(country2, 0);
        class1 = std::max(class2, 0);
        FillList1();
    } else {
        country2 = std::max(country1, 0);
        class2 = std::max(class1, 0);
        FillList2();
    }
}

// Brings the two panels to the items of the current row, for each panel whose sync switch is on.
// Filters are loosened only where they would hide the item, then the list is rebuilt and the code
// selected in it.
void CEqpTableData::SyncLists()
{
    if (currentRow < 0 || currentRow >= static_cast<int>(rows.size()))
        return;
    const int src = rows[static_cast<size_t>(currentRow)].Source();
    const int dst = rows[static_cast<size_t>(currentRow)].Dest();
    if (sync1 && src < count1) {
        const SEqp& e = file1.entries[src];
        if (country1 > 0 && !file1.IsEqpOfCountry(src, country1 - 1))
            country1 = 0;
        if (class1 > 0 && e.Class != class1)
            class1 = 0;
        // A paired item is marked as used, so the "unused" filter would hide the very item to be
        // selected.
        unused1 = FALSE;
        FillList1();
        SelectCode1(src);
    }
    // Destination 0 is the null item, so there is nothing to show and panel #2 stays as it is.
    if (sync2 && dst != 0 && dst < count2 && file2.HasEntries()) {
        const SEqp& e = file2.entries[dst];
        if (country2 > 0 && e.Country + 1 != country2)
            country2 = 0;
        if (class2 > 0 && e.Class != class2)
            class2 = 0;
        unused2 = FALSE;
        FillList2();
        SelectCode2(dst);
    }
}

// Goes from the item selected in panel #1 to its pair. FALSE can mean that there is no pair, or
// that a table filter hides its row; the selection then stays.
BOOL CEqpTableData::LookUp()
{
    autoSync = 0;
    const int code = Code1();
    if (code < 0 || !table.count(static_cast<uint16_t>(code)))
        return FALSE;
    return FindRow(code) >= 0;
}

void CEqpTableData::MoveCurrent(Move move)
{
    const int n = static_cast<int>(rows.size());
    if (n == 0)
        return;
    // Having no selection counts as the first row, so kDown then goes to row 1.
    int r = std::max(currentRow, 0);
    switch (move) {
    case kHome: r = 0; break;
    case kPageUp: r = std::max(r - 12, 0); break;
    case kUp: r = std::max(r - 1, 0); break;
    case kDown: r = std::min(r + 1, n - 1); break;
    // A page is twelve rows and stops at the end: from row 15 of 20 it goes to 19, not 27.
    case kPageDown: r = std::min(r + 12, n - 1); break;
    case kEnd: r = n - 1; break;
    }
    currentRow = r;
}

CString CEqpTableData::Title() const
{
    return FormatStr("Editing E-File conversion table %s %s   [ GUI #2: %s ]", tablePath.GetString(),
                     modified ? "*Modif" : "", gui2Path.GetString());
}

CString CEqpTableData::ListCount(int panel) const
{
    return panel == 1 ? FormatStr(" %d / %d items", static_cast<int>(list1.size()), count1)
                      : FormatStr(" %d / %d items", static_cast<int>(list2.size()), count2);
}

CString CEqpTableData::TableCount() const
{
    // Rows shown against pairs held; the two differ while a table filter hides some pairs.
    return FormatStr(" %d / %d items", static_cast<int>(rows.size()), static_cast<int>(table.size()));
}

CString CEqpTableData::CloseQuestion() const
{
    return modified ? "Table is modified but not saved          \nReally do you want exit without saving ? \n"
                    : " Are you sure you want to exit ? \n";
}

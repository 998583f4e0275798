/*
 * Compares two equipment tables side by side and copies records between them. Each panel has a
 * filtered, sorted list whose rows carry entry indexes; the selected row and the item index are
 * kept in step by the fill and select methods. Open starts panel #2 as a view of the current file,
 * and LoadFile2 gives it a table of its own. Updates and appends work on a local copy of the
 * source record, shift its years to the receiving file, then refill the affected lists. Unsaved
 * changes of the second file are tracked by its modified mark, which Write2 clears only after a
 * successful save.
 */
#include "equipment/EqpCompare.h"

#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/TextFormat.h"
#include "data/FileEQP.h"
#include "equipment/EqpEntryZero.h"
#include "equipment/EqpShown.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cstring>

// Indexed by displayMode, so the order is fixed: FillList tests for 11, the last entry, by number.
const char* const CEqpCompare::kDisplayModes[12] = {
    "Code number",   "Name", "Custom", "Available date", "Expiration Date", "Months Validity",
    "Prestige cost", "Icon", "Target", "Special Atrib.", "Transports",      "Country"};

namespace {

const char* const kMonths[13] = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A month outside 1 to 12 is shown as its number, so 0 gives "0" and 13 gives "13" instead of
// reading past the table.
CString MonthName(int month)
{
    return month >= 1 && month <= 12 ? CString(kMonths[month]) : FormatStr("%d", month);
}

template <typename T> void CopyField(SEqp& to, const SEqp& from, T SEqp::*field)
{
    to.*field = from.*field;
}

// Offsets count from the start of the record, so they hold only while the layout of SEqp stays as
// it is; moving a member would silently change what is copied.
void CopyBytes(SEqp& to, const SEqp& from, size_t offset, size_t size)
{
    std::memcpy(to.Bytes() + offset, from.Bytes() + offset, size);
}

} // namespace

void CopyCompareData(SEqp& t, const SEqp& s, const EqpCompareAsk& ask)
{
    // Copying a record onto itself would change nothing, yet would still put the questions and
    // call memcpy on overlapping memory.
    if (&t == &s)
        return;
    // The statistics, the cost and the movement points.
    for (auto f :
         {&SEqp::AA, &SEqp::AD, &SEqp::Ammo, &SEqp::CD, &SEqp::Fuel, &SEqp::GD, &SEqp::HA, &SEqp::Ini,
          &SEqp::NA, &SEqp::Range, &SEqp::RDM, &SEqp::SA, &SEqp::Spot, &SEqp::MovRange, &SEqp::BombCode})
        CopyField(t, s, f);
    // The cost is a word while the fields in the loop are bytes; a braced list needs one member
    // type, so it is copied separately.
    CopyField(t, s, &SEqp::Cost);
    CopyBytes(t, s, 168, 6); // the six transport weight bytes
    CopyBytes(t, s, 184, 8); // both special words
    CopyField(t, s, &SEqp::AirMissions);
    CopyBytes(t, s, 236, 12);
    CopyBytes(t, s, 248, 3); // face offset, base supply, hangars
    CopyBytes(t, s, 152, 4); // availability and expiry
    // By now the statistics and dates are already in the target: answering No keeps only the name,
    // and the copy goes on with the next question.
    if (ask("Copy also equipment name ?"))
        std::memcpy(t.Denomination, s.Denomination, sizeof t.Denomination);
    if (ask("Copy also equipment class ?"))
        t.Class = s.Class;
    if (ask("Copy also equipment country ?"))
        t.Country = s.Country;
    // Whole icon fields: a part copy would leave the old name's tail behind the new one.
    if (ask("Copy also icons ?"))
        std::memcpy(t.IconNames, s.IconNames, sizeof t.IconNames);
    CopyField(t, s, &SEqp::Target);
    CopyField(t, s, &SEqp::Air);
    CopyField(t, s, &SEqp::MovMethod);
    CopyField(t, s, &SEqp::TransportFlags);
    CopyField(t, s, &SEqp::dieMel);
    CopyField(t, s, &SEqp::movMel);
    CopyField(t, s, &SEqp::atkMel);
    CopyField(t, s, &SEqp::Fronts);
    CopyField(t, s, &SEqp::Factions);
}

// A file without entries gives a panel of zeros and empty texts; an index outside the table falls
// back to entry 0, as Item1 and Item2 do.
SEqpComparePanel EqpComparePanel(EFile& efile, int item)
{
    SEqpComparePanel p;
    if (!efile.entries || efile.count == 0)
        return p;
    const SEqp& e = efile.entries[item >= 0 && item < efile.count ? item : 0];
    auto values = EqpStatValues(e);
    std::copy(values.begin(), values.end(), p.stats.begin());
    p.icon = e.GetIcon(0);
    p.weightBits = BitChars16(e.GtpW, '1', '0');
    p.weightHigh = FlagChars8(static_cast<BYTE>(e.GtpW >> 8), '1', '0');
    p.specials = EqpSpecialsText(e);
    // The current e-file's dates count from the base year in use, another file's from its own.
    const int base = EqpBaseYearOf(efile);
    // Years are stored as offsets: with a base of 1900, a stored 39 is shown as 1939.
    p.valid = FormatStr("Valid:  %s, %d -> %s, %d", MonthName(e.MonthAvail).GetString(), base + e.YearAvail,
                        MonthName(e.MonthExpired).GetString(), base + e.YearExpired);
    // A name may fill its field without a closing zero, so the length is bounded by the field
    // size.
    CString name(e.Denomination, static_cast<int>(strnlen(e.Denomination, sizeof e.Denomination)));
    p.header = FormatStr("%s  [%s  %s]", name.GetString(), e.GetClassAbbrev().GetString(),
                         efile.texts.GetCountryName(e.Country).GetString());
    p.target = FormatStr("%s target", EqpTargetName(e.Target).GetString());
    p.layer = FormatStr("%s unit", EqpLayerName(e.Air).GetString());
    p.movement = FormatStr("Mov: %s", EqpMoveMethodName(e.MovMethod).GetString());
    p.transport = FormatStr("Trans: %s", EqpTransportKindName(e.TransportFlags).GetString());
    return p;
}

// Only a reference to the current file is kept, so that file must outlive this object; panel #2
// stays empty until Open.
CEqpCompare::CEqpCompare(EFile& current) : file1(current)
{
}

void CEqpCompare::Open(int item, int mode)
{
    // Filters and display mode are left as they were, so reopening keeps them.
    file2.ShareFrom(&file1);
    item1 = item2 = item;
    buttonMode = mode;
    saveEnabled = FALSE;
    // Without this reset FillList would take the item from the old list's selected row and
    // overwrite the one just requested.
    row1 = row2 = -1;
    FillList1();
    FillList2();
}

void CEqpCompare::Resync()
{
    if (Shared())
        file2.ShareFrom(&file1);
}

// Rebuilds one panel's list and finds its item again by entry index, since row numbers change with
// every filter, sort or display mode.
void CEqpCompare::FillList(EFile& f, int panel)
{
    std::vector<SEqpLine>& list = panel == 1 ? list1 : list2;
    int& row = panel == 1 ? row1 : row2;
    int& item = panel == 1 ? item1 : item2;
    int& country = panel == 1 ? country1 : country2;
    int& cls = panel == 1 ? class1 : class2;
    if (country < 0)
        country = 0;
    if (cls < 0)
        cls = 0;
    // The selected row is turned into its entry index first, because clearing the list loses that
    // link.
    if (row >= 0 && row < static_cast<int>(list.size()))
        item = list[static_cast<size_t>(row)].code;
    row = -1;
    list.clear();
    if (!f.entries)
        return;
    // "Country" shows the line that begins with the country number.
    const int mode = displayMode == 11 ? 24 : displayMode;
    for (int i = 0; i < f.count; ++i) {
        const SEqp& e = f.entries[i];
        // Filter 0 means all countries and other values are one above the stored number: filter 3
        // selects country 2.
        if (country > 0) {
            // Panel #1 counts the multi-country mask, panel #2 only the item's own country.
            BOOL ok = panel == 1 ? f.IsEqpOfCountry(i, country - 1) : e.Country + 1 == country;
            if (!ok)
                continue;
        }
        if (cls > 0 && e.Class != cls)
            continue;
        CString line = f.GetEqpListText(i, mode, -1);
        line.TrimRight();
        list.push_back({line, i});
    }
    // Case is ignored, and lines with equal text stay in entry order, so refilling does not
    // shuffle them.
    std::stable_sort(list.begin(), list.end(),
                     [](const SEqpLine& a, const SEqpLine& b) { return a.text.CompareNoCase(b.text) < 0; });
    // An item that the filters hide gives way to the first row.
    row = list.empty() ? -1 : 0;
    for (size_t r = 0; r < list.size(); ++r)
        if (list[r].code == item) {
            row = static_cast<int>(r);
            break;
        }
    // With an empty list the item index is left alone, so a wider filter later can select the same
    // entry again.
    if (row >= 0)
        item = list[static_cast<size_t>(row)].code;
}

void CEqpCompare::FillList1()
{
    if (file1.count == 0 || !file1.entries) {
        list1.clear();
        row1 = -1;
        return;
    }
    FillList(file1, 1);
}

void CEqpCompare::FillList2()
{
    // Must come before the entries are read: appending to the current file may have moved the
    // table this panel views.
    Resync();
    FillList(file2, 2);
}

void CEqpCompare::Select1(int row)
{
    // A row outside the list, such as -1 for no selection, is ignored, and the previous row and
    // item stay.
    if (row >= 0 && row < static_cast<int>(list1.size())) {
        row1 = row;
        item1 = list1[static_cast<size_t>(row)].code;
    }
}

void CEqpCompare::Select2(int row)
{
    if (row >= 0 && row < static_cast<int>(list2.size())) {
        row2 = row;
        item2 = list2[static_cast<size_t>(row)].code;
    }
}

CString CEqpCompare::CountText1() const
{
    // Rows left after filtering against all entries of the file, entry 0 included.
    return FormatStr(" %d / %d items", static_cast<int>(list1.size()), static_cast<int>(file1.count));
}

CString CEqpCompare::CountText2() const
{
    return FormatStr(" %d / %d items", static_cast<int>(list2.size()), static_cast<int>(file2.count));
}

// Takes over the selected item's own country and class: country 7 and class 3 set the filters to 8
// and 3. A class of 0 leaves the class filter open.
void CEqpCompare::FilterFromItem(int panel)
{
    EFile& f = panel == 1 ? file1 : file2;
    const int row = panel == 1 ? row1 : row2;
    const auto& list = panel == 1 ? list1 : list2;
    if (!f.entries || row < 0 || row >= static_cast<int>(list.size()))
        return;
    const SEqp& e = f.entries[list[static_cast<size_t>(row)].code];
    (panel == 1 ? country1 : country2) = e.Country + 1;
    (panel == 1 ? class1 : class2) = e.Class;
    panel == 1 ? FillList1() : FillList2();
}

void CEqpCompare::CopyFilters(int toPanel)
{
    if (toPanel == 1) {
        // A negative filter, meaning nothing chosen, is copied as 0, which shows everything.
        country1 = std::max(country2, 0);
        class1 = std::max(class2, 0);
        FillList1();
    } else {
        country2 = std::max(country1, 0);
        class2 = std::max(class1, 0);
        FillList2();
    }
}

BOOL CEqpCompare::LoadFile2(const CString& chosen)
{
    if (chosen.IsEmpty())
        return FALSE;
    // Another file in panel #2 replaces e-file #2: its unsaved changes are asked about first, as
    // closing the dialog asks.
    if (!CanClose())
        return FALSE;
    // This only warns and the load goes on; MayWrite2 later keeps such a copy from being saved
    // over the current file.
    if (chosen == file1.path)
        MsgError("Warning you have selected the same E-File on both panels !\n");
    // Loading into a temporary first leaves panel #2 untouched when the file cannot be read.
    EFile loaded(0);
    if (!loaded.Load(chosen, 0))
        return FALSE;
    // The loaded entries become panel #2's own; a view's table is only let go, never freed.
    if (!file2.shared)
        file2.FreeEqps();
    file2.entries = loaded.entries;
    file2.count = loaded.count;
    file2.version = loaded.version;
    file2.namesPath = loaded.namesPath;
    file2.loaded = loaded.loaded;
    file2.shared = 0;
    // The table now belongs to file2, so the temporary must let go of it or two objects would hold
    // the same memory.
    loaded.entries = nullptr;
    loaded.count = 0;
    file2.path = chosen;
    file2.modified = 0;
    // The current file's texts serve as the starting point; only a different path, compared
    // without case, loads its own over them.
    file2.texts.CopyFrom(file1.texts);
    if (chosen.CompareNoCase(file1.path) != 0)
        file2.LoadTexts();
    saveEnabled = FALSE;
    // The old list's rows mean nothing in the new file. The item index is kept, so the same entry
    // number is selected there if it is listed.
    row2 = -1;
    FillList2();
    return TRUE;
}

BOOL CEqpCompare::RefusesTarget(int item)
{
    CString refusal;
    if (!EqpRefusesEntry0(item, EEqpEntry0Use::Replace, &refusal))
        return FALSE;
    MsgErrorStr(refusal);
    return TRUE;
}

void CEqpCompare::Update1(const EqpCompareAsk& ask)
{
    // RefusesTarget comes last, so its message appears only when the update could otherwise run.
    // An invalid index also arrives here as entry 0.
    if (!CanUpdate1() || !file1.entries || !file2.entries || RefusesTarget(Item1()))
        return;
    // Taken by value, because the year shift on the next line must not alter the record in the
    // second file.
    SEqp source = file2.entries[Item2()];
    CarryEqpYears(source, file2, file1); // the dates of another e-file count from its own base year
    CopyCompareData(file1.entries[Item1()], source, ask);
    FillList1();
    file1.SetModified(TRUE);
    titleFlag = 1;
    // A shared panel #2 shows the same entries, so its lines have changed too.
    if (Shared())
        FillList2();
}

void CEqpCompare::Update2(const EqpCompareAsk& ask)
{
    // CanUpdate2 is false for a shared panel, so the write always lands in a table of file2's own.
    if (!CanUpdate2() || !file1.entries || !file2.entries || RefusesTarget(Item2()))
        return;
    SEqp source = file1.entries[Item1()];
    CarryEqpYears(source, file1, file2);
    CopyCompareData(file2.entries[Item2()], source, ask);
    FillList2();
    file2.modified = 1;
    saveEnabled = TRUE;
}

// Adds one record at the end of the table after checking the limits, so existing entry indexes
// stay valid.
BOOL CEqpCompare::Append(EFile& to, const SEqp& copy)
{
    if (to.shared)
        return FALSE;
    if (to.count >= 0xFFFF) {
        MsgError("%s\nalready holds 65535 items, as many as an equipment file can hold.",
                 to.path.GetString());
        return FALSE;
    }
    // The question comes when the count would pass 4000: going from 3999 to 4000 is silent, from
    // 4000 to 4001 asks. With kRunEFileLoaded set it is skipped.
    if (to.count + 1 > 4000 && !(theSettings.RunFlags & kRunEFileLoaded) &&
        !MsgYesNo(
            "No more than 4000 items can be managed\nin the game even with 2.x !\nthis would go over that "
            "limit\nare you sure you want to continue ?"))
        return FALSE;
    const int before = to.count;
    to.AppendEqps(1, &copy);
    // Success is judged by the growth of the count, so callers mark the file as modified only when
    // an entry was really added.
    return to.count > before;
}

BOOL CEqpCompare::AddItem2()
{
    if (file1.count == 0 || !CanAdd2() || !file2.entries)
        return FALSE;
    // A copy outside the table stays valid while the append moves the entries. With a shared panel
    // #2 this duplicates an item within the current file.
    SEqp copy = file2.entries[Item2()];
    CarryEqpYears(copy, file2, file1);
    if (!Append(file1, copy))
        return FALSE;
    file1.SetModified(TRUE);
    titleFlag = 1;
    FillList1();
    if (Shared())
        FillList2();
    return TRUE;
}

BOOL CEqpCompare::AddItem1()
{
    if (file1.count == 0 || !CanAdd1() || !file2.entries)
        return FALSE;
    SEqp copy = file1.entries[Item1()];
    CarryEqpYears(copy, file1, file2);
    if (!Append(file2, copy))
        return FALSE;
    file2.modified = 1;
    saveEnabled = TRUE;
    FillList2();
    return TRUE;
}

BOOL CEqpCompare::MayWrite2()
{
    // A Panzer General 2 file is saved as the set beside it ("EQUIP97.eqp" as "EQUIP.xeqp"),
    // which may be the current e-file's own set or another file of the folder.
    const CString target = EFile::SaveTarget(file2.path);
    // Both the current file's path and its save target are compared, as either could be
    // overwritten by this save.
    if (!file1.path.IsEmpty() &&
        (plat::SamePath(target, file1.path) || plat::SamePath(target, EFile::SaveTarget(file1.path)))) {
        MsgError("%s\nis the current e-file: it is saved from the equipment view.\nE-File #2 was not saved.",
                 target.GetString());
        return FALSE;
    }
    // Writing back to the path the file was loaded from needs no question; only a different,
    // existing target does.
    if (!plat::SamePath(target, file2.path) && plat::PathExists(target) &&
        !MsgYesNo("%s already exists.\nDo you want to replace it?", target.GetString()))
        return FALSE;
    return TRUE;
}

BOOL CEqpCompare::Save2()
{
    if (Shared())
        return FALSE;
    if (!file2.modified) {
        MsgInfo("%s\n has not been changed \n no need to save to disk \n", file2.path.GetString());
        return FALSE;
    }
    return Write2();
}

// Used by LoadFile2 as well as on closing. Answering No returns TRUE but leaves the modified mark,
// so if the load then fails the changes are still there and are asked about again.
BOOL CEqpCompare::CanClose()
{
    if (Shared() || !file2.modified)
        return TRUE;
    int answer = MsgYesNoCancel("%s\nIS modified\nSave changes ?", file2.path.GetString());
    if (answer == IDCANCEL)
        return FALSE;
    if (answer == IDYES && !Write2())
        return FALSE; // the failure was shown; nothing is lost by staying
    return TRUE;
}

BOOL CEqpCompare::Write2()
{
    // An .eqp is written as the set beside it: the message names the file written.
    const CString target = EFile::SaveTarget(file2.path);
    if (!MayWrite2() || !file2.Save(target))
        return FALSE;
    // Reached only after a successful save; a refused or failed one keeps the mark and the save
    // button as they were.
    file2.modified = 0;
    saveEnabled = FALSE;
    MsgInfo("%s \n has been saved to disk \n", target.GetString());
    return TRUE;
}

void CEqpCompare::Item2Edited()
{
    if (Shared()) {
        // The item dialog saved an item of the current file itself.
        file1.SetModified(TRUE);
        titleFlag = 1;
        FillList1();
    } else {
        file2.modified = 1;
        saveEnabled = TRUE;
    }
    FillList2();
}

void CEqpCompare::Step(int kind)
{
    if (!CanStep())
        return;
    // Each panel moves within its own list: with 10 and 8 rows, "last" selects rows 9 and 7. An
    // empty list is left alone.
    auto step = [kind](int& row, int size) {
        if (size <= 0)
            return;
        switch (kind) {
        case 0: row = 0; break;
        case 1:
            if (row > 0)
                --row;
            break;
        case 2:
            if (row < size - 1)
                ++row;
            break;
        default: row = size - 1; break;
        }
        // A missing selection (-1) in a filled list becomes the first row.
        if (row < 0)
            row = 0;
    };
    step(row1, static_cast<int>(list1.size()));
    step(row2, static_cast<int>(list2.size()));
    // The lambda moved only the row numbers; selecting them again brings the item indexes along.
    Select1(row1);
    Select2(row2);
}

/*
 * Collects the wanted changes as a list of actions first and writes to the current e-file only
 * when Execute runs through that list. Rows passed in are positions in sourceList and currentList,
 * which turn them into entry codes, so the lists must stand as the user sees them when a row is
 * used. An action is known by its word, the source code with the target code + 1 above it, never
 * by its text. expectedTotal moves with each append added or removed, which lets the count be
 * forecast before anything is written.
 */
#include "equipment/EqpImport.h"

#include "core/MsgBox.h"
#include "core/TextFormat.h"
#include "equipment/EqpEntryZero.h"
#include "equipment/EqpMover.h"
#include "equipment/EqpShown.h"

#include <algorithm>
#include <cstring>

const char* const CEqpImport::kDisplayModes[9] = {"Code number",     "Name",          "Custom",
                                                  "Country",         "Class",         "Available date",
                                                  "Expiration Date", "Prestige cost", "Target"};

namespace {

CString Name(const SEqp& e)
{
    return CString(e.Denomination, static_cast<int>(strnlen(e.Denomination, sizeof e.Denomination)));
}

CString Custom(const SEqp& e)
{
    return CString(e.CustomName, static_cast<int>(strnlen(e.CustomName, sizeof e.CustomName)));
}

void SortLines(std::vector<SEqpLine>& lines)
{
    std::stable_sort(lines.begin(), lines.end(),
                     [](const SEqpLine& a, const SEqpLine& b) { return a.text.CompareNoCase(b.text) < 0; });
}

} // namespace

// Picks the field the mode sorts by and puts it at the front of the text, since SortLines compares
// nothing but the text. The zero-padded %05d makes codes and costs sort by value: 00042 comes
// before 00120, where plain 42 would follow 120.
CString EqpFileToolLine(EFile& efile, int code, int mode)
{
    if (!efile.entries || efile.count == 0)
        return CString();
    const SEqp& e = (code >= 0 && code < efile.count) ? efile.entries[code] : efile.entries[0];
    const CString name = Name(e), cls = e.GetClassAbbrev(), ctry = efile.texts.GetCountryName(e.Country);
    const char* n = name.GetString();
    const char* c = cls.GetString();
    const char* k = ctry.GetString();
    const int ec = e.ECode;
    switch (mode) {
    case 1: return FormatStr("%s E:%05d - %s %s", n, ec, c, k);
    case 2: return FormatStr("%s E:%05d  %s - %s %s", Custom(e).GetString(), ec, n, c, k);
    case 3: return FormatStr("%s  E:%05d  %s - %s", k, ec, n, c);
    case 4: return FormatStr("%s  E:%05d  %s - %s", c, ec, n, k);
    case 5: return FormatStr("%s  E:%05d  %s - %s %s", e.GetAvailDate().GetString(), ec, n, c, k);
    case 6: return FormatStr("%s  E:%05d  %s - %s %s", e.GetExpireDate().GetString(), ec, n, c, k);
    // The stored cost is shown twelvefold: a Cost of 10 reads $:00120.
    case 7: return FormatStr("$:%05d  E:%05d  %s - %s %s", e.Cost * 12, ec, n, c, k);
    case 8: return FormatStr("%s E:%05d  %s - %s %s", EqpTargetName(e.Target).GetString(), ec, n, c, k);
    default: return FormatStr("E:%05d  %s - %s %s", ec, n, c, k);
    }
}

CEqpImport::CEqpImport(EFile& cur) : current(cur)
{
}

CString CEqpImport::Line(EFile& efile, int code, int mode)
{
    return EqpFileToolLine(efile, code, mode);
}

void CEqpImport::Start()
{
    expectedTotal = current.count;
    FillCurrentList();
}

BOOL CEqpImport::LoadSource()
{
    if (sourcePath.IsEmpty())
        return FALSE;
    if (!source.Load(sourcePath, 0))
        return FALSE;
    // The action words name codes of the file they were made from.
    actions.clear();
    selectedAction = -1;
    expectedTotal = current.count;
    // The texts come before the list, because each source line names a country from them.
    LoadSourceTexts();
    FillSourceList();
    return TRUE;
}

BOOL CEqpImport::ChooseSource(const CString& chosen)
{
    if (chosen.IsEmpty())
        return FALSE;
    // A file that does not load leaves the source, its path and its actions as they were.
    const CString previous = sourcePath;
    // LoadSource reads the path from the member, so the new one is put there for the attempt and
    // the former one put back on failure.
    sourcePath = chosen;
    BOOL loaded = LoadSource();
    if (!loaded) {
        sourcePath = previous;
        return FALSE;
    }
    if (sourcePath == current.path)
        MsgError("Warning you have selected the same E-File on both panels !\n");
    return loaded;
}

BOOL CEqpImport::LoadSourceTexts()
{
    sourceTexts = source.LoadTexts() ? TRUE : FALSE;
    // Without tables of its own the source is named by the current file's, as its combos are.
    if (!sourceTexts)
        source.texts.CopyFrom(current.texts);
    return sourceTexts;
}

// Rebuilds the list from scratch; row numbers taken before the call may then point to other items.
// The country filter is a combo index, so 3 keeps items whose Country is 2, while the class filter
// is compared with Class unshifted. Zero switches either filter off, and a negative value is
// turned into zero first.
void CEqpImport::FillSourceList()
{
    if (!source.entries)
        return;
    if (classFilter1 < 0)
        classFilter1 = 0;
    if (countryFilter1 < 0)
        countryFilter1 = 0;
    sourceList.clear();
    for (int i = 0; i < source.count; ++i) {
        // Entry 0 is the source file's description (its base year and switches), never an item.
        if (EqpRefusesEntry0(i, EEqpEntry0Use::Import))
            continue;
        const SEqp& e = source.entries[i];
        // The source list matches the item's own country only, not its multi-country mask.
        if (countryFilter1 > 0 && e.Country + 1 != countryFilter1)
            continue;
        if (classFilter1 > 0 && e.Class != classFilter1)
            continue;
        sourceList.push_back({SourceLine(i, FALSE), i});
    }
    SortLines(sourceList);
}

// Unlike the source list, this one shows entry 0 too; ReplaceActions turns it down as a target.
void CEqpImport::FillCurrentList()
{
    if (classFilter2 < 0)
        classFilter2 = 0;
    if (countryFilter2 < 0)
        countryFilter2 = 0;
    currentList.clear();
    for (int i = 0; current.entries && i < current.count; ++i) {
        if (countryFilter2 > 0 && !current.IsEqpOfCountry(i, countryFilter2 - 1))
            continue;
        if (classFilter2 > 0 && current.entries[i].Class != classFilter2)
            continue;
        currentList.push_back({Line(current, i, displayMode2), i});
    }
    SortLines(currentList);
}

CString CEqpImport::SourceCountText() const
{
    // The second number is the whole file, with entry 0 and the filtered items: 100 entries
    // without a filter read " 99 / 100 items".
    return FormatStr(" %d / %d items", static_cast<int>(sourceList.size()), static_cast<int>(source.count));
}

CString CEqpImport::TotalText() const
{
    // The first number counts replacements as well, the total only appends: 2 appends and 3
    // replacements on 100 items read " + 5 items >> 102 total".
    return FormatStr(" + %d items >> %d total", static_cast<int>(actions.size()), expectedTotal);
}

CString CEqpImport::SourceLine(int code, BOOL forAction)
{
    CString line = Line(source, code, displayMode1);
    if (!source.entries || source.count == 0)
        return line;
    const SEqp& e = (code >= 0 && code < source.count) ? source.entries[code] : source.entries[0];
    // In a source entry LinkCode serves as the country to set on import, with 0 for none.
    if (e.LinkCode > 0)
        line += FormatStr("  >%d", e.LinkCode);
    if (forAction)
        line += FormatStr("  (> %s)", current.texts.GetCountryName(e.Country).GetString());
    return line;
}

void CEqpImport::SetCountry(const std::vector<int>& rows, int comboIndex)
{
    // Index 0 "No replacement" and 1 "All Countries" both keep the item's own country.
    const int country = comboIndex > 1 ? comboIndex - 1 : 0;
    for (int r : rows)
        if (r >= 0 && r < static_cast<int>(sourceList.size())) {
            int code = sourceList[static_cast<size_t>(r)].code;
            // Only the loaded copy of the source changes. Execute reads this value when it runs,
            // so it also counts for actions listed earlier, whose text stays as it was.
            if (code >= 0 && code < source.count)
                source.entries[code].LinkCode = static_cast<int16_t>(country);
        }
    // The refill waits until the loop is over: the new suffixes can change the sort order, and the
    // remaining rows would then name other items.
    FillSourceList();
}

// Compares words, so the same source item may be listed once as an append and again for each
// different target. The index returned holds until the next insertion or removal, which can shift
// it.
int CEqpImport::AddAction(const CString& text, uint32_t word, BOOL fromReplace)
{
    for (const SAction& a : actions) {
        if (a.word != word)
            continue;
        if (!fromReplace)
            MsgInfo("%s\nhave been previously added to the list", text.GetString());
        else
            MsgInfo("Action: %s\nis already in the list\n%s", text.GetString(),
                    (word >> 16) == 0 ? "Cannot be added twice" : "Cannot be replaced twice");
        return -1;
    }
    SAction a{text, word};
    auto at = std::upper_bound(actions.begin(), actions.end(), a, [](const SAction& x, const SAction& y) {
        return x.text.CompareNoCase(y.text) < 0;
    });
    at = actions.insert(at, a);
    // A zero high half is an append; a replacement leaves the number of items alone.
    if ((word >> 16) == 0)
        ++expectedTotal;
    return static_cast<int>(at - actions.begin());
}

void CEqpImport::AppendActions(const std::vector<int>& rows)
{
    if (!source.entries || source.count == 0)
        return;
    if (rows.empty()) {
        MsgInfo("You must select a code\nto be added to the list");
        return;
    }
    for (int r : rows) {
        if (r < 0 || r >= static_cast<int>(sourceList.size()))
            continue;
        int s = sourceList[static_cast<size_t>(r)].code;
        int at = AddAction(FormatStr("+ NEW >> %-s", SourceLine(s, TRUE).GetString()),
                           static_cast<uint32_t>(s), FALSE);
        if (at >= 0)
            selectedAction = at;
    }
}

// With rule 0 the chosen source items go over consecutive current entries from the selected one;
// otherwise each goes to the slot numbered by its own e-code. Actions are only listed here, the
// entries stay untouched.
void CEqpImport::ReplaceActions(const std::vector<int>& rows, int currentRow, int replaceRule)
{
    rule = replaceRule;
    if (replaceRule == 0 &&
        (rows.empty() || currentRow < 0 || currentRow >= static_cast<int>(currentList.size()))) {
        MsgInfo("You must select at least 1 source item\n and 1 existing code to replace");
        return;
    }
    if (replaceRule != 0 && rows.empty()) {
        MsgInfo("You must select something\nto be added as replacement");
        return;
    }
    const int t0 = (currentRow >= 0 && currentRow < static_cast<int>(currentList.size()))
                       ? currentList[static_cast<size_t>(currentRow)].code
                       : 0;
    // Entry 0 of the current file holds its description: never replaced.
    if (replaceRule == 0 && EqpRefusesEntry0(t0, EEqpEntry0Use::Import)) {
        MsgInfo("You must select at least 1 source item\n and 1 existing code to replace");
        return;
    }
    int j = 0;
    for (int r : rows) {
        if (r < 0 || r >= static_cast<int>(sourceList.size()))
            continue;
        const int s = sourceList[static_cast<size_t>(r)].code;
        const int raw = replaceRule == 0 ? t0 + j : source.entries[s].ECode;
        const int t = raw & 0xFFFF;
        // A row outside the list takes no step: three valid rows on target 50 give 50, 51 and 52.
        ++j;
        if (EqpRefusesEntry0(t, EEqpEntry0Use::Import) || EqpRefusesEntry0(s, EEqpEntry0Use::Import))
            continue;
        CString src = SourceLine(s, TRUE);
        int at;
        // A target past the last entry has nothing to replace and turns into an append. Below the
        // count, t + 1 fits the high half: source 7 onto entry 20 gives the word 0x00150007.
        if (t < current.count) {
            const SEqp& e = current.entries[t];
            CString text = FormatStr("-  E:%05d  %s - %s %s >> %-s", t, Name(e).GetString(),
                                     e.GetClassAbbrev().GetString(),
                                     current.texts.GetCountryName(e.Country).GetString(), src.GetString());
            at = AddAction(text, static_cast<uint32_t>(s) + (static_cast<uint32_t>(t + 1) << 16), TRUE);
        } else {
            at = AddAction(FormatStr("+ NEW >> %-s", src.GetString()), static_cast<uint32_t>(s), TRUE);
        }
        if (at >= 0)
            selectedAction = at;
    }
}

void CEqpImport::RemoveAction(int row)
{
    if (row < 0 || row >= static_cast<int>(actions.size()))
        return;
    if (actions[static_cast<size_t>(row)].IsAppend())
        --expectedTotal;
    actions.erase(actions.begin() + row);
    selectedAction = -1;
}

void CEqpImport::ClearActions()
{
    actions.clear();
    selectedAction = -1;
    expectedTotal = current.count;
}

// Source and target codes are checked again here, and an action that no longer fits is skipped
// without being counted. The actions stay listed afterwards, so a second call would carry them out
// again.
int CEqpImport::Execute()
{
    int done = 0, refused = 0;
    for (const SAction& a : actions) {
        const int s = a.Source();
        if (!source.entries || s >= source.count || EqpRefusesEntry0(s, EEqpEntry0Use::Import))
            continue;
        SEqp src = source.entries[s]; // a copy: appending moves the current entries
        CarryEqpYears(src, source, current); // each file's dates count from its own base year
        int target;
        if (a.IsAppend()) {
            // The count is 16 bits: an e-file holds at most 65535 items.
            if (current.count >= 0xFFFF) {
                ++refused;
                continue;
            }
            current.AppendEqps(1, nullptr);
            target = current.count - 1;
        } else {
            target = a.Target();
            if (target < 0 || target >= current.count || EqpRefusesEntry0(target, EEqpEntry0Use::Import))
                continue;
        }
        SEqp& e = current.entries[target];
        // The working words of the slot are the current file's, not the source's.
        if (a.IsAppend())
            e.ECode = static_cast<uint16_t>(target);
        PutEqpInSlot(e, src);
        // The chosen country is set after the item is in the slot, so the copied record cannot
        // overwrite it.
        if (src.LinkCode > 0)
            current.SetEqpCountry(target, src.LinkCode);
        ++done;
    }
    if (refused > 0)
        MsgError("The equipment file holds 65535 items, as many as it can:\n%d items were not appended.",
                 refused);
    if (done > 0)
        current.modified = 1;
    return done;
}

/*
 * Turns the icon names used by equipment entries or game units into a sorted, filtered list, and
 * writes that list as one of several text reports. Walk feeds names to Scan, which groups them by
 * label and hands the result to ShowIconList, or to SetSharingLista, which fills the same items
 * directly. WriteReport works from those items and their label texts, so a list must be built
 * first and the label wording is part of the contract. The loaded equipment file, game and icon
 * library are global state that must not change between building a list and reporting it.
 */
#include "IconReport.h"

#include "core/CSet.h"
#include "core/DelimitedText.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "icons/CDat2.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/UiHost.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// The list box keeps its items sorted without regard to case.
void SortItems(std::vector<SIconListItem>& items)
{
    // The stable sort keeps items whose texts differ only in case in the order they were added, so
    // the list comes out the same on each rebuild.
    std::stable_sort(items.begin(), items.end(), [](const SIconListItem& a, const SIconListItem& b) {
        return a.text.CompareNoCase(b.text) < 0;
    });
}

// Packs both numbers into one item: code 3 with count 2 gives 196,610, which Code() and Count()
// split again. The mask keeps a large count from running into the code; 70,000 would be stored as
// 4,464. The code itself must stay below 65,536.
uint32_t ItemData(int code, int count)
{
    return static_cast<uint32_t>(code) * 65536u + static_cast<uint32_t>(count & 0xFFFF);
}

// The entry's name, class abbreviation and country name, as the report lines give them.
void EntryTexts(int code, CString& name, CString& cls, CString& country)
{
    const SEqp* e = theFileEQP.GetEqpAt(code);
    // The length is bounded by the field size because a name that fills the whole field has no
    // closing zero.
    name = CString(e->Denomination, static_cast<int>(strnlen(e->Denomination, sizeof(e->Denomination))));
    cls = e->GetClassAbbrev();
    country = theFileEQP.GetEqpCountryName(code);
}

// An empty prefix matches every text, so a search for an empty name stops at the first item
// tested.
bool BeginsWithNoCase(const CString& text, const CString& prefix)
{
    if (prefix.GetLength() > text.GetLength())
        return false;
    return text.Left(prefix.GetLength()).CompareNoCase(prefix) == 0;
}

} // namespace

// The order is fixed, because Walk passes the combo index less 1 as the country number. With
// countryCount 3, countries 1 and 2 sit at indexes 2 and 3, and "No Country" at index 4 is passed
// as 3, the country count itself.
std::vector<CString> CIconReport::CountryComboItems()
{
    std::vector<CString> out = {"No Filter", "All Countries"};
    const int n = theFileEQP.texts.countryCount;
    for (int c = 1; c < n; ++c)
        out.push_back(FormatStr("%-2d %s", c, theFileEQP.texts.GetCountryName(c).GetString()));
    out.push_back("No Country");
    return out;
}

// The callback gets the entry index, not the ECode, together with the upper-cased name and its
// icon set. Nothing is called without a loaded equipment file, even in game mode, because units
// hold only codes into it.
template <class Fn> void CIconReport::Walk(BOOL withCountry, Fn&& take)
{
    if (!theFileEQP.HasEntries() || theFileEQP.count == 0)
        return;
    const int entries = theFileEQP.count;
    const int n = mode == 5 ? entries : (theGame.units ? theGame.unitCount : 0);
    // Equipment entries are numbered from 0 to n - 1, game units from 1 to n inclusive, hence the
    // two start values and end tests.
    for (int i = mode == 5 ? 0 : 1; mode == 5 ? i < n : i <= n; ++i) {
        int code = mode == 5 ? i : theGame.units[i].eqpCode;
        // A unit code outside the loaded equipment file falls back to entry 0, which exists
        // because an empty file was turned away above.
        if (code >= entries || code < 0)
            code = 0;
        if (withCountry && countryFilter >= 1 && !theFileEQP.IsEqpOfCountry(code, countryFilter - 1))
            continue;
        const SEqp& e = theFileEQP.entries[code];
        CString first;
        // Set 0 is passed on even when empty, which is how Scan learns of units without an icon. A
        // later set counts only when it has a name of its own, so a unit with the same icon in all
        // sets is one use.
        for (int set = 0; set < kEqpIconSets; ++set) {
            CString name = e.GetIcon(set);
            name.MakeUpper();
            if (set == 0)
                first = name;
            else if (name == first || name.IsEmpty())
                continue;
            // Names start with a digit or a letter (or the few signs between them).
            if (!name.IsEmpty() && !(name[0] >= '0' && name[0] <= 'z'))
                continue;
            take(code, name, set);
        }
    }
}

void CIconReport::Scan()
{
    scan.clear();
    walked = mode == 5 ? theFileEQP.count : theGame.unitCount;
    // These counters are raised per distinct label, not per use: ten units sharing one missing
    // icon add 1 to missingCount and 10 to the count of that label.
    emptyCount = tooLongCount = missingCount = fakeCount = 0;
    Walk(TRUE, [&](int code, const CString& name, int) {
        stIconInfo info;
        info.tooLong = name.GetLength() > 6;
        CString label;
        if (name.IsEmpty()) {
            label = FormatStr(" ? E:%d", code);
            info.empty = 1;
        } else {
            // FindIcon gets a copy because it may replace the name with the one the library really
            // holds. A changed name marks the icon as fake, and the label shows both, as in "TIGER
            // ==>>TIGR1".
            CString found = name;
            if (!theIconLib.FindIcon(found, TRUE)) {
                label = name + ": not in Datfile";
                info.missing = 1;
            } else if (found != name) {
                label = name + " ==>>" + found;
                info.fake = 1;
            } else {
                label = name;
            }
        }
        // Adding the ECode makes the label different for each equipment code, so uses are no
        // longer merged by icon alone. "TIGER:" has 6 characters, gets 2 blanks of padding and 2
        // fixed ones, and "E:" starts at offset 10; longer labels get at least one padding blank.
        if (lineKind == 1) {
            label += ":";
            const int pad = std::max(1, 8 - label.GetLength());
            label += FormatStr("%s  E:%d", CString(' ', pad).GetString(), theFileEQP.entries[code].ECode);
        }
        auto it = scan.find(label);
        // A repeated label only raises its count; the code stays that of the first use, which
        // later supplies the unit name in the report.
        if (it != scan.end()) {
            ++it->second.count;
            return;
        }
        info.label = label;
        info.count = 1;
        info.code = static_cast<uint16_t>(code);
        tooLongCount += info.tooLong;
        fakeCount += info.fake;
        missingCount += info.missing;
        emptyCount += info.empty;
        scan.emplace(label, info);
    });
    ShowIconList();
}

void CIconReport::ShowIconList()
{
    // The selected item's code is saved before the list is cleared, so that a change of filter can
    // return to the same icon. The placeholder has data 0 and is not remembered.
    if (rememberedCode < 0 && selection >= 0 && selection < static_cast<int>(items.size()) &&
        items[selection].data)
        rememberedCode = items[selection].Code();
    items.clear();
    for (const auto& [label, info] : scan) {
        const bool keep = filter == kIconAll || (filter == kIconMissing && info.missing) ||
                          (filter == kIconFake && info.fake) || (filter == kIconEmpty && info.empty) ||
                          (filter == kIconTooLong && info.tooLong) ||
                          (filter == kIconShared && info.count >= 2);
        if (keep)
            items.push_back(SIconListItem{label, ItemData(info.code, info.count)});
    }
    SortItems(items);
    // The list box gets one blank item when nothing passes the filter; HasItems recognises it.
    // Leaving here keeps rememberedCode, so the old selection can come back with the next filter
    // that shows it.
    if (items.empty()) {
        items.push_back(SIconListItem{});
        selection = -1;
        return;
    }
    // The first number counts the listed items after filtering; walked is the full number of
    // entries or units, whatever the country filter leaves out.
    text1033 = FormatStr("%d icons - %d units", static_cast<int>(items.size()), walked);
    text1505 = FormatStr("Select an icon to see how many units use it in %s",
                         mode == 5 ? "Equipment file" : "Game file");
    CString counts;
    if (emptyCount > 0)
        counts.AppendFormat("%d empty, ", emptyCount);
    if (tooLongCount > 0)
        counts.AppendFormat("%d too long, ", tooLongCount);
    if (missingCount > 0)
        counts.AppendFormat("%d missing, ", missingCount);
    if (fakeCount > 0)
        counts.AppendFormat("%d fake, ", fakeCount);
    // Each part ends in a comma and a blank, so the last two characters are dropped: "2 empty, 1
    // fake, " becomes "2 empty, 1 fake". The numbers cover the whole scan, not only the filtered
    // list.
    text1610 =
        counts.IsEmpty() ? CString("All icons ok, no fake nor empty") : counts.Left(counts.GetLength() - 2);
    selection = 0;
    // Looks for the default icon of the remembered entry at the start of the item texts. The code
    // is forgotten only on a match; otherwise the first item is selected and the search is
    // repeated at the next rebuild.
    if (rememberedCode >= 0 && theFileEQP.HasEntries()) {
        CString icon = theFileEQP.GetEqpAt(rememberedCode)->GetIcon(0);
        for (size_t i = 0; i < items.size(); ++i)
            if (BeginsWithNoCase(items[i].text, icon)) {
                selection = static_cast<int>(i);
                rememberedCode = -1;
                break;
            }
    }
}

// Works in two passes, since the total uses of an icon are known only after the whole walk: the
// first counts labels and records each use, the second lists the uses whose label reached 2.
void CIconReport::SetSharingLista()
{
    struct Shared {
        CString cut;
        int count = 0;
        int code = 0;
    };
    std::map<CString, Shared> shared;
    std::vector<stIcoData> uses;
    walked = mode == 5 ? theFileEQP.count : theGame.unitCount;
    Walk(TRUE, [&](int code, const CString& name, int) {
        CString label = name.IsEmpty() ? FormatStr(".E:%05d", code) : name;
        CString probe = label;
        // The suffix makes even a one-letter name 9 characters long, so names the library lacks
        // drop out of the second pass: "TIGER.NoFound" is cut to "TIGER.No", which is no key of
        // the map.
        if (!theIconLib.FindIcon(probe, TRUE))
            label += ".NoFound";
        Shared& s = shared[label];
        if (s.count++ == 0) {
            s.cut = label.Left(8);
            s.code = code;
        }
        uses.push_back(stIcoData{label.Left(8), theFileEQP.entries[code].ECode});
    });
    items.clear();
    // A label longer than 8 characters is never found by its cut form, so never listed.
    for (const stIcoData& u : uses) {
        auto it = shared.find(u.label);
        // Each use gets its own line, but its data carries the total for the icon, so three units
        // sharing an icon give three items, each with count 3.
        if (it != shared.end() && it->second.count >= 2)
            items.push_back(SIconListItem{FormatStr("%-8s  E:%d", (u.label + ":").GetString(), u.code),
                                          ItemData(u.code, it->second.count)});
    }
    SortItems(items);
    text1033 = FormatStr("%d icons - %d units", static_cast<int>(items.size()), walked);
    selection = items.empty() ? -1 : 0;
}

CString CIconReport::UsedByText(const SIconListItem& item)
{
    return FormatStr("Used by %d Units", item.Count());
}

CString CIconReport::EquipmentText(const SIconListItem& item)
{
    return "E:" + theFileEQP.GetEqpShortText(item.Code());
}

// Takes the name back out of a label built by Scan: "TIGER: not in Datfile" gives "TIGER", while
// "TIGER ==>>TIGR1" gives "TIGR1", the name under which the library has a picture.
CString CIconReport::PreviewIconName(const CString& text)
{
    const int colon = text.Find(':');
    if (colon > 0)
        return text.Left(colon);
    const int arrow = text.Find("==>>");
    if (arrow > 0) {
        CString name = text.Mid(arrow + 4);
        return name.TrimRight();
    }
    return text;
}

int CIconReport::FindPrefix(const CString& text) const
{
    CString want = text;
    want.MakeUpper();
    const int n = static_cast<int>(items.size());
    for (int k = 1; k <= n; ++k) {
        // The remainder wraps the index so that each item is tested once; an empty list never
        // enters the loop, so there is no division by zero.
        const int i = k % n;
        if (BeginsWithNoCase(items[i].text, want))
            return i;
    }
    return -1;
}

void CIconReport::ReportFileChoice(CString& path, CString& defExt, CString& filterText) const
{
    switch (reportType) {
    case 1:
        path = FormatStr("%sExport_efile_icons.tbl", theSettings.EFileFolder.GetString());
        defExt = "tbl";
        filterText = "TBL Files |*.tbl|Text file |*.txt|Csv file |*.csv|LOG Files |*.log|";
        break;
    case 2:
        path = FormatStr("%s%s.csv", theSettings.LogFolder.GetString(),
                         SplitPath(theIconLib.GetSecondPath(), 1).GetString());
        defExt = "txt";
        filterText = "TXT Files |*.txt|";
        break;
    default:
        path = FormatStr("%s%s_ICONS.log", theSettings.LogFolder.GetString(),
                         SplitPath(theFileEQP.path, 1).GetString());
        defExt = "log";
        filterText = "LOG Files |*.log;*.txt;*.csv;*.html;*.htm|";
        break;
    }
}

// With a null file it only counts, which lets a caller learn the totals before it prints a
// heading. Unlike Walk it ignores the country filter and keeps names in their stored case.
void CIconReport::WriteMissingIcons(FILE* f, BOOL withEmpty, int* emptyNames, int* notFound)
{
    int empties = 0, missing = 0;
    if (theFileEQP.HasEntries() && theFileEQP.count > 0) {
        const int entries = theFileEQP.count;
        const int n = mode == 5 ? entries : (theGame.units ? theGame.unitCount : 0);
        for (int i = mode == 5 ? 0 : 1; mode == 5 ? i < n : i <= n; ++i) {
            int code = mode == 5 ? i : theGame.units[i].eqpCode;
            if (code >= entries || code < 0)
                code = 0;
            const SEqp& e = theFileEQP.entries[code];
            CString first, before;
            for (int set = 0; set < kEqpIconSets; ++set) {
                const CString name = e.GetIcon(set);
                if (set == 0)
                    first = name;
                else if (name.IsEmpty() || name == first || name == before)
                    continue;
                before = name;
                if (name.IsEmpty()) {
                    ++empties;
                    if (withEmpty && f)
                        std::fprintf(f, "%-15s:  E:%s\n", "Empty icon",
                                     theFileEQP.GetEqpShortText(code).GetString());
                    continue;
                }
                CString found = name;
                if (theIconLib.FindIcon(found, TRUE))
                    continue;
                ++missing;
                if (f)
                    std::fprintf(f, "%4s%-7s: E:%s\n", set > 0 ? "set=" : "", name.GetString(),
                                 theFileEQP.GetEqpShortText(code).GetString());
            }
        }
    }
    if (emptyNames)
        *emptyNames = empties;
    if (notFound)
        *notFound = missing;
}

void CIconReport::WriteReport(FILE* f)
{
    const CString source = mode == 5 ? theFileEQP.path : theGame.path;
    if (filter == kIconShared)
        std::fprintf(f, "*List of icons used by 2 or more items in %s\n", source.GetString());
    else if (mode == 5)
        std::fprintf(f, "*List of icons compatible to import/export icons in %s\n", source.GetString());
    else
        std::fprintf(f, "*This is an index of icons used in %s\n", source.GetString());
    // The placeholder item must not be counted or printed as an icon, so a list without real items
    // is treated as length 0.
    const int itemCount = HasItems() ? static_cast<int>(items.size()) : 0;
    if (reportType == 2 && onlyMissing)
        std::fputs("*Including only missing icons\n", f);
    if (reportType == 1)
        std::fprintf(f, "#%d\n", itemCount);
    if (reportType == 2)
        std::fputs("*Ecode;Icon;*Unit\n", f);

    int written = 0;
    for (int i = 0; i < itemCount; ++i) {
        const SIconListItem& item = items[i];
        CString text = item.text;
        // Removes the unit code that Scan appends in the one-line-per-unit form, so that the
        // report columns start from the icon part of the label. Labels of the other form are left
        // alone.
        auto cutAtCode = [&] {
            const int at = text.Find("E:");
            if (lineKind == 1 && at > 0)
                text = text.Left(at - 1);
        };
        cutAtCode();
        if (reportType == 1) {
            cutAtCode();
            // In the one-line-per-icon form a colon marks a name the library lacks and a question
            // mark an empty one; neither can be repacked, so both are left out.
            if (text.FindOneOf(":?") < 0) {
                CString upper = text;
                std::fprintf(f, "%s\n", upper.MakeUpper().GetString());
            }
        }
        const int count = item.Count();
        const int code = item.Code();
        CString name, cls, country;
        EntryTexts(code, name, cls, country);
        if (filter == kIconShared) {
            // Nine characters hold a name of up to 8 and its colon, which cuts off the "E:" part
            // that SetSharingLista put behind them.
            std::fprintf(f, "%-9s * E:%3d %s - %s %s\n", text.Left(9).GetString(), code, name.GetString(),
                         cls.GetString(), country.GetString());
            ++written;
        } else if (reportType == 0) {
            std::fprintf(f, "%-8s  used: %4d times  * E:%3d %s - %s %s\n", text.GetString(), count, code,
                         name.GetString(), cls.GetString(), country.GetString());
        } else if (reportType == 2) {
            text.Trim();
            if (onlyMissing) {
                // Relies on the exact wording Scan gives to missing icons; change both together.
                // Other items are skipped before written is raised, so the closing total matches
                // the lines in the file.
                const int at = text.Find(": not in");
                if (at < 0)
                    continue;
                std::fprintf(f, "%04d;%s;%s\n", code, CsvField(text.Left(at)).GetString(),
                             CsvField(FormatStr("*%s %s - %s", name.GetString(), cls.GetString(), country.GetString()))
                                 .GetString());
            } else {
                text.Replace(':', ' ');
                // Unit and country names are typed by users: one holding a ';' is quoted so the
                // spreadsheet keeps its columns.
                std::fprintf(f, "%04d;%s;%s;;%s;%s;;\n", code, CsvField(text).GetString(),
                             CsvField("*" + name).GetString(), CsvField(cls).GetString(),
                             CsvField(country).GetString());
            }
            ++written;
        }
    }

    if (reportType == 0) {
        std::fprintf(f, "%s\n", CString('=', 39).GetString());
        std::fprintf(f, "*** %d icons used\n", itemCount);
        const CString lib = SplitPath(theIconLib.GetSecondPath(), 1);
        int empties = 0, missing = 0;
        // A first run without a file fetches both totals, because each heading with its number
        // stands above its listing.
        WriteMissingIcons(nullptr, TRUE, &empties, &missing);
        if (empties > 0) {
            std::fprintf(f, "*** %d units have no icon defined\n", empties);
            WriteMissingIcons(f, TRUE, nullptr, nullptr);
        } else {
            std::fputs("*** All units have defined an icon\n", f);
        }
        if (missing > 0) {
            std::fprintf(f, "*** %d unit's icon not found in %s.dat\n", missing, lib.GetString());
            WriteMissingIcons(f, FALSE, nullptr, nullptr);
        } else {
            std::fprintf(f, "*** All icons found in %s.dat\n", lib.GetString());
        }
    } else if (reportType == 2) {
        std::fprintf(f, "*** %d items\n", written);
    }
}

BOOL CIconReport::RunReport()
{
    // An empty list can still give a statistics report when some unit has no icon at all.
    // Otherwise there is nothing to write, and TRUE lets the dialog close without asking for a
    // file.
    if (!HasItems()) {
        int empties = 0;
        if (reportType == 0)
            WriteMissingIcons(nullptr, TRUE, &empties, nullptr);
        if (empties == 0)
            return TRUE;
    }
    plat::FilePickRequest req;
    ReportFileChoice(req.path, req.defExt, req.filter);
    req.title = "Save as..";
    req.open = false;
    const CString path = plat::UiHost().PickFile(req);
    // A cancelled choice returns FALSE, as do the failures to open or commit below, so the dialog
    // stays open and the user can try again.
    if (path.IsEmpty())
        return FALSE;
    plat::CAtomicFile out;
    if (!out.Open(path, "wt"))
        return FALSE;
    WriteReport(out.fp());
    // The file is shown only after a successful commit, so the viewer is never opened on a report
    // that could not be completed.
    if (!out.Commit())
        return FALSE;
    ShowTextFile(path, TRUE);
    return TRUE;
}

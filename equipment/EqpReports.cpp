/*
 * Builds text reports about the items of an e-file and writes them to disk. The work is split in
 * two: the functions that return text, lines or names read the EFile passed to them and show
 * nothing, while the Write, Report and Check functions take theFileEQP, find a path, write through
 * WriteEqpReportFile and then show the result or a message. Most of the builders take a list of
 * slot codes and skip those that ValidCode refuses; others walk the whole file. Two checks can
 * also change items after a question, clearing country masks or copying default icons, and they do
 * so only when CanEdit allows it.
 */
#include "equipment/EqpReports.h"

#include "app/FileSelect.h"
#include "core/DelimitedText.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/EFile.h"
#include "data/FileEQP.h"
#include "data/SEqp.h"
#include "icons/CDat2.h"
#include "icons/CFakefile.h"
#include "icons/IconDescriptions.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <algorithm>
#include <cstring>

namespace {

const char kNoReport[] = "\n  No report created, no items matching condition  \n";
// The checks that could also change items only report on an e-file the settings lock.
const char kLockedReportOnly[] = "the e-file is locked (LockEquip): report only";

CString Icon(const SEqp& e, int set)
{
    // The field's width is passed along because the icon names sit in fixed-size fields.
    return FieldText(e.IconNames[set], kEqpIconChars);
}
CString Name(const SEqp& e)
{
    return FieldText(e.Denomination, sizeof e.Denomination);
}

CString EFolderName(const EFile& efile)
{
    return GetFolderName(efile.path);
}

bool ValidCode(const EFile& efile, int code)
{
    // Slot 0 is accepted here, so a list that contains it gets the file's descriptive entry
    // reported like an item.
    return efile.entries && code >= 0 && code < efile.count;
}

int AvailYear(const SEqp& e)
{
    // The item stores its year as an offset: with a base year of 1900, a YearAvail of 39 gives
    // 1939.
    return theSettings.BaseYear + e.YearAvail;
}

void Append(std::string& out, const CString& s)
{
    out += s.str();
}

// The first six characters of two icon fields are the same.
bool Same6(const char* a, const char* b)
{
    // The comparison is case-sensitive and ends at a shared terminator, so leftover bytes behind a
    // short name do not make two fields differ.
    return std::strncmp(a, b, 6) == 0;
}

void OpenWithShell(const CString& path)
{
    plat::UiHost().ShellOpen(path);
}

} // namespace

// Returns TRUE only when the whole text was written and committed. On a short write it leaves
// before Commit, so an incomplete report is never committed. An empty text is valid input and
// gives an empty file, which CheckMultiCountry uses to test the path.
BOOL WriteEqpReportFile(const CString& path, const std::string& text)
{
    plat::CAtomicFile file;
    if (!file.Open(path, "wt"))
        return FALSE;
    if (std::fwrite(text.data(), 1, text.size(), file.fp()) != text.size())
        return FALSE;
    return file.Commit() ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------------------------
// Database CSV

std::string EqpDbaseCsvText(EFile& efile, const CString& efolderName)
{
    // 0xA7 ("§" in the ANSI code page) encloses every text value.
    const char s = static_cast<char>(0xA7);
    std::string out;
    for (const char* h :
         {"EFolder",    "ECode",       "Denomination",  "Class",        "HA",         "SA",
          "MovMethod",  "YearAvail",   "Country",       "Airborne",     "Engineer",   "Bridge",
          "CbtSupport", "Mountain",    "DefIcon",       "SnowIcon",     "DesertIcon", "JungleIcon",
          "NewDefIcon", "NewSnowIcon", "NewDesertIcon", "NewJungleIcon"}) {
        // The header encloses the same kinds of columns as the rows do: the folder, the name and
        // the icon columns. The numeric columns stay bare in both.
        const bool text =
            !std::strcmp(h, "EFolder") || !std::strcmp(h, "Denomination") || std::strstr(h, "Icon");
        if (text)
            out += s;
        out += h;
        if (text)
            out += s;
        out += ';';
    }
    out += '\n';
    // The enclosing character is also needed as a string, because the row formats insert it
    // through %s.
    const CString S(s);
    for (int i = 0; efile.entries && i < efile.count; ++i) {
        const SEqp& e = efile.entries[i];
        // Joins the four bytes so that bit k of the word is attribute k; attribute 16, for
        // example, is bit 0 of Special3. The casts come before the shifts because a byte would
        // otherwise be promoted to a signed int, and a Special4 of 128 or more would not fit in it
        // after a shift by 24.
        const uint32_t special = static_cast<uint32_t>(e.Special1) | static_cast<uint32_t>(e.Special2) << 8 |
                                 static_cast<uint32_t>(e.Special3) << 16 |
                                 static_cast<uint32_t>(e.Special4) << 24;
        // The condition is the whole "or", since it binds tighter than the "?". An item counts as
        // mountain through attribute 9, which is bit 1 of Special2, or through movement method 11
        // alone.
        const int mountain = ((special >> 9) & 1) || e.MovMethod == 11 ? 1 : 0;
        // The ECode column receives the slot number i, the number by which units refer to an item,
        // and not the entry's own ECode field.
        Append(out, FormatStr("%s%s%s; %d; %s%s%s; %d;", S.GetString(), efolderName.GetString(),
                              S.GetString(), i, S.GetString(), Name(e).GetString(), S.GetString(), e.Class));
        Append(out, FormatStr(" %d; %d;", e.HA, e.SA));
        // The values must follow the header's order from MovMethod to Mountain. Airborne comes
        // from bit 2 of the transport flags, while engineer, bridge and combat support come from
        // attributes 2, 3 and 16.
        Append(out, FormatStr(" %d; %d; %d; %d; %d; %d; %d; %d;", e.MovMethod, e.YearAvail, e.Country,
                              (e.TransportFlags >> 2) & 1, (special >> 2) & 1, (special >> 3) & 1,
                              (special >> 16) & 1, mountain));
        for (int set = 0; set < kEqpIconSets; ++set)
            Append(out, FormatStr(" %s%s%s;", S.GetString(), Icon(e, set).GetString(), S.GetString()));
        // The four New...Icon columns have no values here. Three separators and the last blank
        // make four empty fields, which brings the row to the 22 columns of the header.
        out += " ; ; ; \n";
    }
    return out;
}

// Returns the number of entries written, or 0 for an empty file, a refused question or a failed
// write. The path is built from the log folder and not chosen by the user, so the question names
// it before anything is written.
int WriteEqpDbaseCsv()
{
    EFile& efile = theFileEQP;
    if (!efile.entries || efile.count == 0) {
        MsgInfo("%s", kNoReport);
        return 0;
    }
    const CString folder = EFolderName(efile);
    const CString path = FormatStr("%s%s_db.csv", theSettings.LogFolder.GetString(), folder.GetString());
    if (!MsgYesNo("Will report %d items from %s  %s\nas %s\n Do you want to continue ?\n", efile.count,
                  folder.GetString(), SplitPath(efile.path, 3).GetString(), path.GetString()))
        return 0;
    if (!WriteEqpReportFile(path, EqpDbaseCsvText(efile, folder))) {
        MsgErrorCreating(path);
        return 0;
    }
    if (MsgYesNo("Generated file: \n\n %s \nDo you want to review ? \n", path.GetString()))
        OpenWithShell(path);
    return efile.count;
}

// ---------------------------------------------------------------------------------------------
// Prototype list

std::string EqpProtoListText(EFile& efile, const std::vector<int>& codes)
{
    std::string out =
        "'---\n'List of prototypes\n'Only equipment code (left number) is meaningful\n"
        "'Can add or remove items manually as far as each line start with a valid equipment code\n"
        "'---\n\n";
    // The codes keep the order of the list, and a repeated code gives a repeated line. The slot
    // number has to come first on the line, as the heading says that only this number is
    // meaningful.
    for (int code : codes) {
        if (!ValidCode(efile, code))
            continue;
        const SEqp& e = efile.entries[code];
        // The cost is stored in units of twelve: a stored 10 is listed as 120.
        Append(out, FormatStr("%4d  '  %s  [%s  %s]  Cost: %d\n", code, Name(e).GetString(),
                              e.GetClassAbbrev().GetString(),
                              efile.texts.GetCountryName(e.Country).GetString(), e.Cost * 12));
    }
    return out;
}

// Returns 1 once the list is written, and 0 when the dialog is cancelled or the file cannot be
// created. The suggested file lies in the SCENARIO folder and carries the name of the e-file's
// folder.
int WriteProtoList(const std::vector<int>& codes)
{
    EFile& efile = theFileEQP;
    const CString def = FormatStr("%sSCENARIO\\%s.xproto", theSettings.EFileFolder.GetString(),
                                  EFolderName(efile).GetString());
    const CString path =
        SelectFile(def, "Select Prototypes file", "PROTOTYPES File |*.xproto|", ".xproto", FALSE);
    if (path.IsEmpty())
        return 0;
    if (!WriteEqpReportFile(path, EqpProtoListText(efile, codes))) {
        MsgErrorCreating(path);
        return 0;
    }
    OpenWithShell(path);
    MsgInfo("Generated report on file: \n\n %s  \n", path.GetString());
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Transports by weight

namespace {

// One section of the weight report: the item class it covers, how many weight bits that class has
// and the title of its groups.
struct SWeightPass {
    int cls;
    int bits;
    const char* title;
};
// The position in this table is the pass number that WeightOf switches on, so both must be
// reordered together. Ground transports have a 16-bit mask, the other four kinds 8 bits.
const SWeightPass kWeightPasses[5] = {
    {7, 16, "\nGround Transport weight: "}, {14, 8, "\nAir Transport weight: "},
    {20, 8, "\nNaval Transport weight: "},  {8, 8, "\nRail Transport weight: "},
    {15, 8, "\nHelo Transport weight: "},
};

uint16_t WeightOf(const SEqp& e, int pass)
{
    // The argument is the pass number, not the class. The 8-bit masks are widened, so the caller
    // can treat all five kinds alike.
    switch (pass) {
    case 0: return e.GtpW;
    case 1: return e.AtpW;
    case 2: return e.NtpW;
    case 3: return e.RtpW;
    default: return e.HtpW;
    }
}

// " ???? ????" with a "1" for the group's bit, bit 0 leftmost.
std::string GroupPattern(int bits, unsigned group)
{
    std::string s;
    for (int b = 0; b < bits; ++b) {
        if (b % 4 == 0)
            s += ' ';
        s += (group >> b) & 1 ? '1' : '?';
    }
    return s + "\n";
}

} // namespace

std::string EqpTransportWeightsText(EFile& efile, int countryFilter)
{
    // Collects the transports once for all passes. Slot 0 is skipped because it describes the
    // file. The filter is the country number plus one, so 0 takes every country and 5 takes
    // country 4.
    std::vector<int> items;
    for (int i = 1; efile.entries && i < efile.count; ++i) {
        const int cls = efile.entries[i].Class;
        if (cls != 7 && cls != 20 && cls != 14 && cls != 8 && cls != 15)
            continue;
        if (countryFilter > 0 && !efile.IsEqpOfCountry(i, countryFilter - 1))
            continue;
        items.push_back(i);
    }
    // Orders by country, then class. The sort is stable, so items equal in both stay in slot
    // order.
    std::stable_sort(items.begin(), items.end(), [&](int a, int b) {
        const SEqp& x = efile.entries[a];
        const SEqp& y = efile.entries[b];
        return x.Country != y.Country ? x.Country < y.Country : x.Class < y.Class;
    });
    std::string out = countryFilter > 0 ? FormatStr("Transports by weight: %s\n",
                                                    efile.texts.GetCountryName(countryFilter - 1).GetString())
                                              .str()
                                        : std::string("Transports by weight\n");
    for (int pass = 0; pass < 5; ++pass) {
        const SWeightPass& p = kWeightPasses[pass];
        // The round with g = -1 has group 0 and gathers transports without any weight bit; the
        // later rounds take one bit each. An item appears under each of its bits: a mask of 5 is
        // listed under bit 0 and again under bit 2.
        for (int g = -1; g < p.bits; ++g) {
            const unsigned group = g < 0 ? 0u : 1u << g;
            bool titled = false;
            for (int i : items) {
                const SEqp& e = efile.entries[i];
                if (e.Class != p.cls)
                    continue;
                const unsigned w = WeightOf(e, pass);
                // The test for group 0 has to be separate, because "w & 0" is never true and
                // transports with an empty mask would be left out.
                if (!((w == 0 && group == 0) || (w & group)))
                    continue;
                // The title waits for the first matching item, so a group without items leaves no
                // trace in the text.
                if (!titled) {
                    out += p.title;
                    out += GroupPattern(p.bits, group);
                    titled = true;
                }
                Append(out, FormatStr("%s  [%s<>%s]  E:%d %s - %s  %s\n",
                                      BitChars16(static_cast<WORD>(w), '1', '0').GetString(),
                                      e.GetAvailDate().GetString(), e.GetExpireDate().GetString(), i,
                                      Name(e).GetString(), e.GetClassAbbrev().GetString(),
                                      efile.texts.GetCountryName(e.Country).GetString()));
            }
        }
    }
    return out;
}

int ReportTransportWeights(const std::vector<int>& codes, int countryFilter)
{
    (void)codes; // the report covers every transport of the file, whatever the list shows
    EFile& efile = theFileEQP;
    // The country name is looked up only when a filter is set, since filter 0 would ask for
    // country -1.
    const BOOL go =
        countryFilter == 0
            ? MsgYesNo("Will report transports defined for each bit weight\nfor al countries\n\nWill you "
                       "proceed ?")
            : MsgYesNo("Will report transports defined for each bit weight\nfor country: %s\n\nWill "
                       "you proceed ?",
                       efile.texts.GetCountryName(countryFilter - 1).GetString());
    if (!go)
        return 0;
    const CString folder = EFolderName(efile);
    // The file name carries the country number, not the filter value: filter 5 suggests a name
    // with "Country#4".
    const CString def =
        countryFilter > 0
            ? FormatStr("%s%s_Country#%d_Weights.txt", theSettings.LogFolder.GetString(), folder.GetString(),
                        countryFilter - 1)
            : FormatStr("%s%s_Weights.txt", theSettings.LogFolder.GetString(), folder.GetString());
    const CString path =
        SelectFile(def, "Select LOG File", "LOG Files |*.log;*.txt;*.csv;*.html;*.htm|", ".txt", FALSE);
    if (path.IsEmpty())
        return 0;
    if (!WriteEqpReportFile(path, EqpTransportWeightsText(efile, countryFilter))) {
        MsgErrorCreating(path);
        return 0;
    }
    OpenWithShell(path);
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Wrong data

std::string EqpWrongDataText(EFile& efile, int* findings)
{
    // SpecialEx begins at attribute 32, so its bits 21..28 are attributes 53..60, and these eight
    // bits make up the mask.
    constexpr uint32_t kUnusedSpecialEx = 0x1FE00000u; // attribute bits 53..60
    int n = 0;
    std::string out = FormatStr("Efile: %s (%s)\n", SplitPath(efile.path, 1).GetString(),
                                efile.entries && efile.count ? Name(efile.entries[0]).GetString() : "")
                          .str();
    Append(out, FormatStr("%04d units\n", efile.count));
    out += std::string(60, '=') + "\n";
    for (int i = 0; efile.entries && i < efile.count; ++i) {
        const SEqp& e = efile.entries[i];
        // Each finding goes through here, so the count is of findings and not of items: an item
        // with a wrong class and a wrong target adds 2.
        auto line = [&](const CString& s) {
            out += s.str();
            ++n;
        };
        // Year and month are joined into one number that sorts by time: year offset 40 and month 6
        // give 4006, and an expiry key of 4005 is reported. Equal keys pass, so an item may expire
        // in the month it appears. ExpiryKey has to use the same scale.
        if (e.ExpiryKey() < e.YearAvail * 100 + e.MonthAvail)
            line(FormatStr("#%05d - E:%05d Expires before Avail date (Avail:%s < Expire:%s)\n", i, e.ECode,
                           e.GetAvailDate().GetString(), e.GetExpireDate().GetString()));
        if (e.Class >= 24)
            line(FormatStr("#%05d - E:%05d has wrong Class data = %d\n", i, e.ECode, e.Class));
        if (e.SuperClass > 2)
            line(FormatStr("#%05d - E:%05d has wrong SuperClass data = %d\n", i, e.ECode, e.SuperClass));
        if (e.Air > 1)
            line(FormatStr("#%05d - E:%05d has wrong Type (Air/Gnd) data = %d\n", i, e.ECode, e.Air));
        if (e.Target >= 4)
            line(FormatStr("#%05d - E:%05d has wrong Target data = %d\n", i, e.ECode, e.Target));
        // Methods run 0..15; 15 is the hovercraft.
        if (e.MovMethod > 15)
            line(FormatStr("#%05d - E:%05d has wrong MoveMethod data = %d\n", i, e.ECode, e.MovMethod));
        // Five flags are defined, bits 0..4, so 31 is the highest value with no stray bit.
        if (e.TransportFlags > 31)
            line(FormatStr("#%05d - E:%05d has wrong NoOrganicTransport data = %d\n", i, e.ECode,
                           e.TransportFlags));
        // SpecialEx holds attribute bits 32..63: 32..52 are attributes (SingleFireSup, Kamikaze,
        // Supply unit and the others above 46 among them) and 61..63 the intercept range of
        // every fighter and flak; only 53..60 mean nothing.
        if (e.SpecialEx & kUnusedSpecialEx)
            line(FormatStr("#%05d - E:%05d has wrong EspecialEx data = %d (unused bits 0x%08X)\n", i, e.ECode,
                           static_cast<int>(e.SpecialEx), e.SpecialEx & kUnusedSpecialEx));
        // Three mission bits give at most 7.
        if (e.AirMissions > 7)
            line(FormatStr("#%05d - E:%05d has wrong AirMission data = %d\n", i, e.ECode, e.AirMissions));
    }
    if (findings)
        *findings = n;
    return out;
}

// Returns the number of findings, or 0 after a cancelled dialog or a failed write. The file is
// written even when nothing was found, but then a message is shown in place of the text.
int ReportWrongData(const std::vector<int>& codes)
{
    (void)codes; // every item is checked, whatever the list shows
    EFile& efile = theFileEQP;
    const CString def =
        FormatStr("%s%s_WrondData.txt", theSettings.LogFolder.GetString(), EFolderName(efile).GetString());
    const CString path = SelectFile(def, "Wrong data file", "TXT Files |*.txt|", ".txt", FALSE);
    if (path.IsEmpty())
        return 0;
    // Filled while the text is built for the write call below, so it is valid once that call has
    // returned.
    int findings = 0;
    if (!WriteEqpReportFile(path, EqpWrongDataText(efile, &findings))) {
        MsgInfo("Cannot create file: %s", path.GetString());
        return 0;
    }
    if (findings > 0)
        ShowTextFile(path, TRUE);
    else
        MsgInfo("%s", kNoReport);
    return findings;
}

// ---------------------------------------------------------------------------------------------
// Checks

std::string EqpWrongDatesText(EFile& efile, int* findings)
{
    int n = 0;
    std::string out;
    for (int i = 0; efile.entries && i < efile.count; ++i) {
        const SEqp& e = efile.entries[i];
        // This is the date test of EqpWrongDataText turned round, skipping items whose dates are
        // in order. A change to one belongs in the other too, or the two reports will disagree.
        if (e.ExpiryKey() >= e.YearAvail * 100 + e.MonthAvail)
            continue;
        ++n;
        Append(out, FormatStr("%s * Expires before Avail date (Avail:%s < Expire:%s)\n",
                              efile.GetEqpListText(i, 22, -1).GetString(), e.GetAvailDate().GetString(),
                              e.GetExpireDate().GetString()));
    }
    // With no findings the text still gets a line, so the file that is shown is not empty.
    if (n == 0)
        Append(out, FormatStr("%d items checked .. no errors found\n", efile.count));
    if (findings)
        *findings = n;
    return out;
}

void CheckWrongDates()
{
    // The path is fixed in the log folder, and the result is shown whether or not there were
    // findings.
    EFile& efile = theFileEQP;
    const CString path =
        FormatStr("%s%s_WrongDates.txt", theSettings.LogFolder.GetString(), EFolderName(efile).GetString());
    if (!WriteEqpReportFile(path, EqpWrongDatesText(efile, nullptr))) {
        MsgErrorCreating(path);
        return;
    }
    ShowTextFile(path, TRUE);
}

std::string EqpMultiCountryText(EFile& efile, int* items)
{
    int n = 0;
    std::string out;
    // Entry 0 describes the file: its bytes are no item's countries.
    for (int i = 1; efile.entries && i < efile.count; ++i) {
        // Bit c of the mask stands for country c: a mask of 0x12 lists countries 1 and 4. An item
        // with an empty mask has no multi-assignment and is skipped.
        const uint32_t mask = efile.entries[i].CountryMask;
        if (!mask)
            continue;
        ++n;
        Append(out, FormatStr("%s  *  is defined for:", efile.GetEqpListText(i, 0, -1).GetString()));
        for (int c = 0; c < 32; ++c)
            if ((mask >> c) & 1)
                Append(out, FormatStr("\t%s", efile.texts.GetCountryName(c).GetString()));
        out += '\n';
    }
    if (items)
        *items = n;
    return out;
}

// Returns TRUE when at least one mask was cleared, which tells the caller that the entries
// changed. The result does not depend on the second write: if that fails, the masks are already
// cleared and the answer is still TRUE.
BOOL CheckMultiCountry()
{
    EFile& efile = theFileEQP;
    const CString path = FormatStr("%s%s_Multi_Country.txt", theSettings.LogFolder.GetString(),
                                   EFolderName(efile).GetString());
    // Created first, so that a file that cannot be written changes nothing.
    if (!WriteEqpReportFile(path, std::string())) {
        MsgErrorCreating(path);
        return FALSE;
    }
    int n = 0;
    // The text is made before any mask is cleared, so the report keeps a record of the countries
    // that were removed.
    std::string text = EqpMultiCountryText(efile, &n);
    BOOL cleared = FALSE;
    if (n > 0 && !theFileEQP.CanEdit()) {
        // A locked e-file (one that came with a scenario) is only looked at.
        Append(text, FormatStr("\n---/---\n%d items with multi-assignment: %s\n", n, kLockedReportOnly));
    } else if (n > 0) {
        if (MsgYesNo(
                " Found %d items with multi-assignment\n Do you want to remove any multi-assignment ? \n (it "
                "will keep only the country you see in combo)\n",
                n)) {
            // Starts at 1 like the count above: the bytes of entry 0 are no country mask and must
            // survive.
            for (int i = 1; i < efile.count; ++i) {
                if (efile.entries[i].CountryMask) {
                    efile.entries[i].CountryMask = 0;
                    cleared = TRUE;
                }
            }
            Append(text, FormatStr("\n---/---\n%d/%d items had multi-country items, all removed now\n", n,
                                   efile.count));
        }
    } else {
        Append(text, FormatStr("%d items checked .. no multi-country items found\n", efile.count));
    }
    // Replaces the empty file made at the start with the full text.
    if (!WriteEqpReportFile(path, text))
        MsgErrorCreating(path);
    else
        ShowTextFile(path, TRUE);
    return cleared;
}

// ---------------------------------------------------------------------------------------------
// Icon sets

SEqpIconsetReport EqpIconsetsText(EFile& efile, const std::vector<int>& codes, int kind, BOOL csvRows,
                                  const EqpIconLookupFn& lookup)
{
    // The kind chooses the rows: 0 takes each valid code, 1 the items with an icon that differs
    // from the default, 2 the suspicious sets and 3 the items with an icon that the lookup does
    // not find.
    SEqpIconsetReport r;
    Append(r.text, FormatStr("*** Iconsets for efile: %s\n", efile.path.GetString()));
    if (kind == 3)
        r.text += "*** Only missing icons are included ***\n";
    r.text += "E-Code; Default; Snow; Desert; Jungle; UnitName; Class; Country; AvailYear\n";
    // Both formats take the same arguments in the same order, so one call serves either. The
    // second pads the icon names to nine characters to line up in a plain text file.
    const char* fmt = csvRows ? "%04d;%s;%s;%s;%s;%s;%s;%s;%d\n" : "%04d;%-9s;%-9s;%-9s;%-9s;%s;%s;%s;%d\n";
    for (int code : codes) {
        if (!ValidCode(efile, code))
            continue;
        const SEqp& e = efile.entries[code];
        CString icons[kEqpIconSets];
        for (int set = 0; set < kEqpIconSets; ++set)
            icons[set] = Icon(e, set);
        if (kind == 1 || kind == 2) {
            // When all three other icons equal the default there is no set of its own to report,
            // for kind 1 or kind 2.
            if (Same6(e.SnowIcon, e.DefIcon) && Same6(e.DesertIcon, e.DefIcon) &&
                Same6(e.JungleIcon, e.DefIcon))
                continue;
            if (kind == 2) {
                // Suspicious means that snow, desert and jungle share one name that differs from
                // the default: A, B, B, B is reported, while A, B, C, B and A, A, B, B are not.
                if (Same6(e.SnowIcon, e.DefIcon) || !Same6(e.SnowIcon, e.DesertIcon) ||
                    !Same6(e.SnowIcon, e.JungleIcon))
                    continue;
                r.strange.push_back(code);
            }
        } else if (kind == 3) {
            CString upper[kEqpIconSets];
            bool found[kEqpIconSets];
            bool anyMissing = false;
            for (int set = 0; set < kEqpIconSets; ++set) {
                upper[set] = icons[set];
                upper[set].MakeUpper();
                // A name equal to the default takes over its result, which saves a lookup;
                // found[0] is set in the first round, before it is needed. Without a lookup
                // function each name counts as missing.
                found[set] = set > 0 && upper[set] == upper[0] ? found[0] : (lookup && lookup(upper[set]));
                anyMissing = anyMissing || !found[set];
            }
            if (!anyMissing)
                continue;
            // Names that were found give way to " ok ", so the row shows just the missing names.
            // This waits until after the loop, because a row is kept as soon as one icon is
            // missing.
            for (int set = 0; set < kEqpIconSets; ++set)
                if (found[set])
                    icons[set] = " ok ";
        }
        // The text always holds its heading lines, so this count is what tells a caller that the
        // report has no items.
        ++r.rows;
        // A name typed with a ';' is quoted, so the class, country and year keep their columns.
        Append(r.text, FormatStr(fmt, code, icons[0].GetString(), icons[1].GetString(), icons[2].GetString(),
                                 icons[3].GetString(), CsvField(Name(e)).GetString(), e.GetClassAbbrev().GetString(),
                                 CsvField(efile.texts.GetCountryName(e.Country)).GetString(), AvailYear(e)));
    }
    return r;
}

int EqpCopyDefaultIcons(EFile& efile, const std::vector<int>& codes)
{
    int n = 0;
    for (int code : codes) {
        if (!ValidCode(efile, code))
            continue;
        SEqp& e = efile.entries[code];
        // A copy taken before the change, so that an item which already had these bytes is not
        // counted as changed.
        const SEqp before = e;
        const size_t len = strnlen(e.DefIcon, 6);
        for (int set = 1; set < kEqpIconSets; ++set) {
            // The field is cleared before the copy, so nothing of a longer old name remains:
            // "ABCDEF" overwritten with "XYZ" leaves zeros after the Z. At most six characters are
            // taken from the default.
            std::memset(e.IconNames[set], 0, kEqpIconChars);
            std::memcpy(e.IconNames[set], e.DefIcon, len);
        }
        if (std::memcmp(&before, &e, sizeof e) != 0)
            ++n;
    }
    return n;
}

// Returns the number of items whose icons were changed, not the number of rows. A report that
// changes nothing gives 0, as do a cancelled dialog, an unknown kind and a failed write.
int ReportIconsets(const std::vector<int>& codes, int kind, const EqpIconLookupFn& lookup)
{
    static const char* const kNames[4] = {"%s%s_IconsetsAll.csv", "%s%s_IconsetsUsed.csv",
                                          "%s%s_IconsetsStrange.csv", "%s%s_IconsetsMissing.csv"};
    // The kind indexes kNames, so it has to be checked first.
    if (kind < 0 || kind > 3)
        return 0;
    EFile& efile = theFileEQP;
    const CString def =
        FormatStr(kNames[kind], theSettings.LogFolder.GetString(), EFolderName(efile).GetString());
    const CString path =
        SelectSaveFile(def, "Save list of iconsets as ...", "As Excel CSV |*.csv|As text |*.txt|", "");
    if (path.IsEmpty())
        return 0;
    EqpIconLookupFn find = lookup;
    // Without a lookup from the caller the icon library is asked, and a result of 1 counts as
    // found. The name arrives as a const reference, so the library gets a copy of its own.
    if (!find)
        find = [](const CString& name) {
            CString probe = name;
            return theIconLib.FindIcon(probe, TRUE) == 1;
        };
    // The extension the user chose decides the layout: .csv gets bare fields, anything else the
    // padded columns.
    const SEqpIconsetReport r = EqpIconsetsText(efile, codes, kind, GetExtUpper(path) == ".CSV", find);
    if (!WriteEqpReportFile(path, r.text)) {
        MsgErrorCreating(path);
        return 0;
    }
    // The file with its headings has been written by now, but without rows it is not opened.
    if (r.rows == 0) {
        MsgInfo("%s", kNoReport);
        return 0;
    }
    OpenWithShell(path);
    // On a locked file the report is still made and opened, but the question about changing icons
    // is not asked.
    if (kind == 2 && !r.strange.empty() && !theFileEQP.CanEdit()) {
        MsgInfo("Generated report on file:\n\n %s  \n\n%s\n", path.GetString(), kLockedReportOnly);
        return 0;
    }
    if (kind == 2 && !r.strange.empty() &&
        MsgYesNo("There are %d items whose iconset looks suspicious\nDo you want to make all icons same than "
                 "default ?\n",
                 static_cast<int>(r.strange.size()))) {
        const int changed = EqpCopyDefaultIcons(efile, r.strange);
        // Marks the file as changed only when an entry really was.
        if (changed > 0)
            efile.SetModified(1);
        MsgInfo("Copied default icon to rest of iconset for %d units \n", static_cast<int>(r.strange.size()));
        return changed;
    }
    MsgInfo("Generated report on file:\n\n %s  \n", path.GetString());
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Fake icons

std::vector<CString> EqpFakeIconLines(EFile& efile, const std::vector<int>& codes,
                                      const std::function<CString(const CString&)>& translate)
{
    std::vector<CString> lines;
    for (int code : codes) {
        if (!ValidCode(efile, code))
            continue;
        const SEqp& e = efile.entries[code];
        CString names[kEqpIconSets], trueNames[kEqpIconSets];
        bool fake = false;
        for (int set = 0; set < kEqpIconSets; ++set) {
            names[set] = Icon(e, set);
            CString upper = names[set];
            upper.MakeUpper();
            // An icon is fake when its translation differs from its own name. The comparison uses
            // the upper-case form that was given to the translation, so a name typed in lower case
            // is not taken for a fake.
            trueNames[set] = translate(upper);
            fake = fake || trueNames[set] != upper;
        }
        if (!fake)
            continue;
        // The title is added with the first hit, so an empty result means that no fake icon was
        // found; WriteLogLines depends on that. The number in it is the size of the list, skipped
        // codes included.
        if (lines.empty())
            lines.push_back(FormatStr("* List of units using fake icons. %d units in filter",
                                      static_cast<int>(codes.size())));
        lines.push_back(FormatStr("  %7s , %7s, %7s, %7s    * %s", names[0].GetString(), names[1].GetString(),
                                  names[2].GetString(), names[3].GetString(),
                                  efile.GetEqpListText(code, 22, -1).GetString()));
        // The arrow takes the place of the two blanks in the line above, so each true name stands
        // under the name it belongs to.
        lines.push_back(FormatStr("->%7s , %7s, %7s, %7s..... true icons", trueNames[0].GetString(),
                                  trueNames[1].GetString(), trueNames[2].GetString(),
                                  trueNames[3].GetString()));
    }
    return lines;
}

namespace {

// A log of lines chosen in a save dialog (which asked before replacing a file): written whole,
// then shown when it holds lines. With nothing to write the file the user named is left as it
// is (it may be another file of that name in another case) and the message says why.
int WriteLogLines(const CString& path, const std::vector<CString>& lines, const CString& nothing)
{
    if (lines.empty()) {
        MsgInfo("%s", nothing.GetString());
        return 0;
    }
    std::string text;
    for (const CString& l : lines) {
        text += l.str();
        text += '\n';
    }
    if (!WriteEqpReportFile(path, text)) {
        MsgErrorCreating(path);
        return 0;
    }
    ShowTextFile(path, TRUE);
    // Counts lines, with the title among them: a fake-icon log of 3 items returns 1 + 2 * 3 = 7.
    return static_cast<int>(lines.size());
}

} // namespace

int ReportFakeIcons(const std::vector<int>& codes)
{
    if (codes.empty()) {
        MsgInfo("No items in filter");
        return 0;
    }
    const CString path = SelectSaveFile(
        theSettings.EFileFolder + "fake_icons.log", "Select file to report fake icons",
        "All Tesselkit text files |*.txt;*.log;*.tbl;*.ini;*,def;*.fra;*.deu;*.ply;*.csv|", "");
    if (path.IsEmpty())
        return 0;
    return WriteLogLines(
        path, EqpFakeIconLines(theFileEQP, codes, [](const CString& n) { return TranslateIconName(n); }),
        FormatStr("No item of the %d in the list uses a fake icon", static_cast<int>(codes.size())));
}

// ---------------------------------------------------------------------------------------------
// Names and icon descriptions

std::string EqpNamesVsIconsText(EFile& efile, const std::vector<int>& codes,
                                const std::map<CString, SIconCSV>& descriptions)
{
    std::string out = "E-Code;E-Name;E-Country;AvailYear;Icon;IconDescription;IconNation; \n";
    for (int code : codes) {
        if (!ValidCode(efile, code))
            continue;
        const SEqp& e = efile.entries[code];
        // Only the default icon is looked up. The name is trimmed and put in upper case to serve
        // as the key, so the map's keys must have the same form.
        const CString icon = UpperTrimmed(Icon(e, 0));
        const auto it = descriptions.find(icon);
        // An icon without a description keeps its row, with both fields empty, so the columns
        // still line up.
        const CString desc = it != descriptions.end() ? it->second.texts[0] : CString();
        const CString nation = it != descriptions.end() ? it->second.texts[3] : CString();
        Append(out, FormatStr("%04d;%s;%s;%d;%s;%s;%s;\n", code, CsvField(Name(e)).GetString(),
                              CsvField(efile.texts.GetCountryName(e.Country)).GetString(), AvailYear(e),
                              icon.GetString(), desc.GetString(), nation.GetString()));
    }
    return out;
}

int ReportNamesVsIconDescriptions(const std::vector<int>& codes)
{
    if (codes.empty()) {
        MsgInfo("No items in filter");
        return 0;
    }
    IconDescMap descriptions;
    LoadIconDescriptions(&descriptions);
    EFile& efile = theFileEQP;
    const CString def = FormatStr("%s%s_UnitNames vs IconDescriptions.csv", theSettings.LogFolder.GetString(),
                                  EFolderName(efile).GetString());
    const CString path = SelectFile(def, "Unit names compared to icon description",
                                    "As Excel CSV |*.csv|As text |*.txt|", ".csv", FALSE);
    if (path.IsEmpty())
        return 0;
    if (!WriteEqpReportFile(path, EqpNamesVsIconsText(efile, codes, descriptions))) {
        MsgInfo("Cannot create file: %s", path.GetString());
        return 0;
    }
    if (MsgYesNo("Generated report as: \n\n %s  \nDo you want to see it now ?\n", path.GetString()))
        OpenWithShell(path);
    // Answers 1 once the file is written, whether or not the user wants to see it.
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Icon table

std::set<CString> EqpIconTableNames(EFile& efile, const std::vector<int>& codes)
{
    // The set merges icons shared by several items and returns them in sorted order.
    std::set<CString> names;
    for (int code : codes) {
        if (!ValidCode(efile, code))
            continue;
        const SEqp& e = efile.entries[code];
        CString def = Icon(e, 0);
        def.MakeUpper();
        for (int set = 0; set < kEqpIconSets; ++set) {
            CString name = Icon(e, set);
            // Takes names whose first character lies between '0' and 'z'. That drops empty fields
            // and names that begin with a character such as '*' or '#'; the test comes before the
            // change to upper case, so lower-case names pass.
            if (name.IsEmpty() || name[0] < '0' || name[0] > 'z')
                continue;
            name.MakeUpper();
            // A set that repeats the default adds nothing, as the default was handled in round 0.
            if (set > 0 && name == def)
                continue;
            names.insert(name);
        }
    }
    return names;
}

int WriteIconTable(const std::vector<int>& codes)
{
    if (codes.empty()) {
        MsgInfo("No items in filter");
        return 0;
    }
    const CString path = SelectSaveFile(
        theSettings.EFileFolder + "export_efile_icons.tbl", "Select file to create table of icons",
        "TBL Files |*.tbl|Text file |*.txt|Csv file |*.csv|LOG Files |*.log|", ".tbl");
    if (path.IsEmpty())
        return 0;
    const std::set<CString> names = EqpIconTableNames(theFileEQP, codes);
    std::vector<CString> lines;
    // The title is added only when there are names. Otherwise the lines stay empty, and
    // WriteLogLines shows its message and leaves the chosen file alone.
    if (!names.empty()) {
        lines.push_back(FormatStr("* List of icons compatible to import/export icons in %s",
                                  theFileEQP.path.GetString()));
        lines.insert(lines.end(), names.begin(), names.end());
    }
    return WriteLogLines(path, lines, "No icon names");
}

// ---------------------------------------------------------------------------------------------
// Missing Pedia files

std::string EqpMissingPediaText(EFile& efile, const std::vector<int>& codes, const CString& pediaFolder,
                                int* missing)
{
    int n = 0;
    std::string out =
        FormatStr("Checking missing pedia files in folder: %s\n", pediaFolder.GetString()).str();
    out += "  .JPG     .TXT     Unit\n------   ------     ----\n";
    for (int code : codes) {
        if (!ValidCode(efile, code))
            continue;
        // The files are named by the slot number without leading zeros: slot 42 needs "42.jpg" and
        // "42.txt". An item with both is left out.
        const bool jpg = plat::FileExists(FormatStr("%s%d.jpg", pediaFolder.GetString(), code));
        const bool txt = plat::FileExists(FormatStr("%s%d.txt", pediaFolder.GetString(), code));
        if (jpg && txt)
            continue;
        ++n;
        // A column shows the number where the file is missing and six blanks where it exists. For
        // slot 42 with a picture but no text, the first column is blank and the second holds "
        // 42".
        const CString a = jpg ? CString("      ") : FormatStr("%6d", code);
        const CString b = txt ? CString("      ") : FormatStr("%6d", code);
        Append(out, FormatStr("%s   %s     %s\n", a.GetString(), b.GetString(),
                              Name(efile.entries[code]).GetString()));
    }
    // The first number is the length of the list, the second the number of entries in the file and
    // the third the items listed above. Without a missing file this line is left out.
    if (n > 0)
        Append(out, FormatStr("\n%d/%d items checked .. %d equip items missing some pedia file/s\n",
                              static_cast<int>(codes.size()), efile.count, n));
    if (missing)
        *missing = n;
    return out;
}

int ReportMissingPedia(const std::vector<int>& codes)
{
    if (codes.empty()) {
        MsgInfo("No items in filter");
        return 0;
    }
    EFile& efile = theFileEQP;
    const CString path =
        FormatStr("%s%s_Pedia.txt", theSettings.LogFolder.GetString(), EFolderName(efile).GetString());
    // Set while the text is built inside the write call, so it is read only after that call.
    int missing = 0;
    if (!WriteEqpReportFile(
            path, EqpMissingPediaText(efile, codes, theSettings.EFileFolder + "UnitPedia/", &missing))) {
        MsgErrorCreating(path);
        return 0;
    }
    // Shown even when nothing is missing; the text then holds just its headings.
    ShowTextFile(path, TRUE);
    return missing;
}

#include "equipment/EqpExport.h"

#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/EFile.h"
#include "data/EqpDateText.h"
#include "data/EqpFileIO.h"
#include "data/FileGAM.h"
#include "data/tagEqpTbl.h"
#include "equipment/EqpEntryZero.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/ByteIO.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

const char* const CEqpExport::kDisplayModes[19] = {
    "Code number",     "Name",          "Custom",     "Available date",  "Expiration Date",
    "Months Validity", "Prestige cost", "Icon",       "Target",          "Special Atrib.",
    "Transports",      "Movement",      "Country",    "Class",           "Movement Sound",
    "Attack Sound",    "Die Sound",     "Containers", "Transport weight"};

int CEqpExport::ListModeOf(int displayMode)
{
    // "Country" shows the line that begins with the country number.
    if (displayMode == 12)
        return 24;
    return displayMode < 0 ? 0 : displayMode;
}

namespace {

// The list box orders its lines as the game's editor always did: case ignored.
void SortLines(std::vector<SEqpLine>& lines)
{
    std::stable_sort(lines.begin(), lines.end(),
                     [](const SEqpLine& a, const SEqpLine& b) { return a.text.CompareNoCase(b.text) < 0; });
}

CString LowerName(const SEqp& e)
{
    CString n(e.Denomination, static_cast<int>(strnlen(e.Denomination, sizeof e.Denomination)));
    n.MakeLower();
    return n;
}

} // namespace

CEqpExport::CEqpExport(EFile& file, CGame* g, int k) : efile(file), game(g), kind(k)
{
}

BOOL CEqpExport::GameIsScenario() const
{
    auto* g = dynamic_cast<FileGAM*>(game);
    return g && g->loaded && g->IsScenario();
}

void CEqpExport::Start(const CString& today, int cls, int country)
{
    classFilter = cls;
    countryFilter = country;
    CString entry0 = efile.count > 0 && efile.entries ? CString(efile.entries[0].Denomination) : CString();
    if (kind == kAllItems || !game) {
        path = FormatStr("%s_sel.xeqp", SplitPath(efile.path, 4).GetString());
        description = FormatStr("Based on %s [%s]", entry0.GetString(), today.GetString());
    } else {
        path = FormatStr("%sEQUIP_%s.xeqp", GetParentFolder(SplitPath(game->path, 0)).GetString(),
                         SplitPath(game->path, 1).GetString());
        description =
            FormatStr("Created from %s [%s]", SplitPath(game->path, 3).GetString(), today.GetString());
    }
    logPath = programLogPath = LogPathFor(path);
    if (!GameIsScenario())
        changeUnits = FALSE;
    FillSource();
}

CString CEqpExport::LineOf(int code) const
{
    return efile.GetEqpListText(code, ListModeOf(displayMode), -1);
}

void CEqpExport::TryCode(int code, int unit)
{
    // Codes past the entries have no record to show or export; entry 0 is the file's description
    // (a unit's code past the entries reads as 0), never an item.
    if (code <= 0 || code >= efile.count)
        return;
    const SEqp& e = efile.entries[code];
    if (countryFilter > 0 && !efile.IsEqpOfCountry(code, countryFilter - 1))
        return;
    if (classFilter > 0 && e.Class != classFilter)
        return;
    if (movementFilter > 0 && e.MovMethod + 1 != movementFilter)
        return;
    if (!search.IsEmpty() && LowerName(e).Find(search.GetString()) < 0)
        return;
    if (!validFrom.IsEmpty() &&
        FormatYearMonth(EqpBaseYearOf(efile) + e.YearAvail, e.MonthAvail).str() < validFrom.str())
        return;
    if (!endTo.IsEmpty()) {
        if (e.GetLastMonthDate().str() > endTo.str())
            return;
    }
    if (kind == kUsedByUnits && game && unit > 0) {
        const CUnit& u = game->units[unit];
        if (playerFilter > 0 && u.player + 1 != playerFilter)
            return;
        if (sideFilter > 0 && u.side + 1 != sideFilter)
            return;
    }
    // Each item once, known by its slot: two items may read alike (a clone, a copied e-code).
    for (const SEqpLine& l : source)
        if (l.code == code)
            return;
    source.push_back({LineOf(code), code});
    ++counter;
}

void CEqpExport::FillSource()
{
    counter = 0;
    source.clear();
    if (efile.count == 0 || !efile.entries)
        return;
    if (kind == kAllItems || !game) {
        for (int i = 1; i < efile.count; ++i)
            TryCode(i, 0);
    } else if (game->units) {
        for (int u = 1; u <= game->unitCount; ++u) {
            const CUnit& unit = game->units[u];
            int eqp = unit.GetEqpCode();
            TryCode(eqp, u);
            // Items a unit uses beside its own equipment: carrier, appearance, transport.
            for (int code : {int(unit.carrierCode), int(unit.appearanceCode), int(unit.transportCode)})
                if (code != 0 && code != unit.eqpCode)
                    TryCode(code, u);
        }
    }
    SortLines(source);
}

CString CEqpExport::SourceCountText() const
{
    int total = (kind == kAllItems || !game) ? efile.count : game->unitCount;
    return FormatStr("%d / %d total", static_cast<int>(counter), total);
}

void CEqpExport::ClearFilter()
{
    classFilter = countryFilter = movementFilter = sideFilter = playerFilter = 0;
    validFrom.Empty();
    endTo.Empty();
}

void CEqpExport::NormalizeDates()
{
    NormalizeYearMonthText(validFrom, FALSE, CString());
    NormalizeYearMonthText(endTo, TRUE, validFrom);
}

BOOL CEqpExport::Add(int code, BOOL quiet)
{
    if (code <= 0 || code >= efile.count)
        return FALSE;
    CString line = efile.GetEqpListText(code, 0, -1);
    for (const SEqpLine& l : exportList) {
        if (l.text.GetLength() >= line.GetLength() &&
            l.text.Left(line.GetLength()).CompareNoCase(line.GetString()) == 0) {
            if (!quiet)
                MsgInfo("%s\nhave been previously added to the list", line.GetString());
            return FALSE;
        }
    }
    exportList.push_back({line, code});
    return TRUE;
}

void CEqpExport::AddAllInFilter()
{
    if (source.empty()) {
        MsgInfo("No items in filter\nto be added to the list");
        return;
    }
    for (const SEqpLine& l : source)
        Add(l.code);
}

void CEqpExport::AddSelected(const std::vector<int>& rows)
{
    for (int r : rows)
        if (r >= 0 && r < static_cast<int>(source.size()))
            Add(source[static_cast<size_t>(r)].code);
}

void CEqpExport::Remove(int row)
{
    if (row >= 0 && row < static_cast<int>(exportList.size()))
        exportList.erase(exportList.begin() + row);
}

void CEqpExport::Clear()
{
    exportList.clear();
}

CString CEqpExport::ExportCountText() const
{
    return FormatStr(" %d items to export", static_cast<int>(exportList.size()));
}

BOOL CEqpExport::LoadList(const CString& logFile)
{
    FILE* f = plat::FOpen(logFile, "rt");
    if (!f)
        return FALSE;
    // A log of another e-file's export holds that file's codes: here they name other items.
    CString base, created;
    ReadCodeTableEFiles(logFile, base, created);
    if (!base.IsEmpty() && !plat::SamePath(base.GetString(), efile.path.GetString()) &&
        !MsgYesNo("%s\nwas made from\n%s\nnot from the e-file open\n%s\nIts codes name other items in "
                  "this file.\nDo you want to load it anyway ?",
                  logFile.GetString(), base.GetString(), efile.path.GetString())) {
        std::fclose(f);
        return FALSE;
    }
    exportList.clear();
    char buf[1024];
    while (std::fgets(buf, 1023, f)) {
        size_t n = std::strlen(buf);
        if (n > 0 && (buf[n - 1] == '\n' || buf[n - 1] == '\r'))
            buf[n - 1] = 0;
        const char* p = buf;
        while (*p == ' ' || *p == '\t')
            ++p;
        if (*p < '0' || *p > '9')
            continue;
        long code = std::strtol(p, nullptr, 10);
        if (code >= 1 && code < efile.count)
            Add(static_cast<int>(code), TRUE);
    }
    std::fclose(f);
    return TRUE;
}

BOOL CEqpExport::SetPathFrom(const CString& chosen, BOOL replaceAsked)
{
    if (chosen.IsEmpty())
        return FALSE;
    // Compared after the extension is set, as the file system resolves the names: "equip.eqp"
    // beside the loaded "EQUIP.xeqp" names the loaded file.
    const CString target = SplitPath(chosen, 4) + ".xeqp";
    if (plat::SamePath(target, efile.path))
        return FALSE;
    path = target;
    replaceAgreed = replaceAsked && target == chosen ? target : CString();
    FollowLogPath();
    return TRUE;
}

CString CEqpExport::LogPathFor(const CString& exportPath)
{
    return FormatStr("%s.LOG", SplitPath(exportPath, 4).GetString());
}

void CEqpExport::FollowLogPath()
{
    // The code log is named after the file it records; a log name the user typed stays.
    if (logPath == programLogPath)
        logPath = programLogPath = LogPathFor(path);
}

int CEqpExport::NewCode(int k, int oldCode) const
{
    switch (codeRule) {
    case kKeepCodes: return oldCode;
    case kCodesFrom: return firstCode + k - 1;
    default: return k;
    }
}

CString CEqpExport::CheckCodes() const
{
    // Entry 0 keeps its own e-code; every exported entry must get one no other entry has, and
    // one that fits the 16-bit field.
    std::set<int> used;
    used.insert(efile.count > 0 ? efile.entries[0].ECode : 0);
    for (size_t k = 1; k <= exportList.size(); ++k) {
        const SEqpLine& l = exportList[k - 1];
        int code = NewCode(static_cast<int>(k), efile.entries[l.code].ECode);
        if (code < 0 || code > 0xFFFF)
            return FormatStr("The e-code of %s would be %d,\nwhich an equipment file cannot hold.\n"
                             "Choose another first code.",
                             efile.entries[l.code].Denomination, code);
        if (!used.insert(code).second)
            return FormatStr("Two entries of the new file would have the e-code %d\n(%s).\n"
                             "Choose another code rule or first code.",
                             code, efile.entries[l.code].Denomination);
    }
    return CString();
}

int CEqpExport::Write()
{
    if (exportList.empty() || efile.count == 0 || !efile.entries)
        return 0;
    const int n = static_cast<int>(exportList.size());
    if (n + 1 > 0xFFFF) {
        MsgError("An equipment file holds at most 65535 entries.");
        return 0;
    }
    if (!game || !game->loaded)
        changeUnits = FALSE;
    CString problem = CheckCodes();
    if (!problem.IsEmpty()) {
        MsgErrorStr(problem);
        return 0;
    }

    // The box is free text: the loaded equipment file (or its names) is never the export's
    // target, and a file already there is replaced only when the user says so.
    namesPath = PathWithTxtExt(path);
    if (plat::SamePath(path, efile.path) || plat::SamePath(namesPath, PathWithTxtExt(efile.path))) {
        MsgError("%s\nis the equipment file being edited.\nChoose another name for the exported file.",
                 path.GetString());
        return 0;
    }
    // The loader also reads the attachments (.xeqa) and custom names (.txt2) beside the file:
    // the new set writes both, so that it never loads those of a file it replaced. They belong
    // to the .xeqp: asked about only when they are there without it.
    const CString base = SplitPath(path, 4);
    const CString xeqaPath = base + ".xeqa", txt2Path = base + ".txt2";
    const bool replacesSet = plat::PathExists(path);
    // The code log is the only record of an earlier export's code changes: asked about too.
    FollowLogPath();
    std::vector<CString> targets{path, namesPath, xeqaPath, txt2Path};
    if (writeLog)
        targets.push_back(logPath);
    for (const CString& target : targets) {
        if (!plat::PathExists(target) || (target == path && path == replaceAgreed) ||
            (replacesSet && (target == xeqaPath || target == txt2Path)))
            continue;
        if (!MsgYesNo("%s already exists.\nDo you want to replace it?", target.GetString()))
            return 0;
    }

    // Units left on an item that is not exported would name whatever the new file holds at that
    // number: the user chooses between no item for them and units left as they are.
    bool remapUnits = changeUnits;
    if (remapUnits) {
        const CString left = UnitsLeftBehindText();
        if (!left.IsEmpty()) {
            const int answer = MsgYesNoCancel(
                "Units use items that are not exported:\n%s\n"
                "Yes: set these codes to 0 (no item)\nNo: export without changing the units",
                left.GetString());
            if (answer == IDCANCEL)
                return 0;
            if (answer != IDYES)
                remapUnits = false;
        }
    }

    // The new file, its side files and its log go to temporaries and are put in place together,
    // so a failure leaves no half-made set behind.
    plat::CAtomicFile eqpFile, namesFile, logFile, xeqaFile, txt2File;
    if (!eqpFile.Open(path, "wb")) {
        MsgErrorCreating(path);
        return 0;
    }
    if (!namesFile.Open(namesPath, "wt")) {
        MsgErrorCreating(namesPath);
        return 0;
    }
    BOOL withLog = writeLog;
    if (withLog && !logFile.Open(logPath, "wt")) {
        MsgErrorCreating(logPath);
        withLog = FALSE;
    }
    FILE* log = withLog ? logFile.fp() : nullptr;
    // The new file's dates count from the base year its entry 0 names, and its base strengths
    // follow "SPBASE" there: a description without them gets the current file's.
    const CString entry0Name = EqpEntry0NameFor(description, efile);
    const int fromBaseYear = EqpBaseYearOf(efile);
    const int toBaseYear =
        EqpBaseYearOfName(entry0Name.GetString(), static_cast<size_t>(entry0Name.GetLength()));
    if (log) {
        std::fprintf(log, "Data exported report.\nBase EQP: %s\nCreated EQP: %s\n", efile.path.GetString(),
                     path.GetString());
        std::fprintf(log, "Items: %d\n", n + 1);
        std::fprintf(log, "#Old, #New  Equip\n");
        std::fprintf(log, "%4d, %4d  %s\n", 0, 0, entry0Name.GetString());
    }

    CByteWriter out;
    out.Reserve(4 + static_cast<size_t>(n + 1) * kEqpEntrySize);
    WriteEqpFileVersion(&out);
    out.U16(static_cast<uint16_t>(n + 1));
    std::vector<SEqp> records;
    records.reserve(static_cast<size_t>(n + 1));
    records.push_back(efile.entries[0]);
    WriteEqpRecord(&out, records.back());
    std::fprintf(namesFile.fp(), "%s\n", entry0Name.GetString());

    codeMap.clear();
    for (int k = 1; k <= n; ++k) {
        // Units hold the item's slot, and "Load..." reads the log's first number back as one: the
        // log and the units' code map are keyed by the slot, even where the item's own e-code
        // field says another number (an item copied in from another file).
        const int slot = exportList[static_cast<size_t>(k - 1)].code;
        SEqp e = efile.entries[slot];
        ShiftEqpYears(e, fromBaseYear, toBaseYear); // a typed description may name another base year
        const uint16_t oldCode = static_cast<uint16_t>(slot);
        const uint16_t newCode = static_cast<uint16_t>(NewCode(k, e.ECode));
        e.ECode = newCode;
        codeMap[oldCode] = newCode;
        if (log)
            std::fprintf(log, "%4d, %4d  %s\n", oldCode, newCode, e.Denomination);
        WriteEqpRecord(&out, e);
        std::fprintf(namesFile.fp(), "%s\n", e.Denomination);
        records.push_back(e);
    }
    if (std::fwrite(out.Data().data(), 1, out.Size(), eqpFile.fp()) != out.Size()) {
        MsgErrorCreating(path);
        return 0;
    }
    // Each item keeps its allowed attachments.
    const std::vector<uint8_t> attach = EqpAttachBytes(n + 1, records.data());
    if (!xeqaFile.Open(xeqaPath, "wb") ||
        std::fwrite(attach.data(), 1, attach.size(), xeqaFile.fp()) != attach.size()) {
        MsgErrorCreating(xeqaPath);
        return 0;
    }
    // Custom names are not carried: an old .txt2 is rewritten with none.
    const bool clearCustom = plat::PathExists(txt2Path);
    if (clearCustom) {
        if (!txt2File.Open(txt2Path, "wt")) {
            MsgErrorCreating(txt2Path);
            return 0;
        }
        for (int k = 0; k <= n; ++k)
            std::fputc('\n', txt2File.fp());
    }
    CString failed;
    if (!plat::CommitAll({&eqpFile, &namesFile, &xeqaFile, clearCustom ? &txt2File : nullptr,
                          log ? &logFile : nullptr},
                         &failed)) {
        MsgErrorCreating(failed.IsEmpty() ? path : failed);
        return 0;
    }

    MsgInfo(
        "Created files: \n           %s \n           %s \n           1+%d items exported \nReport:    %s\n ",
        path.GetString(), namesPath.GetString(), n, log ? logPath.GetString() : "none");

    if (remapUnits) {
        RemapUnits();
        game->SetModified(TRUE);
        MsgInfo("Units on scenario loaded have been changed\nCheck changes before saving !\n");
        if (log)
            MsgInfo("%s %s", "You can adjust other campaigns or scenarios using LOG file created",
                    logPath.GetString());
        else
            MsgInfo("%s %s", "No LOG file created", "");
    }
    return 1;
}

bool CEqpExport::LeftBehind(uint16_t code) const
{
    if (code == 0 || code >= efile.count)
        return false;
    return std::none_of(exportList.begin(), exportList.end(),
                        [code](const SEqpLine& l) { return l.code == code; });
}

CString CEqpExport::UnitsLeftBehindText() const
{
    if (!game || !game->units)
        return CString();
    std::map<uint16_t, int> units; // item -> units naming it
    for (int u = 1; u <= game->unitCount; ++u) {
        const CUnit& unit = game->units[u];
        std::set<uint16_t> codes;
        for (uint16_t code : {unit.eqpCode, unit.carrierCode, unit.transportCode, unit.appearanceCode})
            if (LeftBehind(code))
                codes.insert(code);
        for (uint16_t code : codes)
            ++units[code];
    }
    CString text;
    int shown = 0;
    for (const auto& [code, count] : units) {
        if (++shown > 20) {
            text += FormatStr("... and %d more items\n", static_cast<int>(units.size()) - 20);
            break;
        }
        text += FormatStr("%4d  %s: %d unit%s\n", code, efile.entries[code].Denomination, count,
                          count == 1 ? "" : "s");
    }
    return text;
}

int CEqpExport::RemapUnits()
{
    int changed = 0;
    if (!game || !game->units)
        return 0;
    for (int u = 1; u <= game->unitCount; ++u) {
        CUnit& unit = game->units[u];
        for (uint16_t* code : {&unit.eqpCode, &unit.carrierCode, &unit.transportCode, &unit.appearanceCode}) {
            if (*code == 0)
                continue;
            auto it = codeMap.find(*code);
            if (it != codeMap.end()) {
                if (it->second != *code) {
                    *code = it->second;
                    ++changed;
                }
            } else if (LeftBehind(*code)) {
                // Its item is not in the new file: the number would name another item there.
                *code = 0;
                ++changed;
            }
        }
        unit.CacheEqp();
    }
    return changed;
}

/*
 * Replaces equipment codes of units across scenario files by a list of old-to-new pairs, and helps
 * to build that list. The counting methods load the scenarios of a folder or campaign and fill
 * codeUse; from it UsedCodeLines offers the old codes, while NewCodeLines offers new ones from the
 * second equipment file. The pairs stay sorted by old code, because both insertion and replacement
 * find them by binary search. A run loads each scenario, passes its units through ReplaceUnitCodes
 * and saves it only when a field really changed and a backup exists. A file that fails is recorded
 * and logged, and the run goes on.
 */
#include "units/CGlobalCodesData.h"

#include "data/CampSlotScenario.h"
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/CGame.h"
#include "data/CScenFile.h"
#include "data/EFile.h"
#include "data/FileCAM.h"
#include "data/FileGUI.h"
#include "data/SEqp.h"
#include "data/SGameData.h"
#include "data/UnitLinks.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/CFileFind.h"
#include "core/MsgBox.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

CString CodePairMarks(const SCodePair& p)
{
    CString marks;
    if (p.noTransport)
        marks += " * noTRA";
    if (p.expired)
        marks += "  #EXPIRED";
    if (p.notAvail)
        marks += "  #NOAVAIL";
    if (p.valid)
        marks += "  +VALID";
    return marks;
}

// Year and month as one number that compares like a date: a year offset of 41 and month 6 give
// 4106. The items' availability and expiry keys are compared with it directly.
int ScenarioDateKey(const CGame& game)
{
    return StartYearOffset(game.startYear) * 100 + game.startMonth;
}

// Keeps the list sorted and free of duplicate old codes; ReplaceUnitCodes relies on both. An old
// code that is already listed is refused with FALSE and its existing pair stays as it was.
BOOL CGlobalCodesData::AddPair(int oldCode, int newCode)
{
    auto it = std::lower_bound(pairs.begin(), pairs.end(), oldCode,
                               [](const SCodePair& p, int code) { return p.oldCode < code; });
    if (it != pairs.end() && it->oldCode == oldCode)
        return FALSE;
    SCodePair p;
    p.oldCode = static_cast<uint16_t>(oldCode);
    p.newCode = static_cast<uint16_t>(newCode);
    pairs.insert(it, p);
    return TRUE;
}

void CGlobalCodesData::RemovePair(int index)
{
    if (index >= 0 && index < int(pairs.size()))
        pairs.erase(pairs.begin() + index);
}

// The expired and not-available marks exclude each other, so toggling either one clears the other.
// The no-transport and valid marks combine freely with them.
void CGlobalCodesData::ToggleMark(int index, EPairMark mark)
{
    if (index < 0 || index >= int(pairs.size()))
        return;
    SCodePair& p = pairs[index];
    switch (mark) {
    case kMarkNoTransport: p.noTransport = !p.noTransport; break;
    case kMarkExpired:
        p.expired = !p.expired;
        p.notAvail = FALSE;
        break;
    case kMarkNotAvail:
        p.notAvail = !p.notAvail;
        p.expired = FALSE;
        break;
    case kMarkValid: p.valid = !p.valid; break;
    }
}

namespace {

// Drops trailing spaces only, so that a key ending in a space does not match mere padding at the
// end of a value.
CString TrimRight(CString s)
{
    int n = s.GetLength();
    while (n > 0 && s[n - 1] == ' ')
        --n;
    return s.Left(n);
}

bool PassesKey(EFile& file, int code, const SCodeListFilter& f)
{
    if (!f.keyFilter)
        return true;
    // The key may stand anywhere in the value, and upper and lower case are distinct.
    const std::string value = TrimRight(file.GetEqpModeValue(code, f.mode, 0)).GetString();
    return value.find(f.key.GetString()) != std::string::npos;
}

} // namespace

// Lists the counted codes that pass the filter, sorted by their text. The list is empty without a
// loaded current equipment file, whatever was counted.
std::vector<SCodeLine> CGlobalCodesData::UsedCodeLines(const SCodeListFilter& f) const
{
    std::vector<SCodeLine> lines;
    if (!current || !current->HasEntries())
        return lines;
    for (const auto& [code, uses] : codeUse) {
        (void)uses;
        // The filter's country is one higher than the item's, leaving 0 for "no filter": a filter
        // value of 3 selects country 2.
        if (f.country > 0 && !current->IsEqpOfCountry(code, f.country - 1))
            continue;
        if (f.unitClass > 0 && current->GetEqpAt(code)->Class != f.unitClass)
            continue;
        if (!PassesKey(*current, code, f))
            continue;
        lines.push_back({code, current->GetEqpListText(code, f.mode, 0)});
    }
    std::sort(lines.begin(), lines.end(), [](const SCodeLine& a, const SCodeLine& b) {
        return std::string(a.text.GetString()) < b.text.GetString();
    });
    return lines;
}

// Lists items of the second equipment file in code order. With onlyPurchasable they must be
// buyable, and when a game is given also in date and open to at least one of its players.
std::vector<SCodeLine> CGlobalCodesData::NewCodeLines(const SCodeListFilter& f, BOOL onlyPurchasable,
                                                      CGame* game) const
{
    std::vector<SCodeLine> lines;
    if (!second || !second->HasEntries())
        return lines;
    const int date = game ? ScenarioDateKey(*game) : 0;
    for (int code = 0; code < second->count; ++code) {
        const SEqp& e = *second->GetEqpAt(code);
        if (f.country > 0 && e.Country != f.country - 1)
            continue;
        if (f.unitClass > 0 && e.Class != f.unitClass)
            continue;
        if (!PassesKey(*second, code, f))
            continue;
        if (onlyPurchasable) {
            if (!e.CanBuy())
                continue;
            if (game) {
                // Both ends are inclusive: at date 4106 an item available from 4106 passes and one
                // from 4107 does not, while an expiry of 4106 still passes and 4105 does not.
                if (e.YearAvail * 100 + e.MonthAvail > date || e.ExpiryKey() < date)
                    continue;
                // With no country filter, an item of country 0 needs no player who can buy it, so
                // the loop over the players is skipped.
                bool some = f.country == 0 && e.Country == 0;
                for (int p = 0; p < 4 && !some; ++p) {
                    if (game->player[p].country < 1)
                        continue;
                    // The player's own country comes first, then the four allies. The index is
                    // handed on negated, so 0 stands for the own country and -1 to -4 for the
                    // allies; empty slots are passed over.
                    const uint8_t slots[5] = {game->player[p].country, game->player[p].allies[0],
                                              game->player[p].allies[1], game->player[p].allies[2],
                                              game->player[p].allies[3]};
                    for (int k = 0; k < 5 && !some; ++k)
                        some = slots[k] >= 1 && second->IsEqpOfCountry(code, slots[k]) &&
                               second->IsEqpOnPlayerFronts(code, p, -k);
                }
                if (!some)
                    continue;
            }
        }
        lines.push_back({code, second->GetEqpListText(code, f.mode, 0)});
    }
    return lines;
}

// The old code is described from the current equipment file and the new one from the second.
// Without those files the text still shows the old code, for example E:00057 for 57.
CString CGlobalCodesData::PairText(const SCodePair& p) const
{
    CString name, abbrev, country, desc;
    if (current && current->HasEntries()) {
        const SEqp& e = *current->GetEqpAt(p.oldCode);
        // The length is bounded by the array, so a name that fills it without a terminating zero
        // is not read past its end.
        name = CString(e.Denomination, int(strnlen(e.Denomination, sizeof e.Denomination)));
        abbrev = e.GetClassAbbrev();
        country = current->texts.GetCountryName(e.Country);
    }
    if (second)
        desc = second->GetEqpDescription(p.newCode);
    CString head, text;
    head.Format("E:%05d", p.oldCode);
    text.Format("%s  %s - %s %s  >>  %s", head.GetString(), name.GetString(), abbrev.GetString(),
                country.GetString(), desc.GetString());
    return text + CodePairMarks(p);
}

// Adds to the counts already in codeUse, so several scenarios can be summed up. Units are numbered
// from 1, and a transport or carrier code of 0 means there is none to count.
void CGlobalCodesData::CountCodes(CGameUnits& units, int entryCount)
{
    for (int i = 1; units.units && i <= units.unitCount; ++i) {
        const CUnit& u = units.units[i];
        ++codeUse[u.eqpCode];
        if (u.transportCode != 0) {
            if (u.transportCode >= entryCount)
                continue;
            ++codeUse[u.transportCode];
        }
        if (u.carrierCode != 0) {
            if (u.carrierCode >= entryCount)
                continue;
            ++codeUse[u.carrierCode];
        }
        // An appearance equal to the unit's own equipment code is not a second use: a unit with
        // equipment 10 and appearance 10 adds only one to code 10.
        if (u.appearanceCode != 0 && u.appearanceCode != u.eqpCode && u.appearanceCode < entryCount)
            ++codeUse[u.appearanceCode];
    }
}

std::vector<CString> CGlobalCodesData::FolderScenarios(const CString& folder)
{
    std::vector<CString> paths;
    CFileFind find;
    bool more = find.FindFile((WithTrailingSep(folder) + "*.xscn").GetString());
    while (more) {
        // The return value tells whether another file follows, not whether this one is valid; the
        // file just found must therefore be handled before the loop condition is tested.
        more = find.FindNextFile();
        if (!find.IsDirectory() && GetExtLower(find.GetFilePath()) == ".xscn")
            paths.push_back(find.GetFilePath());
    }
    // Sorting makes the order of processing and of the log independent of the order in which the
    // file system lists the files.
    std::sort(paths.begin(), paths.end(),
              [](const CString& a, const CString& b) { return std::string(a.GetString()) < b.GetString(); });
    return paths;
}

// Does not clear codeUse, which is left to the callers. Files that cannot be loaded are appended
// to failed, which may already hold entries.
void CGlobalCodesData::CountFiles(const std::vector<CString>& paths, int entryCount,
                                  std::vector<CString>& failed)
{
    for (const CString& path : paths) {
        CScenFile scen;
        if (!scen.BatchLoad(path)) {
            failed.push_back(path);
            continue;
        }
        CUnitsInUseScope inUse(&scen);
        CountCodes(scen, entryCount);
    }
}

std::vector<CString> CGlobalCodesData::CountFolder(const CString& folderPath, int entryCount)
{
    std::vector<CString> failed;
    codeUse.clear();
    CountFiles(FolderScenarios(folderPath), entryCount, failed);
    return failed;
}

namespace {

// A missing item gives 0, here and in ExpireKey. Against a positive date such an item counts as
// available and as expired, so a pair marked expired applies to it.
int AvailKey(const SEqp* e)
{
    return e ? e->YearAvail * 100 + e->MonthAvail : 0;
}

// An expiry without a month lasts the whole year.
int ExpireKey(const SEqp* e)
{
    return e ? e->ExpiryKey() : 0;
}

} // namespace

// Applies the pairs to one unit and returns how many equipment, transport and carrier fields were
// replaced. The marks of a pair are tested against dateKey first, and a pair that fails any of
// them leaves the unit alone.
int CGlobalCodesData::ReplaceUnitCodes(CUnit& u, int dateKey) const
{
    const uint16_t eqp = u.eqpCode, transport = u.transportCode, carrier = u.carrierCode,
                   appearance = u.appearanceCode;
    // The pairs that can apply are those of the unit's own codes, looked up in ascending order
    // as the list holds them.
    uint16_t codes[4] = {eqp, transport, carrier, appearance};
    std::sort(std::begin(codes), std::end(codes));
    int replaced = 0;
    bool dropTransport = false, transportCounted = false;
    for (int k = 0; k < 4; ++k) {
        const uint16_t old = codes[k];
        // Sorting has put equal codes side by side, so a code used in two fields is handled once,
        // and that one pass changes both fields.
        if (k > 0 && codes[k - 1] == old)
            continue;
        // Lets an appearance of 0 count as no appearance: it is not by itself a reason to look up
        // a pair for code 0.
        if (eqp != old && transport != old && carrier != old && !(appearance != 0 && appearance == old))
            continue;
        const auto it = std::lower_bound(pairs.begin(), pairs.end(), old,
                                         [](const SCodePair& p, int code) { return p.oldCode < code; });
        if (it == pairs.end() || it->oldCode != old)
            continue;
        const SCodePair& p = *it;
        const SEqp* oldItem = current ? current->GetEqpAt(old) : nullptr;
        // The pair applies only once the old item has run out: with an expiry of 4206 it is passed
        // over at date 4206 and applied at 4207.
        if (p.expired && !(ExpireKey(oldItem) < dateKey))
            continue;
        if (p.notAvail && AvailKey(oldItem) < dateKey)
            continue;
        if (p.valid) {
            const SEqp* newItem = current ? current->GetEqpAt(p.newCode) : nullptr;
            if (AvailKey(newItem) > dateKey || ExpireKey(newItem) < dateKey)
                continue;
        }
        // Only noted here and carried out after the loop, because a later pair for the transport
        // code would otherwise write a transport back.
        if (p.noTransport)
            dropTransport = true;
        // Each field is compared with the value it had before any pair ran, so one code is
        // replaced once whatever the order of the pairs.
        if (eqp == old) {
            // With pairs 10 to 20 and 20 to 30, a unit with equipment 10 and transport 20 ends
            // with 20 and 30; the new 20 is not carried on to 30.
            u.eqpCode = p.newCode;
            ++replaced;
        }
        if (transport == old) {
            u.transportCode = p.newCode;
            ++replaced;
            transportCounted = true;
        }
        if (carrier == old) {
            u.carrierCode = p.newCode;
            ++replaced;
        }
        // A changed appearance is not added to the count, so a return value of 0 does not prove
        // that the unit is unchanged.
        if (appearance == old)
            u.appearanceCode = p.newCode;
        if (setCountry && second)
            u.country = second->GetEqpAt(p.newCode)->Country;
    }
    if (dropTransport) {
        // A transport that this pass takes away was not replaced: it is not counted.
        if (transportCounted)
            --replaced;
        u.transportCode = 0;
    }
    // Compared with the code from before the loop, so the name index is touched only when the
    // equipment really became another one.
    if (u.eqpCode != eqp)
        FollowEqpCodeWithNameIndex(u);
    u.CacheEqp();
    return replaced;
}

int CGlobalCodesData::ReplaceGameCodes(CGameUnits& units, int dateKey) const
{
    int replaced = 0;
    CUnitsInUseScope inUse(&units);
    for (int i = 1; units.units && i <= units.unitCount; ++i)
        replaced += ReplaceUnitCodes(units.units[i], dateKey);
    return replaced;
}

// A folder run puts its table into the log folder under the folder's name; the other scopes derive
// the path from the subject.
CString CGlobalCodesData::TablePath() const
{
    if (scope == kCodesScopeFolder)
        return theSettings.LogFolder + GetFolderName(folder) + ".TBL";
    return SplitPath(subject, 4) + ".TBL";
}

// Writes three heading lines and then one "old,new" line per pair, such as 12,345. The marks of
// the pairs are not written. Success is reported only after the commit.
BOOL CGlobalCodesData::WriteTable(const CString& path, const CString& eqpPath,
                                  const CString& secondPath) const
{
    plat::CAtomicFile out;
    if (!out.Open(path.GetString(), "wt"))
        return FALSE;
    const CString what = scope == kCodesScopeFolder ? folder : subject;
    std::fprintf(out.fp(), "Converting units from %s\n", what.GetString());
    std::fprintf(out.fp(), "From: EQP: %s\n", eqpPath.GetString());
    std::fprintf(out.fp(), "To  : EQP: %s\n", secondPath.GetString());
    for (const SCodePair& p : pairs)
        std::fprintf(out.fp(), "%d,%d\n", p.oldCode, p.newCode);
    return out.Commit() ? TRUE : FALSE;
}

// Asks before replacing an existing table. Refusal and failure have separate results, so the
// caller can tell a user's "no" from a write error, which has already been reported here.
CGlobalCodesData::ETableSave CGlobalCodesData::SaveTable(const CString& eqpPath, const CString& secondPath) const
{
    const CString table = TablePath();
    if (plat::PathExists(table) &&
        !MsgYesNo("%s already exists.\nDo you want to replace it?", table.GetString()))
        return kTableRefused;
    if (!WriteTable(table, eqpPath, secondPath)) {
        MsgNotFound(table);
        return kTableFailed;
    }
    return kTableWritten;
}

// Sorts the campaign's slots by what they lead to. Only the xscn list is ever loaded; the others
// serve for reporting.
CGlobalCodesData::SCampaignFiles CGlobalCodesData::CampaignScenarios(const FileCAM& cam)
{
    SCampaignFiles files;
    for (int slot = 0; slot < cam.EntryCount(); ++slot) {
        CString path;
        switch (CampSlotFile(cam, slot, path)) {
        case CampSlotKind::None: break;
        case CampSlotKind::Refused: files.refused.push_back(path); break;
        case CampSlotKind::Xscn: files.xscn.push_back(path); break;
        case CampSlotKind::Scn: files.oldFormat.push_back(path); break;
        case CampSlotKind::Missing: files.missing.push_back(path); break;
        }
    }
    return files;
}

std::vector<CString> CGlobalCodesData::CountCampaign(const FileCAM& cam, int entryCount)
{
    codeUse.clear();
    const SCampaignFiles files = CampaignScenarios(cam);
    // The result starts with the missing files, and CountFiles appends those that would not load.
    // Refused names and older-format files are not part of it.
    std::vector<CString> failed = files.missing;
    CountFiles(files.xscn, entryCount, failed);
    return failed;
}

CGlobalCodesData::SFolderResult CGlobalCodesData::RunCampaign(CBatchWriter& batch, const FileCAM& cam,
                                                              CFileLog& log) const
{
    const SCampaignFiles files = CampaignScenarios(cam);
    for (const CString& name : files.refused)
        log.Log("Scenario entry [%s] is not a file name of the campaign folder: passed over",
                name.GetString());
    for (const CString& path : files.oldFormat)
        log.Log("%s has the older format: its units were not changed", path.GetString());
    for (const CString& path : files.missing)
        log.Log("Could not open %s: its units were not changed", path.GetString());
    SFolderResult r = RunFiles(batch, files.xscn, log);
    // RunFiles never sees the missing files, so they are put in front of those it could not open.
    r.notOpened.insert(r.notOpened.begin(), files.missing.begin(), files.missing.end());
    return r;
}

CGlobalCodesData::SFolderResult CGlobalCodesData::RunFolder(CBatchWriter& batch, const CString& folderPath,
                                                            CFileLog& log) const
{
    return RunFiles(batch, FolderScenarios(folderPath), log);
}

namespace {

// A copy of the file beside it, "<file>.bak", or "<file>.bak2", "<file>.bak3" ... when that
// name is taken: a second run over a folder must not replace the copy of the files as they were
// before the first. The name of the copy, empty when none could be made.
CString BackupCopy(const CString& path)
{
    return plat::MakeBackup(path, path + ".bak");
}

} // namespace

// Handles each file on its own, with the date of its own scenario. A failure to load, back up or
// save skips that file only.
CGlobalCodesData::SFolderResult CGlobalCodesData::RunFiles(CBatchWriter& batch, const std::vector<CString>& paths,
                                                           CFileLog& log) const
{
    SFolderResult r;
    for (const CString& path : paths) {
        CScenFile scen;
        if (!scen.BatchLoad(path)) {
            r.notOpened.push_back(path);
            log.Log("Could not open %s: its units were not changed", path.GetString());
            continue;
        }
        // A file whose units no pair touches is left as it is.
        std::vector<CUnit> before(scen.units + 1, scen.units + 1 + scen.unitCount);
        const int n = ReplaceGameCodes(scen, ScenarioDateKey(scen));
        // The fields are compared because the count cannot decide this: a changed appearance is
        // not counted, and a pair with equal codes is counted but changes nothing.
        bool changed = false;
        for (int i = 1; i <= scen.unitCount && !changed; ++i) {
            const CUnit& a = before[size_t(i - 1)];
            const CUnit& b = scen.units[i];
            changed = a.eqpCode != b.eqpCode || a.transportCode != b.transportCode ||
                      a.carrierCode != b.carrierCode || a.appearanceCode != b.appearanceCode ||
                      a.country != b.country;
        }
        if (!changed)
            continue;
        // The backup must exist before the file is written; without one the file stays untouched
        // and is listed as not saved.
        const CString backup = BackupCopy(path);
        if (backup.IsEmpty()) {
            r.notSaved.push_back(path);
            log.Log("Could not back up %s: it was not changed", path.GetString());
            continue;
        }
        if (!scen.BatchSave(batch, path)) {
            r.notSaved.push_back(path);
            log.Log("Could not save %s: it was not changed", path.GetString());
            continue;
        }
        log.Log("%s: %d codes replaced (the file as it was: %s)", path.GetString(), n,
                SplitPath(backup, 3).GetString());
        // Added only after a successful save, so the totals leave out files whose replacements
        // never reached the disk.
        r.replaced += n;
        ++r.rewritten;
    }
    return r;
}

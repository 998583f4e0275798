/*
 * Finds which items the units of scenarios use, in two ways. The seek functions and
 * ReportScenariosUsingItem look for one code and write a log, leaving the counters alone.
 * CEqpUsage instead adds the codes of all units to UsedCount in the item records, by way of
 * FlagList, FlagFiles and CountUnitUsing, and Report lists what the counters hold. usedEntries
 * mirrors the number of records above zero and decides whether Report, Clear and the reset
 * question have work, so it must be kept in step with them. A cancelled search writes no log, and
 * a cancelled flagging puts the counters back.
 */
#include "equipment/EqpUsage.h"

#include "core/BatchProgress.h"
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/CScenFile.h"
#include "data/EFile.h"
#include "data/FileCAM.h"
#include "data/ScenarioTitle.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/CFileFind.h"
#include "platform/base/FileSys.h"

#include <cstring>
#include <vector>

namespace {

const char kDashes[] = "* --------------------------------------------------------";
const char kEquals[] = "============================================================";

// Counts one code into the counters.
void Flag(EFile& efile, int code, int* newlyFlagged)
{
    SEqp& e = efile.entries[code];
    // Only the step from 0 to 1 is new, so an item met in ten files adds 1 to newlyFlagged, not
    // ten.
    if (e.UsedCount < 1 && newlyFlagged)
        ++*newlyFlagged;
    // The counter stops at INT16_MAX (32767); a further step would not fit its 16 bits, and a
    // negative count would read as unused.
    if (e.UsedCount < INT16_MAX)
        ++e.UsedCount;
}

// The .xscn files of a folder, in the order of the folder scan.
std::vector<CString> XscnFilesIn(const CString& folder)
{
    std::vector<CString> out;
    CFileFind find;
    bool more = find.FindFile(WithTrailingSep(folder) + "*.xscn");
    while (more) {
        // FindNextFile moves to the next match and returns false when that match is the last, so
        // the file is taken before the loop tests more again.
        more = find.FindNextFile();
        if (!find.IsDirectory())
            out.push_back(find.GetFilePath());
    }
    return out;
}

// The scenario file of a campaign entry for the item search: its .xscn, or its .scn when only
// that exists; empty for a choice entry or an entry without a usable name.
CString SeekFileOf(const FileCAM& cam, int slot)
{
    if (cam.scenario[slot].options & kCamOptChoice)
        return CString();
    return cam.ScenarioFileOf(slot);
}

// One scenario of a search: counted into result, its log lines kept in lines.
void SeekScenario(CScenFile& scn, std::vector<CString>& lines, const CString& file, const CString& shownName,
                  int code, SEqpSeekResult& result)
{
    if (!scn.OpenForUpdate(file)) {
        lines.push_back(FormatStr("cannot open %s - not checked", file.GetString()));
        ++result.notChecked;
        return;
    }
    const int uses = CountCodeUses(scn, code);
    // A scenario without a use leaves no line in the log, so result.scenarios counts only those
    // with at least one.
    if (uses <= 0)
        return;
    lines.push_back(FormatStr("Scenario: %s", shownName.GetString()));
    lines.push_back(FormatStr(" .. used %d times\n", uses));
    ++result.scenarios;
    result.total += uses;
}

// A scan the user cancelled after `done` files: nothing was written or changed, and the box
// (shown once the progress window has gone) says so.
void SayCancelled(int done, size_t files)
{
    MsgInfo("The scan was cancelled after %d of %d scenarios.\nNothing was changed.", done, static_cast<int>(files));
}

// The item search over a list of files (with the names the log shows): the log is written only
// when the whole list was searched; a cancelled search leaves the log folder as it was.
SEqpSeekResult SeekFiles(EFile& efile, int code, const std::vector<CString>& files,
                         const std::vector<CString>& shownNames, const CString& logPath, const char* notUsedTail,
                         const CString& searched)
{
    SEqpSeekResult result;
    std::vector<CString> lines;
    CScenFile scn;
    // -1 means not cancelled, which keeps a cancel after 0 files distinct from a finished search.
    int cancelledAfter = -1;
    {
        // The inner block destroys the progress object before a message box opens; cancelledAfter
        // carries the answer out of it.
        CBatchProgress progress(FormatStr("Searching the scenarios for item %d", code),
                                static_cast<int>(files.size()));
        for (size_t i = 0; i < files.size(); ++i) {
            if (!progress.Step(SplitPath(files[i], 3)))
                break;
            SeekScenario(scn, lines, files[i], shownNames[i], code, result);
        }
        if (progress.Cancelled())
            cancelledAfter = progress.Done();
    }
    if (cancelledAfter >= 0) {
        SayCancelled(cancelledAfter, files.size());
        // A fresh result, so the counts of a half-done search do not reach the caller.
        SEqpSeekResult cancelled;
        cancelled.cancelled = true;
        return cancelled;
    }
    result.logPath = logPath;
    CFileLog log;
    log.SetPath(result.logPath, TRUE);
    for (const CString& line : lines)
        log.Write(line);
    // The code must be that of an existing item, since its record is read directly.
    const CString description = efile.GetEqpAt(code)->GetDescription();
    // Without a use the box alone gives the answer; the log then holds at most the lines of
    // scenarios that could not be opened.
    if (result.scenarios == 0) {
        MsgInfo("* Item: %s  * is not used%s", description.GetString(), notUsedTail);
    } else {
        log.Log("%s", kDashes);
        log.Log("* Item: %s  * used in %d scenarios, %d times\n", description.GetString(), result.scenarios,
                result.total);
        log.Write(searched);
    }
    log.Close(TRUE);
    return result;
}

// The flagging of a list of files: each read only as far as its units, into buffers kept from
// file to file. The number of files that could not be read; the progress says whether the user
// cancelled.
int FlagFiles(EFile& efile, const std::vector<CString>& files, int* newlyFlagged, CBatchProgress& progress)
{
    int failures = 0;
    CScenFile scn;
    std::vector<uint8_t> bytes;
    std::vector<SUnitCodes> codes;
    for (const CString& file : files) {
        // Step comes before the read, so a cancel takes effect between two files and not halfway
        // through the units of one.
        if (!progress.Step(SplitPath(file, 3)))
            break;
        if (!scn.ReadUnitCodes(file, bytes, codes)) {
            ++failures;
            continue;
        }
        for (const SUnitCodes& u : codes)
            CountUnitUsing(efile, u, newlyFlagged);
    }
    return failures;
}

} // namespace

// Adds one unit's codes to the counters. A transport or carrier of 0 means none, while equipment 0
// is counted as an item. A transport or carrier equal to the equipment is not counted again: codes
// 5, 5, 7 add 1 to item 5 and 1 to item 7. Codes at or above the file's count have no record and
// are passed over.
void CountUnitUsing(EFile& efile, const SUnitCodes& u, int* newlyFlagged)
{
    if (!efile.entries)
        return;
    const int n = efile.count;
    const int eqp = u.eqp;
    if (eqp < n)
        Flag(efile, eqp, newlyFlagged);
    const int transport = u.transport;
    if (transport != 0 && transport != eqp && transport < n)
        Flag(efile, transport, newlyFlagged);
    const int carrier = u.carrier;
    if (carrier != 0 && carrier != eqp && carrier < n)
        Flag(efile, carrier, newlyFlagged);
}

BOOL CountUnitsUsing(EFile& efile, CScenFile& scn, int* newlyFlagged)
{
    // Units are numbered from 1, so unitCount is itself the last unit.
    for (int i = 1; i <= scn.unitCount; ++i) {
        const CUnit& u = scn.GetUnit(i);
        CountUnitUsing(efile, {u.eqpCode, u.transportCode, u.carrierCode}, newlyFlagged);
    }
    return TRUE;
}

// Compares the equipment code alone, not transport or carrier, and stops at the first match.
BOOL ScenarioUsesEquipment(CScenFile& scn, uint16_t code)
{
    for (int i = 1; i <= scn.unitCount; ++i)
        if (scn.GetUnit(i).eqpCode == code)
            return TRUE;
    return FALSE;
}

// Sums matches over all three codes of each unit, so one unit can add up to 3: with codes 5, 5, 0
// the search for 5 gives 2, where CountUnitUsing would add 1. Code 0 matches as equipment only,
// since 0 in the other two means none.
int CountCodeUses(CScenFile& scn, int code)
{
    int uses = 0;
    for (int i = 1; i <= scn.unitCount; ++i) {
        const CUnit& u = scn.GetUnit(i);
        uses += u.eqpCode == code;
        uses += u.transportCode != 0 && u.transportCode == code;
        uses += u.carrierCode != 0 && u.carrierCode == code;
    }
    return uses;
}

// Makes a text usable as part of a file name: control characters and those reserved in Windows
// file names become "_", so "T-34/85" gives "T-34_85". An empty text stays empty.
CString FileNamePart(const CString& text)
{
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        // Unsigned, because a plain char may be negative for accented letters and would then fall
        // under 0x20 and be replaced.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || std::strchr("\\/:<>\"|?*", c))
            out += '_';
        else
            out += static_cast<char>(c);
    }
    // A name of dots alone, such as "..", would mean a folder; SpanIncluding equals the whole text
    // just in that case.
    if (!out.IsEmpty() && out.SpanIncluding(".") == out)
        out = "_";
    return out;
}

// Searches the scenarios a campaign names, leaving out choice entries and those without a file.
// The log name joins the four-digit code and the campaign's name, so item 57 in Poland.cam gives
// E0057_on_Poland.log.
SEqpSeekResult SeekInCampaign(EFile& efile, int code, const CString& campaignPath)
{
    FileCAM cam;
    CString path = campaignPath;
    if (!cam.Load(path, TRUE)) {
        MsgCannotOpen(campaignPath);
        return SEqpSeekResult();
    }
    std::vector<CString> files, shown;
    for (int slot = 0; slot < cam.EntryCount(); ++slot) {
        const CString file = SeekFileOf(cam, slot);
        if (file.IsEmpty())
            continue;
        files.push_back(file);
        shown.push_back(SplitPath(file, 3));
    }
    return SeekFiles(efile, code, files, shown,
                     FormatStr("%sE%04d_on_%s.log", theSettings.LogFolder.GetString(), code,
                               FileNamePart(SplitPath(campaignPath, 1)).GetString()),
                     "  ",
                     FormatStr("* Searched all scenarios for CAM:\n[%s]", campaignPath.GetString()));
}

// Searches the .xscn files but shows them in the log under their .scn names. The log name holds
// the code and not the folder, so searches for one item in two folders share one log path.
SEqpSeekResult SeekInFolder(EFile& efile, int code, const CString& folder)
{
    const std::vector<CString> files = XscnFilesIn(folder);
    std::vector<CString> shown;
    for (const CString& file : files)
        shown.push_back(SplitPath(file, 1) + ".scn");
    return SeekFiles(efile, code, files, shown,
                     FormatStr("%sE%04d_onFolder.log", theSettings.LogFolder.GetString(), code),
                     "",
                     FormatStr("* Searched all scenarios on folder:\n[%s]", folder.GetString()));
}

int CEqpUsage::CountFlagged() const
{
    int n = 0;
    if (efile.entries)
        for (int i = 0; i < efile.count; ++i)
            n += efile.entries[i].UsedCount > 0;
    return n;
}

// Brings usedEntries back in step with the counters, and forgets the source once no item is
// flagged.
void CEqpUsage::Recount()
{
    usedEntries = CountFlagged();
    if (usedEntries == 0)
        flaggedSource.Empty();
}

// TRUE means the counting starts from zero, either because nothing was flagged or because the user
// agreed to the reset; FALSE means the old counts stay and new uses are added to them.
BOOL CEqpUsage::AskReset()
{
    if (usedEntries == 0)
        return TRUE;
    if (!MsgYesNo(
            "There are already flagged units\nIf you don't reset, units used will be added\nDo you want "
            "to reset flags ? "))
        return FALSE;
    usedEntries = 0;
    if (efile.entries)
        for (int i = 0; i < efile.count; ++i)
            efile.entries[i].UsedCount = 0;
    return TRUE;
}

// Flags the items used by a campaign's scenarios and returns how many became used in this run. A
// result of 0 can also mean a cancel or a campaign that did not load; the cancelled field tells
// the first apart.
int CEqpUsage::FlagCampaign(const CString& campaignPath)
{
    cancelled = FALSE;
    FileCAM cam;
    CString path = campaignPath;
    if (!cam.Load(path, TRUE)) {
        MsgCannotOpen(campaignPath);
        return 0;
    }
    std::vector<CString> files;
    for (int slot = 0; slot < cam.EntryCount(); ++slot)
        if (!(cam.scenario[slot].options & kCamOptChoice))
            files.push_back(cam.ScenarioFileOf(slot));
    int failures = 0;
    const int newly = FlagList(campaignPath, files, &failures);
    if (cancelled)
        return 0;
    // With failures the counts from the readable scenarios still stand and are returned; only the
    // message differs.
    if (failures)
        MsgError("Error flagging units used in %s\n%d scenarios have not been open", campaignPath.GetString(),
                 failures);
    else
        MsgInfo("Units used in %s \nhave been updated\n%d items have been flagged as used by this campaign",
                campaignPath.GetString(), newly);
    return newly;
}

int CEqpUsage::FlagFolder(const CString& folder)
{
    cancelled = FALSE;
    int failures = 0;
    const int newly = FlagList(folder, XscnFilesIn(folder), &failures);
    if (cancelled)
        return 0;
    if (failures)
        MsgError("Error flagging units used in %s\n%d scenarios have not been open", folder.GetString(),
                 failures);
    else
        MsgInfo("Units used in %s \nhave been updated\nflagged %d units", folder.GetString(), newly);
    return newly;
}

// Does the counting shared by campaign and folder. The state is saved before AskReset, since that
// may already zero the counters, and is put back whole on a cancel.
int CEqpUsage::FlagList(const CString& source, const std::vector<CString>& files, int* failures)
{
    // What a cancel puts back: the counters as they were before the reset question, the count and
    // the source.
    std::vector<int16_t> before;
    if (efile.entries)
        for (int i = 0; i < efile.count; ++i)
            before.push_back(efile.entries[i].UsedCount);
    const int usedBefore = usedEntries;
    const CString sourceBefore = flaggedSource;
    // The answer is not needed here: counting goes on either way, from zero or on top of the old
    // counts.
    AskReset();
    flaggedSource = source;
    int newly = 0;
    int cancelledAfter = -1;
    {
        CBatchProgress progress("Flagging the items used by the scenarios", static_cast<int>(files.size()));
        *failures = FlagFiles(efile, files, &newly, progress);
        if (progress.Cancelled())
            cancelledAfter = progress.Done();
    }
    if (cancelledAfter >= 0) {
        // Also bounded by the present count, so the restore stays inside both the saved list and
        // the records.
        for (size_t i = 0; i < before.size() && static_cast<int>(i) < efile.count; ++i)
            efile.entries[i].UsedCount = before[i];
        usedEntries = usedBefore;
        flaggedSource = sourceBefore;
        cancelled = TRUE;
        SayCancelled(cancelledAfter, files.size());
        return 0;
    }
    // Counted from the records, as newly covers this run alone: with 10 items kept and 3 new ones,
    // newly is 3 and usedEntries 13.
    usedEntries = CountFlagged();
    return newly;
}

CString CEqpUsage::ReportPath() const
{
    // A campaign gives its file name with extension; a folder (ending in a separator) nothing.
    return FormatStr("%sUsedOn_%s.txt", theSettings.LogFolder.GetString(),
                     FileNamePart(SplitPath(flaggedSource, 3)).GetString());
}

// Writes the used items with their counts, then the unused ones, in code order. It relies on
// usedEntries matching the counters: the two totals at the top come from it, the lists from the
// records.
BOOL CEqpUsage::Report(int iconSet)
{
    if (usedEntries == 0 || !efile.entries) {
        MsgError("There are no items flagged,\nYou have to flag before");
        return FALSE;
    }
    theMainLog.SetPath(ReportPath(), TRUE);
    theMainLog.Log("Units checked for: %s", flaggedSource.GetString());
    theMainLog.Log("%04d units are used", usedEntries);
    theMainLog.Log("%04d units are NOT used", efile.count - usedEntries);
    theMainLog.Log("%s", kEquals);
    theMainLog.Log("Used items:\n");
    // The number in brackets is UsedCount, a sum over all scenarios flagged since the last reset,
    // not the number of scenarios.
    for (int i = 0; i < efile.count; ++i)
        if (efile.entries[i].UsedCount > 0)
            theMainLog.Log("%s   [used in %03d units]", efile.GetEqpListText(i, 22, iconSet).GetString(),
                           efile.entries[i].UsedCount);
    theMainLog.Log("\nUnused items:\n");
    for (int i = 0; i < efile.count; ++i)
        if (efile.entries[i].UsedCount == 0)
            theMainLog.Log("%s", efile.GetEqpListText(i, 22, iconSet).GetString());
    theMainLog.CloseEx(TRUE, FALSE);
    return TRUE;
}

// FALSE means there was nothing to clear. flaggedSource is left as it is; Report does not print it
// while usedEntries is 0, and the next flagging sets it anew.
BOOL CEqpUsage::Clear()
{
    if (!efile.entries || usedEntries <= 0)
        return FALSE;
    for (int i = 0; i < efile.count; ++i)
        efile.entries[i].UsedCount = 0;
    usedEntries = 0;
    return TRUE;
}

// Lists the scenarios of the settings' scenario folder in which a unit has the item as its
// equipment. FALSE covers a bad code, a refused question and a cancel; TRUE means the list was
// written, whether or not the user then reads it.
BOOL ReportScenariosUsingItem(EFile& efile, int code)
{
    if (!efile.entries || code < 0 || code >= efile.count)
        return FALSE;
    const SEqp& item = efile.entries[code];
    // The label serves the question, the heading and the file name. FileNamePart is applied for
    // the last one only, as an item name may hold a slash.
    const CString label =
        FormatStr("%d %s", code,
                  CString(item.Denomination, static_cast<int>(strnlen(item.Denomination, 128))).GetString());
    if (!MsgYesNo(" Will report all scenarios used by equip: %s \n Will you continue ?", label.GetString()))
        return FALSE;
    const CString path = FormatStr("%sScenUsingEquip_%s.txt", theSettings.LogFolder.GetString(),
                                   FileNamePart(label).GetString());
    const CString folder = theSettings.GetScenarioFolder(TRUE);
    const std::vector<CString> files = XscnFilesIn(folder);
    // The list is written once every scenario was read: a cancelled report leaves the old one.
    std::vector<CString> lines;
    int cancelledAfter = -1;
    {
        CBatchProgress progress(FormatStr("Searching the scenarios for item %d", code),
                                static_cast<int>(files.size()));
        CScenFile scn;
        for (const CString& file : files) {
            if (!progress.Step(SplitPath(file, 3)))
                break;
            if (!scn.OpenForUpdate(file))
                continue;
            // The title is read only for scenarios that match, which spares that work for the
            // rest.
            if (ScenarioUsesEquipment(scn, static_cast<uint16_t>(code)))
                lines.push_back(FormatStr("%s  -> %s", SplitPath(file, 3).GetString(),
                                          ReadScenarioTitle(SplitPath(file, 3), folder).GetString()));
        }
        if (progress.Cancelled())
            cancelledAfter = progress.Done();
    }
    if (cancelledAfter >= 0) {
        SayCancelled(cancelledAfter, files.size());
        return FALSE;
    }
    // The main log is pointed at this report only now, after the scan, and closed before the file
    // is offered for reading.
    theMainLog.SetPath(path, TRUE);
    theMainLog.Log("Scens using equip: %s", label.GetString());
    theMainLog.Log("%s", kEquals);
    for (const CString& line : lines)
        theMainLog.Write(line);
    theMainLog.CloseEx(TRUE, FALSE);
    if (MsgYesNo(" Done! \n List of scenarios saved to: \n %s .. Do you want to read now? ",
                 path.GetString()))
        ShowTextFile(path, FALSE);
    return TRUE;
}

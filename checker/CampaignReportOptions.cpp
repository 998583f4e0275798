/*
 * Names the plain text report of a campaign check and builds its text from the results of a
 * finished scan. SCamReportOptions keeps the title and the file path in step: Init derives both
 * from the checked folder, SetTitle replaces them, and NameLog hands the path to a log. Init has
 * to come before SetTitle, which falls back on the folder name stored there. The two report
 * functions only read the scan results and return text, leaving the writing or showing of it to
 * their caller.
 */
#include "checker/CampaignReportOptions.h"

#include "core/CFileLog.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "platform/base/FileSys.h"

void SCamReportOptions::Init(const CString& checkFolder, const CString& logFolder)
{
    folder = GetLastPathItem(checkFolder, kPathSep);
    // The folder item may still contain a separator, so the title is cut at the first one: "Scen",
    // with or without a separator after it, gives "Scen_CAMS_REPORT".
    const int sep = folder.Find(kPathSep);
    title = (sep >= 0 ? folder.Left(sep) : folder) + "_CAMS_REPORT";
    // Joined without a separator, so logFolder must already end in one.
    file = FormatStr("%s%s.log", logFolder.GetString(), title.GetString());
}

bool SCamReportOptions::SetTitle(const CString& typed, const CString& logFolder)
{
    // The title names a file in the log folder: a path typed here is refused, never cut down
    // to the name at its end (that would be another report's file).
    CString bare = typed;
    bare.Trim();
    // Blanks alone count as empty after Trim and bring back the default title that Init would
    // give.
    if (bare.IsEmpty()) {
        const int sep = folder.Find(kPathSep);
        bare = (sep >= 0 ? folder.Left(sep) : folder) + "_CAMS_REPORT";
    } else if (!plat::IsPlainFileName(bare))
        return false;
    // Reached only with an accepted name, so a refused one leaves the earlier title and file
    // untouched as a pair.
    title = bare;
    file = FormatStr("%s%s.log", logFolder.GetString(), title.GetString());
    return true;
}

void SCamReportOptions::NameLog(CFileLog& log) const
{
    log.SetPath(file, TRUE);
}

// Gives one heading line followed by one line per map id in the tally; a null record gives an
// empty list.
std::vector<CString> CampaignMapsLines(const SCamCheckCam* r)
{
    std::vector<CString> lines;
    if (!r)
        return lines;
    if (r->mapsWithoutPicture == 0)
        lines.push_back(FormatStr("These are the %d maps needed for %s", r->maps, r->fileName.GetString()));
    else
        lines.push_back(FormatStr("These are the %d maps I can show (%d missing mapfile) for %s", r->maps,
                                  r->mapsWithoutPicture, r->fileName.GetString()));
    // AddMap starts an id without a picture at -1 and moves away from zero, so the sign alone
    // tells the state: -2 is "not found", 3 is "ok".
    for (const auto& [id, count] : r->mapTally.Items())
        lines.push_back(FormatStr(count < 0 ? "%s not found" : "%s ok", id.GetString()));
    return lines;
}

// The sections follow the switches in o, except the critical summary. missingMaps and mapFileCount
// come from the caller and should belong to the same scan as c. An empty campaign list is
// accepted, as folderMode tests for it before reading the first record.
std::string CampaignsTextReport(const CamChecker& c, const SCamReportOptions& o,
                                const std::vector<CString>& missingMaps, int mapFileCount)
{
    std::string out;
    auto add = [&](const CString& s) { out += s.GetString(); };
    const std::string rule = "\n" + std::string(80, '-') + "\n";
    const bool folderMode = !c.m_campaigns.empty() && (c.m_campaigns[0].flags & kCamFolderScan);
    // Points into the string held by c, so it is valid only while m_checkFolder stays unchanged.
    const char* check = c.m_checkFolder.GetString();
    const int campaignCount = static_cast<int>(c.m_campaigns.size());

    if (o.header) {
        if (folderMode)
            add(FormatStr("%3d Scenarios in %s\n", c.m_campaigns[0].scenarioCount, check));
        else
            add(FormatStr("%3d CAM files in %s\n", campaignCount, check));
        add(FormatStr("    MapImage files checked in %s\n", c.m_pictureFolder.GetString()));
        add(FormatStr("    Old .map files checked in %s\n", c.m_mapFileFolder.GetString()));
        out += rule;
    }
    if (o.campaigns) {
        for (const SCamCheckCam& r : c.m_campaigns) {
            const int n = r.scenarioCount;
            if (!folderMode)
                add(FormatStr("\nCam: %s [%s]  [%d Scn]\n", r.title.GetString(), r.fileName.GetString(), n));
            // Both bounds are needed: AllocRows makes room for at least 100 rows, more than a
            // short campaign uses, and leaves none when it fails.
            for (int j = 0; j < n && j < static_cast<int>(r.rows.size()); ++j) {
                const SCamCheckRow& row = r.rows[j];
                // A free entry names no file: nothing to list, nothing missing.
                if (row.scenario.IsEmpty())
                    continue;
                // A scenario that could not be opened gets only its name and title, with no map
                // state.
                if (row.flags & kRowScenarioMissing) {
                    add(FormatStr("   %20s (%s)\n", row.scenario.GetString(), row.title.GetString()));
                    continue;
                }
                // Pads the title to 36 characters: a title of 30 gets 6 blanks. Longer titles
                // still get one, which also keeps the repeat count from going negative.
                const CString pad(' ', std::max(1, 36 - row.title.GetLength()));
                if (row.flags & kRowMapFileMissing)
                    add(FormatStr("   %20s (%s)%s  %50s  No found\n", row.scenario.GetString(),
                                  row.title.GetString(), pad.GetString(), row.mapFile.GetString()));
                else
                    add(FormatStr("   %20s (%s)%s  %50s %s\n", row.scenario.GetString(),
                                  row.title.GetString(), pad.GetString(), row.pictureFile.GetString(),
                                  (row.flags & kRowHasPicture) ? "Ok" : "Not found"));
            }
        }
        out += rule;
    }
    if (o.allMaps) {
        const int m = c.m_pictures.GetCount();
        if (m < 1)
            add(folderMode ? "\nNo MAP needed for this scenario\n" : "\nNo MAP needed for this campaigns\n");
        else
            add(FormatStr(folderMode ? "\n%d Maps needed for all scenarios\n"
                                     : "\n%d Maps needed for all campaigns\n",
                          m));
        // The caller's count, not the picture list, decides whether the maps are listed one by
        // one.
        if (mapFileCount < 1) {
            add("No Maps found\n");
        } else {
            out += std::string(39, '-') + "\n";
            for (const auto& [key, node] : c.m_pictures.m_entries.Items()) {
                if (!node.found)
                    add(FormatStr("%s missing\n", node.name.GetString()));
                else
                    add(FormatStr("using %s\n", SplitPath(node.picturePath, 3).GetString()));
            }
        }
        out += rule;
    }

    // The summary of missing critical files is always written.
    add("\nMissing critical files summary\n");
    // Kept in a variable because the detailed section at the end repeats it.
    const CString folderLine =
        FormatStr(folderMode ? "   Scenarios in folder:  %s\n" : "   campaigns in folder:  %s\n", check);
    add(folderLine);
    add(FormatStr("   MapImage files checked in %s\n", c.m_pictureFolder.GetString()));
    add(FormatStr("   Old .map files checked in %s\n", c.m_mapFileFolder.GetString()));
    const int k = c.m_pictures.m_missing;
    if (k > 0) {
        add("   *  You need this MapImage files\n");
        // The number of missing maps and the list of their names come from different sources, so
        // the loop stops at the shorter one.
        for (int i = 0; i < k && i < static_cast<int>(missingMaps.size()); ++i)
            add(FormatStr("       %s\n", missingMaps[i].GetString()));
        add("\n");
    }
    int missing = 0;
    for (const SCamCheckCam& r : c.m_campaigns) {
        const int n = r.scenarioCount;
        // This flag alone picks the branch: without it the rows are not looked at and the campaign
        // is reported as playable.
        if (r.flags & kCamTextProblem) {
            add(FormatStr("\nCam: %s [%s]  [%d Scn] * No Playable\n>> mising this critical files:\n",
                          r.title.GetString(), r.fileName.GetString(), n));
            for (int j = 0; j < n && j < static_cast<int>(r.rows.size()); ++j) {
                const SCamCheckRow& row = r.rows[j];
                if (row.scenario.IsEmpty())
                    continue;
                if (row.flags & kRowScenarioMissing) {
                    // The number after "#" is the row index and counts from zero, so the first
                    // scenario is #0.
                    add(FormatStr("       %s (#%d) \n", row.scenario.GetString(), j));
                    ++missing;
                    continue;
                }
                if ((row.flags & kRowMapFileMissing) || !(row.flags & kRowHasPicture)) {
                    add(FormatStr("   %20s needs: %20s * Not found\n", row.scenario.GetString(),
                                  row.pictureFile.GetString()));
                    ++missing;
                }
                if (!(row.flags & kRowHasPicture)) {
                    add(FormatStr("   %20s (%s)  * needs Map:%s * Not Found\n", row.scenario.GetString(),
                                  row.mapFile.GetString(), row.pictureFile.GetString()));
                    ++missing;
                }
            }
        } else if (folderMode) {
            add(FormatStr("   Scenarios in folder %s [%d Scens] * PLAYABLE *\n", check, n));
        } else {
            add(FormatStr("\nCam: %s [%s]  [%d Scens] * PLAYABLE *\n", r.title.GetString(),
                          r.fileName.GetString(), n));
        }
    }
    // The counter is only compared with zero; its value is never printed.
    if (missing == 0)
        add("\n   * No missing critical files\n");
    out += rule;

    // With no messages the section is left out altogether, heading included.
    if (o.detailed && !c.m_messages.empty()) {
        add("\nDetailed missing files summary\n");
        add(folderLine);
        for (const CString& m : c.m_messages)
            add(FormatStr("%20s\n", m.GetString()));
        out += rule;
    }
    return out;
}

/*
 * Turns a scan's campaign records into semicolon-separated text, taking names and titles from the
 * scan rows and the other fields from the scenario files, which are read again from disk. The
 * country names have to be loaded before the text is built, because they are looked up line by
 * line. The whole text is made in memory before the output file is opened, so reading scenarios
 * never overlaps with writing the table.
 */
#include "checker/ScenariosDataTable.h"

#include "core/CSet.h"
#include "core/DelimitedText.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/CScenFile.h"
#include "data/EFilePathByName.h"
#include "data/FileChoice.h"
#include "data/FileEQP.h"
#include "data/SGameData.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/ByteIO.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

} // namespace

CString ScenariosDataTablePath(const CString& checkFolder, const CString& logFolder)
{
    const CString parent = GetUpperFolder(checkFolder);
    return FormatStr("%s%s_ScenariosDataTable.csv", logFolder.GetString(),
                     GetLastPathItem(parent, 0).GetString());
}

BOOL LoadScenariosTableTexts(const CString& checkFolder, FileGUI* texts)
{
    const CString parent = GetUpperFolder(checkFolder);
    // The path is cut to its folder and compared without regard to case, so a different spelling
    // of the same folder still uses the tables already in memory.
    if (theFileEQP.loaded && EqualNoCase(SplitPath(theFileEQP.path, 0), parent)) {
        texts->CopyFrom(theFileEQP.texts);
        return TRUE;
    }
    // The tables of the equipment file that folder would load, read apart: the loaded equipment
    // file, its tables and the program-wide names stay as they are.
    const CString nations = SplitPath(EFilePathByName(parent), 0) + "Nations.txt";
    if (!plat::FileExists(nations.GetString()))
        return FALSE;
    return texts->ReadNations(nations);
}

std::string ScenariosDataTableText(const CamChecker& checker, const FileGUI& texts)
{
    // The flag of the first record decides the layout for the whole table. With no records the
    // campaign heading is written alone.
    const bool folderMode = !checker.m_campaigns.empty() && (checker.m_campaigns[0].flags & kCamFolderScan);
    std::string out = folderMode
                          ? "ScenFile ; ScenTitle; CountryID; Country; Front; Faction; Year; Latitude; "
                            "GroundCond.; AiVer; Stance; Map\n"
                          : "CamFile; CamTitle; ScenFile ; ScenTitle; CountryID; Country; Front; "
                            "Faction; Year; Latitude; GroundCond.; Aiver; Stance; Map\n";
    // One work game with units of its own: the loaded game and its units stay as they are.
    auto work = std::make_unique<CScenFile>();
    work->quiet = 1;
    work->UseOwnUnits();
    std::vector<uint8_t> bytes;
    for (const SCamCheckCam& r : checker.m_campaigns) {
        // The smaller of the stored count and the real number of rows bounds the loop, so a count
        // larger than the vector cannot index past its end.
        const int n = std::min(r.scenarioCount, static_cast<int>(r.rows.size()));
        for (int j = 0; j < n; ++j) {
            const SCamCheckRow& row = r.rows[j];
            // A row already marked missing is passed over here; the test below catches a file that
            // has gone since the scan.
            if (row.flags & kRowScenarioMissing)
                continue;
            const CString file = checker.m_checkFolder + row.scenario;
            if (!plat::FileExists(file.GetString()))
                continue;
            // A blank stands before every field, so a spreadsheet would not take a quoted one
            // whole: a ';' or line break in a name or title is written as ','.
            const auto cell = [](const CString& text) { return PlainField(text, ";", ','); };
            if (folderMode)
                out += FormatStr("%s; %s;", cell(row.scenario).GetString(), cell(row.title).GetString()).GetString();
            else
                out += FormatStr("%s ; %s; %s; %s;", cell(r.fileName).GetString(), cell(r.title).GetString(),
                                 cell(row.scenario).GetString(), cell(row.title).GetString())
                           .GetString();
            if (GetExtLower(file) == ".xsch") {
                FileChoice choice;
                choice.path = file;
                choice.Load(CString());
                // The blank fields keep the columns in step with the heading. A choice file with 3
                // choices leaves CountryID empty, puts "3 Choices" under Country, leaves the next
                // seven columns blank and puts its picture under Map.
                out += FormatStr("; %d Choices; ; ; ; ; ; ; ; %s\n", static_cast<int>(choice.count),
                                 FieldText(choice.picture, sizeof choice.picture).GetString())
                           .GetString();
                continue;
            }
            bool read = plat::ReadWholeFile(file.GetString(), bytes);
            if (read) {
                CUnitsInUseScope inUse(work.get());
                CByteReader in(bytes, file);
                // The data block holds every field of the table.
                read = work->ReadXscnSections(in, file, TRUE) != FALSE;
            }
            // When reading fails the line keeps its names and titles and still gets its line end
            // below, so the scenario stays visible in the table without data fields.
            if (read) {
                const SPlayer& p = work->player[0];
                const CString picture = work->GetPictureName();
                // An empty picture name is written as "Tiled", so the Map column is not blank for
                // a scenario that was read.
                out += FormatStr(
                           "%d; %s; %d; %d; %d; %d; %d; %d; %s; %s", p.country,
                           texts.GetCountryName(p.country).GetString(), static_cast<int>(work->frontsMask[0]),
                           static_cast<int>(work->factionsMask[0]), StartCalendarYear(work->startYear),
                           work->latitude, work->ground, work->useAi, p.aiStance ? "Aggressive" : "Defensive",
                           picture.IsEmpty() ? "Tiled" : picture.GetString())
                           .GetString();
            }
            out += "\n";
        }
    }
    return out;
}

BOOL WriteScenariosDataTable(const CString& path, const std::string& text)
{
    plat::CAtomicFile file;
    if (!file.Open(path.GetString(), "wt"))
        return FALSE;
    // A short write, as on a full disk, returns before Commit, the step that puts the new table in
    // place.
    if (std::fwrite(text.data(), 1, text.size(), file.fp()) != text.size())
        return FALSE;
    return file.Commit() ? TRUE : FALSE;
}

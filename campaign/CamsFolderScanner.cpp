/*
 * Walks the folders under a scan folder and turns each campaign file that loads into one
 * efile_camp entry. Scan sets the root and loads the root's country table, ScanFolders picks out
 * the e-file folders, and ScanEfileFolder loads a folder's base year and country names before
 * AddCampaign reads its campaigns. Those two are shared state that belongs to the folder in hand,
 * so they have to be loaded again for each folder, ahead of its campaigns. A campaign that does
 * not load adds nothing.
 */
#include "campaign/CamsFolderScanner.h"

#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/CGame.h"
#include "data/FileCAM.h"
#include "map/MapId.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/ByteIO.h"
#include "platform/base/CFileFind.h"
#include "platform/base/FileSys.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>

namespace {

constexpr int kNationTexts = 255;

CString Sep()
{
    return CString(kPathSep);
}

// The subfolders of folder, in the order the search gives them.
std::vector<CString> SubFolders(const CString& folder)
{
    std::vector<CString> out;
    CFileFind find;
    bool more = find.FindFile((WithTrailingSep(folder) + "*").GetString());
    while (more) {
        // FindNextFile makes the next match current and returns whether another follows, so the
        // match in hand is still taken when more turns false.
        more = find.FindNextFile();
        if (find.IsDirectory() && !find.IsDots())
            out.push_back(find.GetFilePath());
    }
    return out;
}

std::vector<CString> FilesOf(const CString& pattern)
{
    std::vector<CString> out;
    CFileFind find;
    bool more = find.FindFile(pattern.GetString());
    while (more) {
        more = find.FindNextFile();
        if (!find.IsDirectory())
            out.push_back(find.GetFilePath());
    }
    return out;
}

} // namespace

CamsFolderScanner::CamsFolderScanner(std::function<void(const CString&)> caption)
    : m_caption(std::move(caption))
{
}

void CamsFolderScanner::Caption(const CString& text) const
{
    if (m_caption)
        m_caption(text);
}

bool CamsFolderScanner::Hidden(const CString& folder)
{
    return plat::FileExists((WithTrailingSep(folder) + "hidefolder").GetString());
}

int CamsFolderScanner::Scan(const CString& scan, const CString& root)
{
    rootFolder = WithTrailingSep(root);
    // The length includes the closing separator, so AddCampaign can cut the root off a path
    // without leaving a separator in front.
    rootLength = rootFolder.GetLength();
    foundCount = 0;
    scanFolder = WithTrailingSep(scan);
    Caption("Loading Nations.csv ...");
    LoadCampaignsNations();
    ScanFolders();
    return foundCount;
}

void CamsFolderScanner::LoadCampaignsNations()
{
    std::vector<CString> lines;
    if (!ReadCsvLines(rootFolder + "CampaignsNations.csv", lines))
        return;
    for (const CString& line : lines) {
        const std::vector<CString> f = SplitCsvFields(line);
        if (f.size() < 3)
            continue;
        // The number is padded to three places to match the key FindCountryText builds: "efile1"
        // with "8" gives "efile1=  8". Of two equal keys the first stays, since emplace does not
        // replace.
        nationKeys.emplace(FormatStr("%s=%3s", f[2].GetString(), f[1].GetString()), f[0]);
    }
}

void CamsFolderScanner::ScanFolders()
{
    // The scanned folder may be an e-file folder itself; its subfolders are searched all the same,
    // unlike those of an e-file folder found below it.
    if (FolderExistsIn("SCENARIO", scanFolder))
        ScanEfileFolder(scanFolder, TRUE);
    for (const CString& sub : SubFolders(scanFolder)) {
        if (Hidden(sub))
            continue;
        if (FolderExistsIn("SCENARIO", WithTrailingSep(sub))) {
            ScanEfileFolder(WithTrailingSep(sub), FALSE);
            continue;
        }
        for (const CString& inner : SubFolders(sub))
            if (!Hidden(inner) && FolderExistsIn("SCENARIO", WithTrailingSep(inner)))
                ScanEfileFolder(WithTrailingSep(inner), FALSE);
    }
}

void CamsFolderScanner::ScanEfileFolder(CString folder, BOOL top)
{
    if (folder.IsEmpty())
        return;
    if (top)
        folder = scanFolder;
    Caption("Scanning folder " + folder);
    LoadBaseYear(folder);
    LoadNations(folder);
    const CString scenario = folder + "SCENARIO" + Sep();
    std::set<CString> seen;
    // The .xcam files go first and leave their lower-case base names in seen, so "War.xcam" keeps
    // a "war.cam" beside it from making a second entry.
    for (const CString& path : FilesOf(scenario + "*.xcam")) {
        CString base = SplitPath(path, 1);
        base.MakeLower();
        seen.insert(base);
        AddCampaign(path, folder);
    }
    for (const CString& path : FilesOf(scenario + "*.cam")) {
        CString base = SplitPath(path, 1);
        base.MakeLower();
        if (seen.insert(base).second)
            AddCampaign(path, folder);
    }
}

void CamsFolderScanner::LoadBaseYear(const CString& folder)
{
    if (folder.IsEmpty())
        return;
    // Set back before the file is looked for, so a folder without a readable BYEAR gets 1900 and
    // not the year of the folder before it.
    baseYear = 1900;
    CString path = folder + "equip.txt";
    if (!plat::FileExists(path.GetString()))
        path = folder + "equip97.txt";
    std::vector<CString> lines;
    FILE* fp = plat::FOpen(path.GetString(), "rt");
    if (!fp)
        return;
    char buf[1024] = {};
    const bool got = std::fgets(buf, sizeof buf, fp) != nullptr;
    std::fclose(fp);
    if (!got)
        return;
    const char* at = std::strstr(buf, "BYEAR");
    if (!at)
        return;
    // Steps over the five letters of BYEAR and then over whatever is not a digit: "BYEAR = 1930"
    // gives 1930. With no digit left, 1900 stays.
    at += 5;
    while (*at && !std::isdigit(static_cast<unsigned char>(*at)))
        ++at;
    if (*at)
        baseYear = std::atoi(at);
}

void CamsFolderScanner::LoadNations(const CString& folder)
{
    CString base = folder.IsEmpty() || folder == "." ? rootFolder : folder;
    // An e-file folder without its own Nations.txt takes the root's, never the texts of the
    // e-file folder scanned before it (its countries are another game's).
    if (!plat::FileExists((base + "Nations.txt").GetString()))
        base = rootFolder;
    nationTexts.clear();
    std::vector<CString> lines;
    FILE* probe = plat::FOpen((base + "Nations.txt").GetString(), "rb");
    if (!probe)
        return;
    std::fclose(probe);
    ReadCsvLines(base + "Nations.txt", lines);
    int skipped = 0;
    for (CString line : lines) {
        if (static_cast<int>(nationTexts.size()) >= kNationTexts)
            break;
        if (line.IsEmpty())
            continue;
        line.TrimLeft(" \t");
        if (line.IsEmpty())
            continue;
        line.TrimRight('\t');
        // The first two lines with text are passed over, so the third becomes index 0 and the
        // index is the country number. Blank and comment lines do not count.
        if (skipped < 2) {
            ++skipped;
            continue;
        }
        nationTexts.push_back(line);
    }
}

// The root table's text for this e-file and number wins; else the number indexes the list from
// Nations.txt, and a number outside that list leaves the text empty.
void CamsFolderScanner::FindCountryText(ScanCampInfo* info) const
{
    const auto it = nationKeys.find(FormatStr("%s=%3d", info->Efile.GetString(), info->country));
    if (it != nationKeys.end()) {
        info->countryText = it->second;
        return;
    }
    info->countryText.Empty();
    if (info->country >= 0 && info->country < static_cast<int>(nationTexts.size()))
        info->countryText = nationTexts[static_cast<size_t>(info->country)];
}

void CamsFolderScanner::AddCampaign(const CString& camPath, const CString& efileFolder)
{
    ScanCampInfo info;
    info.Camfile = SplitPath(camPath, 3);
    if (efileFolder.IsEmpty())
        return;
    // The entry names its folder as the game's own file does: relative to the root, with
    // backslashes and the closing one; the root's own SCENARIO folder is the e-file ".".
    info.EFolder = efileFolder.Mid(std::min(rootLength, efileFolder.GetLength()));
    info.EFolder.Replace('/', '\\');
    info.Efile = info.EFolder.IsEmpty() ? CString(".") : GetFolderName(WithTrailingSep(efileFolder));
    Caption("Adding " + camPath);
    auto cam = std::make_unique<FileCAM>();
    CString path = camPath;
    if (!cam->Load(path, TRUE) || !cam->loaded)
        return;
    info.Author = "no available";
    info.scenarios = cam->scenarioCount;
    // Country 0 is looked up as 8, so the swap has to come before FindCountryText reads the
    // number.
    info.country = cam->country == 0 ? 8 : cam->country;
    FindCountryText(&info);
    info.CamTitle = cam->titleText;
    if (info.CamTitle.IsEmpty())
        info.CamTitle =
            CString(cam->titleCopy, static_cast<int>(strnlen(cam->titleCopy, sizeof cam->titleCopy)));
    if (info.CamTitle.IsEmpty())
        info.CamTitle = "no title";
    const CString folder = cam->Folder();
    const char* field = cam->scenario[0].name;
    const CString first =
        StoredBaseName(CString(field, static_cast<int>(strnlen(field, sizeof cam->scenario[0].name))));
    CString scn = FormatStr("%s%s.xscn", folder.GetString(), first.GetString());
    if (!plat::FileExists(scn.GetString()))
        scn = FormatStr("%s%s.scn", folder.GetString(), first.GetString());
    // The year stays 0 when the first slot has no name or its scenario cannot be read, and
    // PeriodOfYear(0) then gives "Antique".
    info.year = 0;
    std::vector<uint8_t> bytes;
    if (!first.IsEmpty() && plat::ReadWholeFile(scn.GetString(), bytes)) {
        auto game = std::make_unique<CGame>();
        game->quiet = 1;
        CByteReader in(bytes, scn);
        // With a base year of 1930, a stored 9 gives 1939 and a stored 0xFFFB, taken as -5, gives
        // 1925.
        if (game->ReadXscnSections(in, scn, TRUE))
            // The start year is stored as a signed offset from the base year: a scenario
            // before the base year has a negative one.
            info.year = static_cast<int16_t>(game->startYear) + baseYear;
    }
    // This e-file is matched without regard to case, and its year is set to 0 before the period is
    // derived from it.
    CString efileLower = info.Efile;
    efileLower.MakeLower();
    if (efileLower == "efile_ag")
        info.year = 0;
    info.Period = PeriodOfYear(info.year);
    efile_camp e;
    e.Efile = info.Efile;
    e.EFolder = info.EFolder;
    e.Camfile = info.Camfile;
    e.CamTitle = info.CamTitle;
    // Padded to the width ReadCampaignsCsv gives the same column (7 becomes "  7"), as the year is
    // below, so a scanned entry and one read from the file can compare equal.
    e.Scenarios = FormatStr("%3d", info.scenarios);
    e.CountryID = info.countryText;
    e.Year = FormatStr("%5d", info.year);
    e.Period = info.Period;
    e.Author = info.Author;
    entries.push_back(std::move(e));
    ++foundCount;
}

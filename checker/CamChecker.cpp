/*
 * Walks campaign files, or a folder of loose scenarios, and records which texts, movies, sounds,
 * maps and map pictures they refer to and which of those are absent. SetFolders comes first,
 * because the folders it stores are used by the scans; each scan then begins with Reset and lists
 * the matching files. ScanCampaigns decodes a campaign and puts its slots through CheckScenario
 * and the smaller checks, while ScanScenarioFolder uses CheckScenario alone. The checks share
 * m_names for what the folders hold, m_missingFiles for the tallies, and one answer about
 * downloading that lasts for the scan.
 */
#include "checker/CamChecker.h"
#include "core/TextFormat.h"

#include "checker/CRepoClient.h"
#include "checker/CheckerStatus.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/RepoState.h"
#include "data/FileCAM.h"
#include "data/Pg2Formats.h"
#include "data/ScenarioTitle.h"
#include "data/ScnSummary.h"
#include "map/MapId.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/ByteIO.h"
#include "platform/base/CFileFind.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// In an .xscn the map file's name follows directly on the picture name, so it is read at 67 + 20 =
// 87.
constexpr size_t kXscnPictureAt = 67;   // map picture name, 20 bytes
constexpr size_t kXschPictureAt = 4;    // a choice file's picture name
constexpr size_t kScnPictureAt = 11210; // the older game's scenario: its map file's name
constexpr size_t kNameField = 20;
constexpr size_t kCamEntrySize = 636;
constexpr size_t kXcamEntriesAt = 46;
constexpr size_t kCamEntriesAt = 44; // the older game's .cam has no version word
constexpr size_t kEntryNameAt = 8;

// The 20 bytes at offset of a file's bytes, zero-filled past its end, as a text.
CString NameAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    // The extra byte stays zero, so a name that fills all 20 bytes is still terminated. An offset
    // at or past the end gives an empty text, and a file of 70 bytes read at 67 gives at most 3
    // characters.
    char buf[kNameField + 1] = {};
    if (offset < bytes.size())
        std::memcpy(buf, bytes.data() + offset, std::min(kNameField, bytes.size() - offset));
    return CString(buf);
}

// SplitPath's second argument picks the part: as used in these checks, 0 is the folder, 1 the name
// without folder and extension, 3 the name with its extension, and 4 the path without its
// extension.
CString LowerName(const CString& name)
{
    CString s = SplitPath(name, 1);
    s.MakeLower();
    return s;
}

// An unset base must stay empty: otherwise "MAP" alone would become a path relative to the current
// directory. Callers test the result for empty before they use it, and may append a file name
// directly because it ends in a separator.
CString SubFolder(const CString& base, const char* sub)
{
    if (base.IsEmpty())
        return CString();
    return WithTrailingSep(WithTrailingSep(base) + sub);
}

// Passes false to RepoAddressUsable so that a scan without a repository address goes on without a
// message about it.
bool CanDownload()
{
    return RepoInternetState != 0 && !(theSettings.Options2 & kOpt2DisableInternet) && RepoAddressUsable(false);
}

// The raw scenario names of a campaign file as stored (the load keeps only their base names):
// a name that is not a plain file name is never looked for, fetched or written.
std::vector<CString> RawEntryNames(const std::vector<uint8_t>& bytes, bool pg2)
{
    // The index in this list is the slot number, so empty names are kept too. The name of slot 1
    // in an .xcam is read at 46 + 636 + 8 = 690. A file cut short ends the list early, and
    // ScanCampaigns treats a slot beyond the list as not having a plain name.
    std::vector<CString> names;
    const size_t first = pg2 ? kCamEntriesAt : kXcamEntriesAt;
    for (size_t k = 0; k < static_cast<size_t>(kCamEntries); ++k) {
        const size_t at = first + k * kCamEntrySize + kEntryNameAt;
        if (at + kNameField > bytes.size())
            break;
        names.push_back(FieldText(reinterpret_cast<const char*>(bytes.data() + at), kNameField));
    }
    return names;
}

// The quiet load of a campaign into the scan's own campaign object, from the bytes already
// read: the decoding and tidying of the campaign file's load, without the per-entry scenario
// look-ups that the checker makes itself. FALSE for a file that does not decode.
bool LoadScanCampaign(FileCAM& cam, const CString& path, const std::vector<uint8_t>& bytes, bool pg2)
{
    // The same FileCAM serves every file of a scan, so the data block is zeroed first; otherwise
    // names from the previous campaign could survive in fields that this read does not fill.
    SCamfile& block = cam;
    std::memset(static_cast<void*>(&block), 0, sizeof(SCamfile));
    CByteReader in(bytes, path);
    if (pg2)
        ReadPg2Campaign(in, block, path);
    else
        ReadXcamData(in, block);
    // A failed read leaves the block partly filled, with path and loaded still those of an earlier
    // file, so the caller must not use cam after FALSE.
    if (!in.ok())
        return false;
    cam.path = path;
    cam.loaded = 1;
    cam.modified = 0;
    TerminateAt(cam.introName, 19);
    KeepBaseNameInBuf(cam.victoryMovie, sizeof cam.victoryMovie);
    KeepBaseNameInBuf(cam.defeatMovie, sizeof cam.defeatMovie);
    for (int i = 0; i < cam.EntryCount(); ++i) {
        SCamScenario& e = cam.scenario[i];
        if (e.name[0] == 0)
            continue;
        // From here a stored "sub\x" can no longer be told from "x". That is why RawEntryNames
        // reads the slot names again from the bytes.
        KeepBaseNameInBuf(e.name, sizeof e.name);
        KeepBaseNameInBuf(e.video, sizeof e.video);
        KeepBaseNameInBuf(e.music, sizeof e.music);
        TerminateAt(e.text, 19);
        for (SCamOutcome& o : e.outcome) {
            KeepBaseNameInBuf(o.video, sizeof o.video);
            KeepBaseNameInBuf(o.music, sizeof o.music);
            KeepBaseNameInBuf(o.videoAfter, sizeof o.videoAfter);
            TerminateAt(o.text, 19);
        }
    }
    cam.LoadTitleText(cam.Folder());
    return true;
}

} // namespace

void SCamCheckRow::Reset()
{
    for (CString* s :
         {&text, &music, &video, &scenario, &title, &titleText, &mapFile, &pictureFile, &mapId, &picturePath})
        s->Empty();
    flags = 0;
}

// Discards the old rows, so references to them end here. There are at least 100 rows and always
// one more than asked for: 50 gives 100 rows, 120 gives 121. A negative n leaves no rows and gives
// FALSE.
BOOL SCamCheckCam::AllocRows(int n)
{
    rows.clear();
    rowCapacity = 0;
    if (n < 0)
        return FALSE;
    rows.resize(static_cast<size_t>(std::max(n + 1, 100)));
    rowCapacity = static_cast<int>(rows.size());
    return TRUE;
}

// Keeps two facts in one number: the size is how often the map is used, the sign whether it has a
// picture. A map without a picture used three times goes -1, -2, -3. The first call for an id
// settles the sign; hasPicture is ignored in later calls.
void SCamCheckCam::AddMap(const CString& mapIdIn, BOOL hasPicture)
{
    // A scenario that could not be read has no map: it is not a map without picture.
    const CString id = SplitPath(mapIdIn, 1);
    if (id.IsEmpty())
        return;
    if (int* v = mapTally.Find(id)) {
        *v += *v < 0 ? -1 : 1;
        return;
    }
    mapTally.SetAt(id, hasPicture ? 1 : -1);
}

// Derives the totals and the comma-joined id list from the tally, so it must run after the last
// AddMap. It starts from zero, which makes a second call harmless. "Tiled" counts as a map here
// like any id.
void SCamCheckCam::SummarizeMaps()
{
    maps = mapTally.GetCount();
    mapsWithoutPicture = 0;
    mapIds.Empty();
    for (const auto& [id, n] : mapTally.Items()) {
        if (n < 0)
            ++mapsWithoutPicture;
        if (!mapIds.IsEmpty())
            mapIds += ',';
        mapIds += id;
    }
}

CamChecker::CamChecker() : m_mapFiles(nullptr)
{
    Reset();
    m_xcam = 1;
}

// Each empty argument falls back to the settings. The stored folders end in a separator, because
// the scans append file names to them directly. Reset leaves them alone, so one call serves
// several scans.
void CamChecker::SetFolders(CString checkFolder, CString mapFileFolder, CString pictureFolder)
{
    m_checkFolder =
        checkFolder.IsEmpty() ? theSettings.GetScenarioFolder(TRUE) : WithTrailingSep(checkFolder);
    if (!mapFileFolder.IsEmpty())
        m_mapFileFolder = WithTrailingSep(mapFileFolder);
    else if (theSettings.HasMapFilesFolder())
        m_mapFileFolder = WithTrailingSep(theSettings.MapFilesFolder);
    else
        m_mapFileFolder = theSettings.GetScenarioFolder(TRUE);
    m_pictureFolder =
        !pictureFolder.IsEmpty() ? WithTrailingSep(pictureFolder) : SubFolder(theSettings.GameFolder, "MAP");
}

void CamChecker::Reset()
{
    m_pictures.Reset();
    m_mapFiles.Reset(nullptr);
    m_campaigns.clear();
    m_scenarioUses.RemoveAll();
    m_missingFiles.RemoveAll();
    m_messages.clear();
    m_criticalMissing = 0;
    m_otherMissing = 0;
    m_pictureCount = 0;
    // 0 means not asked yet, 1 yes and -1 no; clearing it lets each scan ask once more.
    m_downloadConsent = 0;
    TakeRepoCancel(); // a cancel before this scan is not this scan's
    m_names.Clear();
}

// Asks the user at most once per scan, naming the first missing file, and keeps the answer.
// Whether a download is possible is tested before the question, so nobody is asked for something
// that could not be done. Call it only once a file is known to be absent, since the call itself
// may open the question.
bool CamChecker::MayDownload(const CString& what)
{
    // A download the user cancelled ends the scan's downloads.
    if (TakeRepoCancel())
        m_downloadConsent = -1;
    if (!CanDownload())
        return false;
    if (m_downloadConsent == 0)
        m_downloadConsent = MsgYesNo("Some files that the checked scenarios need are missing (%s first).\n"
                                     "Do you want Tesselkit to look for them in the map repository ?\n",
                                     what.GetString())
                                ? 1
                                : -1;
    return m_downloadConsent > 0;
}

// Counts each file once in the totals, however many owners lack it, while its entry adds up the
// weights. A text missing in three places adds 1 to m_otherMissing and holds 3; a scenario missing
// twice adds 1 to m_criticalMissing and holds -2. The first weight decides which total is raised.
// An empty owner counts the file without writing a message.
void CamChecker::RecordMissing(const CString& file, const CString& owner, int weight)
{
    int* v = m_missingFiles.Find(file);
    if (!v) {
        if (weight < 0)
            ++m_criticalMissing;
        else
            ++m_otherMissing;
        m_missingFiles.SetAt(file, weight);
    } else {
        *v += weight;
    }
    if (!owner.IsEmpty())
        m_messages.push_back(
            FormatString("%s not found in %s", file.GetString(), SplitPath(owner, 3).GetString()));
}

// Like CheckMovie and CheckSound it returns 1 for a problem and 0 when the file is there or no
// name was given. A name with a folder part is reported missing without a look at the disk. None
// of the three downloads anything.
int CamChecker::CheckTextFile(const CString& name, const char* defExt, const CString& folder,
                              const CString& owner)
{
    if (SplitPath(name, 1).IsEmpty())
        return 0;
    const CString file = AddDefaultExt(name, defExt);
    if (plat::IsPlainFileName(file) && m_names.Has(WithTrailingSep(folder), file))
        return 0;
    RecordMissing(file, owner, 1);
    return 1;
}

int CamChecker::CheckMovie(const CString& name, const CString& owner)
{
    if (SplitPath(name, 1).IsEmpty())
        return 0;
    const CString file = AddDefaultExt(name, ".avi");
    if (plat::IsPlainFileName(file)) {
        // Either folder is enough: a movie counts as missing only when neither SMACK folder has
        // it. An unset base folder is passed over.
        for (const CString& base : {theSettings.EFileFolder, theSettings.GameFolder}) {
            const CString folder = SubFolder(base, "SMACK");
            if (!folder.IsEmpty() && m_names.Has(folder, file))
                return 0;
        }
    }
    RecordMissing(file, owner, 1);
    return 1;
}

// The stored extension does not matter: "march.mp3" is satisfied by march.ogg, march.mp3 or
// march.mid in either SOUND folder. What is recorded as missing is therefore the name without
// extension.
int CamChecker::CheckSound(const CString& name, const CString& owner)
{
    const CString base = SplitPath(name, 1);
    if (base.IsEmpty())
        return 0;
    // The whole stored name must be a plain file name: "sub\x" is not looked for as "x".
    if (plat::IsPlainFileName(name)) {
        for (const CString& root : {theSettings.EFileFolder, theSettings.GameFolder}) {
            const CString folder = SubFolder(root, "SOUND");
            if (folder.IsEmpty())
                continue;
            for (const char* ext : {".ogg", ".mp3", ".mid"})
                if (m_names.Has(folder, base + ext))
                    return 0;
            // The game plays .wav music, but the campaign asks for a compressed one.
            if (m_names.Has(folder, base + ".wav"))
                return 1;
        }
    }
    RecordMissing(base, owner, 1);
    return 1;
}

// Fills row for one scenario and fetches its missing files if the user agrees. Returns 1 when the
// scenario was read, even if its map or picture is absent, and 0 when it was not; this is the
// reverse of the smaller checks. On 0 the row has no map id, so AddMap skips it.
int CamChecker::CheckScenario(CString pathIn, SCamCheckRow& row)
{
    // Only the file name is lower-cased: the folder is the user's and is used as given.
    const CString folder = SplitPath(pathIn, 0);
    CString file = SplitPath(pathIn, 3);
    file.MakeLower();
    const CString path = folder + file;
    const CString ext = GetExtLower(path);
    const bool choice = ext == ".xsch";
    const bool game = choice || ext == ".xscn";
    const CString textPath = game ? CString() : SplitPath(path, 4) + ".txt";

    row.Reset();
    row.scenario = file;
    if (!game)
        row.titleText = SplitPath(textPath, 3);

    const bool trusted = plat::IsPlainFileName(file);
    // The order of the conditions matters: only a plain name that is not in the folder may lead to
    // the question, and only a yes to a request. A fetched file is added to m_names so that later
    // rows find it, and the read further down then treats it like one that was there from the
    // start.
    if (trusted && !m_names.Has(folder, file) && MayDownload(file) && DownloadRepoFile(path))
        m_names.Add(folder, file);
    if (trusted && !game && !m_names.Has(folder, row.titleText) && MayDownload(row.titleText) &&
        RepoDownloadText(textPath))
        m_names.Add(folder, row.titleText);

    // Uses are counted before the read, so a missing scenario is counted as well.
    if (int* uses = m_scenarioUses.Find(row.scenario))
        *uses += 1;
    else
        m_scenarioUses.SetAt(row.scenario, 1);
    if (!game && !m_names.Has(folder, row.titleText))
        row.flags |= kRowTitleTextMissing;

    std::vector<uint8_t> bytes;
    if (!trusted || !plat::ReadWholeFile(path, bytes)) {
        row.flags |= kRowScenarioMissing | kRowCritical;
        RecordMissing(SplitPath(path, 1), CString(), -1);
        return 0;
    }

    if (choice)
        row.title = "Choice scenario";
    else if (game) {
        CByteReader in(bytes, path);
        row.title = ReadXscnTitleFromFile(in);
    } else {
        row.title = ReadScnTxtTitle(path, folder);
    }

    CString mapId;
    CString mapFile;
    if (game) {
        const CString picture = NameAt(bytes, choice ? kXschPictureAt : kXscnPictureAt);
        // No picture name means a map built from tiles: it needs no picture file, so the row
        // counts as having its picture and the map steps below are skipped.
        if (picture.IsEmpty()) {
            row.mapId = row.pictureFile = row.picturePath = "Tiled";
            m_pictures.UseMap("Tiled");
            row.flags |= kRowHasPicture;
            row.flags &= ~kRowCritical;
            return 1;
        }
        mapId = MapIdFromPath(picture);
        mapId.MakeLower();
        if (!choice)
            mapFile = LowerName(NameAt(bytes, kXscnPictureAt + kNameField));
    } else {
        // The older scenario names only its map file, and the map's number has to be read from
        // that file. The three local places are tried in order, then a download into the game's
        // MAP folder, and last the map files folder of the settings. A stored name with a folder
        // part skips all of these and ends as a missing map file.
        const CString storedMap = NameAt(bytes, kScnPictureAt);
        mapFile = LowerName(storedMap);
        const bool bare = !mapFile.IsEmpty() && plat::IsPlainFileName(storedMap);
        CString found;
        if (bare) {
            const CString gameMap = SubFolder(theSettings.GameFolder, "MAP");
            std::vector<CString> places = {m_checkFolder + mapFile + ".map"};
            if (!theSettings.EFileFolder.IsEmpty())
                places.push_back(SubFolder(theSettings.EFileFolder, "SCENARIO") + mapFile + ".map");
            if (!gameMap.IsEmpty())
                places.push_back(gameMap + mapFile + ".map");
            for (const CString& p : places)
                if (plat::FileExists(p)) {
                    found = p;
                    break;
                }
            if (found.IsEmpty() && !gameMap.IsEmpty() && MayDownload(mapFile + ".map") &&
                RepoDownloadMap(gameMap + mapFile + ".map") && plat::FileExists(gameMap + mapFile + ".map"))
                found = gameMap + mapFile + ".map";
            if (found.IsEmpty() && theSettings.HasMapFilesFolder()) {
                const CString p = WithTrailingSep(theSettings.MapFilesFolder) + mapFile + ".map";
                if (plat::FileExists(p))
                    found = p;
            }
        }
        m_curMapNode.Reset();
        m_curMapNode.mapFile = mapFile;
        uint8_t word[2] = {};
        FILE* f = found.IsEmpty() ? nullptr : plat::FOpen(found, "rb");
        if (f) {
            // From here f only says whether the number was read: the file is already closed, and a
            // file shorter than two bytes clears the pointer so that it counts as missing.
            const size_t got = std::fread(word, 1, 2, f);
            std::fclose(f);
            if (got != 2)
                f = nullptr;
        }
        if (f) {
            // The map number is the file's first two bytes, low byte first: 57 and 5 give 57 + 5 *
            // 256 = 1337.
            const uint16_t number = static_cast<uint16_t>(word[0] | word[1] << 8);
            mapId = FormatString("%d", number);
            m_curMapNode.mapNumber = number;
            m_curMapNode.mapNumberText = mapId;
        } else {
            row.flags |= kRowMapFileMissing | kRowCritical;
            RecordMissing(mapFile, path, -1);
            m_mapFiles.m_missing += 1;
        }
        // A map seen earlier in the scan continues from its stored entry, so its uses go from 1 to
        // 2. Lookup fills a copy; the new count is kept only because SetAt writes the node back at
        // the end.
        MAP_Node stored;
        if (m_mapFiles.Lookup(mapFile, stored)) {
            m_curMapNode = stored;
            m_curMapNode.uses += 1;
        } else {
            m_curMapNode.uses = 1;
        }
    }
    row.mapFile = mapFile;

    const SHP_Node& node = m_pictures.UseMap(mapId);
    if (node.found)
        row.flags |= kRowHasPicture;
    row.picturePath = node.picturePath;
    row.mapId = mapId;
    if (row.flags & kRowHasPicture) {
        row.pictureFile = SplitPath(node.picturePath, 3);
    } else {
        // Without a picture the row shows the map id in place of a file name, and the row becomes
        // critical.
        row.pictureFile = mapId;
        row.flags |= kRowCritical;
    }

    if (!game) {
        // The number is padded to two digits and followed by "00": map 5 is looked for as
        // MAP0500.shp, map 123 as MAP12300.shp.
        m_curMapNode.picturePath =
            FormatString("%sMAP%cMAP%02d00.shp", WithTrailingSep(theSettings.GameFolder).GetString(),
                         kPathSep, static_cast<int>(m_curMapNode.mapNumber));
        m_curMapNode.picturePresent = plat::FileExists(m_curMapNode.picturePath) ? 1 : 0;
        m_mapFiles.SetAt(mapFile, m_curMapNode);
    }
    return 1;
}

// Returns the number of files that matched the pattern, 0 when there were none. An empty pattern
// means all campaigns of the current kind in the check folder, so SetFolders must have run.
int CamChecker::ScanCampaigns(CString pattern)
{
    Reset();
    if (pattern.IsEmpty())
        pattern = m_checkFolder + (m_xcam ? "*.xcam" : "*.cam");

    std::vector<CString> files;
    CFileFind find;
    bool more = find.FindFile(pattern);
    while (more) {
        // FindNextFile loads the current entry and tells whether another follows, so it has to
        // come before IsDirectory and GetFilePath.
        more = find.FindNextFile();
        if (!find.IsDirectory())
            files.push_back(find.GetFilePath());
    }
    find.Close();
    const int count = static_cast<int>(files.size());
    if (count == 0) {
        MsgInfo("No campaigns matching:\n%s\nNothing to do !", pattern.GetString());
        return 0;
    }

    m_campaigns.assign(static_cast<size_t>(count), SCamCheckCam());
    m_campaignCount = count;

    CCheckerBar bar("Checking campaigns on folder ", 0, 0);
    auto cam = std::make_unique<FileCAM>();
    int j = 0;
    for (const CString& found : files) {
        bar.StepText(CString());
        if (j >= count) {
            MsgError("reading more camps (%d) than allocated (%d) !\n", j, count);
            return 0;
        }
        // A pattern given by the caller may match both kinds of campaign, so those not of the kind
        // m_xcam selects are dropped here.
        const CString ext = GetExtLower(found);
        if (m_xcam ? ext != ".xcam" : ext == ".xcam")
            continue;
        const CString path = found;
        std::vector<uint8_t> bytes;
        if (!plat::ReadWholeFile(path, bytes) || !LoadScanCampaign(*cam, path, bytes, ext == ".cam"))
            continue;
        const std::vector<CString> raw = RawEntryNames(bytes, ext == ".cam");
        const int entries = cam->EntryCount();

        CCheckerBar camBar(("Reading CAM: " + SplitPath(path, 3)).GetString(), 50, entries);
        // j moves on only after a campaign has decoded and has its rows, so records fill from the
        // front and a skipped file leaves no gap between them.
        SCamCheckCam& rec = m_campaigns[static_cast<size_t>(j)];
        rec = SCamCheckCam();
        rec.fileName = SplitPath(path, 3);
        if (!rec.AllocRows(50)) {
            MsgNotice("Could not set up memory for campaign:%s", SplitPath(path, 3).GetString());
            continue;
        }
        // The first allocation gives 100 rows, so this one matters from 100 entries up: 100 + 1 >
        // 100 allocates 101.
        if (entries + 1 > rec.rowCapacity)
            rec.AllocRows(entries);
        rec.scenarioCount = entries;
        ++j;

        const CString intro = FieldText(cam->introName, sizeof cam->introName);
        const CString win = FieldText(cam->victoryMovie, sizeof cam->victoryMovie);
        const CString loss = FieldText(cam->defeatMovie, sizeof cam->defeatMovie);
        if (CheckTextFile(intro, ".txt", m_checkFolder, path))
            rec.flags |= kCamIntroMissing;
        if (CheckMovie(win, path))
            rec.flags |= kCamWinVideoMissing;
        if (CheckMovie(loss, path))
            rec.flags |= kCamLossVideoMissing;
        if (rec.flags & (kCamMarker | kCamIntroMissing))
            rec.flags |= kCamTextProblem;
        if (rec.flags & (kCamWinVideoMissing | kCamLossVideoMissing))
            rec.flags |= kCamVideoProblem;
        rec.title = cam->titleText;
        if (!intro.IsEmpty())
            rec.introText = AddDefaultExt(intro, ".txt");
        if (!win.IsEmpty())
            rec.winVideo = AddDefaultExt(win, ".avi");
        if (!loss.IsEmpty())
            rec.lossVideo = AddDefaultExt(loss, ".avi");

        // Row k belongs to slot k. An empty slot keeps its blank row, so the numbering stays that
        // of the campaign file.
        for (int k = 0; k < entries; ++k) {
            camBar.OffsetPos(1);
            const SCamScenario& e = cam->scenario[k];
            const CString name = FieldText(e.name, sizeof e.name);
            if (name.IsEmpty())
                continue;
            const CString base = SplitPath(name, 1);
            CString scenPath;
            if (m_xcam)
                scenPath = m_checkFolder + base + ((e.options & kCamOptChoice) ? ".xsch" : ".xscn");
            else
                scenPath = m_checkFolder + base + ".scn";
            SCamCheckRow& row = rec.rows[static_cast<size_t>(k)];
            // The check uses the raw name, because the decoded one has already lost its folder
            // part and would look plain.
            const bool bareSlot = static_cast<size_t>(k) < raw.size() &&
                                  plat::IsPlainFileName(raw[static_cast<size_t>(k)]);
            if (bareSlot) {
                CheckScenario(scenPath, row);
            } else {
                // A slot name with a folder part names a file outside the campaign's folder:
                // it is reported missing and never looked for or fetched.
                row.Reset();
                row.scenario = SplitPath(scenPath, 3);
                if (int* uses = m_scenarioUses.Find(row.scenario))
                    *uses += 1;
                else
                    m_scenarioUses.SetAt(row.scenario, 1);
                row.flags |= kRowScenarioMissing | kRowCritical;
                RecordMissing(SplitPath(scenPath, 1), CString(), -1);
            }
            // A critical row, such as one with a missing scenario, map or picture, marks the whole
            // campaign through the same flag as a missing intro text.
            if (row.flags & kRowCritical)
                rec.flags |= kCamTextProblem;
            rec.AddMap(row.mapId, (row.flags & kRowHasPicture) ? TRUE : FALSE);

            const CString text = FieldText(e.text, sizeof e.text);
            const CString music = FieldText(e.music, sizeof e.music);
            const CString video = FieldText(e.video, sizeof e.video);
            if (!text.IsEmpty())
                row.text = AddDefaultExt(text, ".txt");
            // The name shown gets .mp3 when it has no extension, although CheckSound also accepts
            // .ogg and .mid.
            if (!music.IsEmpty())
                row.music = AddDefaultExt(music, ".mp3");
            if (!video.IsEmpty())
                row.video = AddDefaultExt(video, ".avi");
            if (CheckTextFile(text, ".txt", m_checkFolder, scenPath))
                row.flags |= kRowTextMissing;
            if (CheckSound(music, scenPath))
                row.flags |= kRowMusicMissing;
            if (CheckMovie(video, scenPath))
                row.flags |= kRowVideoMissing;
            // Missing files of the outcomes go into the missing list and the messages only; the
            // results are dropped, so no row flag tells of them.
            for (const SCamOutcome& o : e.outcome) {
                CheckMovie(FieldText(o.video, sizeof o.video), scenPath);
                CheckMovie(FieldText(o.videoAfter, sizeof o.videoAfter), scenPath);
            }
            for (const SCamOutcome& o : e.outcome)
                CheckSound(FieldText(o.music, sizeof o.music), scenPath);
            for (const SCamOutcome& o : e.outcome)
                CheckTextFile(FieldText(o.text, sizeof o.text), ".txt", m_checkFolder, scenPath);
        }
        rec.SummarizeMaps();
    }
    m_pictureCount = m_pictures.GetCount();
    return count;
}

// Presents loose scenarios as one made-up campaign, marked kCamFolderScan and named after the
// folder, with row i for file i. Only CheckScenario runs, since the texts, music and movies
// checked elsewhere come from campaign slots. With no match the single record still exists but is
// empty, m_campaignCount is 0 and the result is FALSE.
BOOL CamChecker::ScanScenarioFolder(CString pattern)
{
    Reset();
    std::vector<CString> files;
    CFileFind find;
    bool more = find.FindFile(pattern);
    while (more) {
        more = find.FindNextFile();
        if (!find.IsDirectory())
            files.push_back(find.GetFilePath());
    }
    find.Close();
    const int count = static_cast<int>(files.size());

    m_campaigns.assign(1, SCamCheckCam());
    m_campaignCount = count > 0 ? 1 : 0;
    SCamCheckCam& rec = m_campaigns[0];
    rec.fileName = SplitPath(pattern, 0);
    rec.flags |= kCamFolderScan;
    if (count == 0) {
        rec.scenarioCount = 0;
        rec.rowCapacity = 0;
        return FALSE;
    }
    // Sized from the finished list before the loop, so the row references handed to CheckScenario
    // stay valid.
    rec.AllocRows(count);
    rec.scenarioCount = count;
    CCheckerBar bar("Checking scenarios on folder ", 0, 0);
    for (int i = 0; i < count; ++i) {
        bar.StepText(CString());
        SCamCheckRow& row = rec.rows[static_cast<size_t>(i)];
        CheckScenario(files[static_cast<size_t>(i)], row);
        rec.AddMap(row.mapId, (row.flags & kRowHasPicture) ? TRUE : FALSE);
    }
    rec.SummarizeMaps();
    m_pictureCount = m_pictures.GetCount();
    return TRUE;
}

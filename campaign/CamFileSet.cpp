/*
 * Gathers the files a campaign names, going from the campaign file to its slots, from each slot to
 * its scenario, and from the scenario to its side files, intro and map. With own FALSE a file only
 * leaves its key in otherIndex; with own TRUE it is looked up there and listed as removable or
 * shared. Names read out of files become plain base names before a path is built from them, and
 * the adders drop paths that are not on disk. Videos, music, map files and map pictures go to
 * lists of their own, which are not tested against other campaigns.
 */
#include "campaign/CamFileSet.h"

#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/FileCAM.h"
#include "data/FileGAM.h"
#include "map/MapId.h"
#include "map/MapPicture.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Index keys are lower case so that names differing only in case count as one file.
std::string LowerKey(const CString& text)
{
    CString low = text;
    low.MakeLower();
    return low.str();
}

CString GameFolder()
{
    return WithTrailingSep(theSettings.GameFolder);
}

// A 20-character name field as a base name (no extension); empty when the field is no plain
// file name: "sub\x" leads out of the folder and is never shortened to "x", another file the
// set would then collect (and may remove).
CString FieldBase(const char* field, size_t width = 20)
{
    // A name that fills the whole field has no terminating zero, so the length is bounded by
    // width.
    const CString text(field, static_cast<int>(strnlen(field, width)));
    if (!plat::IsPlainFileName(text))
        return CString();
    return SplitPath(text, 1);
}

// The 20-byte name field at offset of an open file, as a bare base name; empty when the file
// ends before it.
CString NameAt(FILE* fp, long offset)
{
    // The 21st byte stays zero and ends a name of full length. A seek beyond the end of a file can
    // succeed, so it is the count of bytes read that shows the file is too short; a negative
    // offset fails at the seek.
    char buf[21] = {};
    const bool ok = std::fseek(fp, offset, SEEK_SET) == 0 && std::fread(buf, 1, 20, fp) == 20;
    return ok ? FieldBase(buf) : CString();
}

// The name field at offset of a file; empty when the file is missing or does not open.
CString ReadNameAt(CamFileSet* set, const CString& name, long offset)
{
    // Opens the spelling found on disk, not the one asked for.
    const CString path = set->FindOnDisk(name);
    FILE* fp = path.IsEmpty() ? nullptr : plat::FOpen(path.GetString(), "rb");
    if (!fp)
        return CString();
    const CString field = NameAt(fp, offset);
    std::fclose(fp);
    return field;
}

// <folder><base><ext> for a non-empty base, else empty.
CString Join(const CString& folder, const CString& base, const char* ext)
{
    // Without this test an empty name would give a path such as "folder\.txt".
    return base.IsEmpty() ? CString() : folder + base + ext;
}

// The first of the two that exists, else the first (which the adders skip as missing).
CString PngOrJpg(CamFileSet* set, const CString& folder, const CString& base)
{
    const CString png = Join(folder, base, ".png");
    if (png.IsEmpty() || set->Exists(png))
        return png;
    return Join(folder, base, ".jpg");
}

CString MusicFile(CamFileSet* set, const CString& base)
{
    const CString sound = GameFolder() + "SOUND" + CString(kPathSep);
    // Tried in this order, .mp3 before .ogg. The .wav path is returned untested, and AddOtherFile
    // drops it when the file is missing.
    for (const char* ext : {".mp3", ".ogg"}) {
        const CString p = Join(sound, base, ext);
        if (p.IsEmpty() || set->Exists(p))
            return p;
    }
    return Join(sound, base, ".wav");
}

CString VideoFile(const char* field)
{
    return Join(GameFolder() + "SMACK" + CString(kPathSep), FieldBase(field), ".avi");
}

void AddCamFile(CamFileSet* set, const CString& path, BOOL own)
{
    if (!path.IsEmpty())
        set->AddCampaignFile(path, own);
}

void AddOther(CamFileSet* set, const CString& path)
{
    if (!path.IsEmpty())
        set->AddOtherFile(path);
}

} // namespace

void CamFileSet::Clear()
{
    // ClearIndexes alone leaves the lists, the counts and otherKeys; Clear empties these too, for
    // a new collection.
    ClearIndexes();
    removable.clear();
    shared.clear();
    campaignFiles.clear();
    otherFiles.clear();
    otherKeys.clear();
    mapPictures.clear();
    title.Empty();
    folder.Empty();
    videoCount = mapCount = musicCount = 0;
}

void CamFileSet::ClearIndexes()
{
    ownIndex.clear();
    otherIndex.clear();
    m_listings.clear();
    // The pointer leads into m_listings, emptied just above, and must not outlive it. m_lastFolder
    // can stay, as it is not looked at while the pointer is null.
    m_lastListing = nullptr;
}

CString CamFileSet::FindOnDisk(const CString& path)
{
    // Either separator ends the folder part, and the part keeps it. A path without one has an
    // empty folder part, and sep + 1 = 0 makes the whole path the file name.
    const int sep = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    const CString folderPart = sep < 0 ? CString() : path.Left(sep + 1);
    // Most names in a row are in the folder of the one before.
    if (!m_lastListing || m_lastFolder != folderPart) {
        auto it = m_listings.find(folderPart.str());
        if (it == m_listings.end())
            it = m_listings.emplace(folderPart.str(), plat::FolderListing(folderPart)).first;
        // Elements of an unordered_map keep their address when others are added, so this pointer
        // stays good until the map is cleared.
        m_lastListing = &it->second;
        m_lastFolder = folderPart;
    }
    const std::string os = m_lastListing->FindFile(path.Mid(sep + 1));
    return os.empty() ? CString() : plat::FromOsPath(os);
}

void CamFileSet::AddCampaignFile(const CString& path, BOOL own)
{
    const CString disk = FindOnDisk(path);
    if (disk.IsEmpty())
        return;
    // The key is the file on disk, so that two spellings of one file meet.
    const std::string key = LowerKey(disk);
    if (!own) {
        otherIndex.insert(key);
        return;
    }
    // A file named twice, such as one text used by two slots, is listed once.
    if (!ownIndex.insert(key).second)
        return;
    CString name = SplitPath(path, 3);
    name.MakeLower();
    const SCamSetFile file{name, disk};
    campaignFiles.push_back(file);
    // The choice is made once, when the file is added; a key put into otherIndex later does not
    // move it from removable to shared.
    if (otherIndex.count(key))
        shared.push_back(file);
    else
        removable.push_back(file);
}

int CamFileSet::OtherKind(const CString& name)
{
    const CString ext = GetExtLower(name);
    if (ext == ".avi")
        return 1;
    if (ext == ".mp3" || ext == ".ogg" || ext == ".wav")
        return 2;
    if (ext == ".map")
        return 3;
    return 0;
}

// Adds a media or map file once. The key is built from the path asked for, not the spelling on
// disk: "C:\Game\Smack\Intro.AVI" becomes "C:\GAME\SMACK\intro.avi". The counters go up only after
// the duplicate test, so each counts entries of otherFiles.
void CamFileSet::AddOtherFile(const CString& path)
{
    const CString disk = FindOnDisk(path);
    if (disk.IsEmpty())
        return;
    CString folderPart = SplitPath(path, 0);
    CString name = SplitPath(path, 3);
    folderPart.MakeUpper();
    name.MakeLower();
    const CString key = folderPart + name;
    if (!otherKeys.insert(key.str()).second)
        return;
    switch (OtherKind(name)) {
    case 1: ++videoCount; break;
    case 2: ++musicCount; break;
    case 3: ++mapCount; break;
    default: break;
    }
    otherFiles.push_back({key, disk});
}

void CamFileSet::AddMapPicture(const CString& mapName, BOOL own, BOOL pg2)
{
    if (mapName.IsEmpty())
        return;
    CString picture;
    if (!pg2) {
        picture = FindMapPicture(mapName, FALSE, FALSE);
    } else {
        // The map is looked for in the folder of the campaign being collected, so set->folder must
        // be set before this call.
        FILE* fp = plat::FOpen((folder + mapName + ".map").GetString(), "rb");
        if (!fp)
            return;
        unsigned char b[2] = {};
        const bool ok = std::fread(b, 1, 2, fp) == 2;
        std::fclose(fp);
        if (!ok)
            return;
        // The first two bytes of the map file are a number, low byte first, that names the
        // picture: 7 gives MAP0700.SHP and 12 gives MAP1200.SHP.
        const int n = b[0] | b[1] << 8;
        const CString map = GameFolder() + "MAP" + CString(kPathSep);
        picture =
            (n < 10 ? FormatStr("%sMAP0%d", map.GetString(), n) : FormatStr("%sMAP%d", map.GetString(), n)) +
            "00.SHP";
        if (!Exists(picture))
            return;
    }
    if (picture.IsEmpty() || !own)
        return;
    const CString name = SplitPath(picture, 3);
    // The key here is the bare picture name, not a path, so scenarios on the same map list its
    // picture once.
    if (ownIndex.insert(LowerKey(name)).second)
        mapPictures.push_back({name, plat::FromOsPath(plat::ResolvePath(picture.GetString()))});
}

BOOL CollectCampaignFiles(const CString& camPath, CamFileSet* set, BOOL own)
{
    if (!set->Exists(camPath))
        return FALSE;
    // The campaign is loaded into a shared object, so each call overwrites the campaign loaded
    // there before.
    FileCAM& cam = theToolsCampaign;
    // Reset first, so that the flag of an earlier campaign cannot pass for a successful load.
    cam.loaded = 0;
    CString loadPath = camPath;
    if (!cam.Load(loadPath, TRUE) || !cam.loaded) {
        MsgCannotOpen(camPath);
        return FALSE;
    }
    set->folder = SplitPath(cam.path, 0);
    const CString& folder = set->folder;
    const CString camName = SplitPath(cam.path, 1);
    // The campaign file goes straight to removable, without a look in otherIndex and with the case
    // of its name kept. Its key is still entered, so a later mention does not list it again.
    if (own) {
        const CString disk = set->FindOnDisk(camPath);
        const SCamSetFile file{SplitPath(camPath, 3), disk};
        set->ownIndex.insert(LowerKey(disk));
        set->removable.push_back(file);
        set->campaignFiles.push_back(file);
    }
    const CString titleBase = FieldBase(cam.introName);
    AddCamFile(set, Join(folder, titleBase, ".txt"), own);
    AddCamFile(set, PngOrJpg(set, folder, titleBase), own);
    AddCamFile(set, Join(folder, camName, ".cfg"), own);
    if (own) {
        set->title = cam.titleText;
        AddOther(set, VideoFile(cam.victoryMovie));
        AddOther(set, VideoFile(cam.defeatMovie));
    }
    for (int i = 0; i < cam.EntryCount(); ++i) {
        const SCamScenario& e = cam.scenario[i];
        const CString base = FieldBase(e.name);
        // A choice slot's name leads to an .xsch file, which holds the name of its map picture at
        // byte 4.
        if ((e.options & kCamOptChoice) && !base.IsEmpty()) {
            const CString xsch = folder + base + ".xsch";
            AddCamFile(set, xsch, own);
            set->AddMapPicture(ReadNameAt(set, xsch, 4), own, FALSE);
        }
        if (!base.IsEmpty()) {
            // The .xscn comes first and ends the search, so a .scn of the same name beside it is
            // not collected.
            for (const char* ext : {".xscn", ".scn"}) {
                const CString scn = folder + base + ext;
                // Tested before the file is looked for. Returning here leaves the files gathered
                // so far in the set, so after FALSE its lists are incomplete.
                if (own && theGame.loaded && EqualNoCase(theGame.path, scn)) {
                    MsgError("Cannot remove any scenario if loaded\nUnload scenario: %s\nand try again\n",
                             base.GetString());
                    return FALSE;
                }
                if (set->Exists(scn)) {
                    CollectScenarioFiles(scn, set, own);
                    break;
                }
            }
        }
        const CString textBase = FieldBase(e.text);
        AddCamFile(set, Join(folder, textBase, ".txt"), own);
        AddCamFile(set, PngOrJpg(set, folder, textBase), own);
        // The outcome texts of every campaign are collected, so that a text another campaign
        // still shows is never taken for this one's alone; the media are the chosen one's.
        if (own) {
            AddOther(set, VideoFile(e.video));
            AddOther(set, MusicFile(set, FieldBase(e.music)));
        }
        for (const SCamOutcome& o : e.outcome) {
            AddCamFile(set, Join(folder, FieldBase(o.text), ".txt"), own);
            if (!own)
                continue;
            AddOther(set, VideoFile(o.video));
            AddOther(set, VideoFile(o.videoAfter));
            AddOther(set, MusicFile(set, FieldBase(o.music)));
        }
    }
    return TRUE;
}

long ScenarioIntroOffset(const CString& scnPath)
{
    const CString ext = GetExtLower(scnPath);
    if (ext == ".xscn")
        return 107;
    if (ext == ".scn")
        return 11230;
    return -1;
}

void CollectScenarioFiles(const CString& scnPath, CamFileSet* set, BOOL own)
{
    if (!set->Exists(scnPath))
        return;
    const CString folder = SplitPath(scnPath, 0);
    const CString base = SplitPath(scnPath, 1);
    const BOOL pg2 = GetExtLower(scnPath) == ".scn";
    set->AddCampaignFile(scnPath, own);
    for (const char* ext : {".tmsg"})
        set->AddCampaignFile(folder + base + ext, own);
    const CString xproto = folder + base + ".xproto";
    // The .proto is collected only when there is no .xproto; in the same way a .buy4 takes the
    // place of both .buy and .ai below.
    set->AddCampaignFile(set->Exists(xproto) ? xproto : folder + base + ".proto", own);
    set->AddCampaignFile(folder + base + ".cfg", own);
    const CString buy4 = folder + base + ".buy4";
    if (set->Exists(buy4)) {
        set->AddCampaignFile(buy4, own);
    } else {
        set->AddCampaignFile(folder + base + ".buy", own);
        set->AddCampaignFile(folder + base + ".ai", own);
    }
    for (const char* ext : {".conex", ".xtrig", ".nax"})
        set->AddCampaignFile(folder + base + ext, own);

    FILE* fp = plat::FOpen(set->FindOnDisk(scnPath).GetString(), "rb");
    if (!fp)
        return;
    // In a .scn the two 20-byte names lie side by side, the map at 11210 and the intro at 11230;
    // in an .xscn they are at 67 and 107.
    const CString mapName = NameAt(fp, pg2 ? 11210 : 67);
    const CString introName = NameAt(fp, ScenarioIntroOffset(scnPath));
    std::fclose(fp);
    // Only a .scn has a text file under its own name and a .map in the campaign folder; the map is
    // recorded for the chosen campaign alone.
    if (pg2) {
        set->AddCampaignFile(PathWithTxtExt(scnPath), own);
        if (own && !mapName.IsEmpty())
            set->AddOtherFile(folder + mapName + ".map");
    }
    if (own)
        set->AddMapPicture(mapName, own, pg2);
    if (introName.IsEmpty())
        return;
    // The empty extension stands for a file named exactly as the intro field, without any suffix.
    for (const char* ext : {"", ".txt", ".ply"})
        set->AddCampaignFile(folder + introName + ext, own);
    set->AddCampaignFile(PngOrJpg(set, folder, introName), own);
}

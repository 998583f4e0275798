// The campaign file (.xcam): the data block written field by field, the names tidied before a
// save, the checks a load makes of the scenarios the campaign names.
//
//   .xcam   width      field
//       0   2          version (3 written; below 2 the file holds 50 entries)
//       2   2          scenario count
//       4   2          start prestige
//       6   20         victory movie
//      26   20         defeat movie
//      46   100 x 636  entries (31,846: the trailer of a 50-entry file)
//  63,646   20         intro text name
//  63,666   78         title copy
//  63,744   1          campaign country
//  63,745   1          AI version
//  63,746   1          zero, written only (a file without it reads the same)
#include "data/FileCAM.h"

#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/CampaignReports.h"
#include "data/FileEQP.h"
#include "data/Pg2Formats.h"
#include "data/ScenarioTitle.h"
#include "data/ScnSummary.h"
#include "map/MapId.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

FileCAM theCampaign;
FileCAM theToolsCampaign;
FileCAM theGameCampaign;

namespace {

constexpr int kOldCamEntries = 50;

int EntriesOfVersion(uint16_t version)
{
    return version < 2 ? kOldCamEntries : kCamEntries;
}

void ReadChars(CByteReader& in, char* field, size_t n)
{
    in.Bytes(field, n);
}

// The first line of a text file, without its line end (at most 509 characters); empty when
// the file is missing, empty or unreadable.
CString FirstLineOf(const CString& path)
{
    if (!plat::FileExists(path.GetString()))
        return CString();
    FILE* fp = plat::FOpen(path.GetString(), "rt");
    if (!fp)
        return CString();
    char line[510] = {};
    CString out;
    if (std::fgets(line, sizeof line, fp)) {
        size_t n = std::strlen(line);
        // Only a real line end is cut: a last line without one keeps its last letter.
        while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r'))
            line[--n] = 0;
        out = CString(line, static_cast<int>(n));
    }
    std::fclose(fp);
    return out;
}

// <folder><base name><ext>; empty when the stored name is empty or not a plain file name.
CString FileOfEntry(const CString& folder, const char* field, size_t width, const char* ext)
{
    return StoredNamePath(folder, FieldText(field, width), ext);
}

CampaignPickerFn g_campaignPicker = nullptr;

CString PickWithUiHost(const CString& path, const CString& title, const CString& filter, const char* defExt,
                       bool open)
{
    plat::FilePickRequest req;
    req.path = path;
    req.title = title;
    req.filter = filter;
    req.defExt = defExt;
    req.open = open;
    // A campaign is written as .xcam only (an old .cam chosen becomes the .xcam beside it): the
    // replace question is about that name.
    if (!open) {
        const CString ext = defExt;
        req.finalName = [ext](const CString& chosen) { return plat::WithKindExtension(chosen, ext); };
    }
    return plat::UiHost().PickFile(req);
}

} // namespace

CampaignPickerFn InstallCampaignPicker(CampaignPickerFn fn)
{
    return std::exchange(g_campaignPicker, fn);
}

FileCAM::FileCAM()
{
    std::memset(static_cast<SCamfile*>(this), 0, sizeof(SCamfile));
    Reset();
}

void FileCAM::Reset()
{
    // The version, the campaign country and the AI version keep their values.
    const uint16_t keepVersion = version;
    const uint8_t keepCountry = country;
    const uint8_t keepAi = aiVersion;
    std::memset(static_cast<SCamfile*>(this), 0, sizeof(SCamfile));
    version = keepVersion;
    country = keepCountry;
    aiVersion = keepAi;
    titleText.Empty();
    convertScn = 0;
    pendingChoices.clear();
    neverWritten = 0;
}

int FileCAM::EntryCount() const
{
    return std::min<int>(scenarioCount, kCamEntries);
}

CString FileCAM::Folder() const
{
    return SplitPath(path, 0);
}

BOOL ReadXcamData(CByteReader& in, SCamfile& cam)
{
    cam.version = in.U16();
    cam.scenarioCount = in.U16();
    cam.startPrestige = in.U16();
    ReadChars(in, cam.victoryMovie, sizeof cam.victoryMovie);
    ReadChars(in, cam.defeatMovie, sizeof cam.defeatMovie);
    const int n = EntriesOfVersion(cam.version);
    for (int i = 0; i < n && in.ok(); ++i) {
        SCamScenario& e = cam.scenario[i];
        ReadCamScenario(in, e);
        // The HQ core face came with version 3; the byte held something else before.
        if (cam.version < 3)
            e.hqCoreFace = 0;
    }
    ReadChars(in, cam.introName, sizeof cam.introName);
    ReadChars(in, cam.titleCopy, sizeof cam.titleCopy);
    cam.country = in.U8();
    cam.aiVersion = in.U8();
    if (!in.ok())
        return FALSE;
    // The count can name no entry the file does not hold.
    cam.scenarioCount = static_cast<uint16_t>(std::min<int>(cam.scenarioCount, n));
    cam.titleCopy[sizeof cam.titleCopy - 1] = 0;
    return TRUE;
}

void FileCAM::NormalizeNames()
{
    TerminateAt(victoryMovie, 19);
    TerminateAt(defeatMovie, 19);
    FixFileNameBuf(introName, ".TXT", 19);
    for (SCamScenario& e : scenario) {
        if (e.name[0] == 0) {
            std::memset(static_cast<void*>(&e), 0, sizeof e);
            continue;
        }
        if (e.options & kCamOptChoice)
            continue;
        FixFileNameBuf(e.name, ".xscn", 19);
        if (e.name[0] == 0) {
            // A name that was only an extension: the entry is free, and free entries are zero.
            std::memset(static_cast<void*>(&e), 0, sizeof e);
            continue;
        }
        TerminateAt(e.video, 19);
        TerminateAt(e.music, 19);
        FixFileNameBuf(e.text, ".TXT", 19);
        for (SCamOutcome& o : e.outcome) {
            TerminateAt(o.video, 19);
            TerminateAt(o.music, 19);
            TerminateAt(o.videoAfter, 19);
            FixFileNameBuf(o.text, ".TXT", 19);
        }
    }
}

BOOL WriteXcamData(CByteWriter& out, FileCAM* cam)
{
    if (!cam)
        cam = &theCampaign;
    cam->NormalizeNames();
    cam->version = 3;
    out.U16(cam->version);
    out.U16(cam->scenarioCount);
    out.U16(cam->startPrestige);
    out.Bytes(cam->victoryMovie, sizeof cam->victoryMovie);
    out.Bytes(cam->defeatMovie, sizeof cam->defeatMovie);
    for (SCamScenario& e : cam->scenario) {
        KeepBaseNameInBuf(e.name, sizeof e.name);
        KeepBaseNameInBuf(e.video, sizeof e.video);
        KeepBaseNameInBuf(e.music, sizeof e.music);
        WriteCamScenario(out, e);
    }
    KeepBaseNameInBuf(cam->introName, sizeof cam->introName);
    out.Bytes(cam->introName, sizeof cam->introName);
    out.Bytes(cam->titleCopy, sizeof cam->titleCopy);
    out.U8(cam->country);
    out.U8(cam->aiVersion);
    out.U8(0);
    return TRUE;
}

void FileCAM::LoadTitleText(CString folder)
{
    if (folder.IsEmpty())
        folder = Folder();
    titleText.Empty();
    const CString file = StoredNamePath(folder, FieldText(introName, sizeof introName), ".txt");
    if (file.IsEmpty() || !plat::FileExists(file.GetString()))
        return;
    titleText = FirstLineOf(file);
    if (titleText.IsEmpty())
        return;
    std::memset(titleCopy, 0, sizeof titleCopy);
    std::memcpy(titleCopy, titleText.GetString(), std::min<size_t>(titleText.GetLength(), 77));
}

BOOL FileCAM::Load(CString& filePath, BOOL quiet)
{
    std::vector<uint8_t> bytes;
    while (!plat::ReadWholeFile(filePath.GetString(), bytes)) {
        if (quiet) {
            filePath.Empty();
            return FALSE;
        }
        filePath = AskCampaignPath(TRUE, CString());
        if (filePath.IsEmpty())
            return FALSE;
    }

    // The whole file is read into a block of its own: a file cut short changes nothing.
    auto block = std::make_unique<SCamfile>();
    std::memset(static_cast<void*>(block.get()), 0, sizeof(SCamfile));
    CByteReader in(bytes, filePath);
    const bool pg2 = GetExtLower(filePath) == ".cam";
    if (pg2)
        ReadPg2Campaign(in, *block, filePath);
    else
        ReadXcamData(in, *block);
    if (!in.ok()) {
        if (!quiet)
            MsgError("Cannot load campaign file [%s]\n%s", filePath.GetString(), in.Error().GetString());
        return FALSE;
    }

    // Named after the campaign, so that the user finds it beside the other logs.
    const BOOL namedLog = !quiet && !theMainLog.IsNamed();
    if (namedLog)
        theMainLog.SetName(filePath);

    Reset();
    std::memcpy(static_cast<SCamfile*>(this), block.get(), sizeof(SCamfile));
    titleText.Empty();
    convertScn = 0;
    path = filePath;
    loaded = 1;
    modified = 0;

    if (!quiet)
        theFileEQP.LoadForFile(filePath, TRUE);

    const CString folder = Folder();
    TerminateAt(introName, 19);
    KeepBaseNameInBuf(victoryMovie, sizeof victoryMovie);
    KeepBaseNameInBuf(defeatMovie, sizeof defeatMovie);
    for (int i = 0; i < EntryCount(); ++i) {
        SCamScenario& e = scenario[i];
        if (e.name[0] == 0)
            continue;
        KeepBaseNameInBuf(e.name, sizeof e.name);
        KeepBaseNameInBuf(e.video, sizeof e.video);
        KeepBaseNameInBuf(e.music, sizeof e.music);
        TerminateAt(e.text, 19);
        if (e.options & kCamOptChoice)
            continue;
        const CString xscn = FileOfEntry(folder, e.name, sizeof e.name, ".xscn");
        const bool missing = xscn.IsEmpty() || !plat::FileExists(xscn.GetString());
        e.options = missing ? (e.options | kCamOptXscnMissing) : (e.options & ~kCamOptXscnMissing);
        if (missing && !convertScn) {
            const CString scn = FileOfEntry(folder, e.name, sizeof e.name, ".scn");
            if (!scn.IsEmpty() && plat::FileExists(scn.GetString()))
                convertScn = 1;
        }
        for (SCamOutcome& o : e.outcome) {
            KeepBaseNameInBuf(o.video, sizeof o.video);
            KeepBaseNameInBuf(o.music, sizeof o.music);
            KeepBaseNameInBuf(o.videoAfter, sizeof o.videoAfter);
            TerminateAt(o.text, 19);
        }
    }

    if (!quiet)
        LogMissingText(folder, -1, introName, &theMainLog);
    LoadTitleText(folder);
    if (namedLog)
        theMainLog.CloseEx(TRUE, FALSE);

    if (!quiet && convertScn) {
        theMainLog.CloseEx(TRUE, TRUE);
        const BOOL yes =
            MsgYesNo("  Campaign: %s\n  %s    \n\n  Warning ... \n  Some scenarios should be converted    \n"
                     "  otherwise some options won't work.    \n  ... Do you want to run conversion ?   \n",
                     SplitPath(filePath, 3).GetString(), titleCopy);
        if (yes) {
            for (int i = 0; i < EntryCount(); ++i) {
                const SCamScenario& e = scenario[i];
                if (e.name[0] == 0 || (e.options & kCamOptChoice))
                    continue;
                const CString xscn = FileOfEntry(folder, e.name, sizeof e.name, ".xscn");
                const CString scn = FileOfEntry(folder, e.name, sizeof e.name, ".scn");
                if (xscn.IsEmpty() || plat::FileExists(xscn.GetString()) ||
                    !plat::FileExists(scn.GetString()))
                    continue;
                if (ConvertScnToXscn(scn, FALSE))
                    SetModified(1);
            }
            convertScn = 0;
        }
    }
    return TRUE;
}

BOOL FileCAM::Save(CString target, BOOL noTitleFile)
{
    // Written under the name given, or not at all: the name (an old .cam's becomes the .xcam
    // beside it) is decided, and asked about, before.
    if (!plat::HasKindExtension(target, "xcam")) {
        MsgError("Campaigns are written as .xcam files:\n%s", target.GetString());
        return FALSE;
    }
    CByteWriter out;
    WriteXcamData(out, this);
    if (!plat::WriteWholeFile(target.GetString(), out.Data())) {
        MsgErrorCreating(target);
        return FALSE;
    }
    path = target;
    neverWritten = 0;
    // The choice files follow the slot numbers just written; one that cannot be written keeps
    // the campaign modified, so the next save tries again.
    if (!SavePendingChoices(Folder()))
        return FALSE;
    if (!(theSettings.Options2 & kOpt2SkipOKs))
        MsgInfo("File %s saved", target.GetString());
    SetModified(0);

    if (!noTitleFile) {
        // Only ever a plain name in the campaign's folder: "sub\x" is not created as "x".
        const CString file = StoredNamePath(Folder(), FieldText(introName, sizeof introName), ".txt");
        if (!file.IsEmpty()) {
            if (!plat::FileExists(file.GetString())) {
                // Line feeds stay single bytes, as the game writes this file.
                const CString text =
                    FormatStr("%s\n\n", titleText.IsEmpty() ? "No title" : titleText.GetString());
                if (!plat::WriteWholeFile(file.GetString(), text.GetString(),
                                          static_cast<size_t>(text.GetLength()), plat::WriteMode::MustNotExist))
                    MsgErrorCreating(file);
            }
        }
    }
    return TRUE;
}

BOOL FileCAM::SavePendingChoices(const CString& folder)
{
    BOOL all = TRUE;
    for (auto it = pendingChoices.begin(); it != pendingChoices.end();) {
        const CString target = folder + it->first;
        FileChoice& choice = it->second;
        if (!choice.Save(target, FALSE)) { // it says why
            all = FALSE;
            ++it;
            continue;
        }
        it = pendingChoices.erase(it);
    }
    return all;
}

CString FileCAM::GetScenarioDate(int slot) const
{
    if (slot < 0 || slot >= EntryCount())
        return CString();
    const SCamScenario& e = scenario[slot];
    const bool scn = (e.options & kCamOptXscnMissing) != 0;
    const CString file = FileOfEntry(Folder(), e.name, sizeof e.name, scn ? ".scn" : ".xscn");
    // Only the head of the file, where the date sits (bytes 819..824 of an .xscn, 8..13 of an
    // .scn): reports ask for the dates of whole campaigns.
    std::vector<uint8_t> bytes(scn ? 14 : 825);
    FILE* fp = file.IsEmpty() ? nullptr : plat::FOpen(file.GetString(), "rb");
    if (!fp)
        return "SCN not found";
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), fp));
    std::fclose(fp);
    CByteReader in(bytes, file);
    in.Seek(scn ? 8 : 819);
    const int16_t day = in.I16();
    const int16_t month = in.I16();
    const int16_t year = in.I16();
    if (!in.ok())
        return "SCN not found";
    return FormatStr("%2d %3s %d", day, MonthAbbrev(month).GetString(), year + theSettings.BaseYear);
}

CString FileCAM::ScenarioFileOf(int slot) const
{
    if (slot < 0 || slot >= EntryCount())
        return CString();
    const SCamScenario& e = scenario[slot];
    const CString folder = Folder();
    if (e.options & kCamOptChoice)
        return FileOfEntry(folder, e.name, sizeof e.name, ".xsch");
    const CString xscn = FileOfEntry(folder, e.name, sizeof e.name, ".xscn");
    if (xscn.IsEmpty() || plat::FileExists(xscn.GetString()))
        return xscn;
    const CString scn = FileOfEntry(folder, e.name, sizeof e.name, ".scn");
    return plat::FileExists(scn.GetString()) ? scn : xscn;
}

CString FileCAM::GetScenarioTitle(int slot) const
{
    // The stored name has no extension: the file it names decides where the title is read.
    const CString file = ScenarioFileOf(slot);
    if (file.IsEmpty())
        return CString();
    return ReadScenarioTitle(file, CString());
}

CString ReadCampaignTitle(const CString& filePath, uint16_t* scenarioCount)
{
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(filePath.GetString(), bytes))
        return CString();
    CByteReader in(bytes, filePath);
    const bool pg2 = GetExtLower(filePath) == ".cam";
    int entries = kOldCamEntries;
    if (!pg2)
        entries = EntriesOfVersion(in.U16());
    const uint16_t count = in.U16();
    if (!in.ok())
        return CString();
    if (scenarioCount)
        *scenarioCount = count;
    in.Skip(42 + static_cast<size_t>(entries) * sizeof(SCamScenario));
    char intro[20] = {};
    ReadChars(in, intro, sizeof intro);
    if (!in.ok())
        return CString();
    const CString file = StoredNamePath(SplitPath(filePath, 0), FieldText(intro, sizeof intro), ".txt");
    if (file.IsEmpty())
        return CString();
    return FirstLineOf(file);
}

CString FileCAM::AskCampaignPath(BOOL open, CString start) const
{
    if (open) {
        if (start.IsEmpty())
            start = FormatStr("%s%s.xcam", theSettings.GetScenarioFolder(TRUE).GetString(),
                              SplitPath(path, 1).GetString());
        const CString title = "Select Campaign file";
        const CString filter =
            "Halv Campaign Files (*.XCam)|*.xcam|Pg2 Campaign Files (*.CAM)|*.cam|All Files (*.*)|*.*|";
        if (g_campaignPicker)
            return g_campaignPicker(start, title, filter);
        return PickWithUiHost(start, title, filter, "xcam", true);
    }
    return PickWithUiHost(SplitPath(start, 4) + ".xcam", "Select Campaign file",
                          "Campaign Files (cam/xcam)|*.xcam;*.cam|", "xcam", false);
}

namespace {

// <e-file folder><sub> when that folder exists, else <game folder><sub>.
CString MediaFolder(const char* sub)
{
    const CString efile = theSettings.EFileFolder + sub;
    if (plat::FolderExists(efile.GetString()))
        return efile;
    return theSettings.GameFolder + sub;
}

CString PickBaseName(const CString& start, const char* title, const char* filter, const char* defExt,
                     CString* picked)
{
    const CString chosen = PickWithUiHost(start, title, filter, defExt, true);
    if (picked)
        *picked = chosen;
    return chosen.IsEmpty() ? CString() : SplitPath(chosen, 1);
}

CString BaseOr(const CString& current, const char* whenEmpty)
{
    const CString name = SplitPath(current, 1);
    return name.IsEmpty() ? CString(whenEmpty) : name;
}

} // namespace

CString FileCAM::AskVideoName(const CString& current, CString* chosen)
{
    const CString start = MediaFolder("SMACK/") + BaseOr(current, "*") + ".avi";
    return PickBaseName(start, "Select SMK File", "Files (*.AVI)|*.avi|All Files (*.*)|*.*|", "avi", chosen);
}

CString FileCAM::AskMusicName(const CString& current, CString* chosen)
{
    const CString start = MediaFolder("SOUND/") + SplitPath(current, 1);
    return PickBaseName(start, "Select Music File", "Files (MP3,WAV)|*.mp3;*.wav|", "mp3", chosen);
}

CString FileCAM::AskTextName(const CString& current, CString* chosen)
{
    const CString start = theSettings.GetScenarioFolder(TRUE) + BaseOr(current, "*") + ".txt";
    return PickBaseName(start, "Select text file", "TXT Files |*.txt|", "txt", chosen);
}

CString FindSoundFile(const CString& name)
{
    const CString base = StoredBaseName(name);
    if (base.IsEmpty())
        return CString();
    // .wav last: the music picker offers it and the player plays it.
    for (const CString& folder : {theSettings.EFileFolder, theSettings.GameFolder})
        for (const char* ext : {".ogg", ".mp3", ".wav"}) {
            const CString file = folder + "SOUND/" + base + ext;
            if (plat::FileExists(file.GetString()))
                return file;
        }
    return CString();
}

CString FindMovieFile(const CString& name)
{
    const CString base = StoredBaseName(name);
    if (base.IsEmpty())
        return CString();
    for (const CString& folder : {theSettings.EFileFolder, theSettings.GameFolder}) {
        const CString file = folder + "SMACK/" + base + ".avi";
        if (plat::FileExists(file.GetString()))
            return file;
    }
    return CString();
}

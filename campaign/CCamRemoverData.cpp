/*
 * Copies a campaign's files to a backup folder, under new names if a rule is given, and removes
 * the originals listed as removable. SelectCampaign sets the paths and scans the folder into
 * fileSet, which the checks, the report and the run then read. SetRunFlags derives the rename and
 * media flags from the user's choices, so OnOK and OnEvalReport call it before they use a name or
 * a list. OnOK checks names and targets before it touches a file, then copies, removes, and copies
 * media and pictures. What the copy step records about each source decides whether its original
 * may go.
 */
#include "campaign/CCamRemoverData.h"

#include "app/FileSelect.h"
#include "app/FolderSelect.h"
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "core/WaitCursor.h"
#include "data/FileCAM.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/CFileFind.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <cstdlib>
#include <map>
#include <cstring>

namespace {

CString Sep()
{
    return CString(kPathSep);
}

// Copies from over to and checks the copy: it exists and has the source's size.
bool CopyChecked(const CString& from, const CString& to)
{
    // Measured before the copy, so a source without a readable size fails here and cannot match a
    // target that has none either. Equal size does not prove equal bytes; OnOK adds SameBytes
    // before it removes an original.
    const int64_t size = plat::FileSize(from.GetString());
    if (size < 0)
        return false;
    return plat::CopyFile(from.GetString(), to.GetString(), false) && plat::FileSize(to.GetString()) == size;
}

CString ScenarioIntroName(const CString& path)
{
    // Gives an empty text when the file has no intro field, cannot be read, or ends inside the
    // field: a field at offset 100 needs at least 120 bytes. strnlen stops at 20 because a full
    // field may have no closing 0.
    const long at = ScenarioIntroOffset(path);
    std::vector<uint8_t> bytes;
    if (at < 0 || !plat::ReadWholeFile(path.GetString(), bytes) || bytes.size() < static_cast<size_t>(at + 20))
        return CString();
    const char* field = reinterpret_cast<const char*>(bytes.data() + at);
    return CString(field, static_cast<int>(strnlen(field, 20)));
}

// Every name field of a campaign that the rename rule applies to.
template <class Fn> void ForEachNameField(SCamfile& cam, int count, Fn fn)
{
    // Each field reaches fn as a bare char*, its width lost. The callbacks read and clear 20
    // bytes, so a field of another width must not be added here.
    fn(cam.victoryMovie);
    fn(cam.defeatMovie);
    fn(cam.introName);
    for (int i = 0; i < count; ++i) {
        SCamScenario& e = cam.scenario[i];
        fn(e.name);
        fn(e.video);
        fn(e.music);
        fn(e.text);
        for (SCamOutcome& o : e.outcome) {
            fn(o.video);
            fn(o.music);
            fn(o.text);
            fn(o.videoAfter);
        }
    }
}

bool IsPlainName(const CString& name)
{
    // Both slashes are refused whatever the platform's own separator is. An empty text passes,
    // which the rename rule needs: an empty string1 means prefix mode.
    return name.FindOneOf("\\/:") < 0 && name != "." && name != "..";
}

} // namespace

CCamRemoverData::CCamRemoverData() = default;

BOOL CCamRemoverData::OnSelectCampaign()
{
    const CString path = SelectCampaignFile(CString(), CString(), CString());
    if (path.IsEmpty())
        return FALSE;
    return SelectCampaign(path);
}

BOOL CCamRemoverData::SelectCampaign(const CString& path)
{
    if (theCampaign.loaded && EqualNoCase(theCampaign.path, path)) {
        MsgError("Cannot remove a campaign while loaded\nClear campaign and try again\n");
        return FALSE;
    }
    campaignPath = path;
    campaignFolder = SplitPath(path, 0);
    // For Alpha.xcam this proposes the folder Alpha_CAM beside the campaign. It is only a
    // proposal: copyFlag is not set here but in SetBackupFolder.
    backupFolder = FormatStr("%s%s_CAM", campaignFolder.GetString(), SplitPath(path, 1).GetString()) + Sep();
    selectFolderEnabled = TRUE;
    // Needs campaignPath and campaignFolder already set. Its result is not passed on: the
    // selection stands even if the scan refuses, and okEnabled holds the refusal.
    ScanCampaignFiles();
    return TRUE;
}

BOOL CCamRemoverData::OnSelectBackupFolder()
{
    if (campaignPath.IsEmpty())
        return FALSE;
    const CString folder =
        SelectFolder(backupFolder.IsEmpty() ? campaignFolder : backupFolder, "Select folder to copy files");
    if (folder.IsEmpty())
        return FALSE;
    return SetBackupFolder(folder);
}

BOOL CCamRemoverData::SetBackupFolder(const CString& chosen)
{
    const CString folder = WithTrailingSep(chosen);
    // Compared as folders, whatever separator or closing separator each was written with.
    auto same = [](CString a, CString b) {
        // The parameters are copies, so they can be brought to one form: "C:\Game\Scn" and
        // "c:/game/scn/" count as the same folder.
        a = WithTrailingSep(a);
        b = WithTrailingSep(b);
        a.Replace('\\', '/');
        b.Replace('\\', '/');
        return a.CompareNoCase(b) == 0;
    };
    // In the campaign's own folder a copy that keeps its name would be its own source, and
    // removing the original would remove the copy with it.
    if (same(folder, campaignFolder) || same(folder, theSettings.GameFolder)) {
        MsgError("Cannot select main game folder\nneither campaign folder");
        return FALSE;
    }
    copyFlag = TRUE;
    backupFolder = folder;
    copyEnabled = TRUE;
    UpdateMediaEnabling();
    return TRUE;
}

void CCamRemoverData::UpdateMediaEnabling()
{
    // Depends on both the scan's counts and the backup folder, so it has to run again after either
    // changes.
    const BOOL backup = !backupFolder.IsEmpty();
    mapEnabled = fileSet.mapCount > 0 && backup;
    musicEnabled = fileSet.musicCount > 0 && backup;
    videoEnabled = fileSet.videoCount > 0 && backup;
}

void CCamRemoverData::OnCopyToggle()
{
    // Names change only in copies. Dropping string2 also means that ticking the copy option again
    // starts without a rule, while string1 is kept.
    if (!copyFlag)
        string2.Empty();
    renameEditsEnabled = copyFlag;
}

CString CCamRemoverData::HelpText()
{
    return CString(
               "  Select a Campaign to work with \n  I strongly suggest to select a folder to copy files "
               "(backup) \n"
               "  You can rename files in backup folder by typing a replace rule (2 strings) or add a prefix "
               "using only second string.\n\n  Check the options you want to do \n     * Copy campaign files "
               "(cam,scn,txt) to a different folder (to backup or distribute) \n     * Remove campaign files "
               "(cam,scn,txt,tmsg,proto/xproto,cfg,ai, buy) from its folder (normally SCENARIO, but not "
               "needed) "
               "\n     * Copy other files defined on the cam (smk,mus,map) usually shared by more camps to "
               "another "
               "folder   \n\n  Be aware it is possible that some files are defined within a campaign or "
               "scenario "
               "file \n  but they are not found on your disk. Those files are skipped without warning \n\n") +
           "  It is possible also that a campaign uses files which are shared for more campaigns, those "
           "files \n" +
           "  can be copied, but wont be removed (so list 1/2 items can be different) \n";
}

void CCamRemoverData::OnHelp() const
{
    MsgInfoStr(HelpText());
}

BOOL CCamRemoverData::ScanCampaignFiles()
{
    CWaitCursor wait;
    fileSet.Clear();
    // The other campaigns of the folder first, .cam then .xcam, so that the chosen campaign's
    // files can be tested against theirs.
    for (const char* pattern : {"*.cam", "*.xcam"}) {
        CFileFind find;
        bool more = find.FindFile((campaignFolder + pattern).GetString());
        while (more) {
            // FindNextFile steps onto the current match and tells whether another follows, so the
            // path is read after the call and the last match is still handled.
            more = find.FindNextFile();
            const CString path = find.GetFilePath();
            // The chosen campaign has to be left out here, or it would be collected as another
            // user of its own files.
            if (find.IsDirectory() || EqualNoCase(path, campaignPath))
                continue;
            CollectCampaignFiles(path, &fileSet, FALSE);
        }
    }
    const BOOL ok = CollectCampaignFiles(campaignPath, &fileSet, TRUE);
    campaignTitle = fileSet.title;
    fileSet.ClearIndexes();
    caption = FormatStr("Campaign files * %s", campaignTitle.GetString());
    if (!ok)
        MsgError("  Cannot enable OK button:  \n  * if you are editing the campaign  \n  * if you are "
                 "editing any of "
                 "its scenarios \n");
    // A refused scan still fills the lists and the caption; only OK stays disabled.
    okEnabled = ok;
    UpdateMediaEnabling();
    // Files of the campaign that are not removable are shared ones: 12 files with 9 removable are
    // reported as 3.
    const int diff =
        static_cast<int>(fileSet.campaignFiles.size()) - static_cast<int>(fileSet.removable.size());
    if (diff > 0)
        MsgInfo("  %d files from %s  \n  can not be removed because there are  \n  more campaigns using "
                "them.    \n",
                diff, campaignTitle.GetString());
    return ok;
}

CString CCamRemoverData::RenameForCopy(const CString& name) const
{
    // An empty name stays empty, or prefix mode would turn an unused field into a bare prefix that
    // names no file.
    if (!renameFlag || name.IsEmpty())
        return name;
    const CString file = SplitPath(name, 3);
    if (prefixFlag)
        return string2 + file;
    // Lower-casing all three texts makes the replacement ignore case, at the price of a lower-case
    // result: "Alpha01.XSCN" with "ALPHA" replaced by "Test" becomes "test01.xscn". Each
    // occurrence is replaced, in the extension too. Prefix mode keeps the case of the name.
    CString out = file;
    CString from = string1;
    CString to = string2;
    out.MakeLower();
    from.MakeLower();
    to.MakeLower();
    out.Replace(from.GetString(), to.GetString());
    return out;
}

CString CCamRemoverData::RenamedFieldProblem() const
{
    if (!renameFlag)
        return CString();
    if (!IsPlainName(string2) || !IsPlainName(string1))
        return FormatStr("\"%s\"", string2.GetString());
    // A campaign object of its own, so the check disturbs neither theCampaign nor
    // theToolsCampaign. A campaign that cannot be loaded is not refused here; if its copy cannot
    // be loaded either, RenameCampaignSlots fails and OnOK removes nothing.
    FileCAM cam;
    CString path = campaignPath;
    if (!cam.Load(path, TRUE) || !cam.loaded)
        return CString();
    CString problems;
    ForEachNameField(cam, cam.EntryCount(), [&](char* field) {
        const CString text(field, static_cast<int>(strnlen(field, 20)));
        if (text.IsEmpty())
            return;
        const CString renamed = RenameForCopy(text);
        // A 20-byte field holds 19 characters and a closing 0: the prefix "backup_" fits before a
        // name of 12 characters but not of 13. The newline in the search keeps a name from being
        // taken for the start of a longer one already listed.
        if (renamed.GetLength() > 19 && problems.Find(renamed + "\n") < 0)
            problems += renamed + "\n";
    });
    // Scenario files carry an intro name of their own, outside the campaign file, so each is read
    // from disk and held to the same limit.
    for (const SCamSetFile& f : fileSet.campaignFiles) {
        const CString intro = ScenarioIntroName(f.path);
        if (intro.IsEmpty())
            continue;
        const CString renamed = RenameForCopy(intro);
        if (renamed.GetLength() > 19 && problems.Find(renamed + "\n") < 0)
            problems += renamed + "\n";
    }
    return problems;
}

BOOL CCamRemoverData::RenameScenarioIntro(const CString& copyPath) const
{
    const long at = ScenarioIntroOffset(copyPath);
    // TRUE here means there is nothing to rename; FALSE is kept for a rewrite that was needed and
    // failed, which OnOK answers by removing no originals.
    if (!renameFlag || at < 0)
        return TRUE;
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(copyPath.GetString(), bytes))
        return FALSE;
    if (bytes.size() < static_cast<size_t>(at + 20))
        return TRUE; // too short to name an intro
    char* field = reinterpret_cast<char*>(bytes.data() + at);
    const CString intro(field, static_cast<int>(strnlen(field, 20)));
    const CString renamed = RenameForCopy(intro);
    // An unchanged name leaves the copy unwritten and so byte for byte as copied.
    if (intro.IsEmpty() || renamed == intro)
        return TRUE;
    // The run refuses names that do not fit before it copies anything.
    if (renamed.GetLength() > 19)
        return FALSE;
    // The whole field is cleared, so no tail of a longer old name is left. Only these 20 bytes
    // change and the file keeps its size.
    std::memset(field, 0, 20);
    std::memcpy(field, renamed.GetString(), static_cast<size_t>(renamed.GetLength()));
    plat::CAtomicFile file;
    if (!file.Open(copyPath.GetString(), "wb"))
        return FALSE;
    std::fwrite(bytes.data(), 1, bytes.size(), file.fp());
    return file.Commit() ? TRUE : FALSE;
}

std::vector<std::pair<CString, CString>> CCamRemoverData::PlannedCopies() const
{
    // Has to give the same sources and targets as the copy loops of OnOK, with the same filters; a
    // change to one belongs in both, or the clash check tests another set of files than the run
    // copies. Pictures keep their names even when a rename rule is set.
    std::vector<std::pair<CString, CString>> copies;
    if (copyFlag)
        for (const SCamSetFile& f : fileSet.campaignFiles)
            copies.emplace_back(f.path, backupFolder + RenameForCopy(f.name));
    if (otherFlag)
        for (const SCamOtherFile& f : fileSet.otherFiles)
            if (OtherWanted(f) && plat::FileExists(f.path.GetString()))
                copies.emplace_back(f.path, backupFolder + RenameForCopy(SplitPath(f.key, 3)));
    if (picturesFlag) {
        const CString mapDir = backupFolder + "MAP" + Sep();
        for (const SCamSetFile& f : fileSet.mapPictures) {
            std::vector<CString> sources;
            if (GetExtLower(f.name) == ".shp")
                sources = ShpFrames(f.name);
            else
                sources.push_back(f.path);
            for (const CString& src : sources)
                copies.emplace_back(src, mapDir + SplitPath(src, 3));
        }
    }
    return copies;
}

BOOL CCamRemoverData::RenameCampaignSlots(const CString& copyPath)
{
    if (!renameFlag || !plat::FileExists(copyPath.GetString()))
        return FALSE;
    FileCAM& cam = theToolsCampaign;
    // Cleared first so that the test after Load cannot be met by a campaign left from an earlier
    // use of this shared object.
    cam.loaded = 0;
    CString path = copyPath;
    if (!cam.Load(path, TRUE) || !cam.loaded) {
        MsgCannotOpen(copyPath);
        return FALSE;
    }
    ForEachNameField(cam, cam.EntryCount(), [&](char* field) {
        const CString text(field, static_cast<int>(strnlen(field, 20)));
        if (text.IsEmpty())
            return;
        const CString renamed = RenameForCopy(text);
        // The run refuses names that do not fit before it copies anything.
        if (renamed.GetLength() > 19)
            return;
        std::memset(field, 0, 20);
        std::memcpy(field, renamed.GetString(), static_cast<size_t>(renamed.GetLength()));
    });
    // An old .cam copy is rewritten in this program's format beside it, in the run's own
    // backup folder (the writer takes no other name than the one it is given).
    return cam.Save(plat::WithKindExtension(copyPath, "xcam"), TRUE);
}

CString CCamRemoverData::LogPath() const
{
    // The log goes into the campaign's folder, not the backup: Alpha.xcam gives
    // CAMFILES_Alpha.log. The run and the report use the same name.
    return FormatStr("%sCAMFILES_%s.log", campaignFolder.GetString(), SplitPath(campaignPath, 1).GetString());
}

CString CCamRemoverData::BackupLastName() const
{
    return GetLastPathItem(backupFolder, kPathSep);
}

void CCamRemoverData::SetRunFlags()
{
    // An empty string2 means no renaming at all, so a rule cannot be used to delete text from
    // names. With string2 set, an empty string1 selects prefix mode. RenameForCopy and
    // PlannedCopies read these flags.
    renameFlag = copyFlag && !string2.IsEmpty();
    prefixFlag = string1.IsEmpty();
    otherFlag = videoFlag || musicFlag || mapFlag;
}

BOOL CCamRemoverData::OtherWanted(const SCamOtherFile& file) const
{
    // Files of another kind are never copied, whichever boxes are ticked.
    switch (CamFileSet::OtherKind(file.key)) {
    case 1: return videoFlag;
    case 2: return musicFlag;
    case 3: return mapFlag;
    default: return FALSE;
    }
}

std::vector<CString> CCamRemoverData::ShpFrames(const CString& entry) const
{
    std::vector<CString> frames;
    const CString base = SplitPath(entry, 1);
    // MAP0500.SHP: the map number sits between "MAP" and the frame digits "00".
    const int n = base.GetLength() > 5 ? std::atoi(base.Mid(3, base.GetLength() - 5).GetString()) : 0;
    // For "MAP0500" Mid takes the two characters after "MAP", "05", which gives 5 and the stem
    // MAP05. A base name of five characters or fewer counts as map 0.
    const CString stem = FormatStr("%sMAP%sMAP%02d", WithTrailingSep(theSettings.GameFolder).GetString(),
                                   Sep().GetString(), n);
    // Tries twelve names, for map 5 from MAP0500.shp to MAP0523.shp, and returns those on disk.
    // The list can be empty, and the entry then adds no copy.
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 3; ++j) {
            const CString frame = FormatStr("%s%d%d.shp", stem.GetString(), i, j);
            if (plat::FileExists(frame.GetString()))
                frames.push_back(frame);
        }
    return frames;
}

BOOL CCamRemoverData::OnOK()
{
    if (removeFlag && !copyFlag &&
        !MsgYesNo(" Are you sure you want to remove files without making a copy ? \n "))
        return FALSE;
    // Has to come before the name check, which returns at once when renameFlag is not set.
    SetRunFlags();
    const CString problem = RenamedFieldProblem();
    if (!problem.IsEmpty()) {
        MsgError("These names would not fit the campaign file (19 characters at most, no folders):\n%s\n"
                 "Nothing has been copied or removed.",
                 problem.GetString());
        return FALSE;
    }
    // Every copy's target is known before the first byte moves, the media and pictures' too:
    // two files renamed onto one name, or a target that is already there (a backup folder that
    // holds the game's own sounds), would replace a file unasked or leave some original without
    // its copy.
    {
        // Nothing has been created yet, so a clash ends the run with the disk as it was.
        const std::vector<std::pair<CString, CString>> copies = PlannedCopies();
        const plat::CopySetClash clash = plat::CheckCopySet(copies, false);
        if (clash.kind != plat::CopySetClash::None) {
            const CString& target = copies[clash.at].second;
            const CString newName = SplitPath(target, 3);
            if (clash.kind == plat::CopySetClash::TwoOntoOne)
                MsgError("%s and %s would both be copied as %s\nNothing has been copied or removed.",
                         SplitPath(copies[clash.other].first, 3).GetString(),
                         SplitPath(copies[clash.at].first, 3).GetString(), newName.GetString());
            else
                MsgError("%s is already in %s\nNothing has been copied or removed.", newName.GetString(),
                         SplitPath(target, 0).GetString());
            return FALSE;
        }
    }
    // Created only after both checks have passed, so a refused run leaves no empty folder.
    if (copyFlag)
        plat::CreateFolder(backupFolder.GetString());
    if (renameFlag)
        MsgInfo(
            "Campaign files and slots will be renamed\n by replacing \"%s\" with \"%s\" in filenames\nwhile "
            "copying to folder: %s\n",
            string1.GetString(), string2.GetString(), backupFolder.GetString());
    const int copyCount = copyFlag ? static_cast<int>(fileSet.campaignFiles.size()) : 0;
    const int removeCount = removeFlag ? static_cast<int>(fileSet.removable.size()) : 0;
    int otherCount = 0;
    if (mapFlag)
        otherCount += fileSet.mapCount;
    if (videoFlag)
        otherCount += fileSet.videoCount;
    if (musicFlag)
        otherCount += fileSet.musicCount;
    // Counted by entry, not by file: an .shp entry with several frames makes one step in the
    // picture loop too.
    const int pictureCount = picturesFlag ? static_cast<int>(fileSet.mapPictures.size()) : 0;
    if (onProgressRange)
        onProgressRange(copyCount + removeCount + otherCount + pictureCount);
    auto step = [this] {
        if (onProgressStep)
            onProgressStep();
    };
    // Members that outlive the run, so they are set back for a second one.
    copied = removed = otherCopied = failures = 0;
    CFileLog& log = theMainLog;
    auto line = [&](const CString& text) {
        if (logFlag)
            log.Write(text);
    };
    if (logFlag) {
        log.SetPath(LogPath(), TRUE);
        log.Log("Campaign: %s", campaignTitle.GetString());
    }
    const CString lastName = BackupLastName();
    // Both tables are keyed by the source path, the link between campaignFiles and removable. A
    // removable file whose path is in neither table is kept.
    std::unordered_set<std::string> copyFailed;
    std::map<std::string, CString> copyOf; // source path -> its copy
    // The backup's campaign still naming the old files: the originals are its only campaign.
    bool campaignNotRenamed = false;
    if (copyFlag) {
        line(FormatStr("Files copied to %s", backupFolder.GetString()));
        if (!fileSet.campaignFiles.empty())
            plat::CreateFolder((backupFolder + "MAP").GetString());
        // The loop takes the first entry of campaignFiles for the campaign file itself and the
        // rest for files that may carry an intro name. A list in another order would send the
        // wrong file to RenameCampaignSlots.
        bool first = true;
        for (const SCamSetFile& f : fileSet.campaignFiles) {
            const CString newName = RenameForCopy(f.name);
            const CString dest = backupFolder + newName;
            step();
            if (CopyChecked(f.path, dest)) {
                ++copied;
                // The campaign's copy and its scenarios' copies name the renamed files: each is
                // compared with its original as copied, then rewritten.
                const bool rewritten = renameFlag && (first || ScenarioIntroOffset(dest) >= 0);
                const bool same = !rewritten || plat::SameBytes(f.path.GetString(), dest.GetString());
                // A rewritten copy is not compared again before its original goes; one that did not
                // copy alike is not rewritten and stops every removal below.
                copyOf[f.path.str()] = rewritten ? CString() : dest;
                line(newName);
                // The comparison above has to come first, since a renamed copy no longer equals
                // its source. Without a rule RenameCampaignSlots returns FALSE, and the test of
                // rewritten below keeps that from counting as a failure.
                const bool renamed = same && (first ? RenameCampaignSlots(dest) : RenameScenarioIntro(dest));
                if (rewritten && !renamed) {
                    ++failures;
                    // Set for a scenario's copy as well as the campaign's, and one such failure
                    // stops the whole removal. A file that was simply not copied keeps only its
                    // own original.
                    campaignNotRenamed = true;
                    line(FormatStr("%s   ** its names could not be renamed", newName.GetString()));
                }
            } else {
                ++failures;
                copyFailed.insert(f.path.str());
                line(FormatStr("%s   ** not copied", newName.GetString()));
            }
            first = false;
        }
    }
    if (removeFlag && campaignNotRenamed) {
        line(FormatStr("\nNothing removed from %s: the copied campaign does not name its renamed files",
                       campaignFolder.GetString()));
    } else if (removeFlag) {
        line(FormatStr("\nFiles removed from %s", campaignFolder.GetString()));
        for (const SCamSetFile& f : fileSet.removable) {
            step();
            if (copyFailed.count(f.path.str())) {
                line(FormatStr("%s   ** kept, its copy failed", f.name.GetString()));
                continue;
            }
            // The copy is read again just before its source goes: only a byte-equal copy
            // lets the original be removed.
            if (copyFlag) {
                // Three cases: no entry means this run made no copy, and the original stays; an
                // empty entry is a rewritten copy, compared before its rewrite; a path is compared
                // again now.
                const auto copy = copyOf.find(f.path.str());
                if (copy == copyOf.end() ||
                    (!copy->second.IsEmpty() && !plat::SameBytes(f.path.GetString(), copy->second.GetString()))) {
                    ++failures;
                    line(FormatStr("%s   ** kept, its copy differs", f.name.GetString()));
                    continue;
                }
            }
            // A failed delete still counts as removed when the file is gone, since the result is
            // the one wanted.
            if (plat::DeleteFile(f.path.GetString()) || !plat::FileExists(f.path.GetString())) {
                ++removed;
                line(f.name);
            } else {
                ++failures;
                line(FormatStr("%s   ** could not be removed", f.name.GetString()));
            }
        }
    }
    if (otherFlag) {
        line(FormatStr("\nOther files (smk,mus & map) for %s", campaignTitle.GetString()));
        for (const SCamOtherFile& f : fileSet.otherFiles) {
            // The same filter as in PlannedCopies; a file that is not on disk is passed over
            // without a log line or a failure. This loop only copies and deletes no source.
            if (!OtherWanted(f) || !plat::FileExists(f.path.GetString()))
                continue;
            const CString newName = RenameForCopy(SplitPath(f.key, 3));
            step();
            if (CopyChecked(f.path, backupFolder + newName)) {
                ++otherCopied;
                line(lastName + newName);
            } else {
                ++failures;
                line(lastName + newName + "   ** not copied");
            }
        }
    }
    if (picturesFlag) {
        line(FormatStr("\nFiles copied to %s", backupFolder.GetString()));
        const CString mapDir = backupFolder + "MAP" + Sep();
        // Also needed here because the copy step creates the MAP folder only when copyFlag is set.
        plat::CreateFolder(mapDir.GetString());
        for (const SCamSetFile& f : fileSet.mapPictures) {
            step();
            std::vector<CString> sources;
            if (GetExtLower(f.name) == ".shp")
                sources = ShpFrames(f.name);
            else
                sources.push_back(f.path);
            for (const CString& src : sources) {
                const CString name = SplitPath(src, 3);
                const bool ok = CopyChecked(src, mapDir + name);
                if (!ok)
                    ++failures;
                const CString shown =
                    GetExtLower(name) == ".shp"
                        ? FormatStr("%sMAP%s%s.shp", lastName.GetString(), Sep().GetString(),
                                    SplitPath(name, 1).GetString())
                        : FormatStr("%sMAP%s%s", lastName.GetString(), Sep().GetString(), name.GetString());
                line(ok ? shown : shown + "   ** not copied");
            }
        }
    }
    if (logFlag) {
        if (failures > 0)
            log.Log("\n%d files could not be copied or removed; the originals of files not copied were kept.",
                    failures);
        log.CloseEx(TRUE, FALSE);
    } else {
        MsgInfo("\n Done ! \n%d files (cam,scn & txt) copied  \n%d files (cam,scn & txt) removed \n%d files "
                "(smk,mus & map) copied  \n",
                copied, removed, otherCopied);
        if (failures > 0)
            MsgError("%d files could not be copied or removed; the originals of files not copied were kept.",
                     failures);
    }
    // TRUE means the run was carried out, not that each file succeeded; failures are counted and
    // shown above.
    return TRUE;
}

void CCamRemoverData::OnEvalReport()
{
    // Lists what a run would do and writes only the log, whether or not logFlag is set. It skips
    // the name and clash checks of OnOK, so a plan listed here can still be refused there.
    SetRunFlags();
    CFileLog& log = theMainLog;
    log.SetPath(LogPath(), TRUE);
    log.Write("*** Modo evaluaci\xf3"
              "n ***"); // windows-1252, as the game's texts
    log.Write("***********************");
    log.Log("Campaign: %s", campaignTitle.GetString());
    const CString lastName = BackupLastName();
    if (copyFlag) {
        if (renameFlag)
            log.Log(
                "* Campaign files and slots will be renamed by replacing \"%s\" with \"%s\" in filenames \n* "
                "while copying to folder %s \n",
                string1.GetString(), string2.GetString(), backupFolder.GetString());
        else
            log.Log("These files will be copied to folder: %s", backupFolder.GetString());
        for (const SCamSetFile& f : fileSet.campaignFiles)
            log.Write(RenameForCopy(f.name));
    }
    if (removeFlag) {
        log.Log("\nThese files will be removed from %s", campaignFolder.GetString());
        for (const SCamSetFile& f : fileSet.removable)
            log.Write(f.name);
    }
    if (otherFlag) {
        log.Log("\nOther files (Video, Music, ...) for %s", campaignTitle.GetString());
        // Disk presence is not tested here, so a missing file is listed although the run would
        // pass over it. Names appear as the campaign gives them, without the rename rule.
        for (const SCamOtherFile& f : fileSet.otherFiles)
            if (OtherWanted(f))
                log.Log("%s%s%s", GetFolderName(f.key).GetString(), Sep().GetString(),
                        SplitPath(f.key, 3).GetString());
    }
    if (picturesFlag) {
        log.Log("\nFiles to be copied to %s", backupFolder.GetString());
        for (const SCamSetFile& f : fileSet.mapPictures) {
            // Frames are looked up on disk as in the run, so an .shp entry lists the frames that
            // exist and not the entry itself.
            if (GetExtLower(f.name) == ".shp") {
                for (const CString& frame : ShpFrames(f.name))
                    log.Log("%sMAP%s%s.shp", lastName.GetString(), Sep().GetString(),
                            SplitPath(frame, 1).GetString());
            } else {
                log.Log("%sMAP%s%s", lastName.GetString(), Sep().GetString(), f.name.GetString());
            }
        }
    }
    log.CloseEx(TRUE, FALSE);
}

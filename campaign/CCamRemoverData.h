#pragma once
// The campaign backup and remover: for one campaign file chosen by the user, every file the
// campaign and its scenarios use (CamFileSet), the files another campaign of its folder shares,
// and the run that copies them to a backup folder under a rename rule, removes the files no
// other campaign needs, copies the campaign's videos, music, map files and map pictures, and
// logs what it did; or, instead of the run, the same list as an evaluation report.
//
// The dialog's windows move values between their controls and these members; every decision
// is here. A file is removed only when its copy was made and checked, or when the user chose to
// remove without copying.
#include "campaign/CamFileSet.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <functional>

class CCamRemoverData {
public:
    CCamRemoverData();

    // The members the dialog shows.
    BOOL copyFlag = TRUE;
    BOOL removeFlag = FALSE;
    BOOL otherFlag = FALSE;
    BOOL logFlag = TRUE;
    CString campaignPath;
    CString campaignFolder;
    CString backupFolder = "BACKUP";
    CString campaignTitle;
    BOOL musicFlag = FALSE;
    BOOL videoFlag = FALSE;
    BOOL mapFlag = FALSE;
    BOOL picturesFlag = FALSE;
    CString string1;
    CString string2;
    BOOL renameFlag = FALSE;
    BOOL prefixFlag = FALSE;
    CamFileSet fileSet;

    // Which controls are enabled.
    BOOL okEnabled = FALSE;
    BOOL selectFolderEnabled = FALSE;
    BOOL copyEnabled = TRUE;
    BOOL renameEditsEnabled = TRUE;
    BOOL mapEnabled = FALSE;
    BOOL musicEnabled = FALSE;
    BOOL videoEnabled = FALSE;
    CString caption = "Campaign backup / remover tool";

    // The progress of the run: its range once, then each step.
    std::function<void(int range)> onProgressRange;
    std::function<void()> onProgressStep;

    // "Select Campaign": asks for the campaign and scans it. TRUE when a campaign was taken.
    BOOL OnSelectCampaign();
    // Takes path as the chosen campaign (refused while it is the loaded campaign) and scans.
    BOOL SelectCampaign(const CString& path);
    // "Select Folder to copy": asks for the backup folder. TRUE when one was taken.
    BOOL OnSelectBackupFolder();
    BOOL SetBackupFolder(const CString& folder);
    void OnCopyToggle();
    // The three texts of the help box, joined.
    static CString HelpText();
    void OnHelp() const;
    // Fills the file set from the campaign folder; FALSE when the chosen campaign could not be
    // collected (OK stays disabled).
    BOOL ScanCampaignFiles();
    CString RenameForCopy(const CString& name) const;
    // The copied campaign's name fields renamed by the rule and saved as .xcam beside the copy.
    BOOL RenameCampaignSlots(const CString& copyPath);
    // The names the rule gives the copied campaign's fields (and its scenarios' intro fields)
    // that no longer fit their 20-byte fields, or that are not plain file names; empty when all
    // fit.
    CString RenamedFieldProblem() const;
    // A copied scenario names its intro files by a field of its own: renamed by the rule as the
    // files were. FALSE when the copy could not be rewritten.
    BOOL RenameScenarioIntro(const CString& copyPath) const;
    // Every copy the run will make, source and target, in the order it makes them.
    std::vector<std::pair<CString, CString>> PlannedCopies() const;
    // OK: FALSE when the run did not take place (the dialog stays open).
    BOOL OnOK();
    void OnEvalReport();

    // The log file of the run and of the evaluation report.
    CString LogPath() const;
    // What the last run did.
    int copied = 0;
    int removed = 0;
    int otherCopied = 0;
    int failures = 0;

private:
    void UpdateMediaEnabling();
    void SetRunFlags();
    CString BackupLastName() const;
    // The .shp frames of a map picture entry that exist: their source paths.
    std::vector<CString> ShpFrames(const CString& entry) const;
    BOOL OtherWanted(const SCamOtherFile& file) const;
};

#pragma once
// E-file folders: the folders in and one level below the game folder that hold an equipment set
// with its SCENARIO or USERSCEN folder; the information file each may carry (efile.txt or
// efile.xml), the campaigns each holds, and the text report of one folder's campaigns.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

class CFileLog;

// A tree item: its text is a full folder path. A leaf is an e-file folder (its text ends with a
// separator); a group is a folder of the game folder holding e-file folders one level down.
struct SEFolderItem {
    CString text;
    bool group = false;
    std::vector<SEFolderItem> children;
};

// The root items, each level sorted by text without regard to case.
std::vector<SEFolderItem> BuildEFolderTree(const CString& gameFolder);

// The item whose text equals folder without regard to case (root leaves themselves, groups
// through their children): its root index and child index (-1 for a root leaf). The first root
// item when none matches; root -1 when the tree is empty.
struct SEFolderPick {
    int root = -1;
    int child = -1;
};
SEFolderPick FindEFolderItem(const std::vector<SEFolderItem>& tree, const CString& folder);

// The information text of an e-file folder from its efile.txt (or efile.xml): "Efile: " name,
// description, "Version: " version and "Author: " with further authors joined by " , ";
// "No efile.txt nor .xml found" without one.
CString ReadEFolderInfo(const CString& folder);

// The campaign files of folder's SCENARIO folder: every .xcam, then every .cam without an
// .xcam of the same name.
std::vector<CString> EFolderCampaignFiles(const CString& folder);

// What the list and the report read of a campaign file: its scenario count and the base name of
// its title text file.
struct SCampaignHead {
    bool opened = false;
    int count = 0;
    CString titleBase;
};
SCampaignHead ReadCampaignHead(const CString& path);
// The title text file's path beside the campaign.
CString CampaignTitleFile(const CString& path, const SCampaignHead& head);

// Two list lines per campaign (the title, then "   File: ...   [n scenarios]"), or one error
// line for a campaign that cannot be opened.
std::vector<CString> EFolderCampaignLines(const CString& folder);

// "<folder>HALVLOG/cams_for_efile.txt": one block per campaign, with the intros when asked.
// The log is left open for the caller to close.
void WriteEFolderCampaignsReport(const CString& folder, BOOL intros, CFileLog& log);
// The report command: asks the folder (kept in "ReporEfolder") and whether to include the
// intros, writes the report and shows it.
void ReportEFolderCampaigns();

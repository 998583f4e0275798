/*
 * Finds the folders under a game folder that carry scenarios, and turns the information file and
 * campaigns of one such folder into text. For campaigns, EFolderCampaignFiles gives the paths,
 * ReadCampaignHead takes the scenario count and title base from each binary file, and OpenTitle
 * opens the text file which that base names. The list lines and the written report share this
 * path; the report can also read on in the open title file for the intro.
 */
#include "app/EFolderTools.h"

#include "app/FolderSelect.h"
#include "core/CAppState.h"
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "map/MapId.h"
#include "platform/base/CFileFind.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <strings.h>

namespace {

bool LessNoCase(const CString& a, const CString& b)
{
    return ::strcasecmp(a.GetString(), b.GetString()) < 0;
}

bool HoldsScenarios(const CString& folder)
{
    return FolderExistsIn("SCENARIO", folder) || FolderExistsIn("USERSCEN", folder);
}

std::vector<CString> SubFolders(const CString& folder)
{
    std::vector<CString> out;
    CFileFind find;
    bool more = find.FindFile(folder + "*");
    // FindNextFile steps to an entry and tells whether another follows, so the entry is read after
    // the call, even when more has just turned false.
    while (more) {
        more = find.FindNextFile();
        if (find.IsDirectory() && !find.IsDots())
            out.push_back(find.GetFileName());
    }
    std::sort(out.begin(), out.end(), LessNoCase);
    return out;
}

void SortItems(std::vector<SEFolderItem>& items)
{
    std::stable_sort(items.begin(), items.end(),
                     [](const SEFolderItem& a, const SEFolderItem& b) { return LessNoCase(a.text, b.text); });
}

// The text after a line's first '>' up to the next '<' (the rest of the line when none).
bool LineValue(const std::string& line, std::string& value)
{
    const size_t gt = line.find('>');
    if (gt == std::string::npos)
        return false;
    const size_t lt = line.find('<', gt + 1);
    value = line.substr(gt + 1, lt == std::string::npos ? std::string::npos : lt - gt - 1);
    return true;
}

// The line end stays in the result, so a blank line is not empty and an empty result means the end
// of the file. A line longer than max comes back in pieces.
std::string ReadLine(FILE* f, int max)
{
    std::string line;
    int c;
    while (static_cast<int>(line.size()) < max && (c = std::fgetc(f)) != EOF) {
        line += static_cast<char>(c);
        if (c == '\n')
            break;
    }
    return line;
}

CString TrimBoth(CString s)
{
    s.Trim(" \t");
    return s;
}

// The title text file's first line without its line end, and the file left open after it.
FILE* OpenTitle(const CString& campaign, const SCampaignHead& head, CString& title)
{
    // On failure title is left alone, which lets callers preset a text such as "No title". On
    // success the caller must close the file.
    FILE* f = plat::FOpen(CampaignTitleFile(campaign, head), "rt");
    if (!f)
        return nullptr;
    std::string line = ReadLine(f, 1022);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    title = CString(line.c_str());
    return f;
}

} // namespace

std::vector<SEFolderItem> BuildEFolderTree(const CString& gameFolder)
{
    std::vector<SEFolderItem> tree;
    const CString game = WithTrailingSep(gameFolder);
    if (FolderExistsIn("SCENARIO", game))
        tree.push_back({game, false, {}});
    for (const CString& name : SubFolders(game)) {
        const CString d = game + name;
        // A folder with scenarios of its own is a leaf and is not searched further; another
        // becomes a group, kept only when a folder directly below holds scenarios.
        if (HoldsScenarios(d)) {
            tree.push_back({d + kPathSep, false, {}});
            continue;
        }
        SEFolderItem group{d, true, {}};
        for (const CString& sub : SubFolders(d + kPathSep)) {
            const CString e = d + kPathSep + sub;
            if (HoldsScenarios(e))
                group.children.push_back({e + kPathSep, false, {}});
        }
        if (!group.children.empty()) {
            SortItems(group.children);
            tree.push_back(std::move(group));
        }
    }
    // SubFolders sorted the bare names, but leaf texts end with a separator and group texts do
    // not: a leaf Foo sorts after a group Foo-x here, before it by name.
    SortItems(tree);
    return tree;
}

SEFolderPick FindEFolderItem(const std::vector<SEFolderItem>& tree, const CString& folder)
{
    for (size_t r = 0; r < tree.size(); ++r) {
        if (!tree[r].group) {
            if (tree[r].text.CompareNoCase(folder) == 0)
                return {static_cast<int>(r), -1};
            continue;
        }
        for (size_t c = 0; c < tree[r].children.size(); ++c)
            if (tree[r].children[c].text.CompareNoCase(folder) == 0)
                return {static_cast<int>(r), static_cast<int>(c)};
    }
    // A miss looks the same as a match on a first root leaf, and the item returned may be a group.
    return {tree.empty() ? -1 : 0, -1};
}

CString ReadEFolderInfo(const CString& folder)
{
    const CString dir = WithTrailingSep(folder);
    CString path = dir + "efile.txt";
    if (!plat::FileExists(path))
        path = dir + "efile.xml";
    FILE* f = plat::FileExists(path) ? plat::FOpen(path, "rt") : nullptr;
    if (!f)
        return "No efile.txt nor .xml found";
    static const char* const kLabels[] = {"Efile: ", "", "Version: ", "Author: "};
    std::string info;
    std::string value;
    for (int n = 1;; ++n) {
        const std::string line = ReadLine(f, 1023);
        if (line.empty())
            break;
        if (n <= 2)
            continue;
        if (n <= 6) {
            if (!LineValue(line, value))
                break;
            info += kLabels[n - 3];
            info += value;
            if (n < 6)
                info += "\n\r";
            continue;
        }
        const size_t author = line.find("<author>");
        if (author == std::string::npos || author == 0 || !LineValue(line, value))
            break;
        info += " , " + value;
    }
    std::fclose(f);
    return CString(info.c_str());
}

std::vector<CString> EFolderCampaignFiles(const CString& folder)
{
    const CString scen = WithTrailingSep(folder) + "SCENARIO" + kPathSep;
    std::vector<CString> files;
    std::set<std::string> seen;
    for (const char* pattern : {"*.xcam", "*.cam"}) {
        CFileFind find;
        bool more = find.FindFile(scen + pattern);
        std::vector<CString> found;
        while (more) {
            more = find.FindNextFile();
            if (!find.IsDirectory())
                found.push_back(find.GetFileName());
        }
        std::sort(found.begin(), found.end(), LessNoCase);
        for (const CString& name : found) {
            // The lower-case base name is the key, so Alpha.xcam hides ALPHA.cam. This depends on
            // the .xcam pattern being run first.
            CString key = SplitPath(name, 1);
            key.MakeLower();
            if (seen.insert(key.GetString()).second)
                files.push_back(scen + name);
        }
    }
    return files;
}

SCampaignHead ReadCampaignHead(const CString& path)
{
    SCampaignHead head;
    FILE* f = plat::FOpen(path, "rb");
    if (!f)
        return head;
    // Set before anything is read: a file that opens but is too short still counts as opened, with
    // count 0 or an empty titleBase.
    head.opened = true;
    const bool xcam = GetExtLower(path) == ".xcam";
    unsigned char b[2] = {};
    int version = 0;
    // An .xcam starts with a version, low byte first, so bytes 2 and 0 give 2; a .cam starts
    // straight with the count.
    if (xcam && std::fread(b, 1, 2, f) == 2)
        version = b[0] | (b[1] << 8);
    if (std::fread(b, 1, 1, f) == 1)
        head.count = b[0];
    // The title file's name follows the header and the 50 scenario entries (100 entries in an
    // .xcam of version 2 or later), counted from the count's second byte.
    long skip = 31843;
    // The extra 50 entries take 636 bytes each. The name is thus at offset 31844 in a .cam, at
    // 31846 in an .xcam below version 2 and at 63646 from version 2 on.
    if (xcam && version >= 2)
        skip += 31800;
    char name[21] = {};
    // Seeking past the end can succeed, so the full 20-byte read is the real length check; the
    // 21st byte stays zero and ends the name.
    if (std::fseek(f, skip, SEEK_CUR) == 0 && std::fread(name, 1, 20, f) == 20) {
        // A name from the file is used only when it is a plain file name: nothing of it
        // becomes a folder, and "sub\x" is not read as "x".
        head.titleBase = StoredBaseName(CString(name));
    }
    std::fclose(f);
    return head;
}

CString CampaignTitleFile(const CString& path, const SCampaignHead& head)
{
    return FormatStr("%s%s.txt", SplitPath(path, 0).GetString(), head.titleBase.GetString());
}

std::vector<CString> EFolderCampaignLines(const CString& folder)
{
    std::vector<CString> lines;
    for (const CString& path : EFolderCampaignFiles(folder)) {
        const SCampaignHead head = ReadCampaignHead(path);
        if (!head.opened) {
            lines.push_back(FormatStr("Error! - %s .. cannot open", path.GetString()));
            continue;
        }
        CString title = "No title";
        // With an empty base the path would end in a bare ".txt", so no file is tried and the
        // preset title stays.
        if (FILE* f = head.titleBase.IsEmpty() ? nullptr : OpenTitle(path, head, title))
            std::fclose(f);
        title.TrimLeft(" \t");
        lines.push_back(title);
        lines.push_back(
            FormatStr("   File: %s   [%d scenarios]", SplitPath(path, 3).GetString(), head.count));
    }
    return lines;
}

void WriteEFolderCampaignsReport(const CString& folder, BOOL intros, CFileLog& log)
{
    const CString dir = WithTrailingSep(folder);
    const CString logFolder = dir + "HALVLOG";
    plat::CreateFolderTree(logFolder);
    log.SetPath(logFolder + kPathSep + "cams_for_efile.txt", TRUE);
    for (const CString& path : EFolderCampaignFiles(dir)) {
        const SCampaignHead head = ReadCampaignHead(path);
        if (!head.opened) {
            log.Log("Error! - %s .. cannot open", path.GetString());
            continue;
        }
        CString title = "No title";
        // The file stays open past the title, because the intro loop carries on from where the
        // first line ended.
        FILE* f = head.titleBase.IsEmpty() ? nullptr : OpenTitle(path, head, title);
        if (f) {
            title.MakeUpper();
            title = TrimBoth(title);
        }
        log.Log("[*]%s, (%d scenarios)", title.GetString(), head.count);
        if (intros && f) {
            log.Log("..");
            // Blank lines still hold their line end, so they do not stop the loop and are dropped
            // after trimming.
            for (std::string line = ReadLine(f, 1022); !line.empty(); line = ReadLine(f, 1022)) {
                CString text(line.c_str());
                text.Remove('\r');
                text.Remove('\n');
                text = TrimBoth(text);
                if (!text.IsEmpty())
                    log.Log("%s", text.GetString());
            }
            log.Log("\n");
        }
        if (f)
            std::fclose(f);
    }
}

void ReportEFolderCampaigns()
{
    const CString start = theAppState.GetProfileString("Settings", "ReporEfolder", theSettings.GameFolder);
    const CString folder = SelectFolder(start, "Select EFolder to list campaigns");
    if (folder.IsEmpty())
        return;
    // Reached only once a folder was chosen, so cancelling keeps the earlier one. Section and key
    // must match the read above, spelling included.
    theAppState.WriteProfileString("Settings", "ReporEfolder", folder);
    const BOOL intros =
        MsgYesNo("\n\n  Do you want to include  campaign intros in the report ?  \n\n") ? TRUE : FALSE;
    CFileLog log;
    WriteEFolderCampaignsReport(folder, intros, log);
    log.Close(TRUE);
}

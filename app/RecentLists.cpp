/*
 * Ties the recent-file lists of the application state to menu commands and back. AddRecentFile
 * stores a full path; RecentMenuItems turns the entries into commands and texts;
 * RecentCommandEntry takes a chosen command back to its list and entry index. Both directions rest
 * on the ranges in kInfo.
 */
#include "RecentLists.h"

#include "app/AppIds.h"
#include "core/CAppState.h"
#include "core/Paths.h"
#include "core/TextFormat.h"

namespace {

constexpr int kDisplayLength = 100;

// RecentMenuInfo indexes this table by list number, so the rows must stay in that order. The
// ranges of four commands touch (32611 to 32614, then 32615 on), so a longer list would run into
// its neighbour.
const SRecentMenuInfo kInfo[kRecentListCount] = {
    {kRecentCam, 32623, "Recent CAM", ID_LOAD_CAMPAIGN},
    {kRecentScn, 32619, "Recent SCN", ID_LOAD_SCENARIO},
    {kRecentSav, 32615, "Recent CSV", ID_LOAD_SAVED_GAME},
    {kRecentEqp, 32611, "Recent EQP", ID_LOAD_EQUIPMENT},
    {kRecentMap, 32627, "Recent MAP", ID_LOAD_MAPFILE},
};

bool IsFullPath(const CString& p)
{
    return (!p.IsEmpty() && IsPathSep(p[0])) || (p.GetLength() >= 2 && p[1] == ':');
}

// The display name: without the folder when the file lies in the current folder, else the
// whole path, cut to its last characters with "..." when longer than the display length.
CString DisplayName(const CString& path, const CString& currentFolder)
{
    CString folder = SplitPath(path, 0);
    CString name =
        (!currentFolder.IsEmpty() && folder.CompareNoCase(currentFolder) == 0) ? SplitPath(path, 3) : path;
    if (name.GetLength() > kDisplayLength)
        name = ShortenPath(name, kDisplayLength);
    return name;
}

} // namespace

const SRecentMenuInfo& RecentMenuInfo(int list)
{
    if (list < 0 || list >= kRecentListCount)
        list = 0;
    return kInfo[list];
}

BOOL RecentCommandEntry(UINT command, int& list, int& index)
{
    // Command 32621 lies in 32619 to 32622, which gives kRecentScn and index 2.
    for (const SRecentMenuInfo& i : kInfo)
        if (command >= i.firstCommand && command < i.firstCommand + 4) {
            list = i.list;
            index = static_cast<int>(command - i.firstCommand);
            return TRUE;
        }
    return FALSE;
}

void AddRecentFile(int list, const CString& path)
{
    CRecentFiles* rf = theAppState.GetRecentList(list);
    if (!rf || !theAppState.m_storeRecentFiles || path.IsEmpty())
        return;
    // Any length: only the menu text is shortened.
    const CString full = IsFullPath(path) ? path : GetCurrentFolder() + path;
    rf->Add(full);
}

CString MenuLabelOfPath(const CString& path)
{
    CString text = path;
    text.Replace("&", "&&");
    return text;
}

CString RecentMenuText(int index, const CString& path, const CString& currentFolder)
{
    // Shortening comes before the doubling of "&", so the length limit counts shown characters and
    // no "&&" is cut in half.
    const CString name = MenuLabelOfPath(DisplayName(path, currentFolder));
    // Index 0 gives "&1 ", index 9 "1&0 " and index 10 "11 " without a mnemonic; index 15 wraps to
    // "&0 ".
    const int n = (index + 1) % 16;
    CString mnemonic;
    if (n < 10)
        mnemonic = FormatStr("&%d ", n);
    else if (n == 10)
        mnemonic = "1&0 ";
    else
        mnemonic = FormatStr("%d ", n);
    return mnemonic + name;
}

std::vector<SRecentMenuItem> RecentMenuItems(int list, const CString& currentFolder)
{
    std::vector<SRecentMenuItem> items;
    CRecentFiles* rf = theAppState.GetRecentList(list);
    if (!rf)
        return items;
    const SRecentMenuInfo& info = RecentMenuInfo(list);
    for (int i = 0; i < rf->GetSize() && i < 4; ++i) {
        CString e = rf->GetEntry(i);
        // Stopping rather than skipping keeps the item's position equal to its entry index, which
        // the command encodes.
        if (e.IsEmpty())
            break;
        items.push_back({info.firstCommand + static_cast<UINT>(i), RecentMenuText(i, e, currentFolder)});
    }
    return items;
}

/*
 * Compares what the File menu shows with what each recent list should show, and rebuilds only the
 * lists that differ. A list owns four consecutive command ids from firstCommand; both the
 * comparison and the removal recognise its items by them. The Load command is the anchor: its
 * position tells where the items begin, and a list whose Load command is not in the menu bar is
 * skipped.
 */
#include "RecentMenus.h"

#include "app/RecentLists.h"
#include "core/CAppState.h"
#include "core/Paths.h"
#include "platform/ui/CmdIds.h"
#include "platform/ui/WxText.h"

#include <wx/menu.h>

#include <vector>

namespace {

// The items a list shows now under its Load command: its entries, or its placeholder.
bool MenuShows(wxMenu* menu, const SRecentMenuInfo& info, const std::vector<SRecentMenuItem>& items)
{
    size_t pos = 0;
    if (!menu->FindChildItem(plat::WxIdFromCommand(info.loadCommand), &pos))
        return false;
    const std::vector<wxMenuItem*> list(menu->GetMenuItems().begin(), menu->GetMenuItems().end());
    size_t shown = 0;
    // The first foreign item ends the run: with firstCommand 100, ids 100 to 103 count and 104
    // stops it.
    for (size_t i = pos + 1; i < list.size(); ++i) {
        const UINT cmd = plat::CommandFromWxId(list[i]->GetId());
        if (cmd < info.firstCommand || cmd >= info.firstCommand + 4)
            break;
        ++shown;
    }
    // Testing for one shown item first keeps the access to list[pos + 1] within the vector.
    if (items.empty())
        return shown == 1 && list[pos + 1]->GetItemLabel() == plat::ToWx(info.placeholder)
            && !list[pos + 1]->IsEnabled();
    if (shown != items.size())
        return false;
    // Items are compared in order, so the same entries in another order also count as changed.
    for (size_t i = 0; i < items.size(); ++i) {
        const wxMenuItem* item = list[pos + 1 + i];
        if (plat::CommandFromWxId(item->GetId()) != items[i].command
            || item->GetItemLabel() != plat::ToWx(items[i].text))
            return false;
    }
    return true;
}

} // namespace

void RefreshRecentMenus(wxMenuBar* bar)
{
    if (!bar)
        return;
    const CString current = GetCurrentFolder();
    for (int list = 0; list < kRecentListCount; ++list) {
        const SRecentMenuInfo& info = RecentMenuInfo(list);
        wxMenu* menu = nullptr;
        if (!bar->FindItem(plat::WxIdFromCommand(info.loadCommand), &menu) || !menu)
            continue;
        std::vector<SRecentMenuItem> items = RecentMenuItems(list, current);
        // Unchanged items stay: the menu is measured once, with what it shows.
        if (MenuShows(menu, info, items))
            continue;
        // Destroy takes the item out of the menu, so the inner loop ends once no item with this id
        // is left.
        for (UINT cmd = info.firstCommand; cmd < info.firstCommand + 4; ++cmd)
            while (wxMenuItem* old = menu->FindChildItem(plat::WxIdFromCommand(cmd)))
                menu->Destroy(old);
        // The position is looked up after the removal, because deleted items above the Load
        // command would have shifted it.
        size_t pos = 0;
        menu->FindChildItem(plat::WxIdFromCommand(info.loadCommand), &pos);
        if (items.empty()) {
            // The placeholder borrows the list's first id, so the next rebuild finds and removes
            // it like an entry.
            wxMenuItem* ph =
                menu->Insert(pos + 1, plat::WxIdFromCommand(info.firstCommand), plat::ToWx(info.placeholder));
            ph->Enable(false);
            continue;
        }
        for (const SRecentMenuItem& item : items)
            menu->Insert(++pos, plat::WxIdFromCommand(item.command), plat::ToWx(item.text))->Enable(true);
    }
}

#include "RecentMenus.h"

#include "app/RecentLists.h"
#include "core/CAppState.h"
#include "core/Paths.h"
#include "platform/ui/CmdIds.h"
#include "platform/ui/WxText.h"

#include <wx/menu.h>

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
        for (UINT cmd = info.firstCommand; cmd < info.firstCommand + 4; ++cmd)
            while (wxMenuItem* old = menu->FindChildItem(plat::WxIdFromCommand(cmd)))
                menu->Destroy(old);
        size_t pos = 0;
        menu->FindChildItem(plat::WxIdFromCommand(info.loadCommand), &pos);
        std::vector<SRecentMenuItem> items = RecentMenuItems(list, current);
        if (items.empty()) {
            wxMenuItem* ph =
                menu->Insert(pos + 1, plat::WxIdFromCommand(info.firstCommand), plat::ToWx(info.placeholder));
            ph->Enable(false);
            continue;
        }
        for (const SRecentMenuItem& item : items)
            menu->Insert(++pos, plat::WxIdFromCommand(item.command), plat::ToWx(item.text))->Enable(true);
    }
}

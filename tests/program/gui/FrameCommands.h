#pragma once
// The commands a user can give from the program's frame, for the walks over them.
#include "app/AppIds.h"
#include "app/ui/CMainFrame.h"
#include "platform/ui/CToolBar.h"
#include "platform/ui/CmdIds.h"

#include <wx/menu.h>

#include <functional>
#include <set>

// Every command of the menu bar and the tool bar, by the program's ids (not the toolkit's mapped
// ones), but the program's end, which would end a walk.
inline std::set<UINT> FrameCommands(CMainFrame* frame)
{
    std::set<UINT> ids;
    std::function<void(wxMenu*)> walk = [&](wxMenu* m) {
        for (wxMenuItem* item : m->GetMenuItems()) {
            if (item->IsSubMenu())
                walk(item->GetSubMenu());
            else if (!item->IsSeparator())
                ids.insert(plat::CommandFromWxId(item->GetId()));
        }
    };
    if (wxMenuBar* bar = frame->GetMenuBar())
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            walk(bar->GetMenu(i));
    if (plat::CToolBar* tb = frame->GetToolBarCtrl())
        for (int pos = 0; pos < tb->GetPositionCount(); ++pos)
            if (plat::CToolButton* b = tb->GetButtonAt(pos))
                ids.insert(b->GetCommand());
    ids.erase(ID_APP_EXIT);
    ids.erase(ID_EXIT_PROGRAM);
    return ids;
}

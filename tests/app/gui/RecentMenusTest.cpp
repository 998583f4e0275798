// The recent-file lists in a real File menu.
#include "app/ui/RecentMenus.h"
#include "app/AppIds.h"
#include "app/RecentLists.h"
#include "core/CAppState.h"
#include "platform/ui/CmdIds.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

namespace {

// Indexed by list, in the same order as RecentMenuInfo(k), so the position of each format must
// match the list constants. The %d takes the number of an entry within its list.
const char* const kFormats[kRecentListCount] = {"File CAM %d", "File SCN %d", "File CSV %d", "File EQP %d",
                                                "File MAP %d"};

TEST(RecentMenus, EntriesSitUnderTheirLoadCommandAndEmptyListsShowTheirPlaceholder)
{
    // The lists are built by hand, each starting at the command of its own placeholder, so the
    // entries and the menu below agree on the ids.
    for (int k = 0; k < kRecentListCount; ++k)
        theAppState.m_recentLists[k] = std::make_unique<CRecentFiles>(RecentMenuInfo(k).firstCommand,
                                                                      "Recent File List", kFormats[k], 4, 30);
    theAppState.m_storeRecentFiles = 1;
    AddRecentFile(kRecentScn, "/g/SCENARIO/a.xscn");
    // Added after a.xscn, so b.xscn must come out as entry &1: the newest file stands first.
    AddRecentFile(kRecentScn, "/g/SCENARIO/b.xscn");

    wxMenuBar bar;
    auto* file = new wxMenu;
    for (int k = 0; k < kRecentListCount; ++k) {
        file->Append(plat::WxIdFromCommand(RecentMenuInfo(k).loadCommand), "Load");
        // The placeholder carries the list's first command, which marks the place where the
        // refresh puts that list's files.
        file->Append(plat::WxIdFromCommand(RecentMenuInfo(k).firstCommand), RecentMenuInfo(k).placeholder);
    }
    file->Append(plat::WxIdFromCommand(ID_FILE_SAVE), "&Save");
    // The bar owns the menu from here on and deletes it with itself, so the test doesn't.
    bar.Append(file, "&File");

    // The first pass finds the placeholder in the scenario list's place, the second finds the two
    // file entries; neither may leave extra items behind.
    for (int pass = 0; pass < 2; ++pass) { // rebuilding twice changes nothing
        RefreshRecentMenus(&bar);
        std::vector<std::string> labels;
        for (wxMenuItem* item : file->GetMenuItems())
            labels.push_back(std::string(item->GetItemLabel().utf8_str()));
        // Twelve items: five Load commands, four placeholders of empty lists, the two scenario
        // files and Save. The placeholder of the filled list is gone.
        const std::vector<std::string> expected = {"Load",
                                                   "Recent CAM",
                                                   "Load",
                                                   "&1 /g/SCENARIO/b.xscn",
                                                   "&2 /g/SCENARIO/a.xscn",
                                                   "Load",
                                                   "Recent CSV",
                                                   "Load",
                                                   "Recent EQP",
                                                   "Load",
                                                   "Recent MAP",
                                                   "&Save"};
        EXPECT_EQ(labels, expected);
    }
    // FindChildItem returns null for an id that isn't in the menu, so both items must still be
    // there after the second pass.
    EXPECT_FALSE(file->FindChildItem(plat::WxIdFromCommand(32623))->IsEnabled());
    EXPECT_TRUE(file->FindChildItem(plat::WxIdFromCommand(32620))->IsEnabled());
    // theAppState is global, so the lists are deleted here to keep them out of later tests.
    theAppState.DeleteRecentLists();
}

} // namespace

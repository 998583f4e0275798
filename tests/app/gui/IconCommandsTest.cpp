// The icon library's commands through the program's frame and document: "Load HalvIcons or
// Panzer2 datfile" (toolbar and document) and "Load another Flagset", and the icon-library
// reload that follows an equipment-file load once the program's services are installed.
#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/LoadState.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "core/CSet.h"
#include "data/FileEQP.h"
#include "icons/CDat2.h"
#include "icons/IconServices.h"
#include "tests/support/IconArchive.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/FrameFixture.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/weakref.h>

namespace {

SLoadState g_state;
SLoadState Query()
{
    return g_state;
}

using tktest::Pump;

std::vector<uint8_t> Sprite(int frames)
{
    std::vector<tktest::ShpFrame> v;
    for (int i = 0; i < frames; ++i)
        v.push_back(tktest::SolidShpFrame(21, 14, static_cast<uint8_t>(30 + i)));
    return tktest::MakeShp(v);
}

class IconCommands : public tktest::FrameTest<> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        g_state = SLoadState{};
        g_state.efileLoaded = true;
        InstallLoadStateQuery(&Query);
        theSettings.GameFolder = dir / "game/";
        theSettings.EFileFolder = dir / "game/";
        dir.Write("game/.keep", "");
        theIconLib.Close();
        OpenFrame();
    }
    void TearDown() override
    {
        CloseFrame();
        theIconLib.Close();
        InstallIconLibraryLoad(nullptr);
        FrameTest::TearDown();
    }

    tktest::TempDir dir;
    tktest::ScriptedUiHost ui;
};

TEST_F(IconCommands, LoadDatFileAndAnotherFlagset)
{
    dir.Write("icons/Mine.dat", tktest::AsString(tktest::MakeDat({{"TANK.SHP", Sprite(9)}})));
    // Without an icon library there are no flag sets to load into: the command is disabled.
    frame->RouteCommand(ID_LOAD_FLAGSET);
    EXPECT_TRUE(ui.filePicks.empty());
    // Cancelled: nothing is loaded.
    frame->RouteCommand(ID_LOAD_ICON_DAT);
    ASSERT_EQ(1u, ui.filePicks.size());
    EXPECT_EQ(CString("Select Datfile (Panzer2/HalvIcons)"), ui.filePicks[0].title);
    EXPECT_FALSE(theIconLib.IsLoaded());
    // A file chosen: it becomes the second icon library.
    ui.pickAnswers.push_back(dir / "icons/Mine.dat");
    frame->RouteCommand(ID_LOAD_ICON_DAT);
    ASSERT_TRUE(theIconLib.IsLoaded());
    EXPECT_EQ(dir / "icons/Mine.dat", theIconLib.GetSecondPath());
    CString name = "tank";
    EXPECT_EQ(1, theIconLib.FindIcon(name, FALSE));

    // "Load another Flagset" asks for a flag file and loads it as set 0.
    dir.Write("FlagsDossier/flags2.shp", tktest::AsString(Sprite(120)));
    ui.pickAnswers.push_back(dir / "FlagsDossier/flags2.shp");
    frame->RouteCommand(ID_LOAD_FLAGSET);
    EXPECT_EQ(31, theIconLib.Flags().GetFlagCount(0));
    ASSERT_EQ(3u, ui.filePicks.size());
    EXPECT_EQ(CString("Select Flagset file"), ui.filePicks[2].title);
}

TEST_F(IconCommands, EquipmentFileLoadReloadsTheIconLibraryOfItsFolder)
{
    InstallIconLibrary(); // as the program's start-up does
    dir.Write("game/HalvIconsLoc.dat", tktest::AsString(tktest::MakeDat({{"ICO001.SHP", Sprite(9)}})));
    dir.Write("game/HALVDAT/flags1.shp", tktest::AsString(Sprite(30)));
    FileEQP eqp;
    ASSERT_TRUE(eqp.SetSize(2));
    ASSERT_TRUE(eqp.Save(dir / "game/EQUIP.xeqp"));
    ASSERT_TRUE(theFileEQP.Load(dir / "game/EQUIP.xeqp"));
    EXPECT_TRUE(theIconLib.IsLoaded());
    EXPECT_EQ(1, theIconLib.GetIconCount());
    EXPECT_EQ(26, theIconLib.Flags().GetFlagCount(0));
    EXPECT_TRUE(theIconLib.LooseFlags());
    theFileEQP.FreeEqps();
}

} // namespace

// The Tools menu's map folder commands in the frame: the size-file conversion remembers its
// folder and shows its log only when something was converted; the renaming and the repair ask
// first and always show their logs.
#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/FrameServices.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "core/CAppState.h"
#include "core/CRegConfigData.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "platform/base/FileSys.h"
#include "platform/base/ProfileStore.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/FrameFixture.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/weakref.h>

#include <memory>

namespace {

class MapFolderCommands : public tktest::FrameTest<> {};

TEST_F(MapFolderCommands, ToolsMenuRunsTheFolderTools)
{
    tktest::TempDir dir;
    tktest::ScriptedUiHost ui;
    plat::SetProfileStorePath(dir / "config/TesselkitHalv.ini");
    theSettings.GameFolder = dir.Path() + "/game/";
    theSettings.EFileFolder = theSettings.GameFolder;
    theSettings.LogFolder = dir.Path() + "/logs/"; // the tools' logs go there, not among the maps
    dir.Write("logs/.keep", "");
    const CString logs = theSettings.LogFolder;
    theSettings.OptionsLow |= kOptExternalEditor; // logs go to the desktop's handler: seen here
    dir.Write("maps/1_size.txt", "2000;1000\n");
    dir.Write("maps/rome.mapx", std::string("HV-XMap 0007") + std::string(20, '\0')); // a tiled map
    const CString maps = dir.Path() + "/maps/";

    ASSERT_NO_FATAL_FAILURE(CreateFrame());
    for (UINT cmd :
         {ID_CONVERT_SIZE_FILES, ID_NORMALIZE_MAPX_NAMES, ID_REPAIR_MAPX_FOLDER, ID_CREATE_GRID_TEMPLATE})
        EXPECT_TRUE(frame->RouteUpdate(cmd).m_enabled) << cmd;

    // Cancelled folder: nothing written, nothing shown.
    frame->RouteCommand(ID_CONVERT_SIZE_FILES);
    ASSERT_EQ(ui.folderPicks.size(), 1u);
    EXPECT_EQ(ui.folderPicks[0], "Pick folder to convert map_size files");
    EXPECT_FALSE(plat::FileExists(maps + "1_sizeCR.txt"));
    EXPECT_TRUE(ui.opened.empty());

    ui.pickAnswers = {maps};
    frame->RouteCommand(ID_CONVERT_SIZE_FILES);
    EXPECT_EQ(tktest::ReadFileBytes(maps + "1_sizeCR.txt"), "45;20\r\n");
    ASSERT_EQ(ui.opened.size(), 1u);
    EXPECT_EQ(ui.opened[0], logs + "Created_map_sizeRC.log");
    EXPECT_EQ(theAppState.GetProfileString("Settings", "sizeCR", ""), maps);

    // No at the question ends the renaming before any folder is asked for.
    ui.boxAnswers = {IDNO};
    frame->RouteCommand(ID_NORMALIZE_MAPX_NAMES);
    EXPECT_EQ(ui.folderPicks.size(), 2u);
    ui.boxAnswers = {IDYES};
    ui.pickAnswers = {maps};
    frame->RouteCommand(ID_NORMALIZE_MAPX_NAMES);
    EXPECT_EQ(ui.folderPicks.back(), "Folder with mapx files to normalize");
    EXPECT_TRUE(plat::FileExists(maps + "tiled_rome.mapx"));
    EXPECT_EQ(ui.opened.back(), logs + "normalize_mapx.log");

    ui.boxAnswers = {IDYES};
    ui.pickAnswers = {maps};
    frame->RouteCommand(ID_REPAIR_MAPX_FOLDER);
    EXPECT_EQ(ui.folderPicks.back(), "Folder with mapx and pngs");
    EXPECT_EQ(ui.opened.back(), logs + "repair.log");
    EXPECT_FALSE(plat::FileExists(maps + "repair.log"));
    EXPECT_NE(tktest::ReadFileBytes(logs + "repair.log").find("Repairing mapx files in folder "),
              std::string::npos);

    // The web page from the Help menu; the cleaner from the Tools menu.
    frame->RouteCommand(ID_CHECK_UPDATES);
    EXPECT_EQ(ui.opened.back(), HomePageLink());
    dir.Write("maps/notes.txt", std::string("d\xe9j\xe0\n"));
    ui.pickAnswers = {maps};
    frame->RouteCommand(ID_CLEAN_TEXT_FILES);
    EXPECT_EQ(tktest::ReadFileBytes(maps + "notes.txt"), "dj\n");
    EXPECT_EQ(ui.opened.back(), maps + "cleaming.log");

    CloseFrame();
    plat::SetProfileStorePath(nullptr);
}

} // namespace

// The hotkey table and its text file.
#include "app/Hotkeys.h"
#include "app/AppIds.h"
#include "app/MainResources.h"
#include "platform/base/AtomicFile.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::vector<std::array<CString, 4>> AsCells(const std::vector<SHotkeyRow>& rows)
{
    std::vector<std::array<CString, 4>> out;
    for (const SHotkeyRow& r : rows)
        out.push_back({r.key, r.plus, r.description, r.scope});
    return out;
}

TEST(Hotkeys, SpecialModeAddsJoinAndFortressAtTheEnd)
{
    const auto plain = HotkeyRows(FALSE);
    const auto special = HotkeyRows(TRUE);
    ASSERT_EQ(special.size(), plain.size() + 2);
    EXPECT_STREQ(plain.back().description, "Insert a clone of the item selected");
    EXPECT_STREQ(special[plain.size()].description, "Join units");
    EXPECT_STREQ(special.back().key, "*");
    EXPECT_STREQ(special.back().plus, "Alt");
}

// The table shows keys the program takes: the frame's scroll lock is Alt and "-", the map
// editor's terrain filter Ctrl+Alt+F; no row names a key nothing handles (F3, Ctrl+H).
TEST(Hotkeys, RowsNameTheKeysThatWork)
{
    const auto rows = HotkeyRows(TRUE);
    auto find = [&](const char* description) -> const SHotkeyRow* {
        for (const SHotkeyRow& r : rows)
            if (std::string(r.description) == description)
                return &r;
        return nullptr;
    };
    const SHotkeyRow* lock = find("Lock scrolling map with the mouse");
    ASSERT_NE(lock, nullptr);
    bool accelerator = false;
    for (const SAccel& a : MainAccelerators())
        if (a.command == ID_EDGE_SCROLL_LOCK)
            accelerator = a.modifiers == kAccelAlt && a.vkey == VK_OEM_MINUS;
    EXPECT_TRUE(accelerator);
    EXPECT_STREQ(lock->key, "-");
    EXPECT_STREQ(lock->plus, "Alt");
    const SHotkeyRow* filter = find("Toggle terrain filter");
    ASSERT_NE(filter, nullptr);
    EXPECT_STREQ(filter->plus, "Ctrl+Alt");
    for (const SHotkeyRow& r : rows) {
        EXPECT_STRNE(r.key, "F3") << r.description;
        EXPECT_FALSE(std::string(r.key) == "H" && std::string(r.plus) == "Ctrl") << r.description;
        if (std::string(r.key) == "F" && std::string(r.plus) == "Ctrl")
            EXPECT_EQ(std::string(r.scope).find("MapX"), std::string::npos);
    }
}

TEST(Hotkeys, CsvIsWrittenAnewEachTime)
{
    tktest::TempDir dir;
    const CString path = HotkeyCsvPath(dir.Path() + "/");
    EXPECT_TRUE(path.Right(21) == "Tesselkit_Hotkeys.csv");
    ASSERT_TRUE(WriteHotkeyCsv(path, AsCells(HotkeyRows(TRUE))));
    ASSERT_TRUE(WriteHotkeyCsv(path, AsCells(HotkeyRows(FALSE))));
    const std::string text = tktest::ReadFileBytes(path);
    std::istringstream lines(text);
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line)) {
        EXPECT_EQ(line.back(), '\r'); // text mode, as the game's tools read it
        line.pop_back();
        all.push_back(line);
    }
    ASSERT_EQ(all.size(), HotkeyRows(FALSE).size() + 1); // nothing left of the longer first file
    EXPECT_EQ(all[0], "HotKey ;Modifier ; Description; Scope/View");
    EXPECT_EQ(all[1], "A ;Ctrl ;Add new Equip or HexName ;Equip-View, Map-View, MapX-View");
    EXPECT_EQ(all.back(), "INSERT ;Alt ;Insert a clone of the item selected ;Equipment View");
    EXPECT_EQ(text.back(), '\n');
}

TEST(Hotkeys, UnwritableFolderIsReported)
{
    tktest::ScriptedUiHost ui;
    EXPECT_FALSE(WriteHotkeyCsv("/nonexistent-folder/x/Tesselkit_Hotkeys.csv", {}));
    EXPECT_EQ(SaveHotkeyCsv("/nonexistent-folder/x/", "/games/", AsCells(HotkeyRows(FALSE))), CString());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Error on creating [/nonexistent-folder/x/Tesselkit_Hotkeys.csv]");
}

// With no log folder (the first start) the user is asked where the file goes; Cancel writes
// nothing and says nothing more.
TEST(Hotkeys, WithoutALogFolderTheUserChoosesWhere)
{
    tktest::TempDir dir;
    tktest::ScriptedUiHost ui;
    EXPECT_EQ(SaveHotkeyCsv(CString(), dir.Path(), AsCells(HotkeyRows(FALSE))), CString());
    ASSERT_EQ(ui.filePicks.size(), 1u);
    EXPECT_FALSE(ui.filePicks[0].open);
    EXPECT_EQ(ui.filePicks[0].path, dir / "Tesselkit_Hotkeys.csv");
    EXPECT_EQ(ui.filePicks[0].defExt, "csv");
    EXPECT_TRUE(ui.boxes.empty());

    ui.pickAnswers = {dir / "keys.csv"};
    EXPECT_EQ(SaveHotkeyCsv(CString(), dir.Path(), AsCells(HotkeyRows(FALSE))), dir / "keys.csv");
    EXPECT_EQ(tktest::ReadFileBytes(dir / "keys.csv").rfind("HotKey ;Modifier ; Description; Scope/View\r\n", 0), 0u);
}

// A list that cannot be written whole (a full disk) is not reported written, and the earlier
// list stays as it was.
TEST(Hotkeys, AFailedWriteKeepsTheEarlierListAndSaysSo)
{
    tktest::TempDir dir;
    tktest::ScriptedUiHost ui;
    const CString path = HotkeyCsvPath(dir.Path() + "/");
    dir.Write("Tesselkit_Hotkeys.csv", "the earlier list");
    const plat::AtomicCommitFailHook previous = plat::SetAtomicCommitFailHook([](const CString&) { return true; });
    const CString written = SaveHotkeyCsv(dir.Path() + "/", CString(), AsCells(HotkeyRows(FALSE)));
    plat::SetAtomicCommitFailHook(previous);
    EXPECT_TRUE(written.IsEmpty());
    EXPECT_EQ(dir.Read("Tesselkit_Hotkeys.csv"), "the earlier list");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Error on creating [" + path + "]");
}

} // namespace

// The hotkey table and its text file.
#include "app/Hotkeys.h"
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
    ASSERT_EQ(plain.size(), 41u);
    ASSERT_EQ(special.size(), 43u);
    EXPECT_STREQ(plain.back().description, "Insert a clone of the item selected");
    EXPECT_STREQ(special[41].description, "Join units");
    EXPECT_STREQ(special[42].key, "*");
    EXPECT_STREQ(special[42].plus, "Alt");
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
    ASSERT_EQ(all.size(), 42u); // heading + 41, nothing left of the longer first file
    EXPECT_EQ(all[0], "HotKey ;Modifier ; Description; Scope/View");
    EXPECT_EQ(all[1], "A ;Ctrl ;Add new Equip or HexName ;Equip-View, Map-View, MapX-View");
    EXPECT_EQ(all[41], "INSERT ;Alt ;Insert a clone of the item selected ;Equipment View");
    EXPECT_EQ(text.back(), '\n');
}

TEST(Hotkeys, UnwritableFolderIsReported)
{
    tktest::ScriptedUiHost ui;
    EXPECT_FALSE(WriteHotkeyCsv("/nonexistent-folder/x/Tesselkit_Hotkeys.csv", {}));
}

} // namespace

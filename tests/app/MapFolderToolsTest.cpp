// The map folder tools: size files, renaming and repair from pictures, on real folders.
#include "app/MapFolderTools.h"
#include "app/DocObjects.h"
#include "core/CSet.h"
#include "core/CFileLog.h"
#include "map/CGameMap.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/ByteIO.h"
#include "platform/base/FileSys.h"
#include "platform/image/CImage.h"
#include "tests/support/FakeBatchWriter.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using tktest::ReadFileBytes;

// Logs are written in Windows text mode: compared line by line without the CR.
std::string WithoutCr(std::string s)
{
    s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
    return s;
}

class MapFolderTools : public ::testing::Test {
protected:
    tktest::ScriptedUiHost ui;
    tktest::TempDir dir;
    CString folder;
    CFileLog log;

    void SetUp() override
    {
        dir.Write("maps/.keep", "");
        folder = dir.Path() + "/maps/";
        log.SetPath(folder + "test.log", TRUE);
    }
    std::string LogText()
    {
        log.CloseEx(FALSE, FALSE);
        return plat::FileExists(folder + "test.log") ? WithoutCr(ReadFileBytes(folder + "test.log"))
                                                     : std::string();
    }
    // A small .mapx naming the picture (empty: a tiled map).
    void WriteMapx(const char* name, const char* picture, int rows = 10, int cols = 12)
    {
        CGameMap map;
        if (*picture)
            map.SetPictureName(picture);
        else
            map.SetTiledMarker();
        map.m_Rows = static_cast<uint8_t>(rows);
        map.m_Cols = static_cast<uint8_t>(cols);
        CByteWriter out;
        map.WriteMapx(out);
        ASSERT_TRUE(plat::WriteWholeFile(folder + name, out.Data()));
    }
};

TEST(MapGrid, PictureSizesGiveTheGameGrid)
{
    struct Case {
        int w, h, cols, rows;
    };
    const Case cases[] = {
        {2000, 1000, 45, 20}, {6000, 6000, 121, 110}, {2010, 1030, 46, 21},
        {2009, 1024, 45, 20}, {45, 50, 2, 1},
    };
    for (const Case& c : cases) {
        const SGridSize g = GridForPictureSize(c.w, c.h);
        EXPECT_EQ(g.cols, c.cols) << c.w << "x" << c.h;
        EXPECT_EQ(g.rows, c.rows) << c.w << "x" << c.h;
    }
}

TEST_F(MapFolderTools, SizeFilesBecomeGridFilesAndBadOnesAreLogged)
{
    dir.Write("maps/1_size.txt", "2000;1000\n");
    dir.Write("maps/2_size.txt", "6000;6000\n");
    dir.Write("maps/3_size.txt", "2010;1030");
    dir.Write("maps/4_size.txt", "0;500\n");
    dir.Write("maps/5_size.txt", "500\n");
    dir.Write("maps/6_size.txt", "");
    EXPECT_EQ(ConvertSizeFilesInFolder(folder, &log), 3);
    EXPECT_EQ(ReadFileBytes(folder + "1_sizeCR.txt"), "45;20\r\n");
    EXPECT_EQ(ReadFileBytes(folder + "2_sizeCR.txt"), "121;110\r\n");
    EXPECT_EQ(ReadFileBytes(folder + "3_sizeCR.txt"), "46;21\r\n");
    for (const char* bad : {"4_sizeCR.txt", "5_sizeCR.txt", "6_sizeCR.txt"})
        EXPECT_FALSE(plat::FileExists(folder + bad)) << bad;
    EXPECT_EQ(LogText(), "1_size.txt (2000;1000) converted to 1_sizeCR.txt (45;20)\n"
                         "2_size.txt (5400;5500) converted to 2_sizeCR.txt (121;110)\n"
                         "3_size.txt (2010;1030) converted to 3_sizeCR.txt (46;21)\n"
                         "4_size could not be converted\n"
                         "5_size could not be converted\n"
                         "6_size could not be converted\n");
}

TEST_F(MapFolderTools, FolderWithoutSizeFilesConvertsNothing)
{
    EXPECT_EQ(ConvertSizeFilesInFolder(folder, &log), 0);
    EXPECT_EQ(LogText(), "");
}

// A run in which no size file could be converted still tells the user: its log, which names
// each file that failed, is shown (the command otherwise ends without a word).
TEST_F(MapFolderTools, ConversionWhereEveryFileFailsShowsItsLog)
{
    dir.Write("logs/.keep", "");
    theSettings.LogFolder = dir.Path() + "/logs/";
    dir.Write("maps/4_size.txt", "0;500\n");
    dir.Write("maps/5_size.txt", "500\n");
    ui.pickAnswers = {folder};

    OnConvertSizeFiles();

    EXPECT_FALSE(plat::FileExists(folder + "4_sizeCR.txt"));
    EXPECT_EQ(ui.opened.size() + ui.boxes.size(), 1u) << "the user hears nothing of the failures";
}

TEST_F(MapFolderTools, RenamingFollowsThePictureAndNeverOverwrites)
{
    WriteMapx("rome.mapx", "123");
    WriteMapx("123_milan.mapx", "999");
    WriteMapx("paris.mapx", "");
    // A picture field written by another tool: a path, not a name.
    std::string evil = std::string("HV-XMap 0007") + "..\\x";
    evil.resize(12 + 20 + 4, '\0');
    dir.Write("maps/evil.mapx", evil);
    WriteMapx("berlin.mapx", "77");
    dir.Write("maps/77_berlin.mapx", "taken");
    tktest::FakeBatchWriter batch(MatchingFiles(folder, "*.mapx"));
    EXPECT_EQ(NormalizeMapxNames(batch, folder, &log), 2);
    EXPECT_TRUE(batch.Written().empty()) << "a rename leaves the bytes as they were";
    EXPECT_TRUE(plat::FileExists(folder + "123_rome.mapx"));
    EXPECT_TRUE(plat::FileExists(folder + "123_milan.mapx")); // skipped: starts with a digit
    EXPECT_FALSE(plat::FileExists(folder + "rome.mapx"));
    EXPECT_TRUE(plat::FileExists(folder + "tiled_paris.mapx"));
    EXPECT_TRUE(plat::FileExists(folder + "evil.mapx"));
    EXPECT_TRUE(plat::FileExists(folder + "berlin.mapx"));
    EXPECT_EQ(ReadFileBytes(folder + "77_berlin.mapx"), "taken");
    const std::string text = LogText();
    EXPECT_NE(text.find("Renamed " + std::string(folder.GetString()) + "rome.mapx as 123_rome.mapx"),
              std::string::npos);
    EXPECT_NE(text.find("evil.mapx: its picture name ..\\x is not a plain file name"), std::string::npos);
    EXPECT_NE(text.find("77_berlin.mapx exists already"), std::string::npos);

    // A second run over its own output changes nothing.
    CFileLog again;
    again.SetPath(folder + "again.log", TRUE);
    tktest::FakeBatchWriter second(MatchingFiles(folder, "*.mapx"));
    EXPECT_EQ(NormalizeMapxNames(second, folder, &again), 0);
    EXPECT_TRUE(plat::FileExists(folder + "tiled_paris.mapx"));
    again.CloseEx(FALSE, FALSE);
}

TEST_F(MapFolderTools, RepairWithoutPictureLeavesTheMapxAlone)
{
    WriteMapx("rome.mapx", "123");
    const std::string before = ReadFileBytes(folder + "rome.mapx");
    tktest::FakeBatchWriter batch(MatchingFiles(folder, "*.mapx"));
    EXPECT_EQ(RepairMapxFolder(batch, folder, &log), 0);
    EXPECT_TRUE(batch.Written().empty());
    EXPECT_EQ(ReadFileBytes(folder + "rome.mapx"), before);
    EXPECT_EQ(LogText(), "Error: rome.mapx could not find 123.png\n\n");
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(MapFolderTools, RepairSizesTheMapFromItsPicture)
{
    WriteMapx("rome.mapx", "123", 5, 5);
    dir.Write("maps/broken.mapx", "not a map");
    CImage picture;
    ASSERT_TRUE(picture.Create(2000, 1000, 24));
    ASSERT_TRUE(picture.Save(folder + "123.png"));
    tktest::FakeBatchWriter batch(MatchingFiles(folder, "*.mapx"));
    EXPECT_EQ(RepairMapxFolder(batch, folder, &log), 1);
    EXPECT_EQ(batch.Written(), std::vector<CString>{folder + "rome.mapx"});
    EXPECT_TRUE(plat::FileExists(folder + "123.JPG"));
    EXPECT_EQ(ReadFileBytes(folder + "123_size.txt"), "2000;1000\n");
    EXPECT_EQ(ReadFileBytes(folder + "123_sizeCR.txt"), "45;20\n");
    CGameMap map;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadWholeFile(folder + "rome.mapx", bytes));
    CString error;
    ASSERT_TRUE(map.ReadMapx(bytes, "rome.mapx", TRUE, FALSE, error));
    EXPECT_EQ(map.m_Cols, 45);
    EXPECT_EQ(map.m_Rows, 20);
    EXPECT_EQ(map.GetPictureName(), "123");
    EXPECT_EQ(LogText(), "Error: broken.mapx could not load\n\n"
                         "123.png >> made: rome.mapx + 123.JPG + 123_size.txt + 123_sizeCR.txt\n");
    EXPECT_TRUE(ui.boxes.empty()); // no dialog
}

// Maps made by other tools name their picture with its extension ("123.png", "map012.png"):
// the repair looks for that picture, not for "123.png.png", and names its side files after it.
TEST_F(MapFolderTools, RepairFindsAPictureNamedWithItsExtension)
{
    WriteMapx("rome.mapx", "123.png", 5, 5);
    CImage picture;
    ASSERT_TRUE(picture.Create(2000, 1000, 24));
    ASSERT_TRUE(picture.Save(folder + "123.png"));
    tktest::FakeBatchWriter batch(MatchingFiles(folder, "*.mapx"));
    EXPECT_EQ(RepairMapxFolder(batch, folder, &log), 1);
    EXPECT_EQ(batch.Written(), std::vector<CString>{folder + "rome.mapx"});
    EXPECT_EQ(ReadFileBytes(folder + "123_sizeCR.txt"), "45;20\n");
    EXPECT_EQ(LogText(), "123.png >> made: rome.mapx + 123.JPG + 123_size.txt + 123_sizeCR.txt\n");
}

// A repair run whose user chose to keep the pictures and size files of an earlier run writes
// only the missing ones; the map itself is still sized from its picture.
TEST_F(MapFolderTools, RepairKeepsExistingSideFilesWhenAskedTo)
{
    WriteMapx("rome.mapx", "123", 5, 5);
    CImage picture;
    ASSERT_TRUE(picture.Create(2000, 1000, 24));
    ASSERT_TRUE(picture.Save(folder + "123.png"));
    dir.Write("maps/123_size.txt", "my own;size\n");
    EXPECT_EQ(ExistingRepairSideFiles(folder), (std::vector<CString>{"123_size.txt"}));

    tktest::FakeBatchWriter batch(MatchingFiles(folder, "*.mapx"));
    EXPECT_EQ(RepairMapxFolder(batch, folder, &log, false), 1);
    EXPECT_EQ(ReadFileBytes(folder + "123_size.txt"), "my own;size\n");
    EXPECT_EQ(ReadFileBytes(folder + "123_sizeCR.txt"), "45;20\n");
    EXPECT_TRUE(plat::FileExists(folder + "123.JPG"));
    EXPECT_NE(LogText().find("123_size.txt exists already: kept"), std::string::npos);
}

// The renaming tool writes its log in the log folder, never among the user's maps, and the map
// loaded in the editor follows its file to the new name.
TEST_F(MapFolderTools, NormalizingKeepsTheEditorMapOnItsFileAndLogsInTheLogFolder)
{
    dir.Write("logs/.keep", "");
    theSettings.LogFolder = dir.Path() + "/logs/";
    WriteMapx("rome.mapx", "123");
    theEditorMap.m_FilePath = folder + "rome.mapx";
    ui.boxAnswers = {IDYES};
    ui.pickAnswers = {folder};

    OnNormalizeMapxNames();

    EXPECT_TRUE(plat::FileExists(folder + "123_rome.mapx"));
    EXPECT_EQ(theEditorMap.m_FilePath, folder + "123_rome.mapx");
    EXPECT_FALSE(plat::FileExists(folder + "normalize_mapx.log"));
    EXPECT_TRUE(plat::FileExists(dir.Path() + "/logs/normalize_mapx.log"));
    theEditorMap.m_FilePath.Empty();
}

} // namespace

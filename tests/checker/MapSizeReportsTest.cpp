/*
 * Exercises the map size reports: the conversion of picture pixels to hex counts, the lookup of
 * size files, and the two CSV reports for map files and scenarios. The fixture helpers write small
 * pictures, maps and scenarios into the temporary game folder. The tests then run the real
 * functions over that folder and compare the text they return or write. The reports are compared
 * byte for byte, so a changed blank or heading fails a test.
 */
#include "tests/checker/CheckerFixture.h"

#include "checker/MapSizeReports.h"
#include "core/TextFormat.h"
#include "map/CGameMap.h"
#include "map/MapPicture.h"
#include "platform/base/AtomicFile.h"
#include "platform/image/CImage.h"

#include <gtest/gtest.h>

#include <memory>

using checkertest::CheckerTest;
using checkertest::XscnBytes;

TEST(PictureSizeToHexes, RoundsRemaindersAndCaps)
{
    // A column is 45 pixels wide and a row 50 high. Columns are the whole quotient plus one, and
    // plus another from a remainder of 30; rows gain one from a remainder of 25. So 2000x1500
    // gives 44 + 1 = 45 columns and 30 rows. The counts stop at 121 and 109: 5600 / 50 would be
    // 112 rows.
    struct Case {
        int w, h, cols, rows;
    } cases[] = {
        {1845, 1550, 42, 31},
        {5500, 5600, 121, 109},
        {2000, 1500, 45, 30},
        {45 * 10 + 29, 50 * 10 + 24, 11, 10}, // remainders below the half hex
        {45 * 10 + 30, 50 * 10 + 25, 12, 11}, // remainders worth one more hex
        {0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        int cols = -1, rows = -1;
        PictureSizeToHexes(c.w, c.h, cols, rows);
        EXPECT_EQ(cols, c.cols) << c.w << "x" << c.h;
        EXPECT_EQ(rows, c.rows) << c.w << "x" << c.h;
    }
}

class MapSizeReportsTest : public CheckerTest {
protected:
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    void Picture(const char* rel, int w, int h) const
    {
        CImage img;
        ASSERT_TRUE(img.Create(w, h, 24));
        ASSERT_TRUE(img.Save(game + rel));
        // The picture is saved by CImage and not through Put, so the folder listings are dropped
        // here for later lookups to see it.
        plat::ForgetFolderListings();
    }
    void Mapx(const char* rel, int cols, int rows, const char* picture) const
    {
        auto map = std::make_unique<CGameMap>();
        // The counts are stored as single bytes, so a test can't ask for more than 255.
        map->m_Cols = static_cast<uint8_t>(cols);
        map->m_Rows = static_cast<uint8_t>(rows);
        map->SetPictureName(picture);
        CByteWriter out;
        map->WriteMapx(out);
        Put(rel, std::string(out.Data().begin(), out.Data().end()));
    }
    static std::string Xscn(const char* picture, int cols, int rows)
    {
        std::string b = XscnBytes(picture, "", "T");
        // The two size bytes follow the eight-character marker, rows before columns. XscnBytes
        // must have written that marker.
        const size_t m = b.find("<M:0010>") + 8;
        b[m] = static_cast<char>(rows);
        b[m + 1] = static_cast<char>(cols);
        return b;
    }
    std::string Read(const CString& path) const
    {
        std::vector<uint8_t> bytes;
        // ASSERT needs a void function, so an unreadable file is recorded as a failure and the
        // caller still gets a string to compare.
        EXPECT_TRUE(plat::ReadWholeFile(path, bytes));
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(MapSizeReportsTest, SizeFilesGiveCountsAndTheTextLine)
{
    // The counts come from the CR file alone and the text from the first line of the .txt file,
    // its ending reduced to a newline. A missing row count reads as 0.
    struct Case {
        const char* cr;
        const char* txt;
        int cols, rows;
        const char* text;
    } cases[] = {
        {"40;30\n", nullptr, 40, 30, ""},
        {"40\n", nullptr, 40, 0, ""},
        {nullptr, "45;32\r\nmore\n", 0, 0, "45;32\n"},
        {nullptr, nullptr, 0, 0, ""},
    };
    int k = 0;
    for (const Case& c : cases) {
        // A new base name for each case keeps the files of one case from answering the next.
        const CString base = FormatStr("MAP/%d_size", ++k);
        if (c.cr)
            Put(base + "CR.txt", c.cr);
        if (c.txt)
            Put(base + ".txt", c.txt);
        // Starting at -1 shows that both counts are set to 0 even when there is no size file.
        int cols = -1, rows = -1;
        EXPECT_EQ(std::string(ReadMapSizeFiles(game + base, cols, rows)), c.text) << k;
        EXPECT_EQ(cols, c.cols) << k;
        EXPECT_EQ(rows, c.rows) << k;
    }
    // This id is why the reports below find the 1_size files for map0100.png.
    EXPECT_EQ(std::string(MapSizeFileId("MAP0100")), "1");
    EXPECT_EQ(std::string(MapSizeFileId("Ardennes")), "ardennes");
}

TEST_F(MapSizeReportsTest, MapFilesReportMatchesGolden)
{
    Picture("MAP/map0100.png", 2000, 1500);
    Put("MAP/1_sizeCR.txt", "45;30\n");
    Put("MAP/1_size.txt", "45;30\n");
    Picture("MAP/wide.png", 1845, 1550);
    Mapx("MAP/a_pic.mapx", 40, 30, "MAP0100");
    Mapx("MAP/b_tiled.mapx", 30, 20, "");
    Mapx("MAP/c_lost.mapx", 20, 10, "lost");
    Mapx("MAP/d_wide.mapx", 40, 31, "wide");
    Put("MAP/e_bad.mapx", "not a map");
    // The program's picture picker is in place, as it is at start-up: a report never asks.
    static int picks = 0;
    // The counter is static because a lambda used as a plain function pointer can't capture; it
    // outlives a run, so it is reset.
    picks = 0;
    const PicturePickerFn before = InstallPicturePicker([](const CString&, const CString&) {
        ++picks;
        return CString();
    });
    const CString out = tmp.Path() + "/logs/MapSizeReport.csv";
    ui.boxes.clear();
    const bool written = WriteMapxSizesCsv(game + "MAP/", game + "MAP/", out);
    // Restored before the first assertion, so a failure can't leave the counting picker installed
    // for later tests.
    InstallPicturePicker(before);
    ASSERT_TRUE(written);
    EXPECT_EQ(picks, 0);
    EXPECT_TRUE(ui.boxes.empty()); // the damaged file is a line of the report, not a box
    // Each difference is the first size minus the second: a_pic has 40 - 45 = -5 columns against
    // its picture. A missing size file counts as 0;0, hence +42, +31 for wide. A lost picture
    // gives 0;0, not the one column that PictureSizeToHexes returns for zero width. A tiled map
    // has nothing to compare.
    EXPECT_EQ(Read(out),
              "MapxFile; PicFile; PicOK?; PicSize; _size.txt;MapCols; MapRows;PicCols; PicRows;_sizeCols; "
              "_sizeRows; Map-Pic; Map-Size; Pic-Size\n"
              "a_pic.mapx; 1; yes;2000x1500; 45x30 ;40; 30;45; 30;45; 30;'-5, +0; '-5, +0; '+0, +0\n"
              "b_tiled.mapx; Tiled; ; ; ;30; 20; ; ; ; ; ; ok; \n"
              "c_lost.mapx; lost; <NF>;0x0; <NF>;20; 10;0; 0;0; 0;'+20, +10; '+20, +10; '+0, +0\n"
              "d_wide.mapx; wide; yes;1845x1550; <NF>;40; 31;42; 31;0; 0;'-2, +0; '+40, +31; '+42, +31\n"
              "e_bad.mapx; <Not found>\n");
    EXPECT_FALSE(WriteMapxSizesCsv(game + "MAP/", game + "MAP/", tmp.Path() + "/no/such/dir/x.csv"));
}

// Size files and folders whose names differ in case from the lookup, as the fixer and the map
// repository write them, are read.
TEST_F(MapSizeReportsTest, SizeFilesAreFoundWhateverTheCaseOfTheirNames)
{
    Put("MAP/Kursk_sizeCR.txt", "40;30\n");
    Put("MAP/Kursk_size.txt", "45;32\n");
    Put("maps2/Orel_sizeCR.txt", "20;10\n");
    int cols = 0, rows = 0;
    EXPECT_EQ(std::string(ReadMapSizeFiles(game + "MAP/kursk_size", cols, rows)), "45;32\n");
    EXPECT_EQ(cols, 40);
    EXPECT_EQ(rows, 30);
    // These counts differ from Kursk's, so values left over from the call above would fail.
    ReadMapSizeFiles(game + "MAPS2/orel_size", cols, rows);
    EXPECT_EQ(cols, 20);
    EXPECT_EQ(rows, 10);

    // Through the report: a mixed-case picture name and its size files.
    Picture("MAP/Kursk.png", 1755, 1500); // 40 x 30 hexes
    Mapx("MAP/kursk.mapx", 40, 30, "Kursk");
    const CString out = tmp.Path() + "/logs/MapSizeReport.csv";
    ASSERT_TRUE(WriteMapxSizesCsv(game + "MAP/", game + "MAP/", out));
    const std::string text = Read(out);
    // The 45x32 comes from the .txt file and the 40; 30 after the picture's counts from the CR
    // file.
    EXPECT_NE(text.find("kursk.mapx; kursk; yes;1755x1500; 45x32 ;40; 30;40; 30;40; 30;'+0, +0; '+0, +0; '+0, +0\n"), std::string::npos)
        << text;
}

TEST_F(MapSizeReportsTest, ScenarioReportMatchesGolden)
{
    Picture("MAP/map0100.png", 2000, 1500);
    // Without a 1_size.txt the text column shows <N.F>, while the counts are still 45; 30.
    Put("MAP/1_sizeCR.txt", "45;30\n");
    Put("SCENARIO/a.xscn", Xscn("MAP0100", 40, 30));
    Put("SCENARIO/b.xscn", Xscn("lost", 20, 10)); // read after one whose picture was found
    Put("SCENARIO/c.xscn", Xscn("", 30, 20));
    Put("SCENARIO/d.xscn", "Halvard 0027-2 too short");
    const CString out = tmp.Path() + "/logs/MapsSizeScens_game.csv";
    ASSERT_TRUE(WriteScenarioMapSizesCsv(Scen(), game + "MAP/", out));
    // Row b shows zeros for picture and size file, so nothing of row a's 45; 30 carries over.
    EXPECT_EQ(Read(out),
              "ScenFile; PicFile; PicOK?; PicSize; _size.txt;MapCols; MapRows;PicCols; PicRows;_sizeCols; "
              "_sizeRows;Map-Pic; Map-Size; Pic-Size\n"
              "a.xscn; 1; yes;2000x1500; <N.F>;40; 30;45; 30;45; 30;'-5, +0; '-5, +0; '+0, +0\n"
              "b.xscn; lost; <NF>;0x0; <N.F>;20; 10;0; 0;0; 0;'+20, +10; '+20, +10; '+0, +0\n"
              "c.xscn; Tiled; ; ;  ;30; 20; ;  ; ; ; ; ok; \n"
              "d.xscn; <Not found>\n");
}

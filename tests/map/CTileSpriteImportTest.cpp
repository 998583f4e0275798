/*
 * Checks the conversion of tile sprite files into 8-bit bitmap sheets of 60 by 50 cells, twelve to
 * a row. The fixture builds sprite bytes, writes them to a temporary folder, runs
 * ConvertTacmapShp, ConvertPacGenTiles or EnsureTacmapBitmap, and compares the sheet pixel by
 * pixel with the source. A ScriptedUiHost answers the message boxes and file pickers and records
 * them, so their number, order and text are tested too. Damaged and cut files must end in an error
 * and leave no partial sheet. The last two tests drive the decoder directly with hand-coded
 * frames.
 */
#include "map/CTileSpriteImport.h"
#include "core/CSet.h"
#include "graphics/OldGamePalettes.h"
#include "graphics/Pg2Palette.h"
#include "platform/base/FileSys.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"
#include "tests/support/TileSpriteFixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using tktest::ScriptedUiHost;
using tktest::TempDir;

std::string AsString(const std::vector<uint8_t>& v)
{
    // The string is built from a range, so zero bytes inside the data are kept.
    return std::string(v.begin(), v.end());
}

// The pixel the tile decoder gives for a fixture pixel: a transparent pixel is source 0, a
// coded 0 is source 255, both through the remap.
BYTE Expected(const BYTE* remap, int source)
{
    // For example, -1 gives remap[0], 0 gives remap[255] and 7 gives remap[7].
    return remap[source < 0 ? 0 : (source == 0 ? 255 : source)];
}

// Points the global map folder at a temporary folder for each test, since the Pacific General
// sheets are written there, and builds the two palette remaps that the expected pixels need.
class TileSpriteImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old folder is saved before it is replaced, because theSettings is shared with
        // everything else in the test program. TearDown puts it back.
        m_oldMap = theSettings.MapFolder;
        theSettings.MapFolder = m_dir / "map/";
        plat::CreateFolderTree(theSettings.MapFolder);
        BuildPaletteRemap(m_tacmapRemap, TacmapPalette, Pg2DefaultPalette);
        BuildPaletteRemap(m_pacgenRemap, PacGenTipPalette, Pg2DefaultPalette);
    }
    void TearDown() override
    {
        theSettings.MapFolder = m_oldMap;
        plat::ForgetFolderListings();
    }
    void Put(const char* rel, const std::vector<uint8_t>& bytes)
    {
        m_dir.Write(rel, AsString(bytes));
        // The file was written by TempDir and not through plat, so folder listings from before are
        // dropped, or a later lookup could miss it.
        plat::ForgetFolderListings();
    }
    CString P(const char* rel) const { return m_dir / rel; }
    bool Exists(const char* rel) const { return plat::FileExists(P(rel)); }
    // The sheet files of the map folder, by series number.
    std::vector<int> PacGenSheets() const
    {
        // The scan runs to 120, past the highest expected series of 96, so a sheet with a wrong
        // number shows up as well. The result is in rising order and can be compared directly with
        // a list.
        std::vector<int> found;
        for (int s = 1; s <= 120; ++s)
            if (plat::FileExists(FormatString("%spacgen_tiles_%d.bmp", theSettings.MapFolder.GetString(), s)))
                found.push_back(s);
        return found;
    }
    // Every cell of a loaded sheet holds frame i of sprite `sprite` at column i mod 12, row
    // i div 12; cells past the last frame hold the background.
    void ExpectSheetCells(const CTile& sheet, int sprite, int frames, const BYTE* remap, int codedRows = 50)
    {
        // These counters prove that the compared frames really held both special kinds of pixel;
        // without them the remap rules could go untested.
        int transparentSeen = 0, zeroSeen = 0;
        for (int cell = 0; cell < sheet.m_cellCount; ++cell) {
            // Cell 13, for example, starts at x 60 and y 50.
            const int x0 = (cell % 12) * 60, y0 = (cell / 12) * 50;
            for (int r = 0; r < 50; ++r)
                for (int c = 0; c < 60; ++c) {
                    const BYTE got = sheet.GetPixel(x0 + c, y0 + r);
                    if (cell >= frames) {
                        ASSERT_EQ(got, 159) << "cell " << cell;
                        continue;
                    }
                    // Rows that the sprite doesn't code stay at a plain 0, which is not passed
                    // through the remap as a transparent pixel is.
                    if (r >= codedRows) {
                        ASSERT_EQ(got, 0) << "cell " << cell << " row " << r;
                        continue;
                    }
                    const int src = tktest::TileSpriteSource(sprite, cell, r, c);
                    transparentSeen += src < 0;
                    zeroSeen += src == 0;
                    ASSERT_EQ(got, Expected(remap, src)) << "frame " << cell << " (" << c << "," << r << ")";
                }
        }
        // Asked only from 12 frames on, as a smaller sheet may not contain both kinds.
        if (frames >= 12) {
            EXPECT_GT(transparentSeen, 0);
            EXPECT_GT(zeroSeen, 0);
        }
    }

    TempDir m_dir;
    CString m_oldMap;
    BYTE m_tacmapRemap[256];
    BYTE m_pacgenRemap[256];
};

TEST_F(TileSpriteImportTest, TacmapOf200FramesGivesA720By850SheetInTheGamePalette)
{
    Put("pg/tacmap.shp", tktest::TacmapShpFile(200));
    ScriptedUiHost ui;
    // 200 frames at 12 to a row need 17 rows, so the sheet is 12 * 60 = 720 wide and 17 * 50 = 850
    // high.
    ASSERT_TRUE(ConvertTacmapShp(P("pg/tacmap.shp")));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "  Created bitmap\n  " + P("pg/tacmap.bmp") + "  \n");

    // A bottom-up 8-bit file with the whole game palette.
    const std::string file = m_dir.Read("pg/tacmap.bmp");
    // The headers take 54 bytes and the palette 256 * 4 = 1024. This must hold before the reads
    // below, which use fixed offsets.
    ASSERT_GE(file.size(), 54u + 1024u);
    int32_t height, width;
    uint16_t bpp;
    // The header fields are copied out because they don't lie at aligned addresses. Width is at
    // 18, height at 22 and bits per pixel at 28. A positive height means that the rows are stored
    // bottom-up.
    std::memcpy(&width, file.data() + 18, 4);
    std::memcpy(&height, file.data() + 22, 4);
    std::memcpy(&bpp, file.data() + 28, 2);
    EXPECT_EQ(width, 720);
    EXPECT_EQ(height, 850);
    EXPECT_EQ(bpp, 8);
    for (int i = 0; i < 256; ++i) {
        // A bitmap palette entry is stored as blue, green, red and a spare byte, while the game
        // palette holds red first. That is why q[2] goes with 3 * i.
        const uint8_t* q = reinterpret_cast<const uint8_t*>(file.data()) + 54 + 4 * i;
        ASSERT_EQ(q[2], Pg2DefaultPalette[3 * i]) << i;
        ASSERT_EQ(q[1], Pg2DefaultPalette[3 * i + 1]) << i;
        ASSERT_EQ(q[0], Pg2DefaultPalette[3 * i + 2]) << i;
    }

    CTile sheet;
    ASSERT_TRUE(sheet.LoadSheet(P("pg/tacmap.bmp"), 60, 50));
    EXPECT_EQ(sheet.m_columns, 12);
    EXPECT_EQ(sheet.m_rows, 17);
    ExpectSheetCells(sheet, 0, 200, m_tacmapRemap);
}

TEST_F(TileSpriteImportTest, SecondTacmapConversionKeepsTheSheetAndSaysSo)
{
    Put("tacmap.shp", tktest::TacmapShpFile(13));
    {
        ScriptedUiHost ui;
        ASSERT_TRUE(ConvertTacmapShp(P("tacmap.shp")));
    }
    // The second sprite has 30 frames instead of 13, so a new sheet would have three rows instead
    // of two. Equal bytes therefore prove that the old sheet was left alone. The call still
    // returns true, because a sheet is there.
    const std::string first = m_dir.Read("tacmap.bmp");
    Put("tacmap.shp", tktest::TacmapShpFile(30));
    ScriptedUiHost ui;
    EXPECT_TRUE(ConvertTacmapShp(P("tacmap.shp")));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_LT(ui.boxes[0].text.Find("Created"), 0) << ui.boxes[0].text.GetString();
    EXPECT_GE(ui.boxes[0].text.Find("exists already"), 0) << ui.boxes[0].text.GetString();
    EXPECT_GE(ui.boxes[0].text.Find(P("tacmap.bmp")), 0);
    EXPECT_EQ(m_dir.Read("tacmap.bmp"), first);
}

TEST_F(TileSpriteImportTest, TooManyFramesAreRefusedWithoutAFile)
{
    // 500 frames need 42 rows of 50 pixels: 2100.
    Put("tacmap.shp", tktest::TacmapShpFile(500, 1));
    ScriptedUiHost ui;
    // The limit leaves room for 40 rows, or 480 frames, and the file would be refused before any
    // bitmap is made.
    EXPECT_FALSE(ConvertTacmapShp(P("tacmap.shp")));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "more than 2048 pixels on a side would be needed\naborting\n");
    EXPECT_FALSE(Exists("tacmap.bmp"));
}

TEST_F(TileSpriteImportTest, WrongEyeCatcherGivesItsMessageAndNoSheet)
{
    std::vector<uint8_t> bytes = tktest::TacmapShpFile(2);
    // Turns the eye catcher 1.10 into 1.11. The same bytes then go through both converters.
    bytes[3] = '1';
    Put("tacmap.shp", bytes);
    Put("tip.pfp", bytes);
    ScriptedUiHost ui;
    // Answers are used in the order of the boxes: the first for the tacmap error, the second for
    // the Pacific General question.
    ui.boxAnswers = {IDOK, IDYES};
    EXPECT_FALSE(ConvertTacmapShp(P("tacmap.shp")));
    EXPECT_EQ(ConvertPacGenTiles(P("tip.pfp")), 0);
    ASSERT_EQ(ui.boxes.size(), 3u); // error, question, error
    EXPECT_EQ(ui.boxes[0].text, "\nEye catcher (1.10) not found\nWrong file type");
    EXPECT_EQ(ui.boxes[2].text, "\nEye catcher (1.10) not found\nWrong file type");
    EXPECT_FALSE(Exists("tacmap.bmp"));
    EXPECT_TRUE(PacGenSheets().empty());
}

TEST_F(TileSpriteImportTest, MissingFilesGiveTheOpenMessages)
{
    ScriptedUiHost ui;
    ui.boxAnswers = {IDOK, IDNO};
    EXPECT_FALSE(ConvertTacmapShp(P("none.shp")));
    EXPECT_EQ(ConvertPacGenTiles(P("none.pfp")), 0);
    // The question comes before the file is opened, so even a missing file gets three boxes:
    // error, question, error.
    ASSERT_EQ(ui.boxes.size(), 3u);
    EXPECT_EQ(ui.boxes[0].text, "\nCould not open tile file " + P("none.shp") + ".\n");
    EXPECT_EQ(ui.boxes[2].text, "\nCould not open tile file:\n  " + P("none.pfp") + " \n");
}

// Frame counts, frame offsets and frame headers that do not fit the file: refused with the
// file's name and the offset, nothing allocated from them and no sheet.
TEST_F(TileSpriteImportTest, FrameTablesThatDoNotFitTheFileAreRefused)
{
    const std::vector<uint8_t> good = tktest::TacmapShpFile(3, 2);
    // Takes the bytes by value, so good stays intact for the next case, and writes the number low
    // byte first.
    auto patch32 = [](std::vector<uint8_t> v, size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            v[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
        return v;
    };
    // The frame count is at 4 and the table starts at 8 with 8 bytes for each frame, so frame 1
    // has its offset at 16. The top byte is widened before the shift to keep it out of the sign
    // bit.
    const uint32_t frame1 = good[16] | good[17] << 8 | good[18] << 16 | static_cast<uint32_t>(good[19]) << 24;
    // A frame header begins with the last row in its low half and the last column in its high
    // half. 0xFFFE0031 is row 49 and column -2, read as -1 x 50, and 0x0280 is column 640, so 641
    // wide. An offset 10 bytes before the end leaves too little for the 24-byte header. The says
    // field is a part of the expected message.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* says;
    } cases[] = {
        {"huge count", patch32(good, 4, 0xFFFFFFFFu), "frame count 4294967295 at offset 4"},
        {"no frames", patch32(good, 4, 0), "holds no frames"},
        {"offset past the end", patch32(good, 16, 0x7FFFFFF0u), "table entry at offset 16"},
        {"header cut by the end", patch32(good, 16, static_cast<uint32_t>(good.size() - 10)),
         "table entry at offset 16"},
        {"negative width", patch32(good, frame1, 0xFFFE0031u), "-1 x 50"},
        {"frame wider than the format", patch32(good, frame1, 0x02800031u), "641 x 50"},
    };
    for (const Case& c : cases) {
        Put("bad.shp", c.bytes);
        ScriptedUiHost ui;
        EXPECT_FALSE(ConvertTacmapShp(P("bad.shp"))) << c.what;
        ASSERT_EQ(ui.boxes.size(), 1u) << c.what;
        EXPECT_GE(ui.boxes[0].text.Find(P("bad.shp")), 0) << c.what << ": " << ui.boxes[0].text.GetString();
        EXPECT_GE(ui.boxes[0].text.Find(c.says), 0) << c.what << ": " << ui.boxes[0].text.GetString();
        EXPECT_FALSE(Exists("bad.bmp")) << c.what;
    }
}

TEST_F(TileSpriteImportTest, TacmapCutAtEveryOffsetFailsWithoutASheet)
{
    const std::vector<uint8_t> full = tktest::TacmapShpFile(3, 1);
    // Every length from 0 to one byte short of the whole file must fail with a single error box,
    // so no cut may pass as a smaller but complete sprite.
    for (size_t cut = 0; cut < full.size(); ++cut) {
        Put("cut.shp", std::vector<uint8_t>(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut)));
        ScriptedUiHost ui;
        EXPECT_FALSE(ConvertTacmapShp(P("cut.shp"))) << cut;
        ASSERT_EQ(ui.boxes.size(), 1u) << cut;
        // The mask keeps only the icon bits, so other flags of the box don't matter.
        EXPECT_EQ(ui.boxes[0].flags & MB_ICONMASK, MB_ICONERROR) << cut << ui.boxes[0].text.GetString();
        ASSERT_FALSE(Exists("cut.bmp")) << cut;
    }
    // The uncut file still converts, which shows that the failures above came from the cuts.
    Put("cut.shp", full);
    ScriptedUiHost ui;
    EXPECT_TRUE(ConvertTacmapShp(P("cut.shp")));
    EXPECT_TRUE(Exists("cut.bmp"));
}

TEST_F(TileSpriteImportTest, PacGenSeriesByAnswer)
{
    Put("pg/TIP.pfp", tktest::PacGenPfpFile(100));
    int summerTiles = 0, allTiles = 0;
    std::vector<int> summer, all;
    // The first list is 4, 10, 16 and so on to 94, which is 16 series. The second adds 6, 12 and
    // so on to 96 and has 32. The tile totals are summed alongside to check the closing message.
    for (int s = 4; s <= 96; s += 6) {
        summer.push_back(s);
        summerTiles += tktest::PacGenFixtureFrames(s);
    }
    for (int s = 4; s <= 96; s += 2)
        if (s % 6 == 4 || s % 6 == 0) {
            all.push_back(s);
            allTiles += tktest::PacGenFixtureFrames(s);
        }
    ASSERT_EQ(summer.size(), 16u);
    ASSERT_EQ(all.size(), 32u);

    const CString folder = theSettings.MapFolder;
    {
        ScriptedUiHost ui;
        // Cancel ends the run after the question, with no sheet and no closing message. No makes
        // the shorter list, and yes makes both.
        ui.boxAnswers = {IDCANCEL};
        EXPECT_EQ(ConvertPacGenTiles(P("pg/TIP.pfp")), 0);
        EXPECT_EQ(ui.boxes.size(), 1u);
        EXPECT_TRUE(PacGenSheets().empty());
    }
    {
        ScriptedUiHost ui;
        ui.boxAnswers = {IDNO};
        EXPECT_EQ(ConvertPacGenTiles(P("pg/TIP.pfp")), 16);
        EXPECT_EQ(PacGenSheets(), summer);
        ASSERT_EQ(ui.boxes.size(), 2u);
        EXPECT_EQ(ui.boxes[0].flags & MB_TYPEMASK, MB_YESNOCANCEL);
        EXPECT_EQ(ui.boxes[1].text,
                  FormatString("  Created 16 bitmap files:    \n     %spacgen_tiles_x.bmp  \n"
                               "  including %d tiles in all files  \n",
                               folder.GetString(), summerTiles));
    }
    // The sheets of the first run are removed so that the 32 below are all made by the second one.
    for (int s : summer)
        plat::DeleteFile(FormatString("%spacgen_tiles_%d.bmp", folder.GetString(), s));
    {
        ScriptedUiHost ui;
        ui.boxAnswers = {IDYES};
        EXPECT_EQ(ConvertPacGenTiles(P("pg/TIP.pfp")), 32);
        EXPECT_EQ(PacGenSheets(), all);
        ASSERT_EQ(ui.boxes.size(), 2u);
        EXPECT_GE(ui.boxes[1].text.Find(FormatString("including %d tiles", allTiles)), 0);
    }
    // Each sheet holds its own sprite, in the Pacific General palette's remap.
    for (int s : {4, 6, 94, 96}) {
        // The first and last sheet of each list are checked. A height of 50 means that all their
        // frames fit in one row.
        CTile sheet;
        ASSERT_TRUE(sheet.LoadSheet(FormatString("%spacgen_tiles_%d.bmp", folder.GetString(), s), 60, 50));
        EXPECT_EQ(sheet.GetWidth(), 720);
        EXPECT_EQ(sheet.GetHeight(), 50);
        ExpectSheetCells(sheet, s, tktest::PacGenFixtureFrames(s), m_pacgenRemap);
    }
}

TEST_F(TileSpriteImportTest, PacGenMemberWithABadFrameTableEndsTheScan)
{
    std::vector<uint8_t> bytes = tktest::PacGenPfpFile(12);
    // The 7th sprite's frame count becomes far more than the file holds.
    size_t at = 0;
    // The sprites lie end to end without an index, so the start of the 7th is the sum of the six
    // sizes before it. The check below confirms that an eye catcher is found there.
    for (int s = 1; s < 7; ++s)
        at += tktest::TileSpriteFile(s, tktest::PacGenFixtureFrames(s), 50, true).size();
    ASSERT_EQ(std::memcmp(bytes.data() + at, "1.10", 4), 0);
    // Byte 7 is the top byte of the frame count at offset 4, so the count becomes at least
    // 0x40000000.
    bytes[at + 7] = 0x40;
    Put("tip.pfp", bytes);
    ScriptedUiHost ui;
    ui.boxAnswers = {IDYES};
    // Series 4 and 6 come before the damaged sprite and stay. Series 10 and 12 would come after it
    // and are not made, since without a usable size the next sprite can't be found. The three
    // boxes are the question, the error and the summary.
    EXPECT_EQ(ConvertPacGenTiles(P("tip.pfp")), 2);
    EXPECT_EQ(PacGenSheets(), (std::vector<int>{4, 6}));
    ASSERT_EQ(ui.boxes.size(), 3u);
    EXPECT_GE(ui.boxes[1].text.Find(FormatString("at offset %zu", at + 4)), 0)
        << ui.boxes[1].text.GetString();
    EXPECT_GE(ui.boxes[2].text.Find("Created 2 bitmap files"), 0);
}

TEST_F(TileSpriteImportTest, PacGenCutAtEveryOffsetLeavesOnlyWholeSheets)
{
    // Six one-frame sprites of one coded row: series 4 and 6 are made.
    std::vector<uint8_t> full;
    for (int s = 1; s <= 6; ++s) {
        const std::vector<uint8_t> one = tktest::TileSpriteFile(s, 1, 1, true);
        full.insert(full.end(), one.begin(), one.end());
    }
    const CString folder = theSettings.MapFolder;
    std::vector<std::string> whole;
    {
        Put("tip.pfp", full);
        ScriptedUiHost ui;
        ui.boxAnswers = {IDYES};
        ASSERT_EQ(ConvertPacGenTiles(P("tip.pfp")), 2);
        // The sheets of the uncut file serve as the pattern for every cut below.
        whole = {m_dir.Read("map/pacgen_tiles_4.bmp"), m_dir.Read("map/pacgen_tiles_6.bmp")};
    }
    for (size_t cut = 0; cut < full.size(); ++cut) {
        // Both sheets are removed before each cut, so that one found afterwards was made from this
        // cut and isn't left over.
        plat::DeleteFile(folder + "pacgen_tiles_4.bmp");
        plat::DeleteFile(folder + "pacgen_tiles_6.bmp");
        Put("tip.pfp", std::vector<uint8_t>(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut)));
        ScriptedUiHost ui;
        ui.boxAnswers = {IDYES};
        // The result isn't checked, since a cut late in the file may still leave series 4
        // complete. What counts is that a sheet that exists equals the whole one byte for byte.
        ConvertPacGenTiles(P("tip.pfp"));
        int i = 0;
        for (const char* name : {"map/pacgen_tiles_4.bmp", "map/pacgen_tiles_6.bmp"}) {
            if (Exists(name)) {
                ASSERT_TRUE(m_dir.Read(name) == whole[static_cast<size_t>(i)]) << cut << " " << name;
            }
            // Counts on even when a sheet is missing, to keep the index in step with the names.
            ++i;
        }
    }
}

TEST_F(TileSpriteImportTest, EnsureTacmapBitmapLoadsAnExistingSheetWithoutTheSprite)
{
    Put("pg/tacmap.shp", tktest::TacmapShpFile(20));
    {
        ScriptedUiHost ui;
        ASSERT_TRUE(ConvertTacmapShp(P("pg/tacmap.shp")));
    }
    // A sprite that would fail to convert is never opened while the sheet is there.
    Put("pg/tacmap.shp", {'x'});
    ScriptedUiHost ui;
    CTile sheet;
    EXPECT_TRUE(EnsureTacmapBitmap(P("pg/"), &sheet));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(ui.filePicks.empty());
    EXPECT_EQ(sheet.m_columns, 12);
    // 20 frames fill two rows of 12, and the cell count takes in the empty cells at the end.
    EXPECT_EQ(sheet.m_cellCount, 24);
    EXPECT_EQ(sheet.m_cellWidth, 60u);
    // The background is expected to be the colour of the first pixel of the first frame, after the
    // remap.
    EXPECT_EQ(sheet.m_background, Expected(m_tacmapRemap, tktest::TileSpriteSource(0, 0, 0, 0)));
}

TEST_F(TileSpriteImportTest, EnsureTacmapBitmapConvertsOrAsks)
{
    // Only the sprite: it is converted beside itself and loaded.
    Put("ag/TACMAP.SHP", tktest::TacmapShpFile(14));
    {
        ScriptedUiHost ui;
        CTile sheet;
        // The sprite is found although its name is written in capitals here.
        EXPECT_TRUE(EnsureTacmapBitmap(P("ag/"), &sheet));
        EXPECT_TRUE(ui.filePicks.empty());
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_GE(ui.boxes[0].text.Find("Created bitmap"), 0);
        EXPECT_EQ(sheet.m_rows, 2);
        ExpectSheetCells(sheet, 0, 14, m_tacmapRemap);
    }
    // Neither: the user is asked; a cancel gives FALSE.
    {
        ScriptedUiHost ui;
        CTile sheet;
        EXPECT_FALSE(EnsureTacmapBitmap(P("empty/"), &sheet));
        ASSERT_EQ(ui.filePicks.size(), 1u);
        EXPECT_EQ(ui.filePicks[0].title, "Select PG TACMAP.shp");
        EXPECT_EQ(ui.filePicks[0].filter, "Files (*.SHP)|*.shp|");
        EXPECT_EQ(ui.filePicks[0].path, P("empty/") + "tacmap.shp");
        EXPECT_TRUE(ui.filePicks[0].open);
    }
    // A sprite picked elsewhere makes its sheet beside itself, and that sheet is loaded.
    Put("other/tiles.shp", tktest::TacmapShpFile(5));
    {
        ScriptedUiHost ui;
        // The folder asked for is still the empty one. The sheet is loaded from the folder of the
        // picked file, and 5 frames give one full row of 12 cells.
        ui.pickAnswers = {P("other/tiles.shp")};
        CTile sheet;
        EXPECT_TRUE(EnsureTacmapBitmap(P("empty/"), &sheet));
        EXPECT_TRUE(Exists("other/tiles.bmp"));
        EXPECT_EQ(sheet.m_cellCount, 12);
    }
}

} // namespace

namespace {

// One sprite of hand-coded frames (60 x 50 headers), for the decoder's own rules.
std::vector<uint8_t>
HandCodedSprite(const std::vector<std::pair<std::array<int32_t, 3>, std::vector<uint8_t>>>& frames)
{
    // The layout is the eye catcher, the frame count, a table of 8 bytes for each frame, and then
    // each frame as a 24-byte header followed by its codes. The three numbers given with a frame
    // are x start, y start and y end.
    std::vector<uint8_t> out = {'1', '.', '1', '0'};
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    u32(static_cast<uint32_t>(frames.size()));
    const size_t table = out.size();
    // The table is reserved first and filled in later, because the place of a frame is known only
    // once the frames before it are written.
    out.resize(table + 8 * frames.size(), 0);
    for (size_t f = 0; f < frames.size(); ++f) {
        // Taken before the header is written, so the table entry points at the header and not at
        // the codes.
        const uint32_t at = static_cast<uint32_t>(out.size());
        std::memcpy(out.data() + table + 8 * f, &at, 4);
        u32(49 | (59u << 16)); // last row, last column
        u32(0);
        // Negative starts are stored in two's complement by the cast.
        u32(static_cast<uint32_t>(frames[f].first[0])); // x start
        u32(static_cast<uint32_t>(frames[f].first[1])); // y start
        u32(59);
        u32(static_cast<uint32_t>(frames[f].first[2])); // y end
        out.insert(out.end(), frames[f].second.begin(), frames[f].second.end());
    }
    return out;
}

} // namespace

TEST(TileSpriteDecoder, CodesTransparentRunsZerosAndEdges)
{
    // An odd code above 1 is followed by code / 2 single pixels: 0x05 by two, 0x0B by five. An
    // even code repeats the next byte code / 2 times, so 0x06 gives three. 0x01 is followed by the
    // length of a transparent run, and 0x00 ends the row.
    const std::vector<uint8_t> bytes = HandCodedSprite({
        // literal 0x0A and a coded 0, three of 0x2A, a transparent run of 4
        {{0, 0, 0}, {0x05, 0x0A, 0x00, 0x06, 0x2A, 0x01, 0x04, 0x00}},
        // y start -2: rows 0 to 3; x start -5 is 0
        {{-5, -2, 1}, {0x02, 0x07, 0x00, 0x00, 0x00, 0x03, 0x09, 0x00}},
        // starts at column 57: a literal of 5 keeps 3 pixels and never wraps into the next row
        {{57, 0, 1}, {0x0B, 1, 2, 3, 4, 5, 0x00, 0x03, 0x06, 0x00}},
        // y start beyond the sprite: decoded, nothing written
        {{0, 60, 61}, {0x04, 0x08, 0x00, 0x03, 0x08, 0x00}},
    });
    CTileSpriteImport import(TacmapPalette);
    import.AttachBytes(bytes, "hand.shp");
    // The table has to be read before a frame can be decoded.
    ASSERT_TRUE(import.ReadFrameTable(0)) << import.Error().GetString();
    const BYTE* remap = import.Remap();
    const CBmp& s = import.Sprite();
    // A 0 without remap is a pixel that was never written, while remap[0] is a transparent one.
    // Frame 1 expects 0 at 1,0, where frame 0 had a pixel, so nothing may remain from the frame
    // before.
    struct Px {
        int frame, x, y;
        BYTE value;
    } cases[] = {
        {0, 0, 0, remap[0x0A]}, {0, 1, 0, remap[255]}, {0, 2, 0, remap[0x2A]}, {0, 4, 0, remap[0x2A]},
        {0, 5, 0, remap[0]},    {0, 8, 0, remap[0]},   {0, 9, 0, 0},           {0, 0, 1, 0},
        {1, 0, 0, remap[7]},    {1, 1, 0, 0},          {1, 0, 3, remap[9]},    {1, 0, 4, 0},
        {2, 56, 0, 0},          {2, 57, 0, remap[1]},  {2, 59, 0, remap[3]},   {2, 0, 1, 0},
        {2, 57, 1, remap[6]},   {3, 0, 0, 0},          {3, 0, 49, 0},
    };
    // The cases are grouped by frame, so each frame is decoded just once. s refers to the import's
    // own sprite and shows whichever frame was decoded last.
    int decoded = -1;
    for (const Px& c : cases) {
        if (c.frame != decoded) {
            ASSERT_TRUE(import.ReadTileSprite(c.frame)) << c.frame << import.Error().GetString();
            decoded = c.frame;
        }
        EXPECT_EQ(s.GetPixel(c.x, c.y), c.value) << "frame " << c.frame << " (" << c.x << "," << c.y << ")";
    }
}

TEST(TileSpriteDecoder, PutTilePixelDropsPixelsOutsideTheSprite)
{
    CTileSpriteImport import(TacmapPalette);
    import.SetCursor(58);
    import.PutTilePixel(10, 7);
    import.PutTilePixel(10, 8);
    import.PutTilePixel(10, 9); // column 60: dropped, not the next row's first pixel
    import.SetCursor(0);
    import.PutTilePixel(50, 9);
    import.PutTilePixel(-1, 9);
    // The cursor starts at 58 and moves on with each pixel, so 7 and 8 land in the last two
    // columns and 9 falls off the end.
    const CBmp& s = import.Sprite();
    EXPECT_EQ(s.GetPixel(58, 10), 7);
    EXPECT_EQ(s.GetPixel(59, 10), 8);
    // Rows 9 and 11 are both checked, as either could follow row 10 in memory depending on the
    // direction in which rows are stored.
    EXPECT_EQ(s.GetPixel(0, 9), 0);
    EXPECT_EQ(s.GetPixel(0, 11), 0);
    // Row 50 and row -1 lie just outside, so the checks look at the edge rows 49 and 0 for a stray
    // pixel.
    EXPECT_EQ(s.GetPixel(0, 49), 0);
    EXPECT_EQ(s.GetPixel(1, 0), 0);
}

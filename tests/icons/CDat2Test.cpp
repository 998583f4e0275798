#include "IconFixture.h"

#include "core/CAppState.h"
#include "graphics/Pg2Palette.h"
#include "graphics/S16.h"

#include <map>

using namespace tktest;

namespace {

COLORREF Palette(int i)
{
    return RgbToColorref(Pg2DefaultPalette + 3 * i);
}

class DatTest : public IconFixture {
protected:
    // The main library EquipIcons.dat in the e-file folder, the second HalvIconsLoc.dat beside it.
    void WriteMain(const std::vector<DatEntry>& e) { WriteBytes("game/efile/EquipIcons.dat", MakeDat(e)); }
    void WriteSecond(const std::vector<DatEntry>& e)
    {
        WriteBytes("game/efile/HalvIconsLoc.dat", MakeDat(e));
    }
    std::unique_ptr<CDat2> lib = std::make_unique<CDat2>();
};

TEST_F(DatTest, DirectoryRulesMainWinsLaterRecordWinsSpritesNeedNineFrames)
{
    WriteMain({{"TIGER.SHP", NineFrameShp(20, 10)}, {"BOTH.SHP", NineFrameShp(30, 10)}});
    WriteSecond({
        {"BOTH.SHP", NineFrameShp(40, 10)},  // the main library has it
        {"TWICE.SHP", NineFrameShp(20, 12)}, // replaced by the later PNG of the same key
        {"TWICE.PNG", MakePngMarked(50, 20, 0x102030, 0x102030, -1, -1, 0)},
        {"EIGHT.SHP", NineFrameShp(20, 10, 8)},
        {"TEN.SHP", NineFrameShp(20, 10, 10)},
        {"G16.SHP", NineFrameShp()},
        {"ODD.TXT", {1, 2, 3}},
        {"PIC.png", MakePngMarked(10, 10, 0, 0, -1, -1, 0)},
    });
    ASSERT_EQ(1, lib->Load(CString(), FALSE));
    const auto& dir = lib->GetDirectory();
    std::map<std::string, std::pair<int, int>> got; // key -> archive, kind
    for (const auto& [k, v] : dir)
        got[k] = {v.archive, v.kind};
    const std::map<std::string, std::pair<int, int>> want = {
        {"TIGER", {kDatMain, kDatKindShp}},
        {"BOTH", {kDatMain, kDatKindShp}},
        {"TWICE", {kDatSecond, kDatKindPng}},
        {"PIC", {kDatSecond, kDatKindPng}},
    };
    EXPECT_EQ(want, got);
    EXPECT_EQ(3 + 9, lib->GetTotalRecords());
    ASSERT_EQ(1, lib->LoadIcon("both", TRUE));
    EXPECT_EQ(30, lib->GetWidth()); // the main library's picture

    // A second load with the same folders reads nothing; force reads again.
    EXPECT_EQ(0, lib->Load(CString(), FALSE));
    EXPECT_EQ(1, lib->Load(CString(), TRUE));
    EXPECT_EQ(4, lib->GetIconCount());
}

// Names with accented letters (windows-1252) are keyed and looked up with one upper-casing:
// an entry is found by its own name and by that name in lower case.
TEST_F(DatTest, AccentedNamesAreFoundInEitherCase)
{
    WriteMain({{"\x80\xC4\xE9\xFF.SHP", NineFrameShp(20, 10)}, {"PLAIN.SHP", NineFrameShp(20, 10)}});
    WriteSecond({{"OTHER.SHP", NineFrameShp(20, 10)}});
    ASSERT_EQ(1, lib->Load(CString(), FALSE));
    for (const char* wanted : {"\x80\xC4\xE9\xFF", "\x80\xE4\xE9\xFF", "plain"}) {
        CString name = wanted;
        EXPECT_EQ(1, lib->FindIcon(name, FALSE)) << wanted;
        EXPECT_EQ(1, lib->LoadIcon(wanted, TRUE)) << wanted;
    }
}

TEST_F(DatTest, MissingSecondLibraryAsksAndCancelLeavesItEmpty)
{
    WriteMain({{"TIGER.SHP", NineFrameShp()}});
    // No second library anywhere: the question comes, Cancel ends the load.
    EXPECT_EQ(0, lib->Load(CString(), FALSE));
    ASSERT_EQ(1u, m_host.filePicks.size());
    EXPECT_EQ(CString("Select Datfile (Panzer2/HalvIcons)"), m_host.filePicks[0].title);
    EXPECT_EQ(CString("Icons library Files (*.DAT)|*.dat|"), m_host.filePicks[0].filter);
    EXPECT_FALSE(lib->IsLoaded());
    EXPECT_EQ(0, lib->GetIconCount());

    // The file chosen at the question is read.
    WriteBytes("elsewhere/Mine.dat", MakeDat({{"LOCAL.PNG", MakePngMarked(10, 10, 0, 0, -1, -1, 0)}}));
    m_host.pickAnswers.push_back(m_dir / "elsewhere/Mine.dat");
    EXPECT_EQ(1, lib->Load(CString(), FALSE));
    EXPECT_EQ(2, lib->GetIconCount());
    EXPECT_EQ(m_dir / "elsewhere/Mine.dat", lib->GetSecondPath());
}

TEST_F(DatTest, BackgroundFromProfileZeroMeansDefault)
{
    WriteSecond({{"A.SHP", NineFrameShp()}});
    theAppState.WriteProfileInt("Settings", "Background", 0);
    ASSERT_EQ(1, lib->Load(CString(), FALSE));
    EXPECT_EQ(kIconBackground, lib->GetBackground());
    EXPECT_EQ(159, lib->GetBackgroundIndex());
    theAppState.WriteProfileInt("Settings", "Background", static_cast<int>(Palette(5)));
    CDat2 other;
    ASSERT_EQ(1, other.Load(CString(), FALSE));
    EXPECT_EQ(Palette(5), other.GetBackground());
    EXPECT_EQ(5, other.GetBackgroundIndex());
    theAppState.WriteProfileInt("Settings", "Background", 0);
}

// ---------------------------------------------------------------------------------------------
// Decoding

class DecodeTest : public DatTest {
protected:
    void SetUp() override
    {
        DatTest::SetUp();
        std::vector<S16Frame> s16;
        for (int f = 1; f <= 9; ++f) {
            S16Frame fr{10, 6,          30,
                        20, f % 2 == 0, std::vector<uint16_t>(60, static_cast<uint16_t>(0x0800 * f))};
            fr.pixels[1] = 0xF81F;
            s16.push_back(fr);
        }
        WriteSecond({
            {"TIGER.SHP", NineFrameShp(20, 10)},
            {"BIG.SHP", NineFrameShp(130, 70)},
            {"SMALLPNG.PNG", MakePngMarked(180, 150, 0x112233, 0x445566, 5, 5, 0xAA0000)},
            {"SHEET.PNG", MakePngMarked(240, 150, 0x112233, 0x445566, 239, 50 + 0, 0x00BB00)},
            {"WIDE.PNG", MakePngMarked(130, 20, 0x112233, 0x445566, 15, 10, 0x0000CC)},
            {"SIXTEEN.S16", MakeS16(s16)},
        });
        ASSERT_EQ(1, lib->Load(CString(), FALSE));
    }
};

TEST_F(DecodeTest, FacingsPickFramesAndNegativeFacingsMirror)
{
    struct Case {
        int facing;
        int frame;
        bool mirrored;
        int stored; // the facing after the clamp
    };
    const Case cases[] = {{5, 5, false, 5}, {-5, 5, true, -5}, {0, 1, false, 0},  {-1, 1, true, -1},
                          {9, 9, false, 9}, {12, 9, false, 9}, {-20, 8, true, -8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        lib->m_facing = c.facing;
        ASSERT_EQ(1, lib->LoadIcon("tiger.shp", TRUE));
        EXPECT_EQ(c.stored, lib->m_facing);
        EXPECT_EQ(20, lib->GetWidth());
        EXPECT_EQ(10, lib->GetHeight());
        EXPECT_EQ(Palette(10 + c.frame), lib->GetIconPixel(5, 5));
        EXPECT_EQ(Palette(200), lib->GetIconPixel(c.mirrored ? 18 : 1, 0));
    }
    // -5 is 5 mirrored, pixel for pixel.
    lib->m_facing = 5;
    lib->LoadIcon("TIGER", TRUE);
    std::vector<COLORREF> plain;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            plain.push_back(lib->GetIconPixel(x, y));
    lib->m_facing = -5;
    lib->LoadIcon("TIGER", TRUE);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(plain[static_cast<size_t>(y) * 20 + 19 - x], lib->GetIconPixel(x, y)) << x << "," << y;
}

TEST_F(DecodeTest, NextAndPrevFrameVisitTheSixteenFacings)
{
    const std::vector<int> cycle = {1, 2, 3, 4, 5, 6, 7, 8, 9, -8, -7, -6, -5, -4, -3, -2, 1};
    lib->m_facing = 1;
    for (size_t i = 1; i < cycle.size(); ++i) {
        lib->NextFrame();
        EXPECT_EQ(cycle[i], lib->m_facing);
    }
    for (size_t i = cycle.size() - 1; i-- > 0;) {
        lib->PrevFrame();
        EXPECT_EQ(cycle[i], lib->m_facing);
    }
    const std::pair<int, int> indexes[] = {{0, 1}, {8, 9}, {9, -8}, {15, -2}};
    for (auto [index, facing] : indexes) {
        lib->SetFacingIndex(index);
        EXPECT_EQ(facing, lib->m_facing);
    }
}

TEST_F(DecodeTest, PngWholePictureOrSheetKeyColourAndCuts)
{
    const COLORREF see = Palette(159);
    // 180 wide is below a sheet: the whole picture whatever the facing.
    lib->m_facing = 6;
    ASSERT_EQ(1, lib->LoadIcon("SMALLPNG", TRUE));
    EXPECT_EQ(100, lib->GetWidth()); // cut around its middle: columns 40..139, rows 45..104
    EXPECT_EQ(60, lib->GetHeight());
    EXPECT_EQ(RGB(0x11, 0x22, 0x33), lib->GetIconPixel(0, 0));

    // 240 x 150: nine 80 x 50 cells; facing 6 is the last cell of the middle row, whose
    // top-right pixel carries the mark.
    ASSERT_EQ(1, lib->LoadIcon("SHEET", TRUE));
    EXPECT_EQ(80, lib->GetWidth());
    EXPECT_EQ(50, lib->GetHeight());
    EXPECT_EQ(RGB(0, 0xBB, 0), lib->GetIconPixel(79, 0));
    lib->m_facing = -6;
    ASSERT_EQ(1, lib->LoadIcon("SHEET", TRUE));
    EXPECT_EQ(RGB(0, 0xBB, 0), lib->GetIconPixel(0, 0));

    // The top-left pixel's colour is see-through; 130 wide keeps the middle 100 columns.
    lib->m_facing = 1;
    ASSERT_EQ(1, lib->LoadIcon("WIDE", TRUE));
    EXPECT_EQ(100, lib->GetWidth());
    EXPECT_EQ(20, lib->GetHeight());
    EXPECT_EQ(RGB(0, 0, 0xCC), lib->GetIconPixel(0, 10));
    WriteBytes("game/efile/HALVDAT/KEYED.png", MakePngMarked(10, 10, 0x445566, 0x445566, 3, 3, 0x010203));
    ASSERT_EQ(1, lib->LoadIcon("keyed", TRUE));
    EXPECT_EQ(see, lib->GetIconPixel(0, 0));
    EXPECT_EQ(see, lib->GetIconPixel(9, 9));
    EXPECT_EQ(RGB(1, 2, 3), lib->GetIconPixel(3, 3));
}

TEST_F(DecodeTest, S16IsCentredAndMagentaIsTheSeeThroughColour)
{
    for (int facing : {2, 3, -3}) {
        SCOPED_TRACE(facing);
        lib->m_facing = facing;
        const int f = facing < 0 ? -facing : facing;
        ASSERT_EQ(1, lib->LoadIcon("SIXTEEN", TRUE));
        EXPECT_EQ(30, lib->GetWidth());
        EXPECT_EQ(20, lib->GetHeight());
        EXPECT_EQ(kIconBackground, lib->GetIconPixel(9, 6)); // outside the 10 x 6 centred at (10, 7)
        BYTE r, g, b;
        Rgb16ToRgb(static_cast<uint16_t>(0x0800 * f), r, g, b);
        EXPECT_EQ(RGB(r, g, b), lib->GetIconPixel(10, 7));
        EXPECT_EQ(RGB(r, g, b), lib->GetIconPixel(19, 12));
        EXPECT_EQ(kIconBackground, lib->GetIconPixel(20, 12));
        EXPECT_EQ(Palette(159), lib->GetIconPixel(facing < 0 ? 18 : 11, 7)); // 0xF81F
    }
}

TEST_F(DecodeTest, SpriteFramesAreCutTo100By60)
{
    lib->m_facing = 1;
    ASSERT_EQ(1, lib->LoadIcon("BIG", TRUE));
    EXPECT_EQ(100, lib->GetWidth());
    EXPECT_EQ(60, lib->GetHeight());
    EXPECT_EQ(Palette(11), lib->GetIconPixel(99, 59));
    // Mirrored, the cut frame keeps its mark at the right place and nothing wraps to column 0
    // (the columns past the cut are dropped).
    lib->m_facing = -1;
    ASSERT_EQ(1, lib->LoadIcon("BIG", TRUE));
    EXPECT_EQ(Palette(200), lib->GetIconPixel(98, 0));
    EXPECT_EQ(Palette(11), lib->GetIconPixel(0, 0));
    // Only the size is read without decoding.
    ASSERT_EQ(1, lib->LoadIcon("TIGER", FALSE));
    EXPECT_EQ(20, lib->GetWidth());
}

TEST_F(DecodeTest, LoosePngWinsAndKeepListTranslates)
{
    WriteBytes("game/efile/HALVDAT/TIGER.PNG", MakePngMarked(12, 8, 0x123456, 0x000000, -1, -1, 0));
    lib->m_facing = 3;
    ASSERT_EQ(1, lib->LoadIcon("tiger", TRUE));
    EXPECT_EQ(12, lib->GetWidth());
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), lib->GetIconPixel(5, 5));

    m_dir.Write("game/HalvIcons.keep", "FAKE;SIXTEEN\n");
    ASSERT_EQ(1, theIconKeep.Load());
    CString name = "fake.shp";
    EXPECT_EQ(0, lib->FindIcon(name, FALSE));
    ASSERT_EQ(1, lib->FindIcon(name, TRUE));
    EXPECT_EQ(CString("SIXTEEN"), name);
    ASSERT_EQ(1, lib->LoadIcon("Fake", TRUE));
    EXPECT_EQ(30, lib->GetWidth());
    EXPECT_EQ(0, lib->LoadIcon("NOSUCH", TRUE));
}

TEST_F(DecodeTest, BackgroundOutsideThePaletteShowsTheNearestEntryInShpIcons)
{
    const COLORREF odd = RGB(250, 10, 250);
    lib->SetBackground(odd);
    const int nearest = NearestPaletteIndex(250, 10, 250);
    EXPECT_EQ(nearest, lib->GetBackgroundIndex());
    EXPECT_EQ(odd, lib->GetBackground());
    WriteBytes("game/efile/EquipIcons.dat",
               MakeDat({{"HOLE.SHP", MakeShp(std::vector<ShpFrame>(9, SolidShpFrame(10, 4, 159)))}}));
    ASSERT_EQ(1, lib->Load(CString(), FALSE));
    lib->m_facing = 1;
    ASSERT_EQ(1, lib->LoadIcon("HOLE", TRUE));
    EXPECT_EQ(Palette(nearest), lib->GetIconPixel(3, 3));
    COLORREF custom[16];
    CDat2::GetCustomColors(custom);
    EXPECT_EQ(kIconBackground, custom[0]);
    EXPECT_EQ(Palette(1), custom[1]);
    EXPECT_EQ(Palette(153), custom[10]);
    EXPECT_EQ(Palette(158), custom[15]);
}

// ---------------------------------------------------------------------------------------------
// Damaged archives

TEST_F(DatTest, ArchivesCutAtEveryByteReadNothingOutside)
{
    std::vector<S16Frame> s16(9, S16Frame{4, 3, 4, 3, true, std::vector<uint16_t>(12, 0x1234)});
    const std::vector<uint8_t> full = MakeDat({
        {"A.SHP", NineFrameShp(6, 4)},
        {"B.S16", MakeS16(s16)},
        {"C.PNG", MakePngMarked(6, 4, 0x010101, 0x020202, 1, 1, 0x030303)},
    });
    WriteBytes("game/efile/HalvIconsLoc.dat", full);
    ASSERT_EQ(1, lib->Load(CString(), TRUE));
    ASSERT_EQ(3, lib->GetIconCount());
    for (size_t cut = 0; cut < full.size(); ++cut) {
        WriteBytes("game/efile/HalvIconsLoc.dat", std::vector<uint8_t>(full.begin(), full.begin() + cut));
        CDat2 d;
        d.Load(CString(), TRUE);
        // Every entry that is still whole is found and decodes; the others are not there.
        for (const char* n : {"A", "B", "C"}) {
            CString name = n;
            if (d.FindIcon(name, FALSE)) {
                EXPECT_EQ(1, d.LoadIcon(n, TRUE)) << cut << " " << n;
            }
        }
    }
    // Offsets pointing past the end, backwards, or a count far above the records held.
    std::vector<uint8_t> bad = full;
    bad[0] = 0xFF;
    bad[1] = 0xFF;
    bad[4 + 17] = 0xF0; // entry B's start, beyond the file
    bad[4 + 17 + 3] = 0x7F;
    WriteBytes("game/efile/HalvIconsLoc.dat", bad);
    CDat2 d;
    ASSERT_EQ(1, d.Load(CString(), TRUE));
    EXPECT_EQ(0, d.LoadIcon("B", TRUE));
    EXPECT_EQ(0, d.LoadIcon("A", TRUE));
    EXPECT_EQ(1, d.LoadIcon("C", TRUE));
}

TEST_F(DatTest, DamagedFramesInsideAWholeEntryDecodeNothingOutside)
{
    // A SHP icon whose frame table points past the entry, an S16 icon whose data offset does,
    // and one whose pixels stop early.
    std::vector<uint8_t> shp = NineFrameShp(6, 4);
    shp[8] = 0xF0;
    shp[9] = 0xFF;
    std::vector<S16Frame> s16(9, S16Frame{4, 3, 4, 3, false, std::vector<uint16_t>(12, 0x1234)});
    std::vector<uint8_t> far = MakeS16(s16);
    far[4 + 24] = 0xFF;
    std::vector<uint8_t> shortS16 = MakeS16(s16);
    shortS16.resize(shortS16.size() - 200);
    WriteSecond({{"SHP.SHP", shp}, {"FAR.S16", far}, {"SHORT.S16", shortS16}});
    ASSERT_EQ(1, lib->Load(CString(), FALSE));
    lib->m_facing = 1;
    EXPECT_EQ(0, lib->LoadIcon("SHP", TRUE));
    EXPECT_EQ(0, lib->LoadIcon("FAR", TRUE));
    lib->m_facing = 9;
    EXPECT_EQ(0, lib->LoadIcon("SHORT", TRUE));
}

} // namespace

namespace {

std::vector<uint8_t> Flags(int frames, uint8_t base)
{
    std::vector<ShpFrame> v;
    for (int i = 0; i < frames; ++i)
        v.push_back(SolidShpFrame(21, 14, static_cast<uint8_t>(base + i % 50)));
    return MakeShp(v);
}

TEST_F(DatTest, FlagsComeFromLooseFilesElseFromTheMainLibrarysSprite)
{
    WriteMain({{"FLAGS1.SHP", Flags(120, 20)}, {"A.SHP", NineFrameShp()}});
    WriteSecond({{"FLAGS1.SHP", Flags(30, 90)}});
    theSettings.FlagSetName.Empty();
    ASSERT_EQ(1, lib->Load(CString(), FALSE));
    EXPECT_EQ(31, lib->Flags().GetFlagCount(0)); // the main library's sprite, not the second's
    EXPECT_EQ(Palette(22), lib->Flags().GetFlagPixel(0, 2, 5, 5));
    EXPECT_FALSE(lib->LooseFlags());
    // The sprite's flags do not set the flags-loaded bit that the loose files set, and the log
    // says so (the main log, unnamed here, shows its line in a box).
    EXPECT_FALSE(theSettings.OptionsLow & kOptFlagsLoaded);
    ASSERT_FALSE(m_host.boxes.empty());
    EXPECT_NE(std::string::npos, m_host.boxes.back().text.str().find("No flags loaded"));
    m_host.boxes.clear();

    // A loose flag file of the e-file folder's data folder wins.
    WriteBytes("game/efile/HALVDAT/flags1.shp", Flags(26, 60));
    ASSERT_EQ(1, lib->Load(CString(), TRUE));
    EXPECT_TRUE(lib->LooseFlags());
    EXPECT_TRUE(theSettings.OptionsLow & kOptFlagsLoaded);
    EXPECT_EQ(26, lib->Flags().GetFlagCount(0));
    EXPECT_EQ(Palette(61), lib->Flags().GetFlagPixel(0, 1, 5, 5));
    EXPECT_TRUE(m_host.boxes.empty());
}

} // namespace

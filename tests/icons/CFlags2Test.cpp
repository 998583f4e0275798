/*
 * Builds small flag images in memory, loads them into a flag set and reads pixels back to see
 * which flag landed where. The builders put a flag's number into its colour, as a palette index
 * for SHP frames and as the red value for strips, so one pixel tells which flag was drawn. The
 * tests write the bytes to the fixture's temporary folder and load them by path; the SHP cutting
 * test hands them over directly. Drawing goes to a BufferDC, which keeps pixels and texts for the
 * checks.
 */
#include "BufferDC.h"
#include "IconFixture.h"

#include "graphics/Pg2Palette.h"
#include "icons/CFlags2.h"

using namespace tktest;

namespace {

COLORREF Palette(int i)
{
    // An entry takes three bytes, so index 20 starts at byte 60 of the palette.
    return RgbToColorref(Pg2DefaultPalette + 3 * i);
}

// n SHP flags, flag i filled with index 20 + i (mod 100).
std::vector<uint8_t> FlagShp(int frames)
{
    std::vector<ShpFrame> v;
    // The fill index repeats after 100 frames: frame 0 and frame 100 both get 20, so a pixel tells
    // flags apart only below 100.
    for (int i = 0; i < frames; ++i)
        v.push_back(SolidShpFrame(21, 14, static_cast<uint8_t>(20 + i % 100)));
    return MakeShp(v);
}

// A strip of n flags 21 x 14, flag i filled with red i, green 7, blue 9.
std::vector<uint8_t> FlagStrip(int width)
{
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * 14 * 3);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows lie one after another without padding: in a strip 63 wide, x = 1, y = 2 starts
            // at byte (2 * 63 + 1) * 3 = 381.
            uint8_t* p = rgb.data() + (static_cast<size_t>(y) * width + x) * 3;
            p[0] = static_cast<uint8_t>(x / 21);
            p[1] = 7;
            p[2] = 9;
        }
    return MakePngRgb(width, 14, rgb);
}

class FlagsTest : public IconFixture {
protected:
    CFlags2 flags;
};

TEST_F(FlagsTest, ShpFlagCountsFollowTheFrameCount)
{
    // The step lies between 103 and 104 frames, where the count goes from 26 to 31; below 26 the
    // frame count itself is the flag count. The same object and file name are used again, so a
    // later load must replace the larger set before it.
    const std::pair<int, int> cases[] = {{120, 31}, {104, 31}, {103, 26}, {26, 26}, {10, 10}};
    for (auto [frames, want] : cases) {
        SCOPED_TRACE(frames);
        WriteBytes("flags.shp", FlagShp(frames));
        ASSERT_TRUE(flags.LoadFlagSet(m_dir / "flags.shp", 0));
        EXPECT_EQ(want, flags.GetFlagCount(0));
        EXPECT_EQ(1, flags.GetSourceKind(0));
        EXPECT_EQ(Palette(20 + want - 1), flags.GetFlagPixel(0, want - 1, 3, 3));
    }
}

TEST_F(FlagsTest, StripFlagsAndNoFlagText)
{
    WriteBytes("flag_med.png", FlagStrip(1050));
    ASSERT_TRUE(flags.LoadFlagSet(m_dir / "flag_med.png", 0));
    EXPECT_EQ(50, flags.GetFlagCount(0));
    EXPECT_EQ(0, flags.GetSourceKind(0));
    BufferDC dc(60, 40);
    // Flag 49 is the last of 1050 / 21 = 50. Drawn at (5, 6) it covers x 5 to 25 and y 6 to 19, so
    // column 26 must stay black.
    flags.DrawFlag(&dc, 49, 5, 6, 0);
    EXPECT_EQ(RGB(49, 7, 9), dc.Pixel(5, 6));
    EXPECT_EQ(RGB(49, 7, 9), dc.Pixel(25, 19));
    EXPECT_EQ(RGB(0, 0, 0), dc.Pixel(26, 19));
    EXPECT_TRUE(dc.texts.empty());
    flags.DrawFlag(&dc, 50, 1, 2, 0);
    flags.DrawFlag(&dc, -1, 3, 4, 0);
    ASSERT_EQ(2u, dc.texts.size());
    EXPECT_EQ("NF", dc.texts[0].text);
    EXPECT_EQ(1, dc.texts[0].x);
    EXPECT_EQ(4, dc.texts[1].y);

    // A strip wider than the buffer keeps the flags that fit (96 of a 24-bit strip).
    WriteBytes("wide.png", FlagStrip(21 * 120));
    ASSERT_TRUE(flags.LoadPngStrip(m_dir / "wide.png", 0));
    EXPECT_EQ(96, flags.GetFlagCount(0));
    // Flag 95 ends at column 95 * 21 + 20 = 2015, the last column kept of the 2520 in the file.
    EXPECT_EQ(RGB(95, 7, 9), flags.GetFlagPixel(0, 95, 20, 13));
}

TEST_F(FlagsTest, EachSetKeepsItsOwnSourceAndSetOneStandsInUntilLoaded)
{
    WriteBytes("flags.shp", FlagShp(30));
    WriteBytes("flag_med.png", FlagStrip(210));
    ASSERT_TRUE(flags.LoadShpFlags(m_dir / "flags.shp", 0));
    BufferDC dc(40, 20);
    flags.DrawFlag(&dc, 3, 0, 0, 1); // no second set yet: set 0
    EXPECT_EQ(Palette(23), dc.Pixel(10, 10));
    ASSERT_TRUE(flags.LoadPngStrip(m_dir / "flag_med.png", 1));
    EXPECT_TRUE(flags.HasSecondSet());
    flags.DrawFlag(&dc, 3, 0, 0, 0);
    EXPECT_EQ(Palette(23), dc.Pixel(10, 10));
    flags.DrawFlag(&dc, 3, 0, 0, 1);
    EXPECT_EQ(RGB(3, 7, 9), dc.Pixel(10, 10));
    EXPECT_EQ(26, flags.GetFlagCount(0));
    EXPECT_EQ(10, flags.GetFlagCount(1));
}

TEST_F(FlagsTest, PickerStartsByEquipmentKindAndCancelLoadsNothing)
{
    // The complement is an int, so it is narrowed back to WORD before the flag is cleared.
    theSettings.RunFlags &= static_cast<WORD>(~kRunEFileLoaded);
    // An empty path opens the file picker. No answer is queued in the host, which counts as
    // Cancel.
    EXPECT_FALSE(flags.LoadFlagSet(CString(), 0));
    theSettings.RunFlags |= kRunEFileLoaded;
    EXPECT_FALSE(flags.LoadFlagSet(CString(), 1));
    ASSERT_EQ(2u, m_host.filePicks.size());
    EXPECT_EQ(theSettings.GameFolder + "FlagsDossier/*.shp", m_host.filePicks[0].path);
    EXPECT_EQ(CString("SHP flagset|*.shp|png/bmp flagset|*.png;*.bmp|"), m_host.filePicks[0].filter);
    EXPECT_EQ(CString("Select Flagset file"), m_host.filePicks[0].title);
    EXPECT_EQ(theSettings.EFileFolder + "HALVDAT/flag_med.*", m_host.filePicks[1].path);
    EXPECT_EQ(CString("png"), m_host.filePicks[1].defExt);
    EXPECT_FALSE(flags.HasSecondSet());
    EXPECT_EQ(0, flags.GetFlagCount(0));
}

TEST_F(FlagsTest, BmpStripOf8And24Bits)
{
    auto bmp = [](int width, int bits, uint8_t value) {
        // BMP rows are padded to four bytes: 63 pixels of 8 bits take 64 bytes, 42 pixels of 24
        // bits take 126 and are padded to 128.
        const int stride = ((width * bits / 8) + 3) & ~3;
        // The headers take 14 + 40 bytes, and an 8-bit file adds 256 colours of four bytes. That
        // colour table stays zero, so a loader using it would give black instead of the game
        // palette's colour.
        std::vector<uint8_t> f(54 + (bits == 8 ? 1024 : 0) + static_cast<size_t>(stride) * 14, 0);
        auto put32 = [&](size_t at, uint32_t v) {
            for (int i = 0; i < 4; ++i)
                f[at + i] = static_cast<uint8_t>(v >> (8 * i));
        };
        f[0] = 'B';
        f[1] = 'M';
        put32(10, 54 + (bits == 8 ? 1024 : 0));
        put32(14, 40);
        put32(18, static_cast<uint32_t>(width));
        put32(22, 14);
        f[26] = 1;
        f[28] = static_cast<uint8_t>(bits);
        std::fill(f.begin() + (54 + (bits == 8 ? 1024 : 0)), f.end(), value);
        return f;
    };
    WriteBytes("flag_med.bmp", bmp(63, 8, 44));
    ASSERT_TRUE(flags.LoadFlagSet(m_dir / "flag_med.bmp", 0));
    EXPECT_EQ(3, flags.GetFlagCount(0));
    EXPECT_EQ(Palette(44), flags.GetFlagPixel(0, 2, 20, 0)); // indexes drawn with the game palette
    WriteBytes("flag_med.bmp", bmp(42, 24, 0x40));
    ASSERT_TRUE(flags.LoadFlagSet(m_dir / "flag_med.bmp", 1));
    EXPECT_EQ(2, flags.GetFlagCount(1));
    EXPECT_EQ(RGB(0x40, 0x40, 0x40), flags.GetFlagPixel(1, 1, 0, 0));
    EXPECT_EQ(3, flags.GetFlagCount(0));
}

TEST_F(FlagsTest, FlagFilesCutAtEveryByteReadNothingOutside)
{
    // A short flag file (three frames: three flags), cut at every byte; the bytes as the file
    // loader hands them on, each cut in a block of its own size so that ASan sees any overrun.
    const std::vector<uint8_t> shp = FlagShp(3);
    for (size_t cut = 0; cut < shp.size(); ++cut) {
        // At cut 0 the vector is empty, so the loader gets length 0 and possibly a null pointer.
        const std::vector<uint8_t> part(shp.begin(), shp.begin() + cut);
        CFlags2 f;
        // A cut file may still load; then whatever flags it reports are drawn, to reach the reads
        // of the drawing code as well.
        if (f.LoadShpFlagData(part.data(), part.size(), "f.shp", 0)) {
            BufferDC dc(30, 20);
            for (int i = 0; i < f.GetFlagCount(0); ++i)
                f.DrawFlag(&dc, i, 0, 0, 0);
        } else {
            EXPECT_EQ(0, f.GetFlagCount(0)) << cut;
        }
    }
    const std::vector<uint8_t> png = FlagStrip(63);
    for (size_t cut = 0; cut < png.size(); ++cut) {
        WriteBytes("f.png", std::vector<uint8_t>(png.begin(), png.begin() + cut));
        CFlags2 g;
        // Unlike the SHP data, no shortened PNG may load, not even one that lacks just its last
        // byte.
        EXPECT_FALSE(g.LoadPngStrip(m_dir / "f.png", 0)) << cut;
    }
}

} // namespace

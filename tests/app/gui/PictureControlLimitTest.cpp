// The picture control of the scenario list shows the picture found beside a scenario: a file
// from the user's folders, read under the same size limit as every other picture the program
// decodes (a picture past it is refused before its pixels are allocated).
#include "app/ui/CStaticPic.h"
#include "platform/base/Dib.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

uint32_t Crc32(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

void PutBE32(std::string& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void Chunk(std::string& png, const char* type, const std::string& data)
{
    PutBE32(png, static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    png += typed;
    PutBE32(png, Crc32(typed));
}

// A white one-bit grey PNG of width x height, its rows kept in stored (uncompressed) blocks.
std::string BlankPng(uint32_t width, uint32_t height)
{
    const size_t rowBytes = 1 + (width + 7) / 8; // filter byte, then the pixels
    std::string raw;
    raw.reserve(rowBytes * height);
    for (uint32_t y = 0; y < height; ++y) {
        raw.push_back('\0');
        raw.append(rowBytes - 1, '\xFF');
    }
    std::string z = {'\x78', '\x01'};
    for (size_t at = 0; at < raw.size();) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        z.push_back(last ? '\x01' : '\x00');
        z.push_back(static_cast<char>(n & 0xFF));
        z.push_back(static_cast<char>(n >> 8));
        z.push_back(static_cast<char>(~n & 0xFF));
        z.push_back(static_cast<char>((~n >> 8) & 0xFF));
        z.append(raw, at, n);
        at += n;
    }
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutBE32(z, (b << 16) | a);

    std::string png = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    PutBE32(ihdr, width);
    PutBE32(ihdr, height);
    ihdr += std::string("\x01\x00\x00\x00\x00", 5); // 1 bit, grey, deflate, no filter, no interlace
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", std::string());
    return png;
}

TEST(PictureControlLimit, APictureJustPastThePixelLimitIsNotDecoded)
{
    struct Case {
        uint32_t width, height;
        bool shown;
    } cases[] = {{64, 32, true}, {8193, 8192, false}};
    ASSERT_GT(int64_t{8193} * 8192, kMaxPicturePixels);
    ASSERT_LE(int64_t{8192} * 8192, kMaxPicturePixels);
    tktest::TempDir tmp;
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "pic");
    auto* pic = new CStaticPic(frame, 1119, wxPoint(0, 0), wxSize(60, 30));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        tmp.Write("scen.png", BlankPng(c.width, c.height));
        EXPECT_EQ(pic->LoadPicture(tmp / "scen.xscn", nullptr) != FALSE, c.shown);
        EXPECT_EQ(pic->GetImageWidth(), c.shown ? static_cast<int>(c.width) : 0);
    }
    frame->Destroy();
}

} // namespace

/*
 * Builds a tone and an AVI movie in memory as strings of bytes. U16 and U32 append numbers low
 * byte first, and Chunk wraps a finished body with its id and size. Nested parts are therefore
 * built from the inside out: headers, then frames with their index, and last the RIFF wrapper.
 */
#include "tests/support/MediaFixtures.h"

#include <cmath>
#include <cstdint>

namespace tktest {

namespace {

void U32(std::string& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<char>(v >> (8 * i)));
}
void U16(std::string& b, uint16_t v)
{
    b.push_back(static_cast<char>(v));
    b.push_back(static_cast<char>(v >> 8));
}
// The size field counts the body alone: a 5-byte body stores 5 but takes 14 bytes in all, as a
// zero byte pads it to an even length.
std::string Chunk(const char* id, const std::string& body)
{
    std::string c(id, 4);
    U32(c, static_cast<uint32_t>(body.size()));
    c += body;
    if (body.size() % 2)
        c.push_back('\0');
    return c;
}
std::string List(const char* type, const std::string& body)
{
    return Chunk("LIST", std::string(type, 4) + body);
}

} // namespace

std::string MusSamples(int milliseconds)
{
    // Rounds down to whole samples: 10 ms gives 220.
    const int count = 22050 * milliseconds / 1000;
    std::string b;
    b.reserve(static_cast<size_t>(count) * 2);
    for (int i = 0; i < count; ++i) {
        const double v = 3000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * i / 22050.0);
        // Goes through int16_t first, since converting a negative double straight to an unsigned
        // type is undefined.
        U16(b, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return b;
}

std::string MakeAvi(int width, int height, int frames, int frameMs)
{
    // Rows are padded to a multiple of 4 bytes: width 2 needs 6 bytes and takes 8.
    const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t frameSize = stride * static_cast<uint32_t>(height);

    std::string avih;
    U32(avih, static_cast<uint32_t>(frameMs) * 1000); // microseconds per frame
    // Bytes per second, so frameMs must not be 0: 16-byte frames of 100 ms give 160.
    U32(avih, frameSize * 1000 / static_cast<uint32_t>(frameMs));
    U32(avih, 0);
    U32(avih, 0x10); // has an index
    U32(avih, static_cast<uint32_t>(frames));
    U32(avih, 0);
    U32(avih, 1); // streams
    U32(avih, frameSize);
    U32(avih, static_cast<uint32_t>(width));
    U32(avih, static_cast<uint32_t>(height));
    for (int i = 0; i < 4; ++i)
        U32(avih, 0);

    std::string strh("vids", 4);
    strh += std::string("DIB ", 4);
    U32(strh, 0);                              // flags
    U16(strh, 0);                              // priority
    U16(strh, 0);                              // language
    U32(strh, 0);                              // initial frames
    U32(strh, static_cast<uint32_t>(frameMs)); // scale
    // Rate over scale gives frames per second: 1000 / 40 = 25 for 40 ms.
    U32(strh, 1000);                           // rate: frames per scale x 1000 ms
    U32(strh, 0);                              // start
    U32(strh, static_cast<uint32_t>(frames));  // length
    U32(strh, frameSize);
    U32(strh, 0xFFFFFFFFu); // quality
    U32(strh, 0);           // sample size
    U16(strh, 0);
    U16(strh, 0);
    U16(strh, static_cast<uint16_t>(width));
    U16(strh, static_cast<uint16_t>(height));

    std::string strf;
    U32(strf, 40);
    U32(strf, static_cast<uint32_t>(width));
    U32(strf, static_cast<uint32_t>(height)); // bottom-up rows
    U16(strf, 1);
    U16(strf, 24);
    U32(strf, 0); // uncompressed
    U32(strf, frameSize);
    for (int i = 0; i < 4; ++i)
        U32(strf, 0);

    const std::string hdrl =
        List("hdrl", Chunk("avih", avih) + List("strl", Chunk("strh", strh) + Chunk("strf", strf)));

    std::string movi("movi", 4);
    std::string idx;
    for (int f = 0; f < frames; ++f) {
        std::string pixels(frameSize, '\0');
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                char* p = &pixels[static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3];
                p[0] = static_cast<char>(x * 255 / width);
                p[1] = static_cast<char>(y * 255 / height);
                p[2] = static_cast<char>(f * 80);
            }
        idx += std::string("00db", 4);
        U32(idx, 0x10); // key frame
        // Taken before the frame is appended, so it is the chunk's offset counted from the movi
        // tag: 2 x 2 pictures make 24-byte chunks, at 4, then 28.
        U32(idx, static_cast<uint32_t>(movi.size()));
        U32(idx, frameSize);
        movi += Chunk("00db", pixels);
    }
    // movi already begins with its list type, so Chunk wraps it; List would add the type again.
    const std::string body = std::string("AVI ", 4) + hdrl + Chunk("LIST", movi) + Chunk("idx1", idx);
    return Chunk("RIFF", body);
}

} // namespace tktest

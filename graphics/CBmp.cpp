/*
 * Keeps a picture's dimensions with a pixel buffer that is either owned or borrowed, and reads,
 * writes and pastes pixels. SetSize comes first, since allocation, filling and pixel access all
 * use the stride and image size it computes.
 */
#include "CBmp.h"

#include "core/TextFormat.h"

#include <cstring>
#include <new>

CBmp::~CBmp()
{
    ReleaseBuffer();
}

// A borrowed buffer is only forgotten. m_owns stays as it was, so AllocBuffer can still test it
// afterwards.
void CBmp::ReleaseBuffer()
{
    if (m_owns)
        delete[] m_buffer;
    m_buffer = nullptr;
}

// Changes the numbers only; a buffer already held keeps its old size, so AllocBuffer or SetBuffer
// must follow before pixels are touched.
uint32_t CBmp::SetSize(int width, int height, short bpp, int topDown)
{
    m_width = width;
    m_height = height;
    m_bpp = static_cast<uint16_t>(bpp);
    m_topDown = topDown;
    m_stride = DibRowBytes(width, bpp);
    m_imageSize = m_stride * static_cast<uint32_t>(height);
    return m_imageSize;
}

BOOL CBmp::AllocBuffer()
{
    if (m_owns) {
        ReleaseBuffer();
        // At least one byte is requested, so null means only that memory ran out.
        m_buffer = new (std::nothrow) BYTE[m_imageSize ? m_imageSize : 1];
    }
    return m_buffer != nullptr;
}

void CBmp::SetBuffer(void* p, BOOL owns)
{
    // Passing the current pointer again changes just the ownership. An owned buffer must come from
    // new BYTE[], as it is freed with delete[].
    if (p != m_buffer)
        ReleaseBuffer();
    m_buffer = static_cast<BYTE*>(p);
    m_owns = owns ? 1 : 0;
}

void CBmp::Fill(BYTE value)
{
    if (m_bpp == 8 && m_buffer)
        std::memset(m_buffer, value, m_imageSize);
}

int64_t CBmp::PixelOffset(int x, int y) const
{
    // Bottom-up pictures store the last row first: with height 10, stride 12 and 8 bits, pixel (3,
    // 2) is at 7 * 12 + 3 = 87, or at 27 when top-down.
    int64_t r = m_topDown ? y : static_cast<int64_t>(m_height) - y - 1;
    return static_cast<int64_t>(m_bpp / 8) * x + r * m_stride;
}

BYTE CBmp::GetPixel(int x, int y) const
{
    int64_t off = PixelOffset(x, y);
    // Callers pass coordinates inside the picture; anything else reads as 0 rather than
    // outside the buffer.
    if (!m_buffer || off < 0 || off >= static_cast<int64_t>(m_imageSize))
        return 0;
    return m_buffer[off];
}

void CBmp::SetPixel(int x, int y, BYTE value)
{
    int64_t off = PixelOffset(x, y);
    // The unsigned cast turns a negative offset into a huge one, so one comparison covers both
    // ends.
    if (m_buffer && static_cast<uint64_t>(off) < m_imageSize)
        m_buffer[off] = value;
}

void CBmp::SetPixel24(int x, int y, uint32_t colour)
{
    int64_t off = PixelOffset(x, y);
    if (m_buffer && static_cast<uint64_t>(off) + 3 <= m_imageSize) {
        // Lowest byte first: 0x112233 is stored as 33 22 11.
        m_buffer[off] = static_cast<BYTE>(colour);
        m_buffer[off + 1] = static_cast<BYTE>(colour >> 8);
        m_buffer[off + 2] = static_cast<BYTE>(colour >> 16);
    }
}

int CBmp::PasteInto(CBmp* dst, int x, int y) const
{
    if (m_bpp != 8 || !dst)
        return 0;
    for (int row = 0; row < m_height; ++row) {
        for (int col = 0; col < m_width; ++col) {
            int tx = x + col;
            int ty = y + row;
            // Dropped when outside dst: a pixel past the right edge must not wrap into the
            // next row, which the plain offset test alone would let through.
            if (tx < 0 || ty < 0 || tx >= dst->m_width || ty >= dst->m_height)
                continue;
            dst->SetPixel(tx, ty, GetPixel(col, row));
        }
    }
    return m_height;
}

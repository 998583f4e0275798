#pragma once
// A bare pixel buffer with its geometry, rows in DIB order (bottom-up unless flagged top-down).
// A buffer that belongs to someone else (a static array, another picture's pixels) is attached
// with the owns flag 0 and never released here.
#include "platform/base/WinTypes.h"

#include <cstdint>

class CBmp {
public:
    CBmp() = default;
    virtual ~CBmp();
    CBmp(const CBmp&) = delete;
    CBmp& operator=(const CBmp&) = delete;

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetBpp() const { return m_bpp; }
    uint32_t GetStride() const { return m_stride; }
    uint32_t GetImageSize() const { return m_imageSize; }
    BOOL IsTopDown() const { return m_topDown; }
    BOOL OwnsBuffer() const { return m_owns; }
    BYTE* GetBuffer() const { return m_buffer; }

    // Stores the geometry and computes stride and image size; the buffer is not touched.
    uint32_t SetSize(int width, int height, short bpp, int topDown);
    // An owning object gets a new (uninitialised) buffer of the image size; a non-owning one
    // keeps its buffer. True when a buffer is present.
    BOOL AllocBuffer();
    void SetBuffer(void* p, BOOL owns);
    // Every byte of an 8-bit picture with a buffer; nothing otherwise.
    void Fill(BYTE value);
    // Byte offset of pixel (x, y) for 8-, 16-, 24- and 32-bit pictures.
    int64_t PixelOffset(int x, int y) const;
    BYTE GetPixel(int x, int y) const;
    void SetPixel(int x, int y, BYTE value);
    // colour 0x00RRGGBB: blue, green, red in the pixel's first three bytes.
    void SetPixel24(int x, int y, uint32_t colour);
    // 8-bit pictures only: copies every pixel to (x + col, y + row) of dst, dropping those
    // outside it. Returns this picture's height, 0 when it is not 8-bit.
    int PasteInto(CBmp* dst, int x, int y) const;

protected:
    void ReleaseBuffer();

    int32_t m_width = 0;
    int32_t m_height = 0;
    uint32_t m_stride = 0;
    uint16_t m_bpp = 24;
    uint32_t m_imageSize = 0;
    int m_topDown = 0;
    int m_owns = 1;
    BYTE* m_buffer = nullptr;
};

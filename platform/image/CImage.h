#pragma once
// The platform image: a bottom-up DIB section that loads and saves PNG, JPG, BMP and GIF files
// and can be drawn into through a CDC. Decoding and encoding run on wxImage, which needs no
// display; this header carries no wx.
//
// Pixel access follows the DIB section of the original platform: GetBits() is the address of
// the top row and GetPitch() is negative for a bottom-up image, so the rows lie in memory from
// the bottom row up, starting at GetBits() + (GetHeight() - 1) * GetPitch().
#include "platform/base/CString.h"
#include "platform/base/Dib.h"

#include <cstdint>
#include <memory>
#include <vector>

class CImage {
public:
    CImage();
    virtual ~CImage();
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    // A new zeroed image (bpp 8, 16, 24 or 32); a negative height makes it top-down.
    BOOL Create(int width, int height, int bpp);
    void Destroy();

    // Decodes a PNG, JPG, BMP or GIF file (by content). 24 bits per pixel, 32 when the file
    // has an alpha channel. False (and the image empty) when it cannot be read or decoded.
    bool Load(const char* path);
    // The same on a picture file's bytes in memory (pictures built into the program).
    bool LoadFromMemory(const void* data, size_t size);
    // The width and height a picture file's header gives, without decoding it; false when the
    // file is no picture of the four kinds or its header is cut.
    static bool ReadSize(const char* path, int& width, int& height);
    // Encodes by the extension of the path (.png, .jpg/.jpeg, .bmp, .gif; anything else is
    // written as PNG) and replaces the file only once every byte is written. False on failure.
    [[nodiscard]] bool Save(const char* path) const;

    bool IsNull() const { return m_bits.empty(); }
    bool IsDIBSection() const { return !IsNull(); }
    int GetWidth() const { return m_info.bmiHeader.biWidth; }
    int GetHeight() const;
    int GetBPP() const { return m_info.bmiHeader.biBitCount; }
    int GetPitch() const;
    void* GetBits();
    const void* GetBits() const;
    // Colour table (8 bits and less).
    int GetMaxColorTableEntries() const;
    void GetColorTable(UINT first, UINT count, RGBQUAD* colors) const;
    void SetColorTable(UINT first, UINT count, const RGBQUAD* colors);
    COLORREF GetPixel(int x, int y) const;
    const BITMAPINFOHEADER* GetInfoHeader() const { return &m_info.bmiHeader; }

    // A drawing surface on the image's pixels; valid until ReleaseDC or the image changes.
    CDC* GetDC();
    void ReleaseDC();

private:
    class ImageDC;
    int Stride() const;
    uint8_t* RowPtr(int y);
    const uint8_t* RowPtr(int y) const;

    BITMAPINFO256 m_info{};
    std::vector<uint8_t> m_bits;
    std::unique_ptr<ImageDC> m_dc;
};

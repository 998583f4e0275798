#pragma once
// The picture of maps and previews: a bottom-up DIB with its own header and 256-entry palette,
// loaded from one picture file or from a set of Panzer General 2 map tiles, drawn through a
// CDC and saved by extension (SHP and S16 map tiles included).
//
// Panzer General 2 keeps a map picture as up to 3 columns x 4 rows of tiles of at most
// 640 x 480 pixels, in files named by the picture's name base and two digits, column then row:
// MAP0100.shp .. MAP0123.shp.
#include "graphics/CTile.h"
#include "platform/base/CString.h"
#include "platform/base/Dib.h"

#include <cstdint>

// Where the tile writers put their progress texts instead of message boxes (the map picture
// converter passes its status line).
class IPicStatus {
public:
    virtual ~IPicStatus() = default;
    virtual void SetStatusText(int id, const CString& text) = 0;
};

class CDibPic {
public:
    CDibPic();
    ~CDibPic();
    CDibPic(const CDibPic&) = delete;
    CDibPic& operator=(const CDibPic&) = delete;
    // Exchanges everything two pictures hold (pixels, header, palette, file name and flags).
    void Swap(CDibPic& other);

    // Releases the pixels and clears image size, colour count and the valid and assembled
    // flags; width, height and stride keep their values.
    void Free();
    BOOL Create(int width, int height, int bpp, BOOL defaultPalette, int planes);
    // The size the picture is to be made at by whoever paints it; the pixels are released.
    void SetSize(int width, int height);
    // FALSE for a missing file; else by extension: .shp and .s16 tile sets, anything else
    // through the platform image decoder.
    BOOL Load(CString path);
    BOOL LoadShp(CString path);
    BOOL LoadS16(CString path);
    BOOL LoadImage(CString path);
    // By extension: .shp and .s16 are cut into map tiles, anything else is written by the
    // platform image encoder.
    [[nodiscard]] BOOL Save(CString path, int statusId = 0, IPicStatus* status = nullptr);
    // Asks for a file (png, jpg, bmp or gif) and saves there.
    [[nodiscard]] BOOL SaveAs(CString title);
    // Stretches the source rectangle (rows counted from the bottom; a width or height of 0 or
    // less means the whole picture) into the destination.
    BOOL Draw(CDC* dc, int xDst, int yDst, int wDst, int hDst, int xSrc, int ySrc, int wSrc, int hSrc);
    // Copies cell `cell` of an 8-bit sheet to (x, y) of an 8-bit picture, clipped; with
    // transparent the sheet's background index is skipped.
    BOOL StampTile(int x, int y, CTile* sheet, int cell, BOOL transparent);
    // 24- or 32-bit pixels to 8 bits with the game palette.
    BOOL ConvertToDefaultPalette();

    [[nodiscard]] BOOL SaveShpTiles(CString path, int statusId, IPicStatus* status);
    [[nodiscard]] BOOL SaveS16Tiles(CString path, int statusId, IPicStatus* status);

    int64_t PixelOffset(int x, int y) const;
    static int64_t PixelOffset(int x, int y, int height, int stride, int bpp);
    BYTE* PixelAddress(int x, int y) const { return m_buffer + PixelOffset(x, y); }

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetBpp() const { return m_bpp; }
    int GetStride() const { return m_stride; }
    int GetImageSize() const { return m_imageSize; }
    int GetColorCount() const { return m_colorCount; }
    BYTE* GetBits() const { return m_buffer; }
    const BITMAPINFOHEADER* GetInfo() const { return &m_bmi.bmiHeader; }
    const RGBQUAD* GetPalette() const { return m_bmi.bmiColors; }
    RGBQUAD* Palette() { return m_bmi.bmiColors; }

    // Map tile file names of a picture path: "<folder>MAP<number, two digits at least>"; the
    // number comes from the path's name (after "map" when it begins so), and a name without a
    // number (0 is one) gets emptyNumber.
    static CString TileBase(const CString& path, int emptyNumber);

    int m_valid = 0;     // holds a loaded or rendered image
    CString m_fileName;  // the file it came from (for tile sets the first tile's name)
    int m_assembled = 0; // built pixel by pixel by a caller

private:
    struct TileSink;
    BOOL ConvertCopyToDefaultPalette(CDibPic& out) const;
    [[nodiscard]] BOOL SaveShpTilesOf(const CDibPic& pic, const CString& path) const;

    int m_width = 0;
    int m_height = 0;
    BITMAPINFO256 m_bmi{};
    BYTE* m_buffer = nullptr;
    int m_imageSize = 0;
    int m_colorCount = 0;
    int m_stride = 0;
    int m_bpp = 0;
};

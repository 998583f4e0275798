/*
 * Keeps one picture as a strip of equal cells and draws single cells with the strip's top-left
 * colour left out. LoadFile reads a file or falls back on the built-in picture, copies the rows
 * into m_picture, and Cut then derives the cell size and the colour to skip. Draw relies on those
 * values. EnsureMapMarksLoaded fills the global strip on first use, and FindUiPicture may already
 * fill it while it searches.
 */
#include "graphics/CMapImgList.h"

#include "core/CSet.h"
#include "platform/base/FileSys.h"

#include <cstdlib>
#include <cstring>

CMapImgList theMapImgList;

CMapImgList::CMapImgList() = default;
CMapImgList::~CMapImgList() = default;

void CMapImgList::Reset()
{
    m_picture.Destroy();
    m_cellCount = m_cellWidth = m_cellHeight = 0;
    m_transparent = CLR_INVALID;
    ++m_generation;
}

void CMapImgList::Cut(int cellCount)
{
    if (m_picture.IsNull() || cellCount <= 0) {
        // With a count of 0, Draw refuses every cell number.
        m_cellCount = 0;
        return;
    }
    m_cellCount = cellCount;
    // A strip 194 pixels wide with 19 cells gives cells of 10; the last 4 columns belong to no
    // cell.
    m_cellWidth = std::abs(m_picture.GetWidth()) / cellCount;
    m_cellHeight = std::abs(m_picture.GetHeight());
    m_transparent = m_picture.GetPixel(0, 0);
    ++m_generation;
}

BOOL CMapImgList::LoadBuiltIn(CImage& out, UINT resourceId)
{
    const SMapPictureBytes bytes = MapViewPicture(resourceId);
    return bytes.size && out.LoadFromMemory(bytes.data, bytes.size) ? TRUE : FALSE;
}

BOOL CMapImgList::LoadFile(const CString& path, int cellCount, UINT resourceId)
{
    if (cellCount <= 0)
        return FALSE;
    CImage loaded;
    if (!path.IsEmpty())
        loaded.Load(path);
    if (loaded.IsNull())
        LoadBuiltIn(loaded, resourceId);
    if (loaded.IsNull())
        return FALSE;
    // Take the new picture only once it is read: a failed load keeps the strip there was.
    m_picture.Destroy();
    if (!m_picture.Create(loaded.GetWidth(), loaded.GetHeight(), loaded.GetBPP()))
        return FALSE;
    const int rows = loaded.GetHeight();
    const int bytes = std::abs(loaded.GetPitch());
    // Each picture's own signed pitch finds its row y, so the two may be stored in different row
    // orders.
    for (int y = 0; y < rows; ++y)
        std::memcpy(
            static_cast<uint8_t*>(m_picture.GetBits()) + static_cast<ptrdiff_t>(y) * m_picture.GetPitch(),
            static_cast<const uint8_t*>(loaded.GetBits()) + static_cast<ptrdiff_t>(y) * loaded.GetPitch(),
            bytes);
    Cut(cellCount);
    return TRUE;
}

void CMapImgList::Draw(CDC* dc, int cell, int x, int y) const
{
    if (!dc || !IsLoaded() || cell < 0 || cell >= m_cellCount || m_cellWidth <= 0)
        return;
    // Runs of pixels that are not the transparent colour, row by row: the transparent blit of
    // any surface that can copy a DIB.
    const BITMAPINFOHEADER* info = m_picture.GetInfoHeader();
    const int h = m_cellHeight;
    const int x0 = cell * m_cellWidth;
    // The bottom row, which has the lowest address in a bottom-up picture: StretchDIBits expects
    // the bits to start there.
    const void* bits = static_cast<const uint8_t*>(m_picture.GetBits()) +
                       static_cast<ptrdiff_t>(h - 1) * m_picture.GetPitch();
    for (int row = 0; row < h; ++row) {
        int run = -1;
        // The extra step at i == m_cellWidth counts as not solid and so closes a run that reaches
        // the cell's right edge. With pixels 3 to 7 solid, the run starts at 3 and is drawn at i =
        // 8, 5 pixels wide.
        for (int i = 0; i <= m_cellWidth; ++i) {
            const bool solid = i < m_cellWidth && m_picture.GetPixel(x0 + i, row) != m_transparent;
            if (solid && run < 0)
                run = i;
            if (!solid && run >= 0) {
                // Bottom-up source rows: row r from the top is h - 1 - r from the bottom.
                dc->StretchDIBits(x + run, y + row, i - run, 1, x0 + run, h - 1 - row, i - run, 1, bits, info,
                                  DIB_RGB_COLORS, SRCCOPY);
                run = -1;
            }
        }
    }
}

CString CMapImgList::FindUiPicture(const CString& name, CString folder)
{
    if (name.IsEmpty())
        return CString();
    if (folder.IsEmpty())
        folder = "TESSELKIT_UI/";
    for (const char* ext : {".png", ".bmp"}) {
        const CString p = theSettings.EFileFolder + folder + name + ext;
        if (plat::FileExists(p))
            return p;
    }
    // No early return here: when both files exist the .bmp is loaded after the .png and replaces
    // it. The result stays empty either way, so a caller has to ask IsLoaded.
    for (const char* ext : {".png", ".bmp"}) {
        const CString p = theSettings.GameFolder + folder + name + ext;
        if (plat::FileExists(p))
            theMapImgList.LoadFile(p, 19, 340);
    }
    return CString();
}

void EnsureMapMarksLoaded()
{
    if (theMapImgList.IsLoaded())
        return;
    const CString path = CMapImgList::FindUiPicture("imaTerrMarks", CString());
    // An empty path with a loaded strip means FindUiPicture has just loaded the game folder's
    // picture; calling LoadFile then would replace it with the built-in one.
    if (!path.IsEmpty() || !theMapImgList.IsLoaded())
        theMapImgList.LoadFile(path, 19, 340);
}

#pragma once
// The shared strip of map-mark pictures: one picture cut into square cells, one per terrain
// code, drawn cell by cell with the colour of its top-left pixel left out. Both map views
// load it ("imaTerrMarks"); the document empties it after every open and the frame after the
// equipment-file folder changed, so the next view loads it again from the right folder.
#include "platform/base/CString.h"
#include "platform/base/Dib.h"
#include "platform/base/WinTypes.h"
#include "platform/image/CImage.h"

class CMapImgList {
public:
    CMapImgList();
    virtual ~CMapImgList();
    CMapImgList(const CMapImgList&) = delete;
    CMapImgList& operator=(const CMapImgList&) = delete;

    void Reset();
    BOOL IsLoaded() const { return m_picture.IsNull() ? FALSE : TRUE; }
    void Cut(int cellCount);
    // The file, else the built-in picture of that resource id; FALSE when neither gives one.
    BOOL LoadFile(const CString& path, int cellCount, UINT resourceId);
    // Cell `cell` at (x, y) at its own size, the transparent colour left out.
    void Draw(CDC* dc, int cell, int x, int y) const;
    // Where a picture of the interface is looked for: the equipment-file folder (.png, .bmp),
    // then the game folder, whose picture is loaded into the global strip at once (the .bmp
    // last); the result is the equipment-file folder's path or empty.
    static CString FindUiPicture(const CString& name, CString folder);

    // The built-in pictures of the program by resource id (PNG bytes); null size when unknown.
    static BOOL LoadBuiltIn(CImage& out, UINT resourceId);

    const CImage& Picture() const { return m_picture; }
    int GetCellCount() const { return m_cellCount; }
    int GetCellWidth() const { return m_cellWidth; }
    int GetCellHeight() const { return m_cellHeight; }
    COLORREF GetTransparentColor() const { return m_transparent; }
    // Raised whenever the picture changes, so that windows can drop copies they keep.
    int GetGeneration() const { return m_generation; }

private:
    CImage m_picture;
    int m_cellCount = 0;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    COLORREF m_transparent = CLR_INVALID;
    int m_generation = 0;
};

extern CMapImgList theMapImgList;

// Loads the shared strip unless it is loaded: "imaTerrMarks", 19 cells, built-in picture 340.
void EnsureMapMarksLoaded();

// The built-in picture of a map-view strip by resource id (generated from resources/).
struct SMapPictureBytes {
    const unsigned char* data = nullptr;
    size_t size = 0;
};
SMapPictureBytes MapViewPicture(UINT resourceId);

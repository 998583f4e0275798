#pragma once
// An image list: a picture strip cut into cells of one width, drawn with a mask colour made
// transparent.
#include "platform/base/WinTypes.h"

#include <memory>

class wxImageList;
class wxDC;

namespace plat {

class CImageList {
public:
    CImageList();
    ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // From a PNG strip in memory: cells of cx pixels (the strip's height high); grow is kept
    // for the framework's signature. FALSE when the picture cannot be read or is narrower than
    // one cell.
    BOOL Create(const unsigned char* png, size_t pngSize, int cx, int grow, COLORREF mask);
    void DeleteImageList();
    bool IsCreated() const { return m_list != nullptr; }
    int GetImageCount() const;
    int GetCellWidth() const { return m_cx; }
    int GetCellHeight() const { return m_cy; }
    BOOL Draw(wxDC& dc, int image, int x, int y) const;
    wxImageList* GetWxImageList() const { return m_list.get(); }

private:
    std::unique_ptr<wxImageList> m_list;
    int m_cx = 0;
    int m_cy = 0;
};

} // namespace plat

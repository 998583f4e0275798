/*
 * Puts pictures into static bitmap controls and builds picture controls and buttons, from files on
 * disk or from PNG data embedded in the program. The CResEx methods find the control in the dialog
 * and hand CResExState a short-lived CStaticBitmapTarget, through which it can load a file or an
 * embedded picture. Files pass a header size check before they are decoded; embedded pictures go
 * straight to Decode.
 */
#include "CResEx.h"

#include "app/ui/EmbeddedPictures.h"
#include "core/Paths.h"
#include "platform/base/FileSys.h"
#include "platform/ui/WxText.h"

#include <wx/bmpbuttn.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/statbmp.h>
#include <wx/wfstream.h>

namespace {

// Interface pictures are small; anything larger than this is refused before it is decoded.
constexpr long kMaxPictureSide = 2048;

// The lookup keeps the PNG handler from being added twice; wxImage takes ownership of it. BMP
// needs no such step, as wxImage installs that handler itself.
void EnsureHandlers()
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
}

// The picture size from its header (PNG or BMP); false when the header is not one of them.
bool HeaderSize(const std::string& osPath, bool png, long& w, long& h)
{
    unsigned char head[26] = {};
    FILE* f = std::fopen(osPath.c_str(), "rb");
    if (!f)
        return false;
    size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    auto be32 = [&](int at) {
        return long(head[at]) << 24 | long(head[at + 1]) << 16 | head[at + 2] << 8 | head[at + 3];
    };
    // BMP stores its sizes as signed little-endian numbers, so the bytes 9C FF FF FF give -100,
    // where PNG's are big-endian.
    auto le32 = [&](int at) {
        return static_cast<long>(static_cast<int32_t>(head[at] | head[at + 1] << 8 | head[at + 2] << 16 |
                                                      static_cast<uint32_t>(head[at + 3]) << 24));
    };
    if (png) {
        if (got < 24 || head[0] != 0x89 || head[1] != 'P')
            return false;
        w = be32(16);
        h = be32(20);
    } else {
        if (got < 26 || head[0] != 'B' || head[1] != 'M')
            return false;
        w = le32(18);
        // A negative height marks a BMP stored top row first. The sign is dropped so that -100
        // counts as 100 and passes the caller's test for h <= 0.
        h = std::labs(le32(22));
    }
    return true;
}

// Adapts one wxStaticBitmap to the interface CResExState works with. It only borrows the control.
class CStaticBitmapTarget final : public IResExControl {
public:
    explicit CStaticBitmapTarget(wxStaticBitmap* control) : m_control(control) {}
    bool LoadFile(const CString& path) override
    {
        // The extension alone picks the format: a name not ending in .png is treated as BMP. On
        // any failure the control keeps its present picture.
        const bool png = GetExtLower(path) == ".png";
        const std::string os = plat::ResolvePath(path);
        long w = 0, h = 0;
        if (!HeaderSize(os, png, w, h) || w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide)
            return false;
        EnsureHandlers();
        // Silences wxWidgets' own error messages until the function returns, so a bad file is
        // reported only by the false result.
        wxLogNull quiet;
        wxImage img;
        if (!img.LoadFile(wxString::FromUTF8(os), png ? wxBITMAP_TYPE_PNG : wxBITMAP_TYPE_BMP) || !img.IsOk())
            return false;
        m_control->SetBitmap(wxBitmap(img));
        return true;
    }
    void LoadResource(int bitmapId) override { m_control->SetBitmap(ResourceBitmap(bitmapId)); }

    static wxBitmap ResourceBitmap(int bitmapId)
    {
        return Decode(EmbeddedPicture(static_cast<UINT>(bitmapId)));
    }
    static wxBitmap Decode(const SEmbeddedPicture& pic)
    {
        if (!pic.data)
            return wxBitmap();
        EnsureHandlers();
        // The stream reads the embedded bytes in place, without copying them.
        wxMemoryInputStream in(pic.data, pic.size);
        wxImage img(in, wxBITMAP_TYPE_PNG);
        return img.IsOk() ? wxBitmap(img) : wxBitmap();
    }

private:
    wxStaticBitmap* m_control;
};

wxStaticBitmap* FindPicture(wxWindow* dialog, int controlId)
{
    // Null also results when the id belongs to a control of another kind, and the callers then do
    // nothing.
    return dialog ? dynamic_cast<wxStaticBitmap*>(dialog->FindWindow(controlId)) : nullptr;
}

} // namespace

void CResEx::LoadControlImage(wxWindow* dialog, int controlId, CString name, int bitmapId, CString folder)
{
    wxStaticBitmap* control = FindPicture(dialog, controlId);
    if (!control)
        return;
    CStaticBitmapTarget target(control);
    CResExState::LoadControlImage(&target, name, bitmapId, folder);
}

void CResEx::LoadControlImageFile(wxWindow* dialog, int controlId, CString name, int bitmapId, CString folder)
{
    wxStaticBitmap* control = FindPicture(dialog, controlId);
    if (!control)
        return;
    CStaticBitmapTarget target(control);
    CResExState::LoadControlImageFile(&target, name, bitmapId, folder);
}

wxStaticBitmap* CreateResourcePicture(wxWindow* parent, int controlId, int bitmapId)
{
    // The parent window owns the new control and deletes it with its other children.
    return new wxStaticBitmap(parent, controlId, CStaticBitmapTarget::ResourceBitmap(bitmapId));
}

wxBitmapButton* CreateResourceButton(wxWindow* parent, int controlId, const char* pictureName,
                                     const char* tip)
{
    auto* b =
        new wxBitmapButton(parent, controlId, CStaticBitmapTarget::Decode(EmbeddedPictureNamed(pictureName)));
    if (tip)
        b->SetToolTip(plat::ToWx(CString(tip)));
    return b;
}

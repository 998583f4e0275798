/*
 * A page of check boxes for the attachment bits of one equipment item. Activating the page loads
 * the view's current item into m_boxes and from there into the controls; a click goes the other
 * way, through ReadControls and Store into the item, and WriteControls then shows what m_boxes
 * holds. In mode 1 no item is loaded or written: the boxes are just a set of ticks kept in
 * m_boxes. Changes go straight into theFileEQP's entry, with SetModified called after a real
 * change.
 */
#include "equipment/ui/CEqpTabAttachs.h"

#include "app/ui/EmbeddedPictures.h"
#include "data/FileEQP.h"
#include "data/SEqp.h"
#include "equipment/EqpPages.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <iterator>

namespace {

// The attachments' pictures: the strip the map draws a unit's attachments from, one 13 x 13
// picture per attachment in bit order, its background colour see-through.
constexpr int kAttachStrip = 558;
constexpr int kAttachSide = 13;

// Cuts one picture out of the strip, counting bits from 1: bit 3 starts at x = 26 and ends at x =
// 38, so the strip must be at least 39 wide. A missing strip or a bit beyond its end gives a
// bitmap of the same size, which keeps the grid's columns even.
wxBitmap AttachPicture(int bit)
{
    // Decoded once, on the first call, and kept for later ones. The PNG handler has to be
    // registered before the image is read, and is added only if no other code has done so.
    static const wxImage strip = [] {
        const SEmbeddedPicture pic = EmbeddedPicture(kAttachStrip);
        if (!pic.data)
            return wxImage();
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        wxMemoryInputStream in(pic.data, pic.size);
        wxImage img(in, wxBITMAP_TYPE_PNG);
        if (img.IsOk())
            img.SetMaskColour(248, 228, 216);
        return img;
    }();
    const wxRect r((bit - 1) * kAttachSide, 0, kAttachSide, kAttachSide);
    if (!strip.IsOk() || r.GetRight() >= strip.GetWidth() || r.GetBottom() >= strip.GetHeight())
        return wxBitmap(kAttachSide, kAttachSide);
    return wxBitmap(strip.GetSubImage(r));
}

} // namespace

CEqpTabAttachs::CEqpTabAttachs(wxWindow* parent, int mode) : wxPanel(parent, wxID_ANY)
{
    m_mode = mode;
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, IDC_LINE,
                              m_mode == 1
                                  ? "Tick all the attachments you want to change for the selection"
                                  : "Tick all the attachments you want to be available for this unit"),
             0, wxALL, 4);
    // One box under each attachment's picture; the attachments' names are in the tooltips of
    // both.
    auto* boxes = new wxFlexGridSizer(2, static_cast<int>(std::size(kEqpAttachBoxes)), 2, 4);
    // The grid fills row by row, so the pictures must all be added before the check boxes for each
    // box to land under its own picture.
    for (const SEqpAttachBox& a : kEqpAttachBoxes) {
        auto* pic = new wxStaticBitmap(this, wxID_ANY, AttachPicture(a.bit));
        pic->SetToolTip(a.tip);
        boxes->Add(pic, 0, wxALIGN_CENTER_HORIZONTAL);
    }
    for (const SEqpAttachBox& a : kEqpAttachBoxes) {
        auto* c = new wxCheckBox(this, a.id, "");
        c->SetToolTip(a.tip);
        c->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnBox(); });
        boxes->Add(c, 0, wxALIGN_CENTER_HORIZONTAL);
    }
    top->Add(boxes, 0, wxALL, 4);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // The handler is copied into the binding because it has to outlive this constructor. The
    // button is returned so that "Set defaults" can be hidden outside mode 0.
    auto button = [this, buttons](int id, const char* text, std::function<void()> f) {
        auto* b = new wxButton(this, id, text);
        b->Bind(wxEVT_BUTTON, [f](wxCommandEvent&) { f(); });
        buttons->Add(b, 0, wxRIGHT, 4);
        return b;
    };
    button(IDC_ENABLE_ALL, "Enable All", [this] { OnAll(true); });
    button(IDC_DISABLE_ALL, "Disable All", [this] { OnAll(false); });
    button(IDC_DEFAULTS, "Set defaults", [this] { OnDefaults(); })->Show(m_mode == 0);
    top->Add(buttons, 0, wxALL, 4);
    SetSizer(top);
    m_init = TRUE;
}

// The view is synchronised first, as FillPage(-1) then asks it for the current code.
void CEqpTabAttachs::OnSetActive()
{
    if (m_view)
        m_view->SyncCurrentItem();
    FillPage(-1);
}

// A code of -1 stands for the view's current item; without a view it stays -1 and the range check
// ends the call. On any early return m_item and the boxes keep their former values. Bits outside
// kEqpAttachMask are not taken into m_boxes.
void CEqpTabAttachs::FillPage(int code)
{
    if (m_mode == 1 || !theFileEQP.HasEntries() || theFileEQP.count == 0)
        return;
    if (code == -1 && m_view)
        code = m_view->CurrentCode();
    if (code < 0 || code >= theFileEQP.count)
        return;
    m_item = code;
    m_boxes = theFileEQP.entries[code].Attachs & kEqpAttachMask;
    WriteControls();
}

// Builds the mask from nothing: ticks on bits 1 and 3 give 2 + 8 = 10. A box that can't be found
// counts as not ticked.
void CEqpTabAttachs::ReadControls()
{
    uint16_t v = 0;
    for (const SEqpAttachBox& a : kEqpAttachBoxes)
        if (auto* c = dynamic_cast<wxCheckBox*>(FindWindow(a.id)); c && c->GetValue())
            v = static_cast<uint16_t>(v | (1u << a.bit));
    m_boxes = v;
}

void CEqpTabAttachs::WriteControls()
{
    for (const SEqpAttachBox& a : kEqpAttachBoxes)
        if (auto* c = dynamic_cast<wxCheckBox*>(FindWindow(a.id)))
            c->SetValue(((m_boxes >> a.bit) & 1) != 0);
}

// Returns true only when EqpSetAttachs reports success, and only then is the page marked modified.
// It doesn't touch the controls, so callers follow it with WriteControls; that is what puts the
// ticks back after a refused edit.
bool CEqpTabAttachs::Store()
{
    if (m_mode == 1 || !theFileEQP.HasEntries() || m_item < 0 || m_item >= theFileEQP.count)
        return false;
    // A locked e-file is not written: the boxes go back to what it stores.
    if (!theFileEQP.CanEdit()) {
        m_boxes = theFileEQP.entries[m_item].Attachs & kEqpAttachMask;
        return false;
    }
    if (!EqpSetAttachs(theFileEQP.entries[m_item], m_boxes, m_mode))
        return false;
    SetModified();
    return true;
}

void CEqpTabAttachs::OnBox()
{
    ReadControls();
    Store();
    WriteControls();
}

void CEqpTabAttachs::OnAll(bool on)
{
    ReadControls();
    m_boxes = on ? kEqpAttachMask : 0;
    Store();
    WriteControls();
}

// EqpDefaultAttachs writes to the entry itself, bypassing Store, so the mode, range and lock
// checks are made here beforehand. The old value is kept to call SetModified only if the defaults
// differ from it.
void CEqpTabAttachs::OnDefaults()
{
    if (m_mode != 0 || !theFileEQP.HasEntries() || m_item < 0 || m_item >= theFileEQP.count ||
        !theFileEQP.CanEdit())
        return;
    SEqp& e = theFileEQP.entries[m_item];
    const uint16_t before = e.Attachs;
    EqpDefaultAttachs(&e);
    m_boxes = e.Attachs & kEqpAttachMask;
    WriteControls();
    if (e.Attachs != before)
        SetModified();
}

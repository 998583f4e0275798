/*
 * Builds, fills and paints the controls that the equipment dialogs share. The statistics block
 * creates its cells under fixed control ids, and later calls find those controls again through the
 * parent window, so Build has to run before values are shown or header pictures loaded. The icon
 * box only remembers what to draw; a change asks for a repaint, and the paint handler draws
 * through the shared icon library.
 */
#include "equipment/ui/EqpUi.h"

#include "app/ui/CResEx.h"
#include "core/CSet.h"
#include "equipment/EqpShown.h"
#include "icons/CDat2.h"
#include "platform/ui/CWxDC.h"
#include "platform/ui/WxText.h"

#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// Entry i here, in the bitmap table and in the kEqpStat tables used below belongs to one
// statistic. The ids are not in sequence (3045 sits at index 12, after 3049), so an id can't be
// computed from the index.
const int kEqpStatHeaderIds[16] = {3037, 3039, 3038, 3040, 3041, 3042, 3043, 3044,
                                   3046, 3047, 3048, 3049, 3045, 3050, 3051, 3052};
const int kEqpStatHeaderBitmaps[16] = {173, 157, 153, 174, 162, 160, 165, 229,
                                       159, 164, 151, 161, 158, 152, 155, 163};

void ChoiceList::ResetContent()
{
    m_choice->Clear();
}

void ChoiceList::AddString(const CString& line)
{
    m_choice->Append(plat::ToWx(line));
}

wxSizer* CEqpStatBlock::Build(wxWindow* parent, bool edits)
{
    // Twelve columns hold four statistics of three cells each; index 5 lands in the second row,
    // second group.
    auto* grid = new wxFlexGridSizer(4, 12, 2, 4);
    for (int i = 0; i < 16; ++i) {
        // The picture control is fetched by id on the next line, so it must already exist under
        // parent.
        CreateResourcePicture(parent, kEqpStatHeaderIds[i], kEqpStatHeaderBitmaps[i]);
        grid->Add(parent->FindWindow(kEqpStatHeaderIds[i]), 0, wxALIGN_CENTER_VERTICAL);
        m_labels[static_cast<size_t>(i)] = new wxStaticText(parent, wxID_ANY, kEqpStatLabels[i]);
        grid->Add(m_labels[static_cast<size_t>(i)], 0, wxALIGN_CENTER_VERTICAL);
        // Measured in the parent's font, so six digits fit whatever the font size.
        const int w = parent->GetTextExtent("000000").x + 12;
        if (edits)
            grid->Add(new wxTextCtrl(parent, kEqpStatIds[i], "0", wxDefaultPosition, wxSize(w, -1)), 0,
                      wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
        else
            grid->Add(new wxStaticText(parent, kEqpStatIds[i], "0", wxDefaultPosition, wxSize(w, -1)), 0,
                      wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    }
    return grid;
}

void CEqpStatBlock::LoadHeaders(wxWindow* parent)
{
    if (!(theSettings.Options2 & kOpt2CustomRes))
        return;
    for (int i = 0; i < 16; ++i)
        m_headers[static_cast<size_t>(i)].LoadControlImageFile(
            parent, kEqpStatHeaderIds[i], kEqpStatPictures[i], kEqpStatHeaderBitmaps[i], "");
}

void CEqpStatBlock::LoadPictures(wxWindow* parent)
{
    for (int i = 0; i < 16; ++i)
        m_headers[static_cast<size_t>(i)].LoadControlImage(parent, kEqpStatHeaderIds[i], kEqpStatPictures[i],
                                                           kEqpStatHeaderBitmaps[i], "");
}

// Works for both kinds of value box, because SetCtrlText picks the call that suits the control.
void CEqpStatBlock::Show(wxWindow* parent, const int values[16])
{
    for (int i = 0; i < 16; ++i)
        SetCtrlText(parent, kEqpStatIds[i], CString(std::to_string(values[i])));
}

void CEqpStatBlock::Clear(wxWindow* parent)
{
    const int zero[16] = {};
    Show(parent, zero);
}

CEqpIconBox::CEqpIconBox(wxWindow* parent, int id) : wxPanel(parent, id, wxDefaultPosition, wxSize(104, 64))
{
    SetMinSize(wxSize(104, 64));
    Bind(wxEVT_PAINT, &CEqpIconBox::OnPaint, this);
}

void CEqpIconBox::SetIcon(const CString& name, int country, int flagSet)
{
    m_name = name;
    m_country = country;
    m_flagSet = flagSet;
    m_empty = false;
    Refresh();
}

void CEqpIconBox::SetEmpty()
{
    m_empty = true;
    Refresh();
}

void CEqpIconBox::OnPaint(wxPaintEvent&)
{
    // A paint handler must create a wxPaintDC even when little is drawn, or on Windows the area
    // stays invalid and paint events keep coming.
    wxPaintDC pdc(this);
    plat::CWxDC dc(pdc);
    theIconLib.SetPreviewPos(0, 0);
    // An empty name also gives the empty box, even after SetIcon has cleared m_empty.
    if (m_empty || m_name.IsEmpty())
        theIconLib.DrawPreviewBox(&dc);
    else
        theIconLib.DrawIcon(&dc, m_name, m_country, m_flagSet);
}

void SetCtrlText(wxWindow* parent, int id, const CString& text)
{
    wxWindow* w = parent ? parent->FindWindow(id) : nullptr;
    // ChangeValue sends no text event, unlike SetValue, so filling a box from code doesn't run its
    // edit handlers. An id that isn't found is ignored.
    if (auto* edit = dynamic_cast<wxTextCtrl*>(w))
        edit->ChangeValue(plat::ToWx(text));
    else if (w)
        w->SetLabel(plat::ToWx(text));
}

void BindClick(wxWindow* label, std::function<void()> action)
{
    if (!label)
        return;
    label->SetForegroundColour(*wxBLUE);
    label->SetCursor(wxCursor(wxCURSOR_HAND));
    // The handler keeps its own copy of action, but whatever action captures by reference or
    // pointer must outlive the label.
    label->Bind(wxEVT_LEFT_UP, [action](wxMouseEvent&) { action(); });
}

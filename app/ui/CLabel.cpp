/*
 * Draws a coloured or underlined label that can act as a link. SetLinkTarget decides whether the
 * label is a link and keeps m_link, m_target and the cursor in step, and OnLeftDown opens
 * m_target, not the label's text.
 */
#include "CLabel.h"

#include "app/LinkTarget.h"
#include "platform/base/UiHost.h"
#include "platform/ui/WxText.h"

#include <wx/settings.h>

namespace {
COLORREF ToColorRef(const wxColour& c)
{
    return RGB(c.Red(), c.Green(), c.Blue());
}
} // namespace

CLabel::CLabel(wxWindow* parent, int id, const CString& text, const wxPoint& pos, const wxSize& size,
               long style)
    : wxGenericStaticText(parent, id, plat::ToWx(text), pos, size, style),
      m_textColour(ToColorRef(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)))
{
    Bind(wxEVT_LEFT_DOWN, &CLabel::OnLeftDown, this);
}

void CLabel::Redraw()
{
    Refresh();
    // Refresh only marks the label for painting; Update paints it at once.
    Update();
}

void CLabel::SetTextColor(COLORREF colour)
{
    m_textColour = colour;
    SetForegroundColour(wxColour(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    Redraw();
}

void CLabel::SetFontUnderline(BOOL underline)
{
    // GetFont returns a copy, so the changed font has to be set back.
    wxFont f = GetFont();
    f.SetUnderlined(underline != FALSE);
    SetFont(f);
    Redraw();
}

void CLabel::SetLinkLook(BOOL clickable, BOOL infoBackground)
{
    // The theme's link colour, as its link buttons draw it (the caption colour is a pale grey on
    // many desktops, the look of disabled text).
    SetTextColor(ToColorRef(wxSystemSettings::GetColour(wxSYS_COLOUR_HOTLIGHT)));
    SetFontUnderline(TRUE);
    if (infoBackground)
        SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
    // The label's text is taken as the target at this moment; a later change of the label leaves
    // m_target alone.
    if (clickable)
        SetLinkTarget(plat::FromWx(GetLabel()));
    else
        m_link = FALSE;
}

BOOL CLabel::SetLinkTarget(const CString& target)
{
    // A refused target also clears any earlier one and restores the normal cursor.
    m_link = IsSafeLinkTarget(target);
    m_target = m_link ? target : CString();
    SetCursor(m_link ? wxCursor(wxCURSOR_HAND) : wxNullCursor);
    return m_link;
}

void CLabel::OnLeftDown(wxMouseEvent& e)
{
    if (m_link && IsSafeLinkTarget(m_target))
        plat::UiHost().ShellOpen(m_target);
    e.Skip();
}

/*
 * Stores a style and a width for each pane and translates them into wxStatusBar fields.
 * SetIndicators has to run first, as it sets the number of panes; until then GetCount is 0 and the
 * pane calls reject each index. A change to one pane resends the widths and styles of all of them
 * through ApplyWidths.
 */
#include "CStatusBar.h"

#include "platform/ui/WxText.h"

namespace plat {

BOOL CStatusBar::Create(wxWindow* parent, int id)
{
    return wxStatusBar::Create(parent, id, wxSTB_DEFAULT_STYLE & ~wxSTB_SIZEGRIP) ? TRUE : FALSE;
}

BOOL CStatusBar::SetIndicators(int count)
{
    if (count <= 0)
        return FALSE;
    m_styles.assign(static_cast<size_t>(count), SBPS_NORMAL);
    m_widths.assign(static_cast<size_t>(count), 0);
    // The field count is set before ApplyWidths because wxStatusBar expects as many widths as it
    // has fields.
    SetFieldsCount(count);
    ApplyWidths();
    return TRUE;
}

void CStatusBar::SetPaneInfo(int index, UINT, UINT style, int width)
{
    if (index < 0 || index >= GetCount())
        return;
    m_styles[static_cast<size_t>(index)] = style;
    m_widths[static_cast<size_t>(index)] = width;
    ApplyWidths();
}

void CStatusBar::GetPaneInfo(int index, UINT& style, int& width) const
{
    style = 0;
    width = 0;
    if (index < 0 || index >= GetCount())
        return;
    style = m_styles[static_cast<size_t>(index)];
    width = m_widths[static_cast<size_t>(index)];
}

void CStatusBar::ApplyWidths()
{
    std::vector<int> widths;
    std::vector<int> styles;
    for (size_t i = 0; i < m_styles.size(); ++i) {
        bool stretch = (m_styles[i] & SBPS_STRETCH) != 0;
        // A negative width is a share of the space left over, so two stretching panes get half of
        // it each. Their stored width has no effect.
        widths.push_back(stretch ? -1 : m_widths[i]);
        styles.push_back((m_styles[i] & SBPS_POPOUT)
                             ? wxSB_RAISED
                             : ((m_styles[i] & SBPS_NOBORDERS) ? wxSB_FLAT : wxSB_SUNKEN));
    }
    SetStatusWidths(static_cast<int>(widths.size()), widths.data());
    SetStatusStyles(static_cast<int>(styles.size()), styles.data());
}

BOOL CStatusBar::SetPaneText(int index, const char* text, BOOL update)
{
    if (index < 0 || index >= GetCount())
        return FALSE;
    wxString t = ToWx(text ? text : "");
    // Setting a text again would repaint the pane for nothing. The Update below paints at once,
    // even if the caller does not return to the event loop for a while.
    if (GetStatusText(index) != t)
        SetStatusText(t, index);
    if (update)
        Update();
    return TRUE;
}

CString CStatusBar::GetPaneText(int index) const
{
    if (index < 0 || index >= GetCount())
        return CString();
    return FromWx(GetStatusText(index));
}

void CStatusBar::GetItemRect(int index, CRect& rect) const
{
    wxRect r;
    if (index >= 0 && index < GetCount() && GetFieldRect(index, r))
        rect = CRect(r.x, r.y, r.x + r.width, r.y + r.height);
    else
        rect.SetRectEmpty();
}

} // namespace plat

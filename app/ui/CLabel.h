#pragma once
// The static text of the dialogs and views that shows coloured captions or link-looking texts.
// A label opens nothing unless it was made a link, and a link opens only its own fixed web or
// mail address (app/LinkTarget.h), never whatever text the label shows.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <wx/generic/stattextg.h>

class CLabel : public wxGenericStaticText {
public:
    CLabel(wxWindow* parent, int id, const CString& text, const wxPoint& pos = wxDefaultPosition,
           const wxSize& size = wxDefaultSize, long style = 0);

    // Link colour and underlined font, the tooltip background when infoBackground. clickable:
    // the label becomes a link to its current text when that is a web or mail address.
    void SetLinkLook(BOOL clickable, BOOL infoBackground);
    // Makes the label a link to target; FALSE (no link) when target is no web or mail address.
    BOOL SetLinkTarget(const CString& target);
    void SetTextColor(COLORREF colour);
    void SetFontUnderline(BOOL underline);

    BOOL IsLink() const { return m_link; }
    const CString& GetLinkTarget() const { return m_target; }
    COLORREF GetTextColor() const { return m_textColour; }

private:
    void OnLeftDown(wxMouseEvent& e);
    void Redraw();

    COLORREF m_textColour;
    CString m_target;
    BOOL m_link = FALSE;
};

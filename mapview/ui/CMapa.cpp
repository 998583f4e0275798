/*
 * Shows one map picture in a resizable dialog, either fitted to the view or at real size with
 * scrolling. OnInitDialog settles which file to show, asking through the file dialog when the name
 * is not an existing file. A successful load, a zoom, a scroll step and a resize go through
 * DoLayout, which recomputes m_layout from the view's size, m_fit and the two offsets and asks for
 * a repaint; Paint then places the picture by m_layout. The free functions at the end prepare the
 * dialog for its two uses and hand them to the frame.
 */
#include "mapview/ui/CMapa.h"

#include "app/FileSelect.h"
#include "app/FrameServices.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "mapview/ui/CMapConvert.h"
#include "platform/base/FileSys.h"
#include "platform/ui/CWxDC.h"
#include "platform/ui/WxText.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/statline.h>

CMapa::CMapa(wxWindow* parent) : plat::CDialog(103, parent, "# Map")
{
    SetCreateStyle(wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);
}

void CMapa::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The window's menu: a dialog carries no menu bar here, so its three commands stand in a row
    // of flat buttons along the top, as the items of a menu bar would.
    auto* menu = new wxBoxSizer(wxHORIZONTAL);
    const struct {
        int id;
        const char* text;
    } kItems[] = {{ID_LOAD, "&Load Picture file"}, {ID_SAVE_AS, "  &Save As"}, {ID_ZOOM, "Real size"}};
    for (const auto& item : kItems) {
        // 32940 is past the ids a window may carry: the zoom item is kept by pointer.
        auto* b = new wxButton(this, item.id == ID_ZOOM ? wxID_ANY : item.id, item.text, wxDefaultPosition,
                               wxDefaultSize, wxBU_EXACTFIT | wxBORDER_NONE);
        (item.id == ID_LOAD ? m_loadButton : item.id == ID_SAVE_AS ? m_saveButton : m_zoomButton) = b;
        // The id is copied into both handlers because they run after kItems has gone out of scope.
        // wxWidgets sends this event repeatedly, so Save As and the zoom button become enabled by
        // themselves once a picture is loaded.
        b->Bind(wxEVT_UPDATE_UI,
                [this, id = item.id](wxUpdateUIEvent& e) { e.Enable(IsMenuItemEnabled(id)); });
        b->Bind(wxEVT_BUTTON, [this, id = item.id](wxCommandEvent&) {
            if (id == ID_LOAD)
                OnLoadPicture();
            else if (id == ID_SAVE_AS)
                OnSaveAs();
            else
                OnZoom();
        });
        menu->Add(b, 0, wxLEFT | wxRIGHT, 6);
    }
    top->Add(menu, 0, wxTOP | wxBOTTOM, 2);
    top->Add(new wxStaticLine(this), 0, wxEXPAND);
    // Two columns: the view beside its vertical bar, then the horizontal bar with an empty corner
    // cell. Only the first column and row grow, so extra space goes to the view and the bars keep
    // their thickness.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(0);
    grid->AddGrowableRow(0);
    m_view = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
    // Turns off the separate erasing of the background, which would flicker; Paint therefore has
    // to fill the whole view itself.
    m_view->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_view->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { Paint(); });
    m_view->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        e.Skip();
        DoLayout();
    });
    m_vbar = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
    m_hbar = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
    grid->Add(m_view, 1, wxEXPAND);
    grid->Add(m_vbar, 0, wxEXPAND);
    grid->Add(m_hbar, 0, wxEXPAND);
    grid->AddSpacer(0);
    top->Add(grid, 1, wxEXPAND);
    for (wxScrollBar* bar : {m_hbar, m_vbar}) {
        const bool h = bar == m_hbar;
        // The line and page "up" events mean left on the horizontal bar, so one set of codes
        // serves both bars. Tracking and releasing the thumb share a code: the picture follows the
        // drag and stays where the thumb is let go.
        auto bind = [this, bar, h](const wxEventTypeTag<wxScrollEvent>& type, EMapaScroll code) {
            bar->Bind(type, [this, bar, h, code](wxScrollEvent& e) { OnScroll(h, code, e.GetPosition()); });
        };
        bind(wxEVT_SCROLL_LINEUP, EMapaScroll::LineUp);
        bind(wxEVT_SCROLL_LINEDOWN, EMapaScroll::LineDown);
        bind(wxEVT_SCROLL_PAGEUP, EMapaScroll::PageUp);
        bind(wxEVT_SCROLL_PAGEDOWN, EMapaScroll::PageDown);
        bind(wxEVT_SCROLL_THUMBTRACK, EMapaScroll::Thumb);
        bind(wxEVT_SCROLL_THUMBRELEASE, EMapaScroll::Thumb);
        bind(wxEVT_SCROLL_TOP, EMapaScroll::Top);
        bind(wxEVT_SCROLL_BOTTOM, EMapaScroll::Bottom);
    }
    auto* close = new wxBoxSizer(wxHORIZONTAL);
    close->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    top->Add(close, 0, wxALIGN_RIGHT | wxALL, 4);
    SetSizerAndFit(top);
}

bool CMapa::IsMenuItemEnabled(int id) const
{
    // Another picture can always be loaded; saving and zooming need one shown.
    return id == ID_LOAD || m_picture.m_valid;
}

wxWindow* CMapa::MenuItem(int id) const
{
    return id == ID_LOAD      ? m_loadButton
           : id == ID_SAVE_AS ? m_saveButton
           : id == ID_ZOOM    ? m_zoomButton
                              : nullptr;
}

BOOL CMapa::OnInitDialog()
{
    plat::CDialog::OnInitDialog();
    // Set before maximising, so that the window returns to this size when restored. The default
    // size is not fully specified and leaves the fitted size as it is.
    if (m_initialSize.IsFullySpecified())
        SetSize(m_initialSize);
    if (m_fileName.IsEmpty())
        m_fileName = FormatStr("%sMAP%c*.png", WithTrailingSep(theSettings.GameFolder).GetString(), kPathSep);
    // A pattern such as MAP\*.png leads to the file dialog. Afterwards there are three outcomes: a
    // failed load ends the start, a cancelled choice opens the viewer empty, and a loaded picture
    // goes on below without being read again.
    if (!plat::FileExists(m_fileName)) {
        OnLoadPicture();
        if (m_failed)
            return FALSE;
        if (!m_picture.m_valid)
            return TRUE;
    }
    // A file given to show that does not read is told as a picked one is, and the viewer is
    // not opened empty.
    if (!m_picture.m_valid && !m_picture.Load(m_fileName)) {
        MsgError("Error loading %s", m_fileName.GetString());
        m_failed = true;
        return FALSE;
    }
    m_xOff = m_yOff = 0;
    SetCaption();
    Maximize(true);
    DoLayout();
    return TRUE;
}

void CMapa::SetCaption()
{
    SetTitle(
        plat::ToWx(MapaCaption(m_fileName, m_picture.GetWidth(), m_picture.GetHeight(), m_picture.GetBpp())));
}

void CMapa::DoLayout()
{
    // There is nothing to lay out until BuildControls has made the view.
    if (!m_view)
        return;
    const wxSize client = m_view->GetClientSize();
    m_layout =
        MapaLayout(client.x, client.y, m_picture.GetWidth(), m_picture.GetHeight(), m_fit, m_xOff, m_yOff);
    const bool scrolling = !m_fit && m_picture.m_valid;
    // A thumb of 1 in a range of limit + 1 gives the positions 0 to limit: with limitX 500 the
    // range is 501 and the last position 500.
    m_hbar->SetScrollbar(m_xOff, 1, m_layout.limitX + 1, 30);
    m_vbar->SetScrollbar(m_yOff, 1, m_layout.limitY + 1, 30);
    // A bar with nothing to scroll is disabled rather than hidden, so the view keeps its size when
    // the mode changes.
    m_hbar->Enable(scrolling && m_layout.limitX > 0);
    m_vbar->Enable(scrolling && m_layout.limitY > 0);
    // The label names the mode a click switches to, not the current one.
    if (m_zoomButton)
        m_zoomButton->SetLabel(m_fit ? "Real size" : "Fit to Window");
    m_view->Refresh();
}

void CMapa::Paint()
{
    // wxWidgets needs this context made in every paint handler, even when no picture is drawn;
    // without it the area can stay marked for repainting.
    wxPaintDC dc(m_view);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (!m_picture.m_valid || m_layout.dstW <= 0 || m_layout.dstH <= 0)
        return;
    plat::CWxDC cdc(dc);
    m_picture.Draw(&cdc, m_layout.dstX, m_layout.dstY, m_layout.dstW, m_layout.dstH, m_layout.srcX,
                   m_layout.srcY, m_layout.srcW, m_layout.srcH);
}

void CMapa::OnLoadPicture()
{
    const SMapaLoadDialog d = MapaLoadDialog(m_fileName);
    const CString path = SelectFile(d.path, "Select file to load", d.filter, "", TRUE);
    // Cancelling the choice leaves the shown picture, its name and its offsets untouched.
    if (path.IsEmpty())
        return;
    if (!m_picture.Load(path)) {
        MsgError("Error loading %s", path.GetString());
        // The viewer closes as cancelled (before it is shown, when this runs at its start).
        m_failed = true;
        if (IsModal())
            EndDialog(IDCANCEL);
        return;
    }
    m_fileName = path;
    // The old offsets may lie outside the new picture, so it starts from its top left corner.
    m_xOff = m_yOff = 0;
    DoLayout();
    SetCaption();
}

void CMapa::OnSaveAs()
{
    // Checked here too, because the command can be called directly, past the button's enabled
    // state.
    if (IsMenuItemEnabled(ID_SAVE_AS))
        static_cast<void>(m_picture.SaveAs(CString())); // it says itself when it could not write
}

void CMapa::OnZoom()
{
    if (!IsMenuItemEnabled(ID_ZOOM))
        return;
    m_fit = !m_fit;
    DoLayout();
}

void CMapa::OnScroll(bool horizontal, EMapaScroll code, int thumb)
{
    if (m_fit)
        return;
    // A reference, so the new position is stored in the offset of the bar that moved. The limit
    // comes from the last DoLayout, which must therefore have run for the current picture and view
    // size.
    int& pos = horizontal ? m_xOff : m_yOff;
    pos = MapaScroll(pos, code, thumb, horizontal ? m_layout.limitX : m_layout.limitY);
    (horizontal ? m_hbar : m_vbar)->SetThumbPosition(pos);
    DoLayout();
}

void ShowMapPictureViewer()
{
    // The main window is the parent when there is one; without an application object the dialog
    // has none.
    CMapa dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    dlg.m_fileName = FormatStr("%sMAP%c*.png", WithTrailingSep(theSettings.GameFolder).GetString(), kPathSep);
    dlg.DoModal();
}

void ShowMapPictureFile(const CString& path, int width, int height)
{
    CMapa dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    // These members are set before DoModal because OnInitDialog reads them while the dialog
    // starts.
    dlg.m_fileName = path;
    dlg.m_fit = 1;
    dlg.m_initialSize = wxSize(width, height);
    dlg.DoModal();
}

// Fills in the frame's three map picture hooks, so this has to run before the frame calls any of
// them. The lambdas capture nothing, and each viewer call makes its own dialog.
void InstallMapPictureTools()
{
    FrameServices().showMapPicture = [] { ShowMapPictureViewer(); };
    FrameServices().viewMapPictureFile = [](const CString& path, int width, int height) {
        ShowMapPictureFile(path, width, height);
    };
    FrameServices().convertMapPictures = [] { RunMapConverter(); };
}

/*
 * Edits the choices of a campaign: a map with flag markers on the left, the fields of the selected
 * choice on the right. As a rule a change takes three steps: UpdateData(TRUE) stores the fields in
 * m_data, a handler of m_data works on them, and ShowMembers writes the result back to the
 * controls. If the first step refuses a number, the handler does not run. ShowMembers repaints the
 * map only when m_data.repaint differs from the value last shown, and the scaled picture is kept
 * until the picture or its size changes.
 */
#include "campaign/ui/DlgChoice.h"

#include "platform/ui/FormBinding.h"
#include "campaign/CCampViewData.h"
#include "icons/CDat2.h"
#include "graphics/CMapImgList.h"
#include "platform/ui/CWxDC.h"
#include "platform/ui/FormWheel.h"
#include "platform/ui/WxText.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <utility>

namespace {

// The marker strip: four hex outlines 61 px apart on magenta; outline 1 marks the selection.
constexpr UINT kMarkerStrip = 370;
constexpr int kMarkerCell = 61;

} // namespace

DlgChoice::DlgChoice(wxWindow* parent) : plat::CDialog(IDD, parent, "Scenario choice editor")
{
}

void DlgChoice::BuildControls()
{
    const int gap = ConvertDialogToPixels(wxSize(4, 0)).x;
    auto label = [this](int id, const char* text) { return new wxStaticText(this, id, text); };
    auto button = [this](int id, const char* text, std::function<void()> run) {
        auto* b = new wxButton(this, id, text);
        b->Bind(wxEVT_BUTTON, [run](wxCommandEvent&) { run(); });
        return b;
    };
    auto edit = [this](int id, long style = 0, wxSize size = wxDefaultSize) {
        auto* e = new wxTextCtrl(this, id, "", wxDefaultPosition, size, style);
        e->Bind(wxEVT_KILL_FOCUS, [this, id](wxFocusEvent& ev) {
            ev.Skip();
            // After the focus has moved: a refused number shows its message outside the event.
            CallAfter([this, id] { OnFieldLeft(id); });
        });
        return e;
    };

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* pic = new wxBoxSizer(wxHORIZONTAL);
    pic->Add(label(wxID_ANY, "Map Pic"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    pic->Add(button(IDC_CH_PICK, "...",
                    [this] {
                        m_data.OnPickPicture();
                        ShowMembers();
                    }),
             0, wxRIGHT, gap);
    pic->Add(label(IDC_CH_PICTURE, "Mapa"), 1, wxALIGN_CENTER_VERTICAL);
    left->Add(pic, 0, wxEXPAND | wxBOTTOM, gap);
    left->Add(label(IDC_CH_MOUSE, "Mouse position (CC, RR)"), 0, wxEXPAND | wxBOTTOM, gap);
    const wxSize frame(kChoiceAreaWidth + 2, kChoiceAreaHeight + 2);
    m_map = new wxWindow(this, IDC_CH_FRAME, wxDefaultPosition, frame);
    m_map->SetMinSize(frame);
    // With this style wxWidgets does not erase the background, so PaintMap has to clear the window
    // itself; in return the map does not flicker between erasing and painting.
    m_map->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_map->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { OnPaintMap(); });
    m_map->Bind(wxEVT_MOTION, [this](wxMouseEvent& e) { OnMapMouseMove(e.GetX(), e.GetY()); });
    // A mouse that has left is reported as -1, -1, a point outside the window.
    m_map->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent&) { OnMapMouseMove(-1, -1); });
    m_map->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) { OnMapClick(e.GetX(), e.GetY()); });
    left->Add(m_map, 0);
    top->Add(left, 0, wxALL, gap);

    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(label(wxID_ANY, "Choices"), 0, wxBOTTOM, gap / 2);
    m_list = new wxListBox(this, IDC_CH_LIST, wxDefaultPosition, ConvertDialogToPixels(wxSize(150, 60)));
    // The first callback stores the fields of the choice being left and reports a refusal, the
    // second names the line now edited, and the third makes the switch. Storing has to come first,
    // because ShowMembers overwrites the fields after the switch.
    plat::BindRecordSwitch(
        m_list, [this] { return UpdateData(TRUE) != FALSE; }, [this] { return m_data.selected; },
        [this](int line) {
            m_data.OnSelectChoice(line);
            ShowMembers();
        });
    right->Add(m_list, 0, wxEXPAND | wxBOTTOM, gap / 2);
    auto* listButtons = new wxBoxSizer(wxHORIZONTAL);
    listButtons->Add(button(IDC_CH_ADD, "Add Choice",
                            [this] {
                                if (!UpdateData(TRUE))
                                    return;
                                m_data.OnAddChoice();
                                ShowMembers();
                            }),
                     0, wxRIGHT, gap);
    listButtons->Add(button(IDC_CH_DELETE, "Del Choice",
                            [this] {
                                m_data.OnDeleteChoice();
                                ShowMembers();
                            }),
                     0);
    right->Add(listButtons, 0, wxBOTTOM, 2 * gap);

    right->Add(label(wxID_ANY, "Choice's title"), 0, wxBOTTOM, gap / 2);
    right->Add(edit(IDC_CH_TITLE), 0, wxEXPAND | wxBOTTOM, gap / 2);
    right->Add(
        button(IDC_CH_READ_TITLE, "Read Scen title", [this] { Run(&DlgChoiceData::OnReadScenarioTitle); }), 0,
        wxBOTTOM, gap);

    auto* grid = new wxFlexGridSizer(2, gap / 2, gap);
    grid->Add(label(wxID_ANY, "Show at"), 0, wxALIGN_CENTER_VERTICAL);
    auto* at = new wxBoxSizer(wxHORIZONTAL);
    const wxSize number = ConvertDialogToPixels(wxSize(30, -1));
    at->Add(edit(IDC_CH_COLUMN, 0, number), 0, wxRIGHT, gap);
    at->Add(edit(IDC_CH_ROW, 0, number), 0);
    grid->Add(at, 0);
    grid->Add(label(wxID_ANY, "Flag"), 0, wxALIGN_CENTER_VERTICAL);
    auto* flag = new wxChoice(this, IDC_CH_FLAG);
    flag->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Run(&DlgChoiceData::OnFlagChanged); });
    grid->Add(flag, 0, wxEXPAND);
    grid->Add(label(wxID_ANY, "Goto cam slot #"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(edit(IDC_CH_GOTO, 0, number), 0);
    grid->Add(label(wxID_ANY, "Add / Reduce pp"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(edit(IDC_CH_PRESTIGE, 0, number), 0);
    right->Add(grid, 0, wxBOTTOM, gap);
    auto* hide = new wxCheckBox(this, IDC_CH_HIDE, "Hide if played");
    hide->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Run(&DlgChoiceData::OnPrestigeOrHideChanged); });
    right->Add(hide, 0, wxBOTTOM, gap);
    right->Add(label(wxID_ANY, "Text to show"), 0, wxBOTTOM, gap / 2);
    right->Add(edit(IDC_CH_TEXT, wxTE_MULTILINE, ConvertDialogToPixels(wxSize(150, 70))), 1,
               wxEXPAND | wxBOTTOM, gap);
    auto* end = new wxBoxSizer(wxHORIZONTAL);
    end->Add(button(IDC_CH_SAVE, "Save ...",
                    [this] {
                        if (!UpdateData(TRUE))
                            return;
                        m_data.OnSave();
                        ShowMembers();
                    }),
             0, wxRIGHT, gap);
    end->Add(new wxButton(this, wxID_OK, "Exit"), 0);
    right->Add(end, 0, wxALIGN_RIGHT);
    top->Add(right, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, gap);
    SetSizerAndFit(top);
    plat::KeepWheelForFocusedControls(this);

    const SMapPictureBytes strip = MapViewPicture(kMarkerStrip);
    // Cuts the strip into cells 61 pixels wide with magenta as the transparent colour. PaintMap
    // tests IsCreated, so without the strip the flags are still drawn and just the selection mark
    // is missing.
    m_marks.Create(strip.data, strip.size, kMarkerCell, 0, RGB(255, 0, 255));
}

BOOL DlgChoice::OnInitDialog()
{
    const wxSize size = m_map->GetClientSize();
    m_data.OnInitDialog(CRect(0, 0, size.x, size.y));
    auto* flag = dynamic_cast<wxChoice*>(FindWindow(IDC_CH_FLAG));
    flag->Clear();
    // The entries must be in place before ShowMembers, because its exchange selects flagSel only
    // if it lies within them; an empty box would stay unselected.
    for (const CString& item : m_data.flagItems)
        flag->Append(plat::ToWx(item));
    ShowMembers();
    return TRUE;
}

void DlgChoice::DoDataExchange(plat::CDataExchange* pDX)
{
    // The title and the text are read back only when the user typed into them: the text box
    // may give back a stored text with other line ends, which is no edit.
    for (auto [id, member] : {std::pair<int, CString*>{IDC_CH_TITLE, &m_data.title}, {IDC_CH_TEXT, &m_data.text}}) {
        auto* e = dynamic_cast<wxTextCtrl*>(FindWindow(id));
        // ChangeValue marks the box as unmodified, so IsModified later tells whether the user has
        // typed since this fill.
        if (!pDX->m_bSaveAndValidate)
            e->ChangeValue(plat::ToWx(*member));
        else if (e->IsModified())
            *member = plat::FromWx(e->GetValue());
    }
    plat::DDX_Check(pDX, IDC_CH_HIDE, m_data.hide);
    auto* flag = dynamic_cast<wxChoice*>(FindWindow(IDC_CH_FLAG));
    if (pDX->m_bSaveAndValidate) {
        // With nothing selected, the stored flagSel is kept and not replaced by wxNOT_FOUND.
        if (flag->GetSelection() != wxNOT_FOUND)
            m_data.flagSel = flag->GetSelection();
        for (int id : {IDC_CH_GOTO, IDC_CH_PRESTIGE, IDC_CH_COLUMN, IDC_CH_ROW}) {
            auto* e = dynamic_cast<wxTextCtrl*>(FindWindow(id));
            // The first refused number fails the exchange and ends it: if the column is refused,
            // the row is not read, while the title, text and flag stored above stay in m_data.
            if (!m_data.TakeNumber(id, plat::FromWx(e->GetValue()))) {
                pDX->Fail();
                return;
            }
        }
        return;
    }
    flag->SetSelection(m_data.flagSel >= 0 && m_data.flagSel < static_cast<int>(flag->GetCount())
                           ? m_data.flagSel
                           : wxNOT_FOUND);
    const std::pair<int, int> numbers[] = {{IDC_CH_GOTO, m_data.gotoSlot},
                                           {IDC_CH_PRESTIGE, m_data.prestige},
                                           {IDC_CH_COLUMN, m_data.column},
                                           {IDC_CH_ROW, m_data.row}};
    for (auto [id, value] : numbers)
        dynamic_cast<wxTextCtrl*>(FindWindow(id))->ChangeValue(wxString::Format("%d", value));
}

// Puts a handler of m_data between the two exchanges. When a field is refused, neither the handler
// nor ShowMembers runs, so the user's text stays in the box to be corrected.
void DlgChoice::Run(void (DlgChoiceData::*handler)())
{
    if (!UpdateData(TRUE))
        return;
    (m_data.*handler)();
    ShowMembers();
}

// Picks the handler by the control that lost the focus. Column and row share one, since together
// they form one map position. Run stores the other fields too, whichever was left.
void DlgChoice::OnFieldLeft(int id)
{
    switch (id) {
    case IDC_CH_TITLE: Run(&DlgChoiceData::OnTitleChanged); break;
    case IDC_CH_TEXT: Run(&DlgChoiceData::OnTextChanged); break;
    case IDC_CH_GOTO: Run(&DlgChoiceData::OnGotoChanged); break;
    case IDC_CH_PRESTIGE: Run(&DlgChoiceData::OnPrestigeOrHideChanged); break;
    case IDC_CH_COLUMN:
    case IDC_CH_ROW: Run(&DlgChoiceData::OnPositionChanged); break;
    default: break;
    }
}

void DlgChoice::ShowMembers()
{
    SetTitle(plat::ToWx(m_data.caption.IsEmpty() ? CString("Scenario choice editor") : m_data.caption));
    m_list->Freeze();
    // The list is cleared only when its length differs. Going from 5 lines to 6 empties it,
    // GetCount is then 0, and six lines are appended; with the length unchanged, one new title
    // among 5 lines costs a single SetString.
    if (m_list->GetCount() != m_data.lines.size())
        m_list->Clear();
    for (size_t i = 0; i < m_data.lines.size(); ++i) {
        const wxString line = plat::ToWx(m_data.lines[i]);
        if (i < m_list->GetCount()) {
            if (m_list->GetString(static_cast<unsigned>(i)) != line)
                m_list->SetString(static_cast<unsigned>(i), line);
        } else {
            m_list->Append(line);
        }
    }
    if (m_data.selected >= 0 && m_data.selected < static_cast<int>(m_list->GetCount()))
        m_list->SetSelection(m_data.selected);
    else
        m_list->SetSelection(wxNOT_FOUND);
    m_list->Thaw();
    FindWindow(IDC_CH_PICTURE)
        ->SetLabel(plat::ToWx(m_data.pictureLabel.IsEmpty() ? CString("Mapa") : m_data.pictureLabel));
    UpdateData(FALSE);
    // Edits that leave m_data.repaint alone do not redraw the map. Refresh only marks the window
    // as outdated; Update then paints it at once.
    if (m_shownRepaint != m_data.repaint) {
        m_shownRepaint = m_data.repaint;
        m_map->Refresh();
        m_map->Update();
    }
    Layout();
}

void DlgChoice::OnPaintMap()
{
    wxPaintDC pdc(m_map);
    PaintMap(pdc);
}

// Draws on the DC it is given, from back to front: background, scaled picture, then markers. With
// an empty source rectangle or map size the picture is left out, but the markers are still drawn.
void DlgChoice::PaintMap(wxDC& pdc)
{
    pdc.SetBackground(wxBrush(m_map->GetBackgroundColour()));
    pdc.Clear();
    const CHexMap& map = m_data.map;
    const CRect src = m_data.PictureSource();
    if (!src.IsRectEmpty() && map.cx > 0 && map.cy > 0) {
        if (m_shownGeneration != m_data.pictureGeneration || m_shown.GetWidth() != map.cx ||
            m_shown.GetHeight() != map.cy) {
            // The part of the picture the area shows, at the area's size, made once a picture.
            m_shown = wxBitmap(map.cx, map.cy, 24);
            // The memory DC lives only in this block, so the bitmap is released from it before
            // DrawBitmap uses it below.
            wxMemoryDC mem(m_shown);
            plat::CWxDC dc(mem);
            dc.SetStretchBltMode(COLORONCOLOR);
            CDibPic& pic = m_data.picture;
            // The source rectangle counts from the top, while the y given to Draw is measured from
            // the bottom: in a picture 600 high, a part from 100 to 400 starts at 600 - 400 = 200.
            pic.Draw(&dc, 0, 0, map.cx, map.cy, src.left, pic.GetHeight() - src.bottom, src.Width(),
                     src.Height());
            m_shownGeneration = m_data.pictureGeneration;
        }
        pdc.DrawBitmap(m_shown, map.x, map.y);
    }
    const CRect area = m_data.AreaRect();
    // Keeps a marker near the edge from being drawn beyond the map area.
    wxDCClipper clip(pdc, wxRect(area.left, area.top, area.Width(), area.Height()));
    plat::CWxDC dc(pdc);
    for (const DlgChoiceData::SMarker& m : m_data.Markers()) {
        // The index passed on is one less than the marker's flag, so flag 5 is drawn with 4. The
        // outline comes after the flag and lies over it.
        theIconLib.DrawFlag(&dc, m.flag - 1, m.x, m.y, TRUE);
        if (m.selected && m_marks.IsCreated())
            m_marks.Draw(pdc, 1, m.x, m.y);
    }
}

// Updates the position label alone; ShowMembers would rewrite the fields, and anything half typed
// in them, at each move.
void DlgChoice::OnMapMouseMove(int x, int y)
{
    m_data.OnMouseMove(x, y);
    FindWindow(IDC_CH_MOUSE)->SetLabel(plat::ToWx(m_data.mouseText));
}

void DlgChoice::OnMapClick(int x, int y)
{
    // The area is tested first, so a click outside it is dropped without reading the fields or
    // complaining about a number in them.
    if (!m_data.AreaRect().PtInRect(CPoint(x, y)) || !UpdateData(TRUE))
        return;
    if (m_data.OnLButtonDown(x, y))
        ShowMembers();
}

void DlgChoice::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_data.OnExit())
        EndDialog(IDOK);
    else
        ShowMembers();
}

// Unlike OnOK this reads no fields, so text still waiting in the boxes is not stored on this path.
// m_data.OnCancel can still keep the dialog open by returning false.
void DlgChoice::OnCancel()
{
    if (m_data.OnCancel())
        EndDialog(IDCANCEL);
    else
        ShowMembers();
}

void InstallChoiceEditorDialog()
{
    CCampViewData::InstallChoiceEditor([](FileChoice& choice, int flag) {
        DlgChoice dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
        // The dialog gets the caller's choice by address, so that object must last until DoModal
        // returns. File and flag are set first because OnInitDialog runs inside DoModal.
        dlg.Data().UseFile(&choice);
        dlg.Data().flagSel = flag;
        dlg.DoModal();
    });
}

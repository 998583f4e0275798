/*
 * Shows a campaign's slot list beside the details of the highlighted slot. Clicks and navigation
 * keys go to m_data, which holds the highlight and the slot's texts and picture path; ShowSlot
 * copies these into the controls and decodes the picture into m_bitmap, which the paint handler
 * draws. Both sides share m_data.highlighted, and comparing with it keeps a highlight set by the
 * program from being handled as a new click. The functions at the end run the dialog and register
 * it, and the prototype list, with the code that opens them.
 */
#include "campaign/ui/CShowCam.h"

#include "app/ui/CListCtrlEx.h"
#include "app/ui/CStaticPic.h"
#include "campaign/CCampViewData.h"
#include "campaign/ui/CProtosWnd.h"
#include "core/Paths.h"
#include "data/ScnSummary.h"
#include "platform/ui/WxText.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kPictureSide = 160;

} // namespace

CShowCam::CShowCam(wxWindow* parent) : plat::CDialog(IDD, parent, "Campaign details")
{
}

void CShowCam::BuildControls()
{
    const int gap = ConvertDialogToPixels(wxSize(4, 0)).x;
    auto label = [this](int id, const char* text) { return new wxStaticText(this, id, text); };
    auto button = [this](int id, const char* text, std::function<void()> run) {
        auto* b = new wxButton(this, id, text);
        b->Bind(wxEVT_BUTTON, [run](wxCommandEvent&) { run(); });
        return b;
    };
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* head = new wxBoxSizer(wxHORIZONTAL);
    auto* text = new wxTextCtrl(this, IDC_SC_CAMPAIGN_TEXT, "", wxDefaultPosition,
                                ConvertDialogToPixels(wxSize(230, 50)), wxTE_MULTILINE | wxTE_READONLY);
    head->Add(text, 1, wxEXPAND);
    auto* headRight = new wxBoxSizer(wxVERTICAL);
    headRight->Add(label(IDC_SC_FILE, "Cam file"), 0, wxBOTTOM, gap / 2);
    headRight->Add(label(IDC_SC_COUNT, "Scenarios"), 0, wxBOTTOM, gap / 2);
    headRight->Add(button(IDC_SC_REPORT, "Get a Report",
                          [this] {
                              UpdateData(TRUE);
                              m_data.OnGetReport();
                          }),
                   0, wxBOTTOM, gap / 2);
    headRight->Add(button(IDC_SC_HIDE, "Hide All Scn", [this] { m_data.OnHideAllScenarios(); }), 0);
    head->Add(headRight, 0, wxLEFT, 2 * gap);
    top->Add(head, 0, wxEXPAND | wxALL, gap);

    auto* body = new wxBoxSizer(wxHORIZONTAL);
    m_list = new CListCtrlEx(this, IDC_SC_LIST, wxDefaultPosition, ConvertDialogToPixels(wxSize(250, 200)),
                             wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
        // ShowSlot highlights the line itself, which can raise this same event; the comparison
        // ends that round when the index already equals m_data.highlighted.
        if (e.GetIndex() != m_data.highlighted) {
            m_data.OnListClick(static_cast<int>(e.GetIndex()));
            ShowSlot();
        }
    });
    // A navigation key is not passed on with Skip, so the list does not also move the selection by
    // its own rules; m_data alone decides the new slot. Other keys go on to the list.
    m_list->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
        switch (e.GetKeyCode()) {
        case WXK_HOME: OnListKey(EShowCamKey::Home); break;
        case WXK_PAGEUP: OnListKey(EShowCamKey::PageUp); break;
        case WXK_UP: OnListKey(EShowCamKey::Up); break;
        case WXK_DOWN: OnListKey(EShowCamKey::Down); break;
        case WXK_PAGEDOWN: OnListKey(EShowCamKey::PageDown); break;
        case WXK_END: OnListKey(EShowCamKey::End); break;
        default: e.Skip(); break;
        }
    });
    body->Add(m_list, 1, wxEXPAND);
    auto* slot = new wxBoxSizer(wxVERTICAL);
    slot->Add(label(IDC_SC_SLOT, "Scenario #"), 0, wxBOTTOM, gap / 2);
    slot->Add(label(IDC_SC_TITLE, "Tittle in game"), 0, wxBOTTOM, gap / 2);
    slot->Add(new wxTextCtrl(this, IDC_SC_SLOT_TEXT, "", wxDefaultPosition,
                             ConvertDialogToPixels(wxSize(200, 80)), wxTE_MULTILINE | wxTE_READONLY),
              1, wxEXPAND | wxBOTTOM, gap / 2);
    auto* brief = new wxBoxSizer(wxHORIZONTAL);
    brief->Add(new wxStaticText(this, wxID_ANY, "Scenario Briefing file: "), 0);
    brief->Add(label(IDC_SC_BRIEF, "Intro CAM"), 0);
    slot->Add(brief, 0, wxBOTTOM, gap / 2);
    auto* map = new wxBoxSizer(wxHORIZONTAL);
    map->Add(new wxStaticText(this, wxID_ANY, "MAP: "), 0);
    map->Add(label(IDC_SC_MAP, "Map file"), 0);
    slot->Add(map, 0, wxBOTTOM, gap / 2);
    auto* pictureRow = new wxBoxSizer(wxHORIZONTAL);
    // The window is 4 pixels larger than the picture each way, 164 for 160, to go with the offset
    // of 2 used in painting.
    m_picture = new wxWindow(this, IDC_SC_PICTURE, wxDefaultPosition,
                             wxSize(kPictureSide + 4, kPictureSide + 4), wxBORDER_SIMPLE);
    m_picture->Bind(wxEVT_PAINT, &CShowCam::OnPaintPicture, this);
    pictureRow->Add(m_picture, 0);
    auto* side = new wxBoxSizer(wxVERTICAL);
    auto* show = new wxCheckBox(this, IDC_SC_SHOW_PICTURE, "Check to see Map picture");
    show->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        // The check box must reach m_data.showPicture first: OnShowMapPicture is given no
        // argument, and the paint handler tests the same member.
        UpdateData(TRUE);
        m_data.OnShowMapPicture();
        ShowSlot();
    });
    side->Add(show, 0, wxBOTTOM, gap);
    side->Add(button(IDC_SC_PROTOS, "Show &Protos", [this] { m_data.OnShowProtos(); }), 0);
    pictureRow->Add(side, 0, wxLEFT, gap);
    slot->Add(pictureRow, 0);
    body->Add(slot, 1, wxEXPAND | wxLEFT, 2 * gap);
    top->Add(body, 1, wxEXPAND | wxLEFT | wxRIGHT, gap);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, "OK"));
    buttons->Realize();
    top->Add(buttons, 0, wxALL | wxALIGN_RIGHT, gap);
    SetSizerAndFit(top);
}

BOOL CShowCam::OnInitDialog()
{
    // When m_data returns false the dialog still opens, but without columns, rows or slot details.
    if (!m_data.OnInitDialog())
        return TRUE;
    // Passing the current column count as the position appends each header, so the seven headers
    // line up with cells 0 to 6 of a row.
    for (const char* h : {"# ", " Scenario", " Scn Date", "B.V", "N.V", "T.V", " L "})
        m_list->InsertColumnFit(h, m_list->GetColumnCount());
    for (size_t i = 0; i < m_data.rows.size(); ++i) {
        const SCampListRow& r = m_data.rows[i];
        const int row = m_list->SetCell(static_cast<int>(i), 0, r.cells[0].GetString());
        for (int c = 1; c < 7; ++c)
            m_list->SetCell(row, c, r.cells[c].GetString());
    }
    // At least the widths the list had on the game's own platform; wider when the font needs it.
    for (auto [column, width] : {std::pair<int, int>{1, 95}, {2, 80}}) {
        // Autosizing comes first and the minimum is applied to its result: column 1 measured at 70
        // becomes 95, measured at 120 it stays.
        m_list->SetColumnWidth(column, wxLIST_AUTOSIZE);
        if (m_list->GetColumnWidth(column) < width)
            m_list->SetColumnWidth(column, width);
    }
    FindWindow(IDC_SC_FILE)->SetLabel(plat::ToWx(m_data.campaignFile));
    FindWindow(IDC_SC_COUNT)->SetLabel(wxString::Format("%d Scenarios", m_data.slotCount));
    // ShowSlot writes neither the campaign text nor the check box, so this exchange puts them on
    // screen.
    UpdateData(FALSE);
    ShowSlot();
    return TRUE;
}

void CShowCam::DoDataExchange(plat::CDataExchange* pDX)
{
    plat::DDX_Text(pDX, IDC_SC_CAMPAIGN_TEXT, m_data.campaignText);
    plat::DDX_Text(pDX, IDC_SC_SLOT_TEXT, m_data.slotText);
    plat::DDX_Check(pDX, IDC_SC_SHOW_PICTURE, m_data.showPicture);
}

void CShowCam::OnListKey(EShowCamKey key)
{
    if (m_data.OnListKey(key))
        ShowSlot();
}

// Brings the slot's side of the dialog up to date from m_data, whether a click, a key or the check
// box caused the change. A highlight outside the list, such as -1, or 12 in a list of 12, is not
// passed to the list, but the labels and the picture are still refreshed.
void CShowCam::ShowSlot()
{
    const CShowCamData& d = m_data;
    if (d.highlighted >= 0 && d.highlighted < m_list->GetItemCount())
        m_list->HighlightItem(d.highlighted);
    FindWindow(IDC_SC_SLOT)->SetLabel(plat::ToWx(d.slotCaption));
    FindWindow(IDC_SC_TITLE)->SetLabel(plat::ToWx(d.slotTitle));
    FindWindow(IDC_SC_BRIEF)->SetLabel(plat::ToWx(d.brief));
    FindWindow(IDC_SC_MAP)->SetLabel(plat::ToWx(d.map));
    if (auto* t = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_SC_SLOT_TEXT)))
        t->ChangeValue(plat::ToWx(d.slotText));
    FindWindow(IDC_SC_PROTOS)->Enable(d.protosEnabled != 0);
    // Emptied before loading, so a slot without a picture, or with one that cannot be read, shows
    // an empty box and not the previous slot's map.
    m_bitmap = wxBitmap();
    if (!d.picture.IsEmpty()) {
        // A picture of the four kinds, read as every picture from the user's folders is: its
        // signature checked, the pixel limit before decoding, the program's own GIF reader.
        const CString ext = GetExtLower(d.picture);
        const bool known = ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".bmp" || ext == ".gif";
        CImage picture;
        if (known && picture.Load(d.picture.GetString())) {
            const wxImage image = StretchPicture(picture, kPictureSide, kPictureSide);
            if (image.IsOk())
                m_bitmap = wxBitmap(image);
        }
    }
    m_picture->Refresh();
    Layout();
}

void CShowCam::OnPaintPicture(wxPaintEvent&)
{
    // wxWidgets needs a wxPaintDC in a paint handler even when nothing is drawn, so it is created
    // before the test.
    wxPaintDC dc(m_picture);
    // showPicture is tested here too, so a bitmap still held is not drawn while the check box is
    // off.
    if (m_bitmap.IsOk() && m_data.showPicture)
        dc.DrawBitmap(m_bitmap, 2, 2);
}

// The dialog works on the caller's campaign through its address. Campaign and slot are set before
// DoModal because OnInitDialog runs inside it. If the dialog ends with anything but OK, the
// caller's slot keeps its old value.
BOOL RunCampaignDetails(FileCAM& cam, int& slot)
{
    CShowCam dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    dlg.Data().campaign = &cam;
    dlg.Data().highlighted = slot;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    slot = dlg.Data().highlighted;
    return TRUE;
}

void InstallCampaignDetails()
{
    CCampViewData::InstallSummary([](FileCAM& cam, int& slot) { return RunCampaignDetails(cam, slot); });
    CShowCamData::InstallProtoList([](ScnSummary& summary, const CString& caption1, const CString& caption2) {
        CProtosWnd dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
        CProtosData& d = dlg.Data();
        // The summary is the caller's and must last until DoModal returns. customFile is derived
        // from the summary's own file with .xproto added, so it follows the scenario being shown.
        d.summary = &summary;
        d.mode = 1;
        d.caption1 = caption1;
        d.caption2 = caption2;
        d.customFile = SplitPath(summary.file, 4) + ".xproto";
        dlg.DoModal();
    });
}

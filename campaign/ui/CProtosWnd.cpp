/*
 * Shows a scenario's prototype list with its order, window length and item icon, and passes the
 * user's actions to m_data. Handlers change m_data first and then call ShowMembers, which rewrites
 * the dialog from it; a value in a control counts only once its handler has stored it. Picking a
 * line is the exception: it stores the selection and repaints the icon alone. The code that opens
 * the dialog sets the summary, captions and mode through Data() before DoModal.
 */
#include "campaign/ui/CProtosWnd.h"

#include "data/EFile.h"
#include "data/EqpPicker.h"
#include "data/FileEQP.h"
#include "icons/CDat2.h"
#include "platform/ui/CWxDC.h"
#include "platform/ui/FormBinding.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>

CProtosWnd::CProtosWnd(wxWindow* parent) : plat::CDialog(IDD, parent, "Prototypes")
{
}

void CProtosWnd::BuildControls()
{
    const int gap = ConvertDialogToPixels(wxSize(4, 0)).x;
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* caption = new wxFlexGridSizer(2, gap / 2, gap);
    caption->Add(new wxStaticText(this, wxID_ANY, "Current scenario :"));
    caption->Add(new wxStaticText(this, IDC_PR_CAPTION1, ""));
    caption->AddSpacer(0);
    caption->Add(new wxStaticText(this, IDC_PR_CAPTION2, ""));
    top->Add(caption, 0, wxALL, gap);
    auto* orders = new wxBoxSizer(wxHORIZONTAL);
    const char* names[4] = {"Cost", "Date", "Code", "Class"};
    // The index is both the offset of the control id and the order stored in m_data, so the four
    // ids must follow one another from IDC_PR_ORDER_COST and the names must keep this sequence:
    // "Code" stores order 2. wxRB_GROUP on the first button makes the four exclude each other.
    for (int i = 0; i < 4; ++i) {
        auto* r = new wxRadioButton(this, IDC_PR_ORDER_COST + i, names[i], wxDefaultPosition, wxDefaultSize,
                                    i == 0 ? wxRB_GROUP : 0);
        r->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) {
            m_data.order = i;
            m_data.FillList(0);
            ShowMembers();
        });
        orders->Add(r, 0, wxRIGHT, gap);
    }
    orders->Add(new wxStaticText(this, wxID_ANY, "Proto Frame"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT,
                2 * gap);
    auto* frame =
        new wxTextCtrl(this, IDC_PR_FRAME, "", wxDefaultPosition, ConvertDialogToPixels(wxSize(20, -1)));
    // Taken when left (or before a button): 0 lets the summary use its own window; text that
    // is no month count up to 12 is refused and the window stays as it was.
    plat::BindPendingValue(frame, [this, frame] {
        int months = m_data.windowMonths;
        if (!plat::ReadIntField(frame, 0, 12, months))
            return false;
        m_data.OnProtoFrame(months);
        ShowMembers();
        return true;
    });
    orders->Add(frame, 0, wxLEFT, gap);
    orders->Add(new wxStaticText(this, wxID_ANY, "(1-12) months"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, gap);
    top->Add(orders, 0, wxALL, gap);
    top->Add(new wxStaticText(this, IDC_PR_WINDOW, ""), 0, wxLEFT, gap);
    top->Add(new wxStaticText(this, IDC_PR_DISABLED, ""), 0, wxLEFT, gap);
    m_list = new wxListBox(this, IDC_PR_LIST, wxDefaultPosition, ConvertDialogToPixels(wxSize(300, 150)));
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) {
        // ShowMembers is not called here, since it would clear and refill the very list that sent
        // the event.
        m_data.selection = e.GetSelection();
        m_icon->Refresh();
    });
    m_list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
        const int code = m_data.SelectedCode();
        if (code > 0)
            theFileEQP.ShowEqpDialog(code, theFileEQP.CanEdit() ? FALSE : TRUE);
        m_list->SetFocus();
    });
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(m_list, 1, wxEXPAND);
    // The selected item's icon in the icon library's 104 x 64 preview box.
    m_icon = new wxWindow(this, IDC_PR_ICON, wxDefaultPosition, wxSize(104, 64));
    m_icon->SetMinSize(wxSize(104, 64));
    m_icon->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC dc(m_icon);
        DrawItemIcon(dc);
    });
    body->Add(m_icon, 0, wxLEFT, gap);
    top->Add(body, 1, wxEXPAND | wxALL, gap);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, IDC_PR_COUNT, "0 items"), 0, wxALIGN_CENTER_VERTICAL);
    auto button = [this, row, gap](int id, const char* text, std::function<void()> run) {
        auto* b = new wxButton(this, id, text);
        b->Bind(wxEVT_BUTTON, [run](wxCommandEvent&) { run(); });
        row->Add(b, 0, wxLEFT, gap);
    };
    button(IDC_PR_SAVE, "Create Proto List", [this] {
        m_data.OnSaveList();
        ShowMembers();
    });
    button(IDC_PR_ADD, "Add Equipment to list", [this] {
        // The selected item's code is read first and given to the picker as its start; the
        // picker's answer goes straight to OnAdd, with no check here.
        const int start = m_data.SelectedCode();
        m_data.OnAdd(AskEqpCode(&theFileEQP, start, 0, nullptr, m_data.summary));
        ShowMembers();
    });
    button(IDC_PR_REMOVE, "Remove item", [this] {
        m_data.OnRemove();
        ShowMembers();
    });
    top->Add(row, 0, wxALL, gap);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Close"));
    buttons->Realize();
    top->Add(buttons, 0, wxALL | wxALIGN_RIGHT, gap);
    SetSizerAndFit(top);
}

BOOL CProtosWnd::OnInitDialog()
{
    m_data.OnInitDialog();
    // The facing belongs to the shared icon library, not to this dialog, and is set before the
    // first icon is painted.
    theIconLib.m_facing = 4;
    ShowMembers();
    return TRUE;
}

void CProtosWnd::ShowMembers()
{
    const CProtosData& d = m_data;
    SetTitle(plat::ToWx(d.title));
    FindWindow(IDC_PR_CAPTION1)->SetLabel(plat::ToWx(d.caption1));
    FindWindow(IDC_PR_CAPTION2)->SetLabel(plat::ToWx(d.caption2));
    FindWindow(IDC_PR_COUNT)->SetLabel(plat::ToWx(d.countText));
    FindWindow(IDC_PR_WINDOW)->SetLabel(plat::ToWx(d.windowText));
    FindWindow(IDC_PR_DISABLED)->SetLabel(plat::ToWx(d.disabledText));
    if (auto* r = dynamic_cast<wxRadioButton*>(FindWindow(IDC_PR_ORDER_COST + d.order)))
        r->SetValue(true);
    if (auto* f = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_PR_FRAME))) {
        f->ChangeValue(wxString::Format("%d", d.windowMonths));
        f->Enable(d.frameEnabled && d.summary);
    }
    auto* save = FindWindow(IDC_PR_SAVE);
    save->SetLabel(plat::ToWx(d.saveText));
    // Saving needs a summary and at least one code, so the button is disabled for an empty list.
    save->Enable(d.saveEnabled && d.summary && !d.codes.empty());
    FindWindow(IDC_PR_ADD)->Show(d.editShown != 0);
    // Adding asks the equipment picker for a code, so the button is disabled while GetEqpPicker
    // returns null.
    FindWindow(IDC_PR_ADD)->Enable(d.summary && GetEqpPicker() != nullptr);
    FindWindow(IDC_PR_REMOVE)->Show(d.editShown != 0);
    m_list->Freeze();
    m_list->Clear();
    for (const auto& [text, code] : d.lines)
        m_list->Append(plat::ToWx(text));
    // Clear removed the selection. It comes back only if it still names a line: with 5 lines left
    // 0 to 4 are accepted, and 5 leaves the list unselected.
    if (d.selection >= 0 && d.selection < static_cast<int>(m_list->GetCount()))
        m_list->SetSelection(d.selection);
    m_list->Thaw();
    m_icon->Refresh();
    // Labels may have changed length and two buttons may have appeared or gone, so the sizers are
    // run again.
    Layout();
}

// The preview position is state of the shared icon library, so it is set to the corner of this DC
// before each drawing. IconItem fills code and country through its references; when it returns
// false, the empty box is drawn instead.
void CProtosWnd::DrawItemIcon(wxDC& pdc)
{
    plat::CWxDC dc(pdc);
    theIconLib.SetPreviewPos(0, 0);
    int code = 0, country = 0;
    if (m_data.IconItem(code, country))
        theIconLib.DrawEquipmentIcon(&dc, code, country);
    else
        theIconLib.DrawPreviewBox(&dc);
}

void CProtosWnd::OnCancel()
{
    if (!m_data.OnClose())
        return; // not saved: the list stays shown with its edits
    EndDialog(IDCANCEL);
}

// OK takes the same way as Close, so the dialog cannot end by it without asking OnClose.
void CProtosWnd::OnOK()
{
    OnCancel();
}

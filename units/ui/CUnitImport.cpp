/*
 * Lets the user load a unit file, filter and inspect its records, and append chosen ones to
 * theGame. Two numberings are in play: a position in the list box is an index in m_data.lines, and
 * that line's record field is an index in m_data.records. After a file is read or a filter
 * changes, ShowList redraws the box and ShowRecord shows the first selected record. ReadPath has
 * to succeed before the append button is enabled, and OnAppend copies the reset boxes into m_data
 * just before appending.
 */
#include "units/ui/CUnitImport.h"

#include "app/FileSelect.h"
#include "core/CSet.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/ComboList.h"
#include "data/EFile.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// The reset options: control, member, text.
const struct {
    int id;
    // A pointer to member lets the same table create the boxes, set their initial state and read
    // them back, so one row here covers an option in the whole dialog.
    BOOL SImportResets::*member;
    const char* text;
} kResets[] = {
    {2995, &SImportResets::status, "Reset status"},
    {2095, &SImportResets::embark, "Reset Embark status"},
    {2096, &SImportResets::reinforce, "Reset Reinforce turn"},
    {2097, &SImportResets::deployment, "Reset Deployment"},
    {2098, &SImportResets::disband, "Reset Disband turn"},
    {2099, &SImportResets::position, "Reset unit position"},
    {2100, &SImportResets::ai, "Reset AI settings"},
};

// Edit ids in the order experience, bars, base strength, strength, entrench. The labels in
// BuildControls and the values in ShowRecord are matched to them by index, so the three lists must
// change together.
const int kShown[] = {1024, 1068, 1044, 1042, 1045};

// Adapts a wxChoice to IComboList so that FillClassCombo can fill it. It borrows the control and
// does not delete it.
class ChoiceList final : public IComboList {
public:
    explicit ChoiceList(wxChoice* c) : m_c(c) {}
    void ResetContent() override { m_c->Clear(); }
    void AddString(const CString& line) override { m_c->Append(plat::ToWx(line)); }

private:
    wxChoice* m_c;
};

// Sets a text by control type: ChangeValue for an edit, which raises no text event, and the label
// for other controls. An id without a control is skipped.
void SetCtrlText(wxWindow* w, int id, const CString& text)
{
    if (wxWindow* c = w->FindWindow(id)) {
        if (auto* t = dynamic_cast<wxTextCtrl*>(c))
            t->ChangeValue(plat::ToWx(text));
        else
            c->SetLabel(plat::ToWx(text));
    }
}

} // namespace

CUnitImport::CUnitImport() : plat::CDialog(IDD, nullptr, "Import units"), m_data(theGame)
{
}

void CUnitImport::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* file = new wxBoxSizer(wxHORIZONTAL);
    file->Add(new wxStaticText(this, IDC_KIND, "XUD File"), 0, wxALIGN_CENTER_VERTICAL);
    file->Add(new wxTextCtrl(this, IDC_PATH, "", wxDefaultPosition, ConvertDialogToPixels(wxSize(200, -1))),
              1, wxLEFT, 4);
    auto* browse = new wxButton(this, IDC_BROWSE, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnControl(IDC_BROWSE); });
    file->Add(browse, 0, wxLEFT, 4);
    top->Add(file, 0, wxEXPAND | wxALL, 6);
    top->Add(new wxStaticText(this, IDC_HEADER, ""), 0, wxEXPAND | wxLEFT | wxRIGHT, 6);

    auto* filters = new wxBoxSizer(wxHORIZONTAL);
    for (int id : {int(IDC_COUNTRY), int(IDC_CLASS)}) {
        filters->Add(new wxStaticText(this, wxID_ANY, id == IDC_COUNTRY ? "Country" : "Class"), 0,
                     wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        auto* c = new wxChoice(this, id);
        c->Bind(wxEVT_CHOICE, [this, id](wxCommandEvent&) { OnControl(id); });
        filters->Add(c, 0, wxRIGHT, 8);
    }
    filters->Add(new wxStaticText(this, IDC_SHOWN, "0 / 0"), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(filters, 0, wxALL, 6);

    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    auto* list = new wxListBox(this, IDC_LIST, wxDefaultPosition, ConvertDialogToPixels(wxSize(260, 140)), 0,
                               nullptr, wxLB_EXTENDED);
    list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { ShowRecord(); });
    list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent& event) {
        // The line double-clicked (the list takes several lines: it has no one selection).
        const int pos = event.GetInt();
        // The list box and m_data.lines run in parallel, so the position indexes lines, and the
        // line leads to the record whose equipment code is needed.
        if (pos < 0 || pos >= int(m_data.lines.size()))
            return;
        const int code = m_data.records[size_t(m_data.lines[size_t(pos)].record)].GetCode(kEqpKindEquipment);
        if (code <= theFileEQP.count)
            theFileEQP.ShowEqpDialog(code, FALSE);
    });
    middle->Add(list, 1, wxEXPAND | wxRIGHT, 6);
    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* values = new wxFlexGridSizer(2, 4, 6);
    const char* names[] = {"Experience", "Bars", "Base strength", "Strength", "Entrench"};
    for (int i = 0; i < 5; ++i) {
        values->Add(new wxStaticText(this, wxID_ANY, names[i]), 0, wxALIGN_CENTER_VERTICAL);
        auto* e =
            new wxTextCtrl(this, kShown[i], "", wxDefaultPosition, ConvertDialogToPixels(wxSize(36, -1)));
        e->Disable();
        values->Add(e);
    }
    values->Add(new wxStaticText(this, wxID_ANY, "Country"), 0, wxALIGN_CENTER_VERTICAL);
    auto* country = new wxChoice(this, IDC_REC_COUNTRY);
    country->Disable();
    values->Add(country);
    right->Add(values, 0, wxBOTTOM, 6);
    for (const auto& r : kResets)
        right->Add(new wxCheckBox(this, r.id, r.text), 0, wxBOTTOM, 2);
    middle->Add(right, 0);
    top->Add(middle, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);
    for (int id : {int(IDC_MAPPING), int(IDC_EQP_TEXT), int(IDC_TRANSPORT_TEXT)})
        top->Add(new wxStaticText(this, id, ""), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 6);
    auto* append = new wxButton(this, IDC_APPEND, "Append selected unit  >>");
    append->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAppend(); });
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(append);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_CANCEL, "Close"));
    top->Add(buttons, 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);
}

BOOL CUnitImport::OnInitDialog()
{
    plat::CDialog::OnInitDialog();
    if (m_data.csvMode)
        SetCtrlText(this, IDC_KIND, " CSV file");
    const int countries = CurrentTexts ? CurrentTexts->countryCount : 0;
    wxChoice* recCountry = dynamic_cast<wxChoice*>(FindWindow(IDC_REC_COUNTRY));
    wxChoice* filter = dynamic_cast<wxChoice*>(FindWindow(IDC_COUNTRY));
    filter->Append("No Filter");
    // The filter already holds "No Filter", so its positions are one higher than in the record's
    // choice. With a countryCount of 3, country 2 is at position 2 in the record's choice and 3 in
    // the filter, and "No Country" is at 3 and 4. ShowRecord relies on the position being equal to
    // the country number.
    for (wxChoice* c : {recCountry, filter}) {
        c->Append("All Countries");
        for (int n = 1; n < countries; ++n)
            c->Append(plat::ToWx(FormatStr("%-2d %s", n, CurrentTexts->GetCountryName(n).GetString())));
        c->Append("No Country");
    }
    filter->SetSelection(0);
    ChoiceList classes(dynamic_cast<wxChoice*>(FindWindow(IDC_CLASS)));
    theFileEQP.FillClassCombo(&classes, "No Filter", 1);
    dynamic_cast<wxChoice*>(FindWindow(IDC_CLASS))->SetSelection(0);
    for (const auto& r : kResets)
        dynamic_cast<wxCheckBox*>(FindWindow(r.id))->SetValue(m_data.resets.*r.member);
    FindWindow(IDC_APPEND)->Enable(false);
    return TRUE;
}

void CUnitImport::OnControl(int id)
{
    if (id == IDC_BROWSE) {
        auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_PATH));
        CString path = plat::FromWx(edit->GetValue());
        // With an empty edit the file selector starts from a mask: *.CSV in the log folder, or
        // *.XUD by the game's path.
        if (path.IsEmpty())
            path = m_data.csvMode ? theSettings.LogFolder + "*.CSV" : SplitPath(theGame.path, 0) + "*.XUD";
        const CString chosen = SelectFileOfKind(m_data.csvMode ? 7 : 16, path, "", 4);
        if (chosen.IsEmpty())
            return;
        edit->ChangeValue(plat::ToWx(chosen));
        ReadPath();
        return;
    }
    // GetSelection gives -1 when nothing is chosen; max turns that into 0, the "No Filter" entry.
    m_data.countryFilter = std::max(0, dynamic_cast<wxChoice*>(FindWindow(IDC_COUNTRY))->GetSelection());
    m_data.classFilter = std::max(0, dynamic_cast<wxChoice*>(FindWindow(IDC_CLASS))->GetSelection());
    auto* list = dynamic_cast<wxListBox*>(FindWindow(IDC_LIST));
    wxArrayInt sel;
    list->GetSelections(sel);
    const int keep =
        !sel.empty() && sel[0] < int(m_data.lines.size()) ? m_data.lines[size_t(sel[0])].record : -1;
    m_data.FillList();
    ShowList(keep);
}

BOOL CUnitImport::ReadPath()
{
    const CString path = plat::FromWx(dynamic_cast<wxTextCtrl*>(FindWindow(IDC_PATH))->GetValue());
    // On failure the window is left as it is, including the state of the append button.
    if (!m_data.ReadFile(path))
        return FALSE;
    SetCtrlText(this, IDC_HEADER, m_data.header);
    // SetSelection raises no event, so OnControl does not run and refill the list here.
    dynamic_cast<wxChoice*>(FindWindow(IDC_COUNTRY))->SetSelection(0);
    dynamic_cast<wxChoice*>(FindWindow(IDC_CLASS))->SetSelection(0);
    FindWindow(IDC_APPEND)->Enable(true);
    ShowList(0);
    return TRUE;
}

void CUnitImport::ShowList(int keepRecord)
{
    auto* list = dynamic_cast<wxListBox*>(FindWindow(IDC_LIST));
    list->Clear();
    // If keepRecord is not among the lines, as after a filter has removed it, the first line is
    // selected.
    int current = 0;
    for (size_t i = 0; i < m_data.lines.size(); ++i) {
        list->Append(plat::ToWx(m_data.lines[i].text));
        if (m_data.lines[i].record == keepRecord)
            current = int(i);
    }
    if (!m_data.lines.empty())
        list->SetSelection(current);
    // Listed lines against records in the file, for instance 12 / 40 with a filter on.
    SetCtrlText(this, IDC_SHOWN, FormatStr("%d / %d", int(m_data.lines.size()), int(m_data.records.size())));
    // Selecting from code raises no list event, so the record's fields are refreshed by hand.
    ShowRecord();
}

void CUnitImport::ShowRecord()
{
    auto* list = dynamic_cast<wxListBox*>(FindWindow(IDC_LIST));
    wxArrayInt sel;
    list->GetSelections(sel);
    // With nothing listed (filters, an empty file) no record is shown at all.
    if (sel.empty() || sel[0] >= int(m_data.lines.size())) {
        for (int id : kShown)
            SetCtrlText(this, id, "");
        for (int id : {int(IDC_MAPPING), int(IDC_EQP_TEXT), int(IDC_TRANSPORT_TEXT)})
            SetCtrlText(this, id, "");
        return;
    }
    const int r = m_data.lines[size_t(sel[0])].record;
    const SUnitXud& rec = m_data.records[size_t(r)];
    // The record is unpacked into a temporary CUnit for its numbers, while the equipment names
    // come from the record itself.
    CUnit u;
    rec.GetUnit(u);
    const int values[] = {u.experience, u.bars, u.baseStrength, u.strength, u.entrench};
    for (int i = 0; i < 5; ++i)
        SetCtrlText(this, kShown[i], FormatStr("%d", values[i]));
    auto* country = dynamic_cast<wxChoice*>(FindWindow(IDC_REC_COUNTRY));
    if (u.country < country->GetCount())
        country->SetSelection(u.country);
    SetCtrlText(this, IDC_MAPPING, m_data.MappingLine(r));
    CString name;
    rec.GetEqpName(name, kEqpKindEquipment);
    SetCtrlText(this, IDC_EQP_TEXT, FormatStr("%s (E:%d)", name.GetString(), int(u.eqpCode)));
    if (u.transportCode == 0) {
        SetCtrlText(this, IDC_TRANSPORT_TEXT, "No transport");
    } else {
        rec.GetEqpName(name, kEqpKindTransport);
        SetCtrlText(this, IDC_TRANSPORT_TEXT, FormatStr("%s (E:%d)", name.GetString(), int(u.transportCode)));
    }
}

void CUnitImport::ReadResets()
{
    for (const auto& r : kResets)
        m_data.resets.*r.member = dynamic_cast<wxCheckBox*>(FindWindow(r.id))->GetValue() ? TRUE : FALSE;
}

void CUnitImport::OnAppend()
{
    if (m_data.records.empty())
        return;
    // The boxes have no handlers of their own, so their state is taken over just before use.
    ReadResets();
    auto* list = dynamic_cast<wxListBox*>(FindWindow(IDC_LIST));
    wxArrayInt sel;
    list->GetSelections(sel);
    std::vector<int> positions(sel.begin(), sel.end());
    if (positions.size() > m_data.records.size())
        positions.resize(m_data.records.size());
    // Looked up before Append, because the positions refer to the lines as they are now.
    const int keep = !positions.empty() ? m_data.lines[size_t(positions[0])].record : -1;
    if (m_data.Append(positions) > 0)
        ShowList(keep);
}

SUnitImportResult RunUnitImport(BOOL csv)
{
    CUnitImport dlg;
    // csvMode must be set before DoModal, as OnInitDialog picks the file label from it.
    dlg.m_data.csvMode = csv;
    dlg.DoModal();
    // The result is built however the dialog was closed: Close ends the session and does not take
    // back units already appended.
    return {dlg.m_data.unitsAdded, dlg.m_data.lastUnit};
}

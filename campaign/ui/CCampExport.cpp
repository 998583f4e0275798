/*
 * Lets the user choose which of the campaign's units get items of their own, counts them and
 * writes a new equipment file. The choices, results and status text live in m_data; the controls
 * only mirror them. Handlers that need the controls' values read them with UpdateData(TRUE), let
 * m_data work, then write the outcome back with UpdateData(FALSE), adding ShowLists where lists or
 * counts changed. Convert follows m_data.convertEnabled and is switched off as soon as a box, the
 * marker or the placement changes. BuildControls has to run before anything else, because the
 * other methods use the controls it creates.
 */
#include "campaign/ui/CCampExport.h"

#include "core/CSet.h"
#include "core/TextFormat.h"
#include "data/ComboList.h"
#include "data/FileCAM.h"
#include "data/FileEQP.h"
#include "platform/ui/FormWheel.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Looks the label up at call time, so no pointer to it has to be kept. An id with no window, or
// one that is not a static text, gives a null cast and the call does nothing.
void SetLabelOf(wxWindow* dlg, int id, const CString& text)
{
    if (auto* t = dynamic_cast<wxStaticText*>(dlg->FindWindow(id)))
        t->SetLabel(plat::ToWx(text));
}

// Clear also drops the selection, so the first row is selected again. An empty list stays without
// a selection, which DoDataExchange reads back as index 0.
void FillChoice(wxChoice* c, const std::vector<CString>& lines)
{
    c->Clear();
    for (const CString& l : lines)
        c->Append(plat::ToWx(l));
    if (!lines.empty())
        c->SetSelection(0);
}

} // namespace

CCampExport::CCampExport(wxWindow* parent)
    : plat::CDialog(IDD, parent, "Convert to campaign-specific e-file"), m_data(theCampaign, theFileEQP)
{
}

// Creates the controls under the ids that DoDataExchange and ShowLists look up later. The
// FindWindow(id)->Bind loops have no null check, so they must stay below the creation of the
// controls they name.
void CCampExport::BuildControls()
{
    // Spacing is taken in dialog units so that it scales with the font. Halves and quarters are
    // integer divisions: a gap of 7 pixels gives 3 and 1.
    const int gap = ConvertDialogToPixels(wxSize(4, 0)).x;
    const wxSize listSize = ConvertDialogToPixels(wxSize(90, 110));
    // run is captured by value because the handler is called long after this lambda and its
    // arguments are gone.
    auto button = [this](wxWindow* parent, int id, const char* text, std::function<void()> run) {
        auto* b = new wxButton(parent, id, text);
        b->Bind(wxEVT_BUTTON, [run](wxCommandEvent&) { run(); });
        return b;
    };

    // Left: what Calculate found.
    auto* data = new wxStaticBoxSizer(wxVERTICAL, this, "Current scenario's data");
    // Controls inside the group are children of the static box, not of the dialog. FindWindow on
    // the dialog searches downwards through children, so their ids are still found.
    wxWindow* db = data->GetStaticBox();
    auto* counts = new wxFlexGridSizer(2, gap / 2, gap);
    const struct {
        int id;
        const char* text;
    } labels[] = {{IDC_CE_TOTAL_UNITS, "Total units"},
                  {IDC_CE_TRANSPORT_TYPES, "Number Transport types"},
                  {IDC_CE_DIFFERENT_UNITS, "Total different units"},
                  {IDC_CE_ICONS_USED, "Total icons used"}};
    for (const auto& l : labels) {
        counts->Add(new wxStaticText(db, wxID_ANY, l.text), 0);
        // The question mark stands until ShowLists writes the count. The fixed width reserves room
        // for the number when the dialog is first fitted.
        counts->Add(new wxStaticText(db, l.id, "?", wxDefaultPosition,
                                     wxSize(ConvertDialogToPixels(wxSize(30, 0)).x, -1)),
                    0);
    }
    data->Add(counts, 0, wxALL, gap / 2);
    m_icons = new wxListBox(db, IDC_CE_ICON_LIST, wxDefaultPosition, listSize);
    data->Add(m_icons, 1, wxEXPAND | wxALL, gap / 2);
    data->Add(new wxStaticText(db, IDC_CE_ICON_CHECK, "No errrors", wxDefaultPosition,
                               wxSize(ConvertDialogToPixels(wxSize(90, 0)).x, -1)),
              0, wxALL, gap / 2);

    // Middle: the selection.
    auto* selection = new wxStaticBoxSizer(wxVERTICAL, this, "Units with an item of their own");
    wxWindow* sb = selection->GetStaticBox();
    auto* classes = new wxGridSizer(2, gap / 4, gap);
    // The same table creates the boxes here, binds their events below and drives the exchange in
    // DoDataExchange, so an entry's position is also its index in sel.classOn.
    for (const SCampExportClassBox& b : kCampExportClasses)
        classes->Add(new wxCheckBox(sb, b.id, b.text), 0);
    selection->Add(classes, 0, wxALL, gap / 2);
    auto* players = new wxBoxSizer(wxHORIZONTAL);
    players->Add(new wxStaticText(sb, wxID_ANY, "Players"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    players->Add(new wxCheckBox(sb, IDC_CE_PLAYER1, "1"), 0, wxRIGHT, gap);
    players->Add(new wxCheckBox(sb, IDC_CE_PLAYERS234, "2 ,  3  y 4 "), 0);
    selection->Add(players, 0, wxALL, gap / 2);
    auto* all = new wxBoxSizer(wxHORIZONTAL);
    all->Add(button(sb, IDC_CE_UNCHECK_ALL, "&Uncheck All", [this] { OnCheckAll(FALSE); }), 0, wxRIGHT, gap);
    all->Add(button(sb, IDC_CE_CHECK_ALL, "&Check All", [this] { OnCheckAll(TRUE); }), 0);
    selection->Add(all, 0, wxALL, gap / 2);
    auto* transports = new wxCheckBox(
        sb, IDC_CE_TRANSPORTS, "Include also, ALL l Air && Naval transp. for Countries involved in CAM");
    selection->Add(transports, 0, wxALL, gap / 2);
    auto* marker = new wxBoxSizer(wxHORIZONTAL);
    marker->Add(new wxStaticText(sb, wxID_ANY, "Chars to identify"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                gap);
    auto* markerEdit = new wxTextCtrl(sb, IDC_CE_MARKER, "", wxDefaultPosition,
                                      wxSize(ConvertDialogToPixels(wxSize(40, 0)).x, -1));
    marker->Add(markerEdit, 0);
    selection->Add(marker, 0, wxALL, gap / 2);
    // wxRB_GROUP starts the group and the next radio button joins it, so choosing one clears the
    // other. DoDataExchange therefore needs only one of them to know the placement.
    selection->Add(new wxRadioButton(sb, IDC_CE_BEFORE, "Apply before current name", wxDefaultPosition,
                                     wxDefaultSize, wxRB_GROUP),
                   0, wxALL, gap / 4);
    selection->Add(new wxRadioButton(sb, IDC_CE_AFTER, "Apply after current name"), 0, wxALL, gap / 4);

    auto* efile = new wxStaticBoxSizer(wxHORIZONTAL, this, "E-File to create");
    wxWindow* eb = efile->GetStaticBox();
    efile->Add(new wxTextCtrl(eb, IDC_CE_EFILE, "", wxDefaultPosition,
                              wxSize(ConvertDialogToPixels(wxSize(150, 0)).x, -1)),
               1, wxALL, gap / 2);
    efile->Add(new wxButton(eb, IDC_CE_EFILE_PICK, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0,
               wxALL, gap / 2);
    eb->FindWindow(IDC_CE_EFILE_PICK)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPickEFile(); });

    auto* work = new wxBoxSizer(wxHORIZONTAL);
    work->Add(button(this, IDC_CE_CALCULATE, "&Calculate", [this] { OnCalculate(); }), 0, wxRIGHT, gap);
    work->Add(new wxStaticText(this, IDC_CE_STATUS, "Doing", wxDefaultPosition,
                               wxSize(ConvertDialogToPixels(wxSize(80, 0)).x, -1)),
              0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    // The range of 100 is only a start value; the progress callback sets the real one. The gauge
    // is still visible when SetSizerAndFit measures the dialog, so its room is counted although
    // OnInitDialog hides it.
    m_progress = new wxGauge(this, IDC_CE_PROGRESS, 100, wxDefaultPosition,
                             wxSize(ConvertDialogToPixels(wxSize(80, 0)).x, -1));
    work->Add(m_progress, 0, wxALIGN_CENTER_VERTICAL);

    // Right: the new file's items.
    auto* showing = new wxStaticBoxSizer(wxVERTICAL, this, "Showing");
    wxWindow* shb = showing->GetStaticBox();
    auto* filters = new wxFlexGridSizer(2, gap / 2, gap);
    filters->Add(new wxStaticText(shb, wxID_ANY, "Country"), 0, wxALIGN_CENTER_VERTICAL);
    filters->Add(new wxChoice(shb, IDC_CE_COUNTRY), 1, wxEXPAND);
    filters->Add(new wxStaticText(shb, wxID_ANY, "Class"), 0, wxALIGN_CENTER_VERTICAL);
    filters->Add(new wxChoice(shb, IDC_CE_CLASS), 1, wxEXPAND);
    filters->AddGrowableCol(1);
    showing->Add(filters, 0, wxEXPAND | wxALL, gap / 2);
    m_items = new wxListBox(shb, IDC_CE_ITEM_LIST, wxDefaultPosition, ConvertDialogToPixels(wxSize(180, 150)),
                            0, nullptr, wxLB_HSCROLL);
    showing->Add(m_items, 1, wxEXPAND | wxALL, gap / 2);
    auto* shown = new wxBoxSizer(wxHORIZONTAL);
    // The text holds the single byte \xba, which is not valid UTF-8 by itself, so it is converted
    // through plat::ToWx like the data's own strings.
    shown->Add(new wxStaticText(shb, wxID_ANY, plat::ToWx(CString("N\xba Equipos"))), 0, wxRIGHT, gap);
    shown->Add(new wxStaticText(shb, IDC_CE_SHOWN, "", wxDefaultPosition,
                                wxSize(ConvertDialogToPixels(wxSize(50, 0)).x, -1)),
               0);
    showing->Add(shown, 0, wxALL, gap / 2);
    // The two filters change only what is listed, so they go to OnFilterChanged and do not switch
    // Convert off as the controls below do.
    for (int id : {IDC_CE_COUNTRY, IDC_CE_CLASS})
        FindWindow(id)->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnFilterChanged(); });

    // Every choice Calculate used: a change waits for a new Calculate.
    for (const SCampExportClassBox& b : kCampExportClasses)
        FindWindow(b.id)->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnSelectionChanged(); });
    for (int id : {IDC_CE_PLAYER1, IDC_CE_PLAYERS234, IDC_CE_TRANSPORTS})
        FindWindow(id)->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnSelectionChanged(); });
    for (int id : {IDC_CE_BEFORE, IDC_CE_AFTER})
        FindWindow(id)->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnSelectionChanged(); });
    // Text put into the field before the dialog is on screen is not an edit by the user, so it
    // must not count as a changed selection.
    markerEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        if (IsShown())
            OnSelectionChanged();
    });

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(data, 1, wxEXPAND | wxBOTTOM, gap);
    auto* middle = new wxBoxSizer(wxVERTICAL);
    middle->Add(selection, 0, wxEXPAND | wxBOTTOM, gap);
    middle->Add(efile, 0, wxEXPAND | wxBOTTOM, gap);
    middle->Add(work, 0, wxEXPAND);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(left, 0, wxEXPAND | wxALL, gap);
    body->Add(middle, 0, wxTOP | wxBOTTOM | wxRIGHT, gap);
    body->Add(showing, 1, wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT, gap);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(body, 1, wxEXPAND);
    auto* buttons = new wxStdDialogButtonSizer;
    // Convert carries wxID_OK, the id under which DoDataExchange and OnSelectionChanged find it to
    // enable or disable it.
    auto* convert = new wxButton(this, wxID_OK, "Convert");
    convert->SetDefault();
    buttons->AddButton(convert);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, gap);
    SetSizerAndFit(top);
    plat::KeepWheelForFocusedControls(this);

    // Called by m_data while it works. Capturing this is sound because m_data is a member and so
    // cannot outlive the dialog.
    m_data.progress = [this](const CString& text, int pos, int range) {
        SetLabelOf(this, IDC_CE_STATUS, text);
        // The range is kept at 1 or more and the position no higher than the range: position 12 of
        // 10 shows as 10, and 3 of 0 shows as 1 of 1.
        m_progress->SetRange(std::max(range, 1));
        m_progress->SetValue(std::min(pos, std::max(range, 1)));
        // Repaints at once, since the work runs inside a handler and the event loop gets no turn
        // to do it.
        m_progress->Update();
    };
}

// The choices are filled before UpdateData(FALSE), because DoDataExchange selects a filter row
// only when its index lies within the choice's count.
BOOL CCampExport::OnInitDialog()
{
    m_data.OnInitDialog(theSettings.EFileFolder);
    StringComboList classes, countries;
    theFileEQP.FillClassCombo(&classes, "No Filter", 1);
    theFileEQP.FillCountryCombo(&countries, "No Filter");
    FillChoice(dynamic_cast<wxChoice*>(FindWindow(IDC_CE_CLASS)), classes.lines);
    FillChoice(dynamic_cast<wxChoice*>(FindWindow(IDC_CE_COUNTRY)), countries.lines);
    m_progress->Hide();
    UpdateData(FALSE);
    return TRUE;
}

// Runs in both directions. The part above the branch serves both; when saving it returns early, so
// the status text and the state of Convert travel only from m_data to the screen.
void CCampExport::DoDataExchange(plat::CDataExchange* pDX)
{
    CCampExportData& d = m_data;
    for (int b = 0; b < kCampExportClassBoxes; ++b)
        plat::DDX_Check(pDX, kCampExportClasses[b].id, d.sel.classOn[b]);
    plat::DDX_Check(pDX, IDC_CE_PLAYER1, d.sel.player1);
    plat::DDX_Check(pDX, IDC_CE_PLAYERS234, d.sel.players234);
    plat::DDX_Check(pDX, IDC_CE_TRANSPORTS, d.sel.includeTransports);
    plat::DDX_Text(pDX, IDC_CE_MARKER, d.marker);
    plat::DDX_Text(pDX, IDC_CE_EFILE, d.newEFile);
    auto* before = dynamic_cast<wxRadioButton*>(FindWindow(IDC_CE_BEFORE));
    auto* after = dynamic_cast<wxRadioButton*>(FindWindow(IDC_CE_AFTER));
    auto* country = dynamic_cast<wxChoice*>(FindWindow(IDC_CE_COUNTRY));
    auto* cls = dynamic_cast<wxChoice*>(FindWindow(IDC_CE_CLASS));
    if (pDX->m_bSaveAndValidate) {
        // One radio button is enough to read: 1 means after the current name, 0 before it. A
        // choice without a selection reports -1, which is raised to 0 so that the filters never go
        // negative.
        d.placement = after->GetValue() ? 1 : 0;
        d.countryFilter = std::max(country->GetSelection(), 0);
        d.classFilter = std::max(cls->GetSelection(), 0);
        return;
    }
    (d.placement ? after : before)->SetValue(true);
    // An index beyond the list is skipped and the choice keeps its row: filter 5 with 3 entries
    // changes nothing.
    if (d.countryFilter < static_cast<int>(country->GetCount()))
        country->SetSelection(d.countryFilter);
    if (d.classFilter < static_cast<int>(cls->GetCount()))
        cls->SetSelection(d.classFilter);
    SetLabelOf(this, IDC_CE_STATUS, d.status);
    FindWindow(wxID_OK)->Enable(d.convertEnabled != 0);
}

// Shows the results that DoDataExchange does not carry. OnSelectionChanged does not call it, so
// the last results stay visible until the next Calculate or filter change.
void CCampExport::ShowLists()
{
    const CCampExportData& d = m_data;
    // Freezing stops the list from repainting for each appended line.
    m_items->Freeze();
    m_items->Clear();
    for (const CString& l : d.itemLines)
        m_items->Append(plat::ToWx(l));
    m_items->Thaw();
    m_icons->Clear();
    for (const CString& l : d.iconLines)
        m_icons->Append(plat::ToWx(l));
    SetLabelOf(this, IDC_CE_SHOWN, d.shownCount);
    SetLabelOf(this, IDC_CE_TOTAL_UNITS, FormatStr("%d", d.scan.totalUnits));
    SetLabelOf(this, IDC_CE_DIFFERENT_UNITS, FormatStr("%d", d.scan.differentUnits));
    SetLabelOf(this, IDC_CE_TRANSPORT_TYPES, FormatStr("%d", d.scan.transportTypes));
    // The icon total is the number of lines in the icon list, not a figure of the scan.
    SetLabelOf(this, IDC_CE_ICONS_USED, FormatStr("%d", static_cast<int>(d.iconLines.size())));
    SetLabelOf(this, IDC_CE_ICON_CHECK, d.iconCheck);
}

// Takes the controls' values first, so the calculation works on what is on screen. The closing
// UpdateData(FALSE) brings back the status and decides whether Convert can be pressed.
void CCampExport::OnCalculate()
{
    if (!UpdateData(TRUE))
        return;
    // Emptied before the work starts, so that the old items are not on view beside a running
    // calculation.
    m_items->Clear();
    m_progress->Show();
    // A sizer skips hidden windows, so the gauge gets its place only from a new layout after Show.
    Layout();
    m_data.Calculate();
    m_progress->Hide();
    ShowLists();
    UpdateData(FALSE);
}

// The form is read first for two reasons: a typed path is handed to the file dialog, and the other
// edits survive the UpdateData(FALSE) at the end. An empty answer leaves the path as it was.
void CCampExport::OnPickEFile()
{
    if (!UpdateData(TRUE))
        return;
    const CString path = theFileEQP.AskEFilePath(TRUE, m_data.newEFile, "Select new e-File");
    if (!path.IsEmpty())
        m_data.newEFile = path;
    UpdateData(FALSE);
}

// Reading first keeps the marker, path and filters from being overwritten by older values. Setting
// a check box from code raises no wxEVT_CHECKBOX, so OnSelectionChanged does not run from here;
// the state of Convert comes from m_data.
void CCampExport::OnCheckAll(BOOL on)
{
    if (!UpdateData(TRUE))
        return;
    m_data.OnCheckAll(on);
    UpdateData(FALSE);
}

// Rebuilds the item lines through FillItemList alone, so another country or class does not repeat
// the whole calculation.
void CCampExport::OnFilterChanged()
{
    if (!UpdateData(TRUE))
        return;
    m_data.FillItemList();
    ShowLists();
    UpdateData(FALSE);
}

// Updates just the label and the button. A full UpdateData(FALSE) here would put m_data's older
// values over the change the user has just made.
void CCampExport::OnSelectionChanged()
{
    m_data.OnSelectionChanged();
    SetLabelOf(this, IDC_CE_STATUS, m_data.status);
    FindWindow(wxID_OK)->Enable(FALSE);
}

// The dialog closes only when Convert succeeds. Otherwise it stays open with the choices intact,
// and UpdateData(FALSE) shows the status and button state that m_data left.
void CCampExport::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_progress->Show();
    Layout();
    const BOOL done = m_data.Convert();
    m_progress->Hide();
    if (!done) {
        UpdateData(FALSE);
        return;
    }
    EndDialog(IDOK);
}

void CCampExport::OnCancel()
{
    // Empties the scan before closing, so a caller that looks at Data() after Cancel finds no
    // results in it.
    m_data.scan = CampExportScan{};
    plat::CDialog::OnCancel();
}

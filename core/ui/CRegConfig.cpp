/*
 * Builds the settings window from wx sizers, then keeps its controls and m_data in step. Most
 * button and radio handlers make the same round: ReadControls takes in what the user typed, the
 * m_data method of the same name acts, and ShowControls writes the outcome back. The two test
 * handlers skip that round, and OnOK writes back only when m_data refuses. DoDataExchange serves
 * both directions, except that FillCombo writes the combo box. The controls have to exist before
 * OnInitDialog, which loads m_data and shows it for the first time.
 */
#include "core/ui/CRegConfig.h"

#include "core/MediaPlayback.h"
#include "platform/ui/ScrolledForm.h"
#include "platform/ui/WxText.h"
#include "platform/ui/ScrollBars.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/generic/stattextg.h>
#include <wx/hyperlink.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Paths are shown whole up to this width and shortened in their middle beyond it, so a deep
// folder never widens the dialog.
constexpr int kPathWidthChars = 46;

// Ties a control id to its tooltip; the bare numbers used below are ids of option check boxes.
struct ToolTipRow {
    int id;
    const char* text;
};
const ToolTipRow kToolTips[] = {
    {CRegConfig::IDC_SELECT_GAME_FOLDER, "Select new Folder"},
    {CRegConfig::IDC_SELECT_LOG_FOLDER, "Select new Folder"},
    {CRegConfig::IDC_SOUND_TEXT, "Text file describing unit's sounds (better place inside SFX folder)"},
    {CRegConfig::IDC_ICON_TEXT, "Alternative text file (txt/csv) for HalvIcons/panzer2.dat icons "
                                "descriptions. It will only used if no file "
                                "with same filename than DatFile is found"},
    {CRegConfig::IDC_EQP_LOADED, "Last E-File loaded"},
    {CRegConfig::IDC_DAT_LOADED, "Last HalvIcons/Panzer2.dat file loaded"},
    {1408, "Set if you want automatic loading the last file open"},
    {CRegConfig::IDC_REPO_ADDRESS, "Where missing map pictures and files are downloaded from; empty: never"},
    {CRegConfig::IDC_SEARCH_PAGE, "The web page the reports' map-search links open; empty: no links"},
    {2134, "Check to allow scrolling when mouse is over Windows task bar. Un-Check to avoid"},
    {2138, "Check to use the new table multi-column layout or left uncheck to use the single list layout"},
    {2279,
     "To avoid putting the last unit dragged to a stack on top. If checked you need to swap unit manually"},
};

// The order of the option check boxes on the form.
const int kCheckOrder[] = {1409, 2134, 1598, 1705, 2135, 2138, 2279, 2314,
                           2321, 2611, 2613, 2614, 2959, 2612, 3156};

// Finds an option's label by its id in kRegConfigChecks, the table DoDataExchange also walks. A
// box built with an id outside that table would get an empty label and take no part in the
// exchange.
wxString CheckText(int id)
{
    for (const SRegConfigCheck& c : kRegConfigChecks)
        if (c.id == id)
            return plat::ToWx(c.text);
    return wxString();
}

} // namespace

CRegConfig::CRegConfig(wxWindow* parent) : plat::CDialog(IDD, parent, "Settings, Folders and Files")
{
}

// Lays out two columns inside a scrolled form and puts OK and Cancel below it, in the dialog
// itself, so that they stay in view while the form scrolls. Sizes and tooltips come after the
// controls because they measure them or look them up by id.
void CRegConfig::BuildControls()
{
    SetWindowStyleFlag(GetWindowStyleFlag() | wxRESIZE_BORDER);
    m_form = new plat::CScrolledForm(this, wxID_ANY);
    plat::ShowScrollBarsAlways(m_form);
    wxWindow* f = m_form;
    // With an average character 8 pixels wide this gives 8 * 46 = 368 pixels.
    const int pathWidth = f->GetCharWidth() * kPathWidthChars;
    const auto label = [f](const char* text) { return new wxStaticText(f, wxID_ANY, text); };
    const auto path = [f, pathWidth](int id, const char* text) {
        // wxST_NO_AUTORESIZE holds the width when DoDataExchange later sets a longer path; without
        // it SetLabel would resize the control to its text.
        auto* t = new wxStaticText(f, id, text, wxDefaultPosition, wxSize(pathWidth, -1),
                                   wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_MIDDLE);
        return t;
    };
    const auto button = [f](int id, const char* text) {
        return new wxButton(f, id, text, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    };
    // Puts a and b on one line: a takes the spare width, b keeps its natural size at the right. b
    // may be null, and a then stands alone.
    const auto row = [](wxWindow* a, wxWindow* b) {
        auto* s = new wxBoxSizer(wxHORIZONTAL);
        s->Add(a, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
        if (b)
            s->Add(b, 0, wxALIGN_CENTER_VERTICAL);
        return s;
    };

    // Left: storage, folders and files.
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* heading = label("Folders and Files to use by the Tesselkit");
    heading->SetFont(heading->GetFont().Bold());
    left->Add(heading, 0, wxBOTTOM, 6);
    // wxRB_GROUP opens the group and the next radio button joins it, so setting one clears the
    // other. DoDataExchange relies on this when it reads only one of the two.
    left->Add(new wxRadioButton(f, IDC_USE_REGISTRY, "Read everything from the per-user settings file",
                                wxDefaultPosition, wxDefaultSize, wxRB_GROUP),
              0, wxBOTTOM, 2);
    left->Add(new wxRadioButton(f, IDC_USE_LOCAL_INI, "Use local Tesselkit folder as Game folder"), 0,
              wxBOTTOM, 8);

    // The folder and icon-text statics answer a click like their "..." buttons.
    auto* game = new wxGenericStaticText(f, IDC_GAME_FOLDER, "Main game folder", wxDefaultPosition,
                                         wxSize(pathWidth, -1), wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_MIDDLE);
    // The generic static text is a window drawn by wx that receives mouse events, which a native
    // wxStaticText does not do on every platform. That is why this control is not made with
    // path().
    game->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { OnSelectGameFolder(); });
    left->Add(label("Game folder"));
    left->Add(row(game, button(IDC_SELECT_GAME_FOLDER, "...")), 0, wxEXPAND | wxBOTTOM, 6);

    left->Add(label("Efile Folder"));
    // wxCB_SORT orders the entries itself, so a position in the list need not be the index in
    // m_efileFolders.
    m_combo = new wxComboBox(f, IDC_EFILE_FOLDER, wxEmptyString, wxDefaultPosition, wxSize(pathWidth, -1), 0,
                             nullptr, wxCB_DROPDOWN | wxCB_SORT);
    // The wheel over a combo box that has not been clicked into scrolls the form, not the list.
    m_combo->Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& e) {
        // Skip passes the wheel on to the combo box's own handling; without it the event ends in
        // this handler and the chosen folder stays as it is.
        if (m_combo->HasFocus())
            e.Skip();
        else
            m_form->GetEventHandler()->ProcessEvent(e);
    });
    left->Add(m_combo, 0, wxEXPAND | wxBOTTOM, 6);

    left->Add(label("Make Efile Folder"));
    left->Add(row(new wxTextCtrl(f, IDC_NEW_EFILE), button(IDC_MAKE_EFILE, "Make it")), 0,
              wxEXPAND | wxBOTTOM, 6);

    left->Add(label("Help file for Sounds"));
    left->Add(row(path(IDC_SOUND_TEXT, "Click here to select MEL description text file"),
                  button(IDC_SELECT_SOUND_TEXT, "...")),
              0, wxEXPAND | wxBOTTOM, 6);

    auto* icons = new wxGenericStaticText(f, IDC_ICON_TEXT, "Click here to select icons descriptions",
                                          wxDefaultPosition, wxSize(pathWidth, -1),
                                          wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_MIDDLE);
    icons->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { OnSelectIconText(); });
    left->Add(label("Alternative Icon text file "));
    left->Add(row(icons, button(IDC_SELECT_ICON_TEXT, "...")), 0, wxEXPAND | wxBOTTOM, 10);

    left->Add(label("Global Repositories (relatives to game folder):"), 0, wxBOTTOM, 4);
    // Three columns: name, folder, button. The grid fills its cells strictly in the order of the
    // Add calls, so rows without a button need a spacer to keep the next row from moving up.
    auto* repos = new wxFlexGridSizer(3, 6, 8);
    repos->AddGrowableCol(1);
    repos->Add(label("LOGFILES"), 0, wxALIGN_CENTER_VERTICAL);
    repos->Add(new wxStaticText(f, IDC_LOG_FOLDER, ".\\TSLKIT_Logs"), 0, wxALIGN_CENTER_VERTICAL);
    repos->Add(button(IDC_SELECT_LOG_FOLDER, "..."));
    repos->Add(label("MAPS (both pictures and .map files)"), 0, wxALIGN_CENTER_VERTICAL);
    repos->Add(label(".\\MAP"), 0, wxALIGN_CENTER_VERTICAL);
    repos->AddSpacer(0);
    repos->Add(label("Alternative for .map files"), 0, wxALIGN_CENTER_VERTICAL);
    repos->Add(label(".\\MAPFILES"), 0, wxALIGN_CENTER_VERTICAL);
    repos->AddSpacer(0);
    left->Add(repos, 0, wxEXPAND | wxBOTTOM, 10);

    // The online map repository: empty until the user sets it.
    left->Add(label("Map repository address (https://host[:port])"));
    left->Add(new wxTextCtrl(f, IDC_REPO_ADDRESS), 0, wxEXPAND | wxBOTTOM, 6);
    left->Add(label("Map search page (https://host/page/)"));
    left->Add(new wxTextCtrl(f, IDC_SEARCH_PAGE), 0, wxEXPAND | wxBOTTOM, 6);

    // Right: what is loaded, the options, the tests and the links.
    auto* right = new wxBoxSizer(wxVERTICAL);
    // This box is built apart from kCheckOrder because the path of the last open file belongs
    // directly under it.
    right->Add(new wxCheckBox(f, 1408, CheckText(1408)));
    right->Add(path(IDC_LAST_OPEN, ""), 0, wxEXPAND | wxLEFT | wxBOTTOM, 4);
    auto* loaded = new wxFlexGridSizer(2, 4, 8);
    loaded->AddGrowableCol(1);
    // Each pair becomes one row; the value starts empty and DoDataExchange fills it by the same
    // id.
    for (const auto& [id, text] : {std::pair<int, const char*>{IDC_EQP_LOADED, "EQUIP loaded"},
                                   {IDC_TEXT_LOADED, "UI  loaded"},
                                   {IDC_DAT_LOADED, "Datfile  loaded"}}) {
        loaded->Add(label(text), 0, wxALIGN_CENTER_VERTICAL);
        loaded->Add(path(id, ""), 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    }
    right->Add(loaded, 0, wxEXPAND | wxBOTTOM, 6);
    auto* scroll = new wxBoxSizer(wxHORIZONTAL);
    auto* step = new wxTextCtrl(f, IDC_SCROLL_STEP);
    // Room for four digits plus 24 pixels: with digits 7 pixels wide, 4 * 7 + 24 = 52.
    step->SetInitialSize(wxSize(step->GetTextExtent("0000").x + 24, -1));
    scroll->Add(step, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    scroll->Add(label("Scroll speed (0..30)"), 0, wxALIGN_CENTER_VERTICAL);
    right->Add(scroll, 0, wxBOTTOM, 6);
    for (int id : kCheckOrder)
        right->Add(new wxCheckBox(f, id, CheckText(id)), 0, wxBOTTOM, 2);
    auto* tests = new wxBoxSizer(wxHORIZONTAL);
    tests->Add(new wxButton(f, IDC_TEST_SOUNDS, "Test Sounds files"), 0, wxRIGHT, 6);
    tests->Add(new wxButton(f, IDC_TEST_VIDEOS, "Test Video\n files"));
    right->Add(tests, 0, wxTOP | wxBOTTOM, 8);
    right->Add(label("For further info and updates, visit ..."));
    right->Add(new wxHyperlinkCtrl(f, IDC_HOME_PAGE, plat::ToWx(HomePageLink()), plat::ToWx(HomePageLink())),
               0, wxBOTTOM, 4);
    right->Add(label("To send me any feed-back ..."));
    right->Add(new wxHyperlinkCtrl(f, IDC_CONTACT_MAIL, "My E-Mail", plat::ToWx(ContactMailLink())));

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(left, 1, wxALL, 10);
    columns->Add(new wxStaticLine(f, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
                 wxEXPAND | wxTOP | wxBOTTOM, 10);
    columns->Add(right, 0, wxALL, 10);
    m_form->SetSizer(columns);
    m_form->SetScrollRate(10, 10);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, IDOK, "OK"), 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, IDCANCEL, "Cancel"));
    SetDefaultItem(FindWindow(IDOK));

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_form, 1, wxEXPAND);
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizer(top);

    // The whole form when the screen holds it; else as much as fits, and the form scrolls.
    const wxSize want = columns->GetMinSize();
    // GetFromWindow answers wxNOT_FOUND (-1) for a window that lies on no display. Display 0 is
    // taken then, since -1 cast to unsigned would be no valid index.
    const wxRect screen = wxDisplay(wxDisplay::GetFromWindow(this) == wxNOT_FOUND
                                        ? 0u
                                        : static_cast<unsigned>(wxDisplay::GetFromWindow(this)))
                              .GetClientArea();
    const wxSize buttonsSize = buttons->GetMinSize();
    // For example, with want 1000 x 900, buttons 34 high and a client area of 1280 x 760, the
    // width is min(1000, 1240) = 1000 and the height min(900, 760 - 34 - 100) = 626, so the form
    // scrolls vertically.
    m_form->SetMinSize(
        wxSize(std::min(want.x, screen.width - 40), std::min(want.y, screen.height - buttonsSize.y - 100)));
    // The virtual size stays the full one even when the visible size was cut, so the scroll bars
    // reach the rest. Fit comes after both, because it sizes the dialog from the form's minimum
    // size.
    m_form->SetVirtualSize(want);
    Fit();

    // An id for which no control was built is passed over.
    for (const ToolTipRow& t : kToolTips)
        if (wxWindow* w = FindWindow(t.id))
            w->SetToolTip(t.text);

    // Command events climb from a control through its parents, so binding by id on the dialog also
    // catches the buttons that are children of m_form.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSelectGameFolder(); }, IDC_SELECT_GAME_FOLDER);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSelectLogFolder(); }, IDC_SELECT_LOG_FOLDER);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSelectSoundText(); }, IDC_SELECT_SOUND_TEXT);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSelectIconText(); }, IDC_SELECT_ICON_TEXT);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnMakeEFileFolder(); }, IDC_MAKE_EFILE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnTestSounds(); }, IDC_TEST_SOUNDS);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnTestVideos(); }, IDC_TEST_VIDEOS);
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnUseRegistry(); }, IDC_USE_REGISTRY);
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnUseLocalIni(); }, IDC_USE_LOCAL_INI);
    // The links open only the program's own two addresses.
    Bind(
        wxEVT_HYPERLINK, [this](wxHyperlinkEvent&) { m_data.OnHomePage(); }, IDC_HOME_PAGE);
    // wxHyperlinkCtrl opens its URL itself only when no handler takes the event. As neither link
    // handler calls Skip, what a click does is left to m_data.
    Bind(
        wxEVT_HYPERLINK, [this](wxHyperlinkEvent&) { m_data.OnContactMail(); }, IDC_CONTACT_MAIL);
}

// ShowControls comes last because it copies what m_data holds at that moment; called before the
// loading, it would show the initial members.
BOOL CRegConfig::OnInitDialog()
{
    SetTitle(plat::ToWx(CRegConfigData::Caption()));
    m_data.LoadFromSettings();
    m_data.FillEFileFolders();
    if (wxWindow* w = FindWindow(IDC_SELECT_SOUND_TEXT))
        w->Disable();
    if (wxWindow* w = FindWindow(IDC_SELECT_ICON_TEXT))
        w->Disable();
    // These two options are visible but cannot be changed. The exchange still reads their boxes,
    // so their loaded values pass through it unchanged.
    for (int id : {2138, 2614})
        if (wxWindow* w = FindWindow(id))
            w->Disable();
    ShowControls();
    return TRUE;
}

// Rebuilds the list from m_efileFolders and then sets the shown text. With three folders, an
// m_efileSel of 0 to 2 selects an entry, while -1 or 3 falls back to m_efileFolder as plain text,
// which need not be in the list.
void CRegConfig::FillCombo()
{
    m_combo->Clear();
    for (const CString& item : m_data.m_efileFolders)
        m_combo->Append(plat::ToWx(item));
    // Selects by text because m_efileSel counts in the unsorted m_efileFolders. With the folders
    // "B", "A" and m_efileSel 0, "B" is wanted, yet it stands second in the sorted list.
    if (m_data.m_efileSel >= 0 && m_data.m_efileSel < static_cast<int>(m_data.m_efileFolders.size()))
        m_combo->SetStringSelection(
            plat::ToWx(m_data.m_efileFolders[static_cast<size_t>(m_data.m_efileSel)]));
    else
        m_combo->ChangeValue(plat::ToWx(m_data.m_efileFolder));
}

// Moves values from the controls to m_data when m_bSaveAndValidate is set, otherwise the other
// way. The DDX calls serve both directions; the radio buttons and labels are handled by hand
// below, and the combo box is only read here.
void CRegConfig::DoDataExchange(plat::CDataExchange* pDX)
{
    plat::DDX_Text(pDX, IDC_NEW_EFILE, m_data.m_newEFileName);
    plat::DDX_Text(pDX, IDC_SCROLL_STEP, m_data.m_scrollStep);
    plat::DDX_Text(pDX, IDC_REPO_ADDRESS, m_data.m_repoAddress);
    plat::DDX_Text(pDX, IDC_SEARCH_PAGE, m_data.m_searchPage);
    // m_checks runs parallel to kRegConfigChecks: the shared index ties a flag to its id, whatever
    // place the box has on the form. Reordering that table therefore moves the flags with it.
    for (int i = 0; i < kRegConfigCheckCount; ++i)
        plat::DDX_Check(pDX, kRegConfigChecks[i].id, m_data.m_checks[i]);
    if (pDX->m_bSaveAndValidate) {
        // GetValue gives the text of a picked entry as well as one typed in by hand.
        m_data.m_efileFolder = plat::FromWx(m_combo->GetValue());
        // m_storage is 1 for the local INI file and 0 for the per-user settings file.
        m_data.m_storage = static_cast<wxRadioButton*>(FindWindow(IDC_USE_LOCAL_INI))->GetValue() ? 1 : 0;
        return;
    }
    // SetValue sends no wxEVT_RADIOBUTTON, so showing the data does not call OnUseRegistry or
    // OnUseLocalIni, whose ShowControls would lead back here.
    static_cast<wxRadioButton*>(FindWindow(m_data.m_storage ? IDC_USE_LOCAL_INI : IDC_USE_REGISTRY))
        ->SetValue(true);
    // These texts go one way only, from m_data to the labels; nothing reads them back.
    const auto show = [this](int id, const CString& text) {
        if (wxWindow* w = FindWindow(id)) {
            w->SetLabel(plat::ToWx(text));
            w->SetToolTip(w->GetToolTipText().IsEmpty() ? plat::ToWx(text) : w->GetToolTipText());
        }
    };
    show(IDC_GAME_FOLDER, m_data.m_gameFolder);
    show(IDC_SOUND_TEXT, m_data.m_txtSound);
    show(IDC_ICON_TEXT, m_data.m_altTxtIcons);
    show(IDC_LOG_FOLDER, m_data.m_logShown);
    show(IDC_LAST_OPEN, m_data.m_lastOpen);
    show(IDC_EQP_LOADED, m_data.m_eqpFile);
    show(IDC_TEXT_LOADED, m_data.m_textFile);
    show(IDC_DAT_LOADED, m_data.m_iconFile);
    // A hidden box still takes part in the exchange above, so its flag survives reading and
    // showing.
    if (wxWindow* custom = FindWindow(3156)) {
        custom->Show(m_data.m_customResShown);
        custom->Enable(m_data.m_customResShown);
    }
}

bool CRegConfig::ReadControls()
{
    return UpdateData(TRUE) != FALSE;
}

// Both calls are needed: UpdateData(FALSE) runs DoDataExchange in its writing direction, which
// leaves the combo box out.
void CRegConfig::ShowControls()
{
    FillCombo();
    UpdateData(FALSE);
}

// Reading first keeps the user's unsaved edits: ShowControls rewrites the edit fields from m_data,
// so text not yet taken in would be lost. The handlers below follow the same order for the same
// reason.
void CRegConfig::OnSelectGameFolder()
{
    ReadControls();
    m_data.OnSelectGameFolder();
    ShowControls();
}

void CRegConfig::OnSelectLogFolder()
{
    ReadControls();
    m_data.OnSelectLogFolder();
    ShowControls();
}

void CRegConfig::OnSelectSoundText()
{
    ReadControls();
    m_data.OnSelectSoundText();
    ShowControls();
}

void CRegConfig::OnSelectIconText()
{
    ReadControls();
    m_data.OnSelectIconText();
    ShowControls();
}

// Here the reading also delivers the input itself, since the name typed for the new folder reaches
// m_newEFileName only through the exchange.
void CRegConfig::OnMakeEFileFolder()
{
    ReadControls();
    m_data.OnMakeEFileFolder();
    ShowControls();
}

// The radio buttons have already switched when this event arrives, so a completed ReadControls has
// set m_storage to 0 before m_data.OnUseRegistry runs.
void CRegConfig::OnUseRegistry()
{
    ReadControls();
    m_data.OnUseRegistry();
    ShowControls();
}

// As in OnUseRegistry, but a completed ReadControls has set m_storage to 1 by the time m_data
// acts.
void CRegConfig::OnUseLocalIni()
{
    ReadControls();
    m_data.OnUseLocalIni();
    ShowControls();
}

// Neither reads nor rewrites the controls, so pending edits stay in them untouched.
void CRegConfig::OnTestSounds()
{
    m_data.OnTestSounds();
}

void CRegConfig::OnTestVideos()
{
    m_data.OnTestVideos(this);
}

void CRegConfig::OnOK()
{
    // A value the exchange refuses (the scroll step) has shown its message and keeps the dialog.
    if (!ReadControls())
        return;
    // When m_data refuses, the dialog stays open and shows the members again, including whatever
    // m_data changed in them.
    if (!m_data.OnOK()) {
        ShowControls();
        return;
    }
    // Closes the sound before the dialog ends, so that one started by the test button does not
    // play on after it.
    CloseMciSound();
    EndDialog(IDOK);
}

void CRegConfig::OnCancel()
{
    // What a storage switch or "Make it" did stays done; only the dialog's copies go.
    CloseMciSound();
    EndDialog(IDCANCEL);
}

// DoModal returns once OnOK or OnCancel has called EndDialog. Its result is not needed, because
// m_data.OnOK has already run by then.
void RunSettingsDialog()
{
    CRegConfig dlg(nullptr);
    dlg.DoModal();
}

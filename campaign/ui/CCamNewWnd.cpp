/*
 * Collects the settings of a new campaign, previews the file names they lead to and builds the
 * campaign into theCampaign on OK. The form reaches m_data by two routes: DoDataExchange is the
 * full exchange with range checks, while UpdateExamples reads just the fields used for the
 * preview, without checks. NewCampaign is the way in: it asks about unsaved work, runs the dialog
 * and then tells the campaign view. In OnOK the build comes after the checks and questions, since
 * each of them can still stop it.
 */
#include "campaign/ui/CCamNewWnd.h"

#include "app/AppGlobals.h"
#include "app/CAppDoc.h"
#include "app/FolderSelect.h"
#include "app/ui/CCampView.h"
#include "core/MsgBox.h"
#include "core/TextFormat.h"
#include "data/FileCAM.h"
#include "icons/CDat2.h"
#include "platform/ui/FormBinding.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>

CCamNewWnd::CCamNewWnd(wxWindow* parent) : plat::CDialog(IDD, parent, "New Cam Settings")
{
}

void CCamNewWnd::BuildControls()
{
    const int gap = ConvertDialogToPixels(wxSize(4, 0)).x;
    auto dlu = [this](int x) { return ConvertDialogToPixels(wxSize(x, 0)).x; };
    // A group's controls are children of its frame, so GTK places them inside it.
    wxWindow* owner = this;
    // owner is captured by reference, so pointing it at a static box changes the parent of the
    // labels and edits made afterwards. It has to be set before a group's controls are created and
    // set back to the dialog when the group is done.
    auto label = [&owner](const char* text, int id = wxID_ANY) { return new wxStaticText(owner, id, text); };
    auto edit = [this, &owner, &dlu](int id, int width, int maxLen = 0) {
        auto* e = new wxTextCtrl(owner, id, "", wxDefaultPosition, wxSize(dlu(width), -1));
        // A maxLen of 0 leaves the field without a length limit.
        if (maxLen > 0)
            e->SetMaxLength(maxLen);
        e->Bind(wxEVT_KILL_FOCUS, [this, id](wxFocusEvent& ev) {
            // The event must be passed on, because the native control needs to see the loss of
            // focus too.
            ev.Skip();
            if (id == IDC_CN_NAME) {
                // The steps depend on each other: the typed name is read into m_data, the prefix
                // is then derived from it, and the examples are shown again with the result. The
                // prefix must also go back into its own field, or the next UpdateExamples would
                // read the old text from there and undo the change.
                UpdateExamples();
                m_data.OnCamNameChanged();
                ShowExamples();
                if (auto* p = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_CN_PREFIX)))
                    p->ChangeValue(plat::ToWx(m_data.prefix));
            } else {
                UpdateExamples();
            }
        });
        return e;
    };
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(3, gap / 2, gap);
    auto add3 = [&](wxWindow* a, wxWindow* b, wxWindow* c) {
        grid->Add(a, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(b, 0, wxALIGN_CENTER_VERTICAL);
        // A missing third cell still needs a spacer, otherwise the next row's label would slide up
        // into this row.
        if (c)
            grid->Add(c, 0, wxALIGN_CENTER_VERTICAL);
        else
            grid->AddSpacer(0);
    };
    add3(label("CAM FileName"), edit(IDC_CN_NAME, 80), nullptr);
    auto* pick =
        new wxButton(this, IDC_CN_FOLDER_PICK, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    pick->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // Reads the form first, so that the picker is given the folder as typed and not the last
        // one stored.
        UpdateExamples();
        const CString chosen = SelectFolder(m_data.folder, "Select folder for new campaign");
        // An empty result means that no folder was chosen, and the present one stays.
        if (!chosen.IsEmpty()) {
            m_data.folder = chosen;
            if (auto* f = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_CN_FOLDER)))
                f->ChangeValue(plat::ToWx(chosen));
        }
    });
    add3(label("Folder"), edit(IDC_CN_FOLDER, 160), pick);
    add3(label("Title"), edit(IDC_CN_TITLE, 160, 77), nullptr);
    add3(label("Country FLAG"), new wxChoice(this, IDC_CN_FLAG), nullptr);
    top->Add(grid, 0, wxALL, gap);
    top->Add(new wxCheckBox(this, IDC_CN_LOSE_ENDS, "Losing Scenario, inmediatly loses Campaign"), 0, wxLEFT,
             gap);
    auto* countRow = new wxBoxSizer(wxHORIZONTAL);
    countRow->Add(label("# Scenarios"), 0, wxALIGN_CENTER_VERTICAL);
    countRow->Add(edit(IDC_CN_COUNT, 25), 0, wxLEFT, gap);
    auto* pad = new wxCheckBox(this, IDC_CN_PAD, "Pad #Scen");
    // Padding changes the file names, so the preview is renewed at once and not only when a field
    // loses the focus.
    pad->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateExamples(); });
    countRow->Add(pad, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, gap);
    top->Add(countRow, 0, wxALL, gap);

    auto* names = new wxStaticBoxSizer(wxVERTICAL, this, "Naming filenames  ( #  is scenario number)");
    // From here label and edit create children of this frame.
    owner = names->GetStaticBox();
    auto* ng = new wxFlexGridSizer(3, gap / 2, gap);
    const struct {
        const char* text;
        int id;
        int example;
        int maxLen;
    } rows[] = {{"Cam Intro", 0, IDC_CN_EX_INTRO, 0},
                {"Scenario Filename", IDC_CN_PREFIX, IDC_CN_EX_PREFIX, 0},
                {"Intro Text File", IDC_CN_INTRO_SUFFIX, IDC_CN_EX_I, 19},
                {"BV text", IDC_CN_BV_SUFFIX, IDC_CN_EX_BV, 19},
                {"V text", IDC_CN_V_SUFFIX, IDC_CN_EX_V, 19},
                {"TV text", IDC_CN_TV_SUFFIX, IDC_CN_EX_TV, 19},
                {"Loss text", IDC_CN_LOSS_SUFFIX, IDC_CN_EX_L, 0}};
    for (const auto& r : rows) {
        ng->Add(label(r.text), 0, wxALIGN_CENTER_VERTICAL);
        // An id of 0 marks a row that has no field of its own, as with "Cam Intro": its name is
        // only previewed, and a spacer keeps the example in the third column.
        if (r.id)
            ng->Add(edit(r.id, 60, r.maxLen), 0, wxALIGN_CENTER_VERTICAL);
        else
            ng->AddSpacer(0);
        // Starts empty; ShowExamples finds the label by this id and fills it.
        ng->Add(label("", r.example), 0, wxALIGN_CENTER_VERTICAL);
    }
    names->Add(ng, 0, wxALL, gap / 2);
    top->Add(names, 0, wxALL | wxEXPAND, gap);

    auto* prest = new wxStaticBoxSizer(wxVERTICAL, this, "Prestige Defaults");
    owner = prest->GetStaticBox();
    auto* pg = new wxFlexGridSizer(4, gap / 2, gap);
    pg->Add(label("Max Prestige (Cap)"), 0, wxALIGN_CENTER_VERTICAL);
    pg->Add(edit(IDC_CN_CAP, 35), 0);
    pg->Add(new wxCheckBox(owner, IDC_CN_NO_CAP, "Disable Cap"), 0, wxALIGN_CENTER_VERTICAL);
    pg->AddSpacer(0);
    const struct {
        const char* text;
        int id;
    } pr[] = {{"Start Player Prestige", IDC_CN_PLAYER_PRESTIGE},
              {"Start AI Prestige", IDC_CN_AI_PRESTIGE},
              {"AI Prestige Cap", IDC_CN_AI_CAP}};
    for (const auto& p : pr) {
        pg->Add(label(p.text), 0, wxALIGN_CENTER_VERTICAL);
        pg->Add(edit(p.id, 35), 0);
    }
    // Completes the last row of the four-column grid: 4 cells for the cap, 6 for the three pairs
    // and these 2 make 12, or three full rows.
    pg->AddSpacer(0);
    pg->AddSpacer(0);
    prest->Add(pg, 0, wxALL, gap / 2);
    auto* inc = new wxStaticBoxSizer(wxHORIZONTAL, prest->GetStaticBox(), "Incremental Prestige for");
    const struct {
        const char* text;
        int id;
    } aw[] = {{"B.Vic", IDC_CN_BV}, {"Vic", IDC_CN_V}, {"T.Vic", IDC_CN_TV}, {"Loss", IDC_CN_LOSS}};
    for (const auto& a : aw) {
        inc->Add(new wxStaticText(inc->GetStaticBox(), wxID_ANY, a.text), 0, wxALIGN_CENTER_VERTICAL | wxLEFT,
                 gap);
        // Made directly and not through edit, because the parent is the inner frame and the award
        // values play no part in the example names, so no focus handler is needed.
        auto* e = new wxTextCtrl(inc->GetStaticBox(), a.id, "", wxDefaultPosition, wxSize(dlu(30), -1));
        inc->Add(e, 0, wxLEFT, gap / 2);
    }
    prest->Add(inc, 0, wxALL, gap / 2);
    top->Add(prest, 0, wxALL | wxEXPAND, gap);
    // The remaining controls belong to the dialog itself again.
    owner = this;
    top->Add(label("No files will be created until you save the new campaign"), 0, wxALL, gap);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, "OK"));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    top->Add(buttons, 0, wxALL | wxALIGN_RIGHT, gap);
    SetSizerAndFit(top);
}

BOOL CCamNewWnd::OnInitDialog()
{
    // Must run first: it supplies the flag list and the starting values that the following steps
    // put on the form.
    m_data.OnInitDialog(theCampaign);
    if (auto* c = dynamic_cast<wxChoice*>(FindWindow(IDC_CN_FLAG))) {
        c->Clear();
        for (const CString& s : m_data.flagItems)
            c->Append(plat::ToWx(s));
    }
    // Comes after the list is filled, since the exchange compares flagSel with the number of
    // entries and would select nothing in an empty list.
    UpdateData(FALSE);
    return TRUE;
}

void CCamNewWnd::DoDataExchange(plat::CDataExchange* pDX)
{
    CCamNew& d = m_data;
    // Each number is refused at once, in its own field, when the campaign cannot hold it (a
    // prestige in 16 bits, an award in a signed 16-bit word, at most 99 slots).
    auto number = [pDX](int id, int& value) {
        // The limits and the refusal message are both looked up by control id, so the id passed
        // must be the one that goes with the value.
        int low = 0, high = 0;
        CCamNew::FieldRange(id, low, high);
        plat::DDX_IntRange(pDX, id, value, low, high, CCamNew::FieldRefusal(id));
    };
    plat::DDX_Text(pDX, IDC_CN_NAME, d.name);
    plat::DDX_Text(pDX, IDC_CN_FOLDER, d.folder);
    plat::DDX_Text(pDX, IDC_CN_TITLE, d.title);
    if (auto* c = dynamic_cast<wxChoice*>(FindWindow(IDC_CN_FLAG))) {
        // Saving with nothing selected stores 0, the first entry. Loading an index beyond the list
        // clears the selection: with 30 entries, 29 selects the last one and 30 selects none.
        if (pDX->m_bSaveAndValidate)
            d.flagSel = c->GetSelection() == wxNOT_FOUND ? 0 : c->GetSelection();
        else
            c->SetSelection(d.flagSel < static_cast<int>(c->GetCount()) ? d.flagSel : wxNOT_FOUND);
    }
    plat::DDX_Check(pDX, IDC_CN_LOSE_ENDS, d.loseEnds);
    number(IDC_CN_COUNT, d.count);
    plat::DDX_Check(pDX, IDC_CN_PAD, d.pad);
    plat::DDX_Text(pDX, IDC_CN_PREFIX, d.prefix);
    plat::DDX_Text(pDX, IDC_CN_INTRO_SUFFIX, d.introSuffix);
    plat::DDX_Text(pDX, IDC_CN_BV_SUFFIX, d.bvSuffix);
    plat::DDX_Text(pDX, IDC_CN_V_SUFFIX, d.vSuffix);
    plat::DDX_Text(pDX, IDC_CN_TV_SUFFIX, d.tvSuffix);
    plat::DDX_Text(pDX, IDC_CN_LOSS_SUFFIX, d.lossSuffix);
    number(IDC_CN_CAP, d.cap);
    plat::DDX_Check(pDX, IDC_CN_NO_CAP, d.noCap);
    number(IDC_CN_PLAYER_PRESTIGE, d.playerPrestige);
    number(IDC_CN_AI_PRESTIGE, d.aiPrestige);
    number(IDC_CN_AI_CAP, d.aiCap);
    number(IDC_CN_BV, d.bv);
    number(IDC_CN_V, d.v);
    number(IDC_CN_TV, d.tv);
    number(IDC_CN_LOSS, d.loss);
    // Only loading refreshes the examples; on saving, OnOK does it after the prefix has been
    // brought up to date.
    if (!pDX->m_bSaveAndValidate)
        ShowExamples();
}

void CCamNewWnd::UpdateExamples()
{
    // A field that is not found leaves its value in m_data as it was.
    auto text = [this](int id, CString& out) {
        if (auto* e = dynamic_cast<wxTextCtrl*>(FindWindow(id)))
            out = plat::FromWx(e->GetValue());
    };
    text(IDC_CN_NAME, m_data.name);
    text(IDC_CN_PREFIX, m_data.prefix);
    text(IDC_CN_INTRO_SUFFIX, m_data.introSuffix);
    text(IDC_CN_BV_SUFFIX, m_data.bvSuffix);
    text(IDC_CN_V_SUFFIX, m_data.vSuffix);
    text(IDC_CN_TV_SUFFIX, m_data.tvSuffix);
    text(IDC_CN_LOSS_SUFFIX, m_data.lossSuffix);
    text(IDC_CN_FOLDER, m_data.folder);
    CString count;
    text(IDC_CN_COUNT, count);
    // Text that does not start with a number counts as 0 and trailing characters are dropped, so
    // "12x" gives 12. The range is checked later, in DoDataExchange.
    m_data.count = std::atoi(count.GetString());
    if (auto* c = dynamic_cast<wxCheckBox*>(FindWindow(IDC_CN_PAD)))
        m_data.pad = c->GetValue() ? 1 : 0;
    m_data.UpdateExamples();
    ShowExamples();
}

void CCamNewWnd::ShowExamples()
{
    const std::pair<int, const CString*> labels[] = {
        {IDC_CN_EX_INTRO, &m_data.exIntro}, {IDC_CN_EX_PREFIX, &m_data.exPrefix},
        {IDC_CN_EX_I, &m_data.exI},         {IDC_CN_EX_BV, &m_data.exBv},
        {IDC_CN_EX_V, &m_data.exV},         {IDC_CN_EX_TV, &m_data.exTv},
        {IDC_CN_EX_L, &m_data.exL}};
    for (const auto& [id, text] : labels)
        if (wxWindow* w = FindWindow(id))
            w->SetLabel(plat::ToWx(*text));
    // The new texts differ in length, so the sizers have to place the labels again.
    Layout();
}

void CCamNewWnd::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Enter in the name field presses OK without leaving the field: the prefix follows the
    // name here as it does when the field is left.
    m_data.OnCamNameChanged();
    // Keeps the field in step with m_data in case one of the checks below leaves the dialog open.
    if (auto* p = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_CN_PREFIX)))
        p->ChangeValue(plat::ToWx(m_data.prefix));
    ShowExamples();
    // Validate returns the message to show, or an empty string when the settings are accepted. It
    // runs after the prefix update so that it judges the final names.
    const CString problem = m_data.Validate();
    if (!problem.IsEmpty()) {
        MsgError("%s", problem.GetString());
        return;
    }
    if (!m_data.ConfirmTarget())
        return;
    // A campaign whose save was declined before is offered once more; Cancel there stops the
    // new one and leaves the dialog open with what was typed.
    if (theCampaign.modified && theDoc && !theDoc->AskSave(2))
        return;
    // The current campaign is overwritten here, so anything that may still cancel has to come
    // earlier.
    m_data.Build(theCampaign);
    // The icon library is loaded only if that has not happened yet.
    if (!theIconLib.IsLoaded())
        theIconLib.Load(CString(), FALSE);
    EndDialog(IDOK);
}

// The result tells only whether the save question was passed: cancelling the dialog itself also
// returns 1, but then the view is not notified.
int NewCampaign()
{
    if (theDoc && !theDoc->AskSave(2))
        return 0;
    CCamNewWnd dlg(wxGetTopLevelParent(theCampView));
    if (dlg.DoModal() != IDOK)
        return 1;
    if (theCampView)
        theCampView->OnCampaignCreated();
    return 1;
}

/*
 * Shows and edits the loaded campaign in one scrolled form, with a list of scenario slots beside
 * the fields of the selected one. Controls are bound to members of m_data: ReadControls copies the
 * form into them, m_data works on the campaign, and ShowMembers writes everything back and sets
 * what is visible and enabled. Buttons and most menu commands meet in OnViewCommand, which stores
 * the form before it acts. m_filled and m_data.filled tell whether the form holds the present
 * campaign, so handlers call SyncFilled before trusting it. m_showing mutes events while the form
 * is filled, and m_reading and m_refusedNow keep one bad number from being reported twice.
 */
#include "campaign/ui/CCampFormView.h"
#include "data/CampSlotScenario.h"
#include "platform/ui/ScrolledForm.h"
#include "app/CAppDoc.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/FrameServices.h"
#include "app/ui/CEditTxt.h"
#include "campaign/CampPrestigeReport.h"
#include "campaign/CampScenarioToolIds.h"
#include "campaign/CampViewTips.h"
#include "campaign/CampViewTools.h"
#include "campaign/CampaignFlow.h"
#include "campaign/CampaignProtos.h"
#include "campaign/CampaignResets.h"
#include "campaign/ui/CCamGlobalWnd.h"
#include "campaign/ui/CGlobalCamNac.h"
#include "core/CFileLog.h"
#include "core/CFixedStr.h"
#include "core/TextFormat.h"
#include "data/CampaignReports.h"
#include "data/FileCAM.h"
#include "data/FileEQP.h"
#include "data/GameLinks.h"
#include "platform/base/NumberText.h"
#include "platform/base/UiHost.h"
#include "platform/ui/FormWheel.h"
#include "platform/ui/WxText.h"
#include "platform/ui/ScrollBars.h"

#include <climits>

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gbsizer.h>
#include <wx/listbox.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// "&&" in the form's texts stands for one ampersand.
wxString BoxText(const char* text)
{
    return wxString(text);
}

// True for the file and text buttons that act on the selected slot or one of its outcomes. The
// campaign's own pick buttons for intro, victory and defeat are left out, because they need only a
// loaded campaign.
bool IsSlotButton(int id)
{
    if (id == IDC_CV_FILE_PICK || id == IDC_CV_TEXT_PICK || id == IDC_CV_TEXT_EDIT ||
        id == IDC_CV_MUSIC_PICK || id == IDC_CV_VIDEO_PICK)
        return true;
    for (const SCampOutcomeIds& o : kCampOutcomeIds)
        if (id == o.videoPick || id == o.musicPick || id == o.textPick || id == o.textEdit ||
            id == o.videoAfterPick)
            return true;
    return false;
}

// Each of these ids also passes IsSlotButton. The narrower test lets OnViewCommand tell viewing a
// text from picking a file.
bool IsTextViewer(int id)
{
    if (id == IDC_CV_TEXT_EDIT)
        return true;
    for (const SCampOutcomeIds& o : kCampOutcomeIds)
        if (id == o.textEdit)
            return true;
    return false;
}

// The Campaign menu's commands and the list buttons that share their ids.
const int kListCommands[] = {ID_CV_ADD_SCENARIO,    ID_CV_ADD_CHOICE,      IDC_CV_ADD_CHOICE,
                             ID_CV_INSERT_SCENARIO, ID_CV_DELETE_SCENARIO, IDC_CV_MOVE_UP,
                             IDC_CV_MOVE_DOWN,      ID_CV_CLEAR_CAMPAIGN,  ID_CV_CAM_GLOBAL};

} // namespace

CCampFormView::CCampFormView() : m_data(theCampaign)
{
}

CCampFormView::~CCampFormView() = default;

// Numbers, checks and indexes pass value; texts pass nullptr and text. The pointers lead into
// m_data, which lives as long as the view. This name hides wxEvtHandler::Bind, so binding an event
// of the view itself needs the qualified call.
void CCampFormView::Bind(int id, Kind kind, int* value, CString* text)
{
    m_bindings.Add(id, kind, value, text);
}

// m_buttons is asked first because a button with a command id of 30000 or more has a different
// window id, and FindWindow would miss it. Null comes back for an unknown id or before the form
// exists.
wxWindow* CCampFormView::Control(int id) const
{
    auto it = m_buttons.find(id);
    if (it != m_buttons.end())
        return it->second;
    return m_form ? m_form->FindWindow(id) : nullptr;
}

// The base goes first: BuildControls creates children of this window and adds the form to its
// sizer.
BOOL CCampFormView::Create(wxWindow* parent, int id)
{
    if (!CCampView::Create(parent, id))
        return FALSE;
    BuildControls();
    return TRUE;
}

// Creates every control once, ties the fields to m_data and registers the menu commands. No
// campaign values are shown yet; that starts with OnInitialUpdate.
void CCampFormView::BuildControls()
{
    CCampViewData& d = m_data;
    m_bindings.rangeOf = [](int id, int& low, int& high) { CCampViewData::FieldRange(id, low, high); };
    m_bindings.find = [this](int id) { return Control(id); };
    // Without a selected slot the number fields have no value to show and count as blank. Start
    // prestige is excepted because it belongs to the campaign. BadNumberField asks this same
    // function.
    m_bindings.blankInt = [this](int id) { return !m_data.HasSlot() && id != IDC_CV_START_PRESTIGE; };
    // Idle means the user's action has run its course, so a later mistake may be reported again.
    // Skip lets other idle handlers run too.
    wxEvtHandler::Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
        e.Skip();
        m_refusedNow = false;
    });
    // At the size of the frame's client area, not the default 20 x 20: scroll bars in a form that
    // small do not fit (a Gtk-CRITICAL) when GTK lays it out before the frame has sized the view.
    m_form = new plat::CScrolledForm(this, wxID_ANY, wxDefaultPosition,
                                  GetParent() ? GetParent()->GetClientSize() : wxDefaultSize);
    plat::ShowScrollBarsAlways(m_form);
    m_form->SetScrollRate(10, 10);
    GetSizer()->Add(m_form, 1, wxEXPAND);
    wxWindow* form = m_form;
    // Converts horizontal dialog units with the form's own font, so widths follow the font size.
    auto dlu = [form](int x) { return form->ConvertDialogToPixels(wxSize(x, 0)).x; };
    const int gap = dlu(3);
    const int cv = wxALIGN_CENTER_VERTICAL;

    auto label = [](wxWindow* parent, const char* text, int lid = wxID_ANY) {
        return new wxStaticText(parent, lid, BoxText(text));
    };
    // A maxLen of 0 sets no limit. The media and text names pass 19 and so accept at most 19
    // characters, while the scenario file name passes 0.
    auto edit = [this, &dlu](wxWindow* parent, int cid, int width, int maxLen) {
        auto* e = new wxTextCtrl(parent, cid, "", wxDefaultPosition, wxSize(dlu(width), -1));
        if (maxLen > 0)
            e->SetMaxLength(maxLen);
        // Taken when the field is left (after the focus change has run its course) or, earlier,
        // before a command, a list click or a view switch.
        plat::BindPendingValue(e, [this, cid] {
            // If this action's refusal has already been reported, or a read is still running, the
            // value is left untaken instead of raising a second message.
            if (RefusedInThisAction())
                return false;
            OnFieldChanged(cid);
            return m_readOk != FALSE;
        });
        return e;
    };
    // The handler and m_buttons both keep cid, so OnViewCommand receives the command id even when
    // the window itself has an automatic one.
    auto button = [this](wxWindow* parent, int cid, const char* text) {
        // Command ids lie beyond the toolkit's window ids: such a button has an id of its own.
        auto* b = new wxButton(parent, cid < 30000 ? cid : wxID_ANY, BoxText(text), wxDefaultPosition,
                               wxDefaultSize, wxBU_EXACTFIT);
        b->Bind(wxEVT_BUTTON, [this, cid](wxCommandEvent&) { OnViewCommand(cid); });
        m_buttons[cid] = b;
        return b;
    };
    // Checks and choices are taken at the click, unlike the edit fields, whose text waits until
    // the field is left.
    auto check = [this](wxWindow* parent, int cid, const char* text) {
        auto* c = new wxCheckBox(parent, cid, BoxText(text));
        c->Bind(wxEVT_CHECKBOX, [this, cid](wxCommandEvent&) { OnFieldChanged(cid); });
        return c;
    };
    auto choice = [this](wxWindow* parent, int cid) {
        auto* c = new wxChoice(parent, cid);
        c->Bind(wxEVT_CHOICE, [this, cid](wxCommandEvent&) { OnFieldChanged(cid); });
        return c;
    };
    // A braced list is evaluated from left to right, so the controls are created, and reached with
    // Tab, in the order they are written. The first one gets no left margin.
    auto row = [gap](std::initializer_list<wxWindow*> items) {
        auto* h = new wxBoxSizer(wxHORIZONTAL);
        bool first = true;
        for (wxWindow* w : items) {
            h->Add(w, 0, wxALIGN_CENTER_VERTICAL | (first ? 0 : wxLEFT), gap);
            first = false;
        }
        return h;
    };

    // "Campaign Data".
    auto* camBox = new wxStaticBoxSizer(wxHORIZONTAL, form, "Campaign Data");
    wxWindow* cb = camBox->GetStaticBox();
    auto* camGrid = new wxGridBagSizer(gap / 2, gap);
    // The label uses r and the cell beside it r++, so both share a row and the next pair moves
    // down: intro in row 0, victory in row 1, defeat in row 2.
    int r = 0;
    camGrid->Add(label(cb, "Camp. Intro"), wxGBPosition(r, 0), wxDefaultSpan, cv);
    camGrid->Add(row({edit(cb, IDC_CV_INTRO, 80, 19), button(cb, IDC_CV_INTRO_PICK, "..."),
                      button(cb, IDC_CV_INTRO_EDIT, "Edit intro file  (*)  1st line=Title")}),
                 wxGBPosition(r++, 1));
    Bind(IDC_CV_INTRO, Kind::Text, nullptr, &d.introName);
    camGrid->Add(label(cb, "Victory Video"), wxGBPosition(r, 0), wxDefaultSpan, cv);
    camGrid->Add(row({edit(cb, IDC_CV_VICTORY_VIDEO, 80, 19), button(cb, IDC_CV_VICTORY_PICK, "..."),
                      button(cb, IDC_CV_VICTORY_TEST, "T")}),
                 wxGBPosition(r++, 1));
    Bind(IDC_CV_VICTORY_VIDEO, Kind::Text, nullptr, &d.victoryVideo);
    camGrid->Add(label(cb, "Defeat Video"), wxGBPosition(r, 0), wxDefaultSpan, cv);
    camGrid->Add(row({edit(cb, IDC_CV_DEFEAT_VIDEO, 80, 19), button(cb, IDC_CV_DEFEAT_PICK, "..."),
                      button(cb, IDC_CV_DEFEAT_TEST, "T")}),
                 wxGBPosition(r++, 1));
    Bind(IDC_CV_DEFEAT_VIDEO, Kind::Text, nullptr, &d.defeatVideo);
    auto* camRight = new wxGridBagSizer(gap / 2, gap);
    r = 0;
    camRight->Add(label(cb, "Camp. Title"), wxGBPosition(r, 0), wxDefaultSpan, cv);
    camRight->Add(label(cb, "Cam Title", IDC_CV_TITLE), wxGBPosition(r++, 1), wxGBSpan(1, 3), cv);
    camRight->Add(label(cb, "Start Prestige"), wxGBPosition(r, 0), wxDefaultSpan, cv);
    camRight->Add(edit(cb, IDC_CV_START_PRESTIGE, 40, 0), wxGBPosition(r, 1), wxDefaultSpan, cv);
    Bind(IDC_CV_START_PRESTIGE, Kind::Int, &d.startPrestige);
    camRight->Add(label(cb, "AI"), wxGBPosition(r, 2), wxDefaultSpan, cv);
    camRight->Add(choice(cb, IDC_CV_AI), wxGBPosition(r++, 3), wxDefaultSpan, cv);
    Bind(IDC_CV_AI, Kind::Index, &d.aiSel);
    camRight->Add(label(cb, "FLAG"), wxGBPosition(r, 0), wxDefaultSpan, cv);
    auto* flagPlace = new wxStaticText(cb, IDC_CV_FLAG_PLACE, "");
    flagPlace->Hide();
    camRight->Add(row({choice(cb, IDC_CV_FLAG), flagPlace}), wxGBPosition(r, 1), wxGBSpan(1, 2), cv);
    Bind(IDC_CV_FLAG, Kind::Index, &d.flagSel);
    camRight->Add(button(cb, IDC_CV_SUMMARY, "Flow && Text &Summary"), wxGBPosition(r++, 3), wxDefaultSpan,
                  cv);
    camBox->Add(camGrid, 0, wxALL, gap);
    camBox->Add(camRight, 0, wxALL, gap);

    // Left: the slot list and its buttons.
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(label(form, "Scenarios", IDC_CV_SCENARIOS_CAP), 0, wxBOTTOM, gap / 2);
    // Holds the slots in campaign order; a row's index is the index kept in m_data.selected.
    m_list =
        new wxListBox(form, IDC_CV_LIST, wxDefaultPosition, form->ConvertDialogToPixels(wxSize(95, 190)));
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) { OnSlotSelected(e.GetSelection()); });
    m_list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnSlotDoubleClick(); });
    left->Add(m_list, 1, wxEXPAND | wxBOTTOM, gap / 2);
    auto* listButtons = new wxBoxSizer(wxHORIZONTAL);
    const struct {
        int id;
        const char* art;
        const char* tip;
    } bitmaps[] = {{IDC_CV_MOVE_UP, wxART_GO_UP, "moves Up this scen. Flow is adjusted"},
                   {IDC_CV_MOVE_DOWN, wxART_GO_DOWN, "moves Down this scen. Flow is adjusted"},
                   {IDC_CV_ADD_CHOICE, wxART_HELP_BOOK, "Add a choice ( .xsch) scenario"},
                   {ID_CV_ADD_SCENARIO, wxART_PLUS, "Append at the end without linking to any"},
                   {ID_CV_INSERT_SCENARIO, wxART_NEW, "Insert before selected and link as the previous"},
                   {ID_CV_DELETE_SCENARIO, wxART_DELETE,
                    "Delete selected scen and resolves links as better as possible"}};
    for (const auto& b : bitmaps) {
        // The same split as for the text buttons: ids from 30000 up are replaced by an automatic
        // window id and found through m_buttons.
        auto* bb = new wxBitmapButton(form, b.id < 30000 ? b.id : wxID_ANY,
                                      wxArtProvider::GetBitmap(b.art, wxART_BUTTON, wxSize(16, 16)));
        bb->SetToolTip(b.tip);
        // A plain int is captured, so the handler depends on nothing in the local table, which is
        // gone when the click comes.
        const int cid = b.id;
        bb->Bind(wxEVT_BUTTON, [this, cid](wxCommandEvent&) { OnViewCommand(cid); });
        m_buttons[cid] = bb;
        listButtons->Add(bb, 0, wxRIGHT, 1);
    }
    left->Add(listButtons, 0);

    // Middle: title and date, prestige, options, files.
    auto* mid = new wxBoxSizer(wxVERTICAL);
    auto* tdBox = new wxStaticBoxSizer(wxVERTICAL, form, "Title and date");
    wxWindow* tb = tdBox->GetStaticBox();
    tdBox->Add(label(tb, "Title", IDC_CV_SCN_TITLE), 0, wxALL, gap / 2);
    tdBox->Add(label(tb, "Date", IDC_CV_DATE), 0, wxALL, gap / 2);
    tdBox->Add(button(tb, IDC_CV_EDIT_CHOICE, "Edit Choice scenario"), 0, wxALL, gap / 2);
    mid->Add(tdBox, 0, wxEXPAND | wxBOTTOM, gap);
    mid->Add(row({button(form, IDC_CV_SHOW_PROTOS, "Show &Protos"),
                  button(form, IDC_CV_CUSTOM_PROTOS, "Custom Protos"),
                  button(form, IDC_CV_WINNABLE, "Winnable pp")}),
             0, wxBOTTOM, gap);
    auto* prBox = new wxStaticBoxSizer(wxVERTICAL, form, "Prestige");
    wxWindow* pb = prBox->GetStaticBox();
    auto* prGrid = new wxGridBagSizer(gap / 2, gap);
    r = 0;
    prGrid->Add(label(pb, "Player Award prestige Cap"), wxGBPosition(r, 0), wxDefaultSpan, cv);
    prGrid->Add(row({edit(pb, IDC_CV_CAP, 32, 0), check(pb, IDC_CV_NO_CAP, "Dont use Cap")}),
                wxGBPosition(r++, 1));
    Bind(IDC_CV_CAP, Kind::Int, &d.prestigeCap);
    Bind(IDC_CV_NO_CAP, Kind::Check, &d.noCap);
    const struct {
        const char* text;
        int id;
        int* value;
    } prest[] = {{"Start Player Prestige", IDC_CV_PLAYER_PRESTIGE, &d.playerPrestige},
                 {"AI Carried Prestige Cap", IDC_CV_AI_CAP, &d.aiPrestigeCap},
                 {"Start AI Prestige", IDC_CV_AI_PRESTIGE, &d.aiPrestige}};
    // Each entry gives the label, the edit field and the binding together, continuing the rows
    // begun by the prestige cap.
    for (const auto& p : prest) {
        prGrid->Add(label(pb, p.text), wxGBPosition(r, 0), wxDefaultSpan, cv);
        prGrid->Add(edit(pb, p.id, 32, 0), wxGBPosition(r++, 1), wxDefaultSpan, cv);
        Bind(p.id, Kind::Int, p.value);
    }
    prBox->Add(prGrid, 0, wxALL, gap / 2);
    mid->Add(prBox, 0, wxEXPAND | wxBOTTOM, gap);
    auto* opBox = new wxStaticBoxSizer(wxVERTICAL, form, "Options");
    wxWindow* ob = opBox->GetStaticBox();
    // Box i is bound to options[i], so the order of kCampOptionBoxes must match the order of the
    // options in m_data.
    for (int i = 0; i < 9; ++i) {
        opBox->Add(check(ob, kCampOptionBoxes[i].id, kCampOptionBoxes[i].text), 0, wxALL, 1);
        Bind(kCampOptionBoxes[i].id, Kind::Check, &d.options[i]);
    }
    opBox->Add(row({label(ob, "HQ Core face"), choice(ob, IDC_CV_HQ_FACE)}), 0, wxALL, gap / 2);
    Bind(IDC_CV_HQ_FACE, Kind::Index, &d.hqFace);
    mid->Add(opBox, 0, wxEXPAND);

    auto* filesBox = new wxStaticBoxSizer(wxVERTICAL, form, "Files");
    wxWindow* fb = filesBox->GetStaticBox();
    auto* fGrid = new wxGridBagSizer(gap / 2, gap);
    r = 0;
    fGrid->Add(label(fb, "Scenario file", IDC_CV_FILE_CAP), wxGBPosition(r, 0), wxDefaultSpan, cv);
    fGrid->Add(row({edit(fb, IDC_CV_FILE, 90, 0), button(fb, IDC_CV_FILE_PICK, "..."),
                    button(fb, IDC_CV_RENSCEN, "RenScen")}),
               wxGBPosition(r++, 1));
    Bind(IDC_CV_FILE, Kind::Text, nullptr, &d.fileName);
    fGrid->Add(label(fb, "TXT File"), wxGBPosition(r, 0), wxDefaultSpan, cv);
    fGrid->Add(row({edit(fb, IDC_CV_TEXT, 90, 19), button(fb, IDC_CV_TEXT_PICK, "..."),
                    button(fb, IDC_CV_TEXT_EDIT, "E")}),
               wxGBPosition(r++, 1));
    Bind(IDC_CV_TEXT, Kind::Text, nullptr, &d.slotText);
    fGrid->Add(label(fb, "Music File"), wxGBPosition(r, 0), wxDefaultSpan, cv);
    fGrid->Add(row({edit(fb, IDC_CV_MUSIC, 90, 19), button(fb, IDC_CV_MUSIC_PICK, "..."),
                    button(fb, IDC_CV_MUSIC_TEST, "T")}),
               wxGBPosition(r++, 1));
    Bind(IDC_CV_MUSIC, Kind::Text, nullptr, &d.slotMusic);
    fGrid->Add(label(fb, "Video File"), wxGBPosition(r, 0), wxDefaultSpan, cv);
    fGrid->Add(row({edit(fb, IDC_CV_VIDEO, 90, 19), button(fb, IDC_CV_VIDEO_PICK, "..."),
                    button(fb, IDC_CV_VIDEO_TEST, "T")}),
               wxGBPosition(r++, 1));
    Bind(IDC_CV_VIDEO, Kind::Text, nullptr, &d.slotVideo);
    filesBox->Add(fGrid, 0, wxALL, gap / 2);

    // Right: the four outcomes, two by two.
    auto* outcomes = new wxGridSizer(2, gap, gap);
    // The caption, the control ids and the data share the index k, so these names must keep the
    // order of kCampOutcomeIds and d.outcome. With two columns, 0 and 1 form the upper row, 2 and
    // 3 the lower.
    const char* names[4] = {"Brilliant Victory", "Victory", "Tactical Victory", "Lose"};
    for (int k = 0; k < 4; ++k) {
        const SCampOutcomeIds& o = kCampOutcomeIds[k];
        // A reference, not a copy: the addresses bound below must be those of the fields inside
        // m_data.
        SCampOutcomeFields& f = d.outcome[k];
        auto* box = new wxStaticBoxSizer(wxVERTICAL, form, names[k]);
        wxWindow* ob2 = box->GetStaticBox();
        // Four columns hold two pairs of label and field, so Prestige and Next Scen share the
        // first row, If not Played and Goto the second.
        auto* nums = new wxFlexGridSizer(4, gap / 2, gap);
        const struct {
            const char* text;
            int id;
            int* value;
        } n[] = {{"Prestige", o.prestige, &f.prestige},
                 {"Next Scen", o.next, &f.next},
                 {"If not Played", o.ifNotPlayed, &f.ifNotPlayed},
                 {"Goto", o.gotoSlot, &f.gotoSlot}};
        for (const auto& x : n) {
            nums->Add(label(ob2, x.text), 0, cv);
            nums->Add(edit(ob2, x.id, 28, 0), 0, cv);
            Bind(x.id, Kind::Int, x.value);
        }
        box->Add(nums, 0, wxALL, gap / 2);
        auto* files = new wxFlexGridSizer(2, gap / 2, gap);
        files->Add(label(ob2, "Video File"), 0, cv);
        files->Add(row(
            {edit(ob2, o.video, 70, 19), button(ob2, o.videoPick, "..."), button(ob2, o.videoTest, "T")}));
        files->Add(label(ob2, "Music File"), 0, cv);
        files->Add(row(
            {edit(ob2, o.music, 70, 19), button(ob2, o.musicPick, "..."), button(ob2, o.musicTest, "T")}));
        files->Add(label(ob2, "TXT File"), 0, cv);
        files->Add(
            row({edit(ob2, o.text, 70, 19), button(ob2, o.textPick, "..."), button(ob2, o.textEdit, "E")}));
        files->Add(label(ob2, "Video After"), 0, cv);
        files->Add(row({edit(ob2, o.videoAfter, 70, 19), button(ob2, o.videoAfterPick, "..."),
                        button(ob2, o.videoAfterTest, "T")}));
        Bind(o.video, Kind::Text, nullptr, &f.video);
        Bind(o.music, Kind::Text, nullptr, &f.music);
        Bind(o.text, Kind::Text, nullptr, &f.text);
        Bind(o.videoAfter, Kind::Text, nullptr, &f.videoAfter);
        box->Add(files, 0, wxALL, gap / 2);
        outcomes->Add(box, 0, wxEXPAND);
    }

    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(filesBox, 0, wxBOTTOM, gap);
    right->Add(outcomes, 0);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(left, 0, wxEXPAND | wxRIGHT, 2 * gap);
    body->Add(mid, 0, wxRIGHT, 2 * gap);
    body->Add(right, 0);
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(camBox, 0, wxALL, gap);
    all->Add(body, 0, wxALL, gap);
    m_form->SetSizer(all);
    plat::KeepWheelForFocusedControls(m_form);
    // Tips of the controls that do not carry their own; GTK draws a line break from "\n" alone.
    for (int id : CampViewToolTipIds()) {
        // An id without a control is passed over, and a tip set earlier, such as those of the
        // bitmap buttons, is kept.
        wxWindow* w = Control(id);
        if (!w || !w->GetToolTipText().IsEmpty())
            continue;
        wxString tip = wxString::FromUTF8(CampViewToolTip(id));
        tip.Replace("\r\n", "\n");
        w->SetToolTip(tip);
    }

    // The Campaign menu's commands reach the view while it is the active one.
    for (int id : {ID_CV_ADD_SCENARIO, ID_CV_ADD_CHOICE, ID_CV_DELETE_SCENARIO, ID_CV_CLEAR_CAMPAIGN,
                   ID_CV_CAM_GLOBAL, ID_CV_COUNTRY_REPLACE, ID_CV_RESET_FUEL, ID_CV_RESET_AMMO,
                   ID_CV_REMOVE_LEADERS, ID_CV_CONVERT_PROTOS}) {
        // Menu entries and form buttons run the same OnViewCommand. The update handler asks the
        // same IsViewCommandEnabled that governs the buttons, so the two cannot disagree.
        OnCommand(static_cast<UINT>(id), [this, id] { OnViewCommand(id); });
        plat::CCmdTarget::OnUpdate(static_cast<UINT>(id),
                                   [this, id](plat::CCmdUI* ui) { ui->Enable(IsViewCommandEnabled(id)); });
    }
    // The dialogs that rewrite the campaign's scenario files.
    for (int id : {ID_CV_CAM_GLOBAL_SCN, ID_CV_UNITS_PLAYABLE, ID_CV_EQUIP_BY_TABLE, ID_CV_CAMPAIGN_EFILE,
                   ID_CV_CAMPAIGN_UNIT_CODES, ID_CV_CHECK_CAMPAIGN_UNITS}) {
        // These commands go to RunScenarioTool and not through OnViewCommand, so they do not get
        // the storing of the form that OnViewCommand does before it acts.
        OnCommand(static_cast<UINT>(id), [this, id] { RunScenarioTool(id); });
        plat::CCmdTarget::OnUpdate(static_cast<UINT>(id),
                                   [this, id](plat::CCmdUI* ui) { ui->Enable(IsViewCommandEnabled(id)); });
    }
    // The selected slot's prototype list and the campaign's prestige, flow and options reports.
    for (int id : {ID_CV_SHOW_PROTOS, ID_CV_PRESTIGE_REPORT, ID_CV_FLOW_REPORT, ID_CV_OPTIONS_REPORT}) {
        OnCommand(static_cast<UINT>(id), [this, id] { OnViewCommand(id); });
        plat::CCmdTarget::OnUpdate(static_cast<UINT>(id),
                                   [this, id](plat::CCmdUI* ui) { ui->Enable(IsViewCommandEnabled(id)); });
    }
    // The loaded campaign's detailed report and scenario table, each into a log it names.
    OnCommand(ID_FULL_CAMPAIGN_REPORT, [] { ReportCampaign(&theCampaign, &theMainLog, 0); });
    // Like the report above, this needs nothing from the view: it works on theCampaign directly
    // and is enabled by theCampaign.loaded.
    OnCommand(ID_SCENARIO_CSV_TABLE, [] { WriteCampaignScenarioTable(&theCampaign, &theMainLog, 0); });
    for (UINT id : {ID_FULL_CAMPAIGN_REPORT, ID_SCENARIO_CSV_TABLE})
        plat::CCmdTarget::OnUpdate(id,
                                   [](plat::CCmdUI* ui) { ui->Enable(theCampaign.loaded ? TRUE : FALSE); });
}

void CCampFormView::FillChoice(int id, const std::vector<CString>& items)
{
    plat::FillChoice(m_form, id, items);
}

// The AI and HQ lists are fixed and filled once here; the flag list comes from m_data and is
// refilled with each refresh. Clearing both flags makes the OnUpdate that follows do a full
// refresh.
void CCampFormView::OnInitialUpdate()
{
    FillChoice(IDC_CV_AI, CCampViewData::AiItems());
    FillChoice(IDC_CV_HQ_FACE, CCampViewData::HqFaceItems());
    m_data.filled = 0;
    m_filled = 0;
    OnUpdate(nullptr, 0);
}

// Carries only a cleared flag from the view into m_data; the other direction is copied wherever
// m_data may have changed it. Handlers call this first, so that values of a previous campaign are
// not read or stored as if they belonged to the new one.
void CCampFormView::SyncFilled()
{
    // The document clears the view's flag before it opens a campaign.
    if (!m_filled)
        m_data.filled = 0;
}

// Hint 1 goes back to the first slot and refreshes in any case. Other hints refresh only when the
// form is not filled, so an ordinary notification leaves unsaved typing alone.
void CCampFormView::OnUpdate(plat::CDocView*, long hint)
{
    SyncFilled();
    if (hint == 1) {
        m_data.selected = 0;
        RefreshView();
    } else if (!m_data.filled) {
        RefreshView();
    }
}

// Refill comes first because it supplies the flag items, the status texts and the filled flag. The
// flag list must have its rows before ShowMembers selects one by index.
void CCampFormView::RefreshView()
{
    m_data.Refill();
    FillChoice(IDC_CV_FLAG, m_data.flagItems);
    theStatusText0.Set(m_data.status0.GetString());
    theStatusText1.Set(m_data.status1.GetString());
    m_filled = m_data.filled;
    ShowMembers();
}

// Reads the whole form, not one field, and reports a refused number by returning FALSE. Callers
// must then stop without storing or moving to another slot.
BOOL CCampFormView::ReadControls()
{
    // A take that comes while the refusal's box is up (a field left as the click came) waits
    // for this read instead of opening a box of its own.
    m_reading = true;
    m_readOk = m_bindings.Read(this);
    m_reading = false;
    if (!m_readOk) {
        // Set once the refusal's box is closed (its own event loop has gone idle meanwhile);
        // cleared when the program next goes idle, that is once this action has run its course.
        m_refusedNow = true;
        return FALSE;
    }
    return TRUE;
}

// Finds the first bad number in binding order without showing a message. Fields that are hidden,
// disabled, read-only or blank for lack of a slot are skipped, since the user cannot correct them.
wxTextCtrl* CCampFormView::BadNumberField() const
{
    for (const auto& b : m_bindings.Items()) {
        if (b.kind != Kind::Int)
            continue;
        auto* e = dynamic_cast<wxTextCtrl*>(Control(b.id));
        if (!e || !e->IsShown() || !e->IsEnabled() || !e->IsEditable() ||
            (m_bindings.blankInt && m_bindings.blankInt(b.id)))
            continue;
        // The limits start at the full int range and FieldRange narrows them for the field. With
        // limits of 0 and 100, a text of 250 would make this field the result.
        int low = INT_MIN, high = INT_MAX, v = 0;
        CCampViewData::FieldRange(b.id, low, high);
        if (!plat::ParseIntInRange(plat::FromWx(e->GetValue()), low, high, v))
            return e;
    }
    return nullptr;
}

// True while a read is running, or after a refusal as long as a bad number is still there. Once
// the number is corrected the mark alone no longer blocks, even before the program goes idle.
bool CCampFormView::RefusedInThisAction() const
{
    return m_reading || (m_refusedNow && BadNumberField() != nullptr);
}

// Writes m_data to the screen. Filling controls can raise the events that user input raises;
// m_showing makes OnFieldChanged and OnSlotSelected ignore them, so the form is not read back half
// filled.
void CCampFormView::ShowMembers()
{
    m_showing = TRUE;
    m_bindings.Show(this);
    for (const auto& [id, text] : m_data.captions)
        if (wxWindow* w = Control(id))
            w->SetLabel(plat::ToWx(text));
    // Rebuilding the list loses its selection, which is set again from m_data. An index of -1, or
    // one past the end, leaves no row selected.
    if (m_list) {
        m_list->Freeze();
        m_list->Clear();
        for (const CString& s : m_data.listLines)
            m_list->Append(plat::ToWx(s));
        if (m_data.selected >= 0 && m_data.selected < static_cast<int>(m_list->GetCount()))
            m_list->SetSelection(m_data.selected);
        m_list->Thaw();
    }
    ApplyEnabling();
    // Captions and visibility may have changed the sizes, so the controls are placed anew and
    // FitInside then recomputes how far the form scrolls.
    m_form->Layout();
    m_form->FitInside();
    m_showing = FALSE;
}

// Applies visibility and enabling from m_data's present state, so it has to run after each change
// of slot or campaign. Bound fields are judged here, buttons by IsViewCommandEnabled.
void CCampFormView::ApplyEnabling()
{
    const bool loaded = m_data.IsLoaded() && m_data.filled;
    const bool slot = m_data.HasSlot() != 0;
    for (const auto& b : m_bindings.Items()) {
        wxWindow* w = Control(b.id);
        if (!w)
            continue;
        w->Show(m_data.IsShown(b.id) != 0);
        // These six belong to the campaign and need no slot. In a loaded, filled campaign without
        // slots, start prestige can be enabled while the prestige cap cannot.
        const bool campaignField = b.id == IDC_CV_INTRO || b.id == IDC_CV_VICTORY_VIDEO ||
                                   b.id == IDC_CV_DEFEAT_VIDEO || b.id == IDC_CV_START_PRESTIGE ||
                                   b.id == IDC_CV_AI || b.id == IDC_CV_FLAG;
        w->Enable((campaignField ? loaded : slot) && m_data.IsEnabled(b.id));
    }
    for (const auto& [id, w] : m_buttons) {
        w->Show(m_data.IsShown(id) != 0);
        w->Enable(IsViewCommandEnabled(id) != 0);
    }
}

// Takes an edit into m_data and redraws the form, since one field can change what others show or
// allow. It does nothing while the form is being filled or does not hold a loaded campaign.
void CCampFormView::OnFieldChanged(int id)
{
    SyncFilled();
    if (m_showing || !m_data.filled || !m_data.IsLoaded())
        return;
    if (!ReadControls())
        return;
    // A new scenario file name has its own handler in m_data; the other fields share one.
    if (id == IDC_CV_FILE)
        m_data.OnScenarioNameChanged();
    else
        m_data.OnFieldChanged();
    ShowMembers();
}

// Stores the form into the campaign if it holds one. After a refused number nothing is stored, and
// the caller is not told.
void CCampFormView::CommitSlot()
{
    SyncFilled();
    if (m_data.filled && m_data.IsLoaded() && ReadControls())
        m_data.StoreSlot();
}

// The old slot's fields must be read before the selection moves, because the form still holds that
// slot's values.
void CCampFormView::OnSlotSelected(int index)
{
    SyncFilled();
    if (m_showing)
        return;
    if (m_data.filled) {
        // A field holding a refused number keeps the slot: what was typed into it stays, with
        // the focus on the bad field and the list back on the slot (one message for the click:
        // the pending take before it may have shown it already).
        if (RefusedInThisAction() || !ReadControls()) {
            // The click has already moved the list's highlight, so it is put back on the slot
            // whose fields are still shown.
            if (m_list && m_data.selected >= 0 && m_data.selected < static_cast<int>(m_list->GetCount())) {
                m_showing = TRUE;
                m_list->SetSelection(m_data.selected);
                m_showing = FALSE;
            }
            if (wxTextCtrl* bad = BadNumberField()) {
                bad->SetFocus();
                bad->SelectAll();
            }
            return;
        }
        m_data.OnSlotSelected(index);
    } else if (m_data.IsLoaded() && index >= 0 && index < m_data.Count()) {
        m_data.selected = index;
        m_data.ShowSlot();
    }
    ShowMembers();
}

void CCampFormView::OnSlotDoubleClick()
{
    // Stored before selected changes, since the typed values belong to the slot shown so far.
    CommitSlot();
    if (m_list && m_list->GetSelection() != wxNOT_FOUND)
        m_data.selected = m_list->GetSelection();
    // The slot's scenario opens in the scenario view; nothing of this view changes.
    m_data.OnSlotDoubleClick();
}

// Leaving the view stores the form, so other views work with what was typed. On return the form is
// refreshed only if its filled flag was cleared in the meantime.
void CCampFormView::OnActivateView(BOOL activate)
{
    SyncFilled();
    if (!activate) {
        CommitSlot();
        return;
    }
    if (!m_data.filled)
        RefreshView();
    if (m_data.filled && m_data.IsLoaded()) {
        theStatusText0.Set("");
        theStatusText1.Set("Double Click in SCN List to Edit Scenario");
    } else {
        theStatusText0.Set("No campaign loaded");
        theStatusText1.Set("");
    }
}

BOOL CCampFormView::HasViewTool(UINT command) const
{
    return command == ID_GLOBAL_EDITING && m_data.IsLoaded();
}

// The one place that decides whether a command may run: menu updates, button states and
// OnViewCommand all ask it. An id not covered here gets FALSE, so a new button stays disabled
// until it is added.
BOOL CCampFormView::IsViewCommandEnabled(int id) const
{
    const CCampViewData& d = m_data;
    const BOOL loaded = d.IsLoaded();
    const BOOL slot = d.HasSlot();
    // Test buttons are decided first. The victory and defeat videos belong to the campaign; the
    // other previews need a selected slot.
    if (IsCampMusicButton(id) || IsCampVideoButton(id))
        return id == IDC_CV_VICTORY_TEST || id == IDC_CV_DEFEAT_TEST ? loaded : slot;
    if (IsSlotButton(id))
        return slot;
    switch (id) {
    // The options report is the scenario editor's dialog, there while that editor is installed.
    case ID_CV_OPTIONS_REPORT: return loaded && FrameServices().reportScenarioOptions ? TRUE : FALSE;
    // Adding stops at 99 slots: with 98 one more can be added, with 99 the command is disabled.
    case ID_CV_ADD_SCENARIO:
    case ID_CV_ADD_CHOICE:
    case IDC_CV_ADD_CHOICE: return loaded && d.Count() < 99;
    case ID_CV_INSERT_SCENARIO: return loaded && d.Count() > 0 && d.Count() < 99;
    case ID_CV_DELETE_SCENARIO: return loaded && d.Count() > 0;
    // The first slot cannot move up nor the last down. With 5 slots, index 4 fails the second test
    // because 4 + 1 is not below 5.
    case IDC_CV_MOVE_UP: return slot && d.selected >= 1;
    case IDC_CV_MOVE_DOWN: return slot && d.selected + 1 < d.Count();
    case ID_CV_CLEAR_CAMPAIGN:
    case ID_CV_CAM_GLOBAL:
    case ID_CV_COUNTRY_REPLACE:
    case ID_CV_REMOVE_LEADERS:
    case ID_CV_CONVERT_PROTOS:
    case ID_CV_FLOW_REPORT:
    case IDC_CV_INTRO_PICK:
    case IDC_CV_INTRO_EDIT:
    case IDC_CV_VICTORY_PICK:
    case IDC_CV_DEFEAT_PICK: return loaded;
    case ID_CV_RESET_FUEL:
    case ID_CV_RESET_AMMO: return loaded && d.filled;
    case ID_CV_PRESTIGE_REPORT:
    case ID_CV_CAM_GLOBAL_SCN:
    case ID_CV_UNITS_PLAYABLE:
    case ID_CV_EQUIP_BY_TABLE:
    case ID_CV_CAMPAIGN_EFILE: return loaded;
    // The unit editor's tools over the campaign's scenarios, while it provides them; the code
    // changes list the equipment file's items.
    case ID_CV_CAMPAIGN_UNIT_CODES:
        return loaded && FrameServices().globalCodesInCampaign && theFileEQP.HasEntries() ? TRUE : FALSE;
    case ID_CV_CHECK_CAMPAIGN_UNITS: return loaded && FrameServices().checkCampaignUnits ? TRUE : FALSE;
    case IDC_CV_RENSCEN: return slot;
    // Prototype commands need an ordinary scenario and "Edit Choice scenario" needs a choice slot,
    // so the two are never enabled together.
    case ID_CV_SHOW_PROTOS:
    case IDC_CV_SHOW_PROTOS:
    case IDC_CV_CUSTOM_PROTOS: return slot && !d.IsChoiceSlot();
    case IDC_CV_EDIT_CHOICE: return slot && d.IsChoiceSlot() && CCampViewData::HasChoiceEditor();
    case IDC_CV_WINNABLE: return slot && !d.IsChoiceSlot() && CCampViewData::HasPrestigeCalc();
    case IDC_CV_SUMMARY: return loaded && CCampViewData::HasSummary();
    default: return FALSE;
    }
}

// Runs in four steps: check that the command is allowed, store the form, carry the command out,
// show the result. The check is repeated here because a call need not come from an enabled
// control.
void CCampFormView::OnViewCommand(int id)
{
    SyncFilled();
    if (!IsViewCommandEnabled(id))
        return;
    // What the form holds is stored first: a list edit or a dialog never loses a typed value.
    if (m_data.filled && m_data.IsLoaded()) {
        // A refused number cancels the whole command, so a list edit cannot move or delete slots
        // while a typed value is still unsaved.
        if (!ReadControls())
            return;
        m_data.StoreSlot();
    }
    CCampViewData& d = m_data;
    wxWindow* parent = wxGetTopLevelParent(this);
    switch (id) {
    case ID_CV_ADD_SCENARIO: d.OnAddScenario(); break;
    case ID_CV_ADD_CHOICE:
    case IDC_CV_ADD_CHOICE: d.OnAddChoice(); break;
    case ID_CV_INSERT_SCENARIO:
    case ID_CV_DELETE_SCENARIO:
    case IDC_CV_MOVE_UP:
    case IDC_CV_MOVE_DOWN:
        if (id == ID_CV_INSERT_SCENARIO)
            d.OnInsertScenario();
        else if (id == ID_CV_DELETE_SCENARIO)
            d.OnDeleteScenario();
        else if (id == IDC_CV_MOVE_UP)
            d.OnMoveUp();
        else
            d.OnMoveDown();
        // Dropped conditions and unread choice files are told here.
        theStatusText1.Set(d.status1.GetString());
        break;
    case ID_CV_CLEAR_CAMPAIGN:
        d.OnClearCampaign();
        m_filled = d.filled;
        theStatusText0.Set(d.status0.GetString());
        theStatusText1.Set(d.status1.GetString());
        break;
    // This and the next command return at once because their methods call ShowMembers themselves.
    case ID_CV_CAM_GLOBAL: RunCamGlobal(); return;
    case ID_CV_COUNTRY_REPLACE: RunCountryReplace(); return;
    case ID_CV_CONVERT_PROTOS: RunConvertProtos(); break;
    case ID_CV_RESET_FUEL:
    case ID_CV_RESET_AMMO:
    case ID_CV_REMOVE_LEADERS: {
        const CampReset kind = id == ID_CV_RESET_FUEL   ? CampReset::Fuel
                               : id == ID_CV_RESET_AMMO ? CampReset::Ammo
                                                        : CampReset::Leaders;
        // Only a reset that changed something reloads the slot into m_data; without that, the form
        // would show the old values and the next store would write them back.
        if (RunCampaignReset(kind) > 0)
            d.ShowSlot();
        break;
    }
    case IDC_CV_INTRO_PICK: d.OnPickIntroText(); break;
    case IDC_CV_INTRO_EDIT:
        // Hands back the path the editor holds when it closes, which may differ from the one it
        // was opened with. Anything but OK returns FALSE and leaves savedAs untouched.
        d.OnEditIntroText([parent](const CString& path, CString& savedAs) -> BOOL {
            CEditTxt dlg(parent);
            dlg.m_filePath = path;
            if (dlg.DoModal() != IDOK)
                return FALSE;
            savedAs = dlg.m_filePath;
            return TRUE;
        });
        break;
    case IDC_CV_FILE_PICK: d.OnPickScenarioFile(); break;
    case IDC_CV_EDIT_CHOICE: d.OnEditChoice(); break;
    case IDC_CV_WINNABLE: d.OnWinnablePrestige(); break;
    case IDC_CV_SUMMARY: d.OnSummary(); break;
    case ID_CV_PRESTIGE_REPORT: RunCampaignPrestigeReport(); break;
    case ID_CV_FLOW_REPORT: ReportCurrentCampaignFlow(); break;
    // Called without a null check because IsViewCommandEnabled lets this id through only while the
    // service is set.
    case ID_CV_OPTIONS_REPORT: FrameServices().reportScenarioOptions(1); break;
    case ID_CV_SHOW_PROTOS:
    case IDC_CV_SHOW_PROTOS:
        CampShowProtos(d);
        d.ShowSlot(); // "Custom Protos" shows once the slot has its .xproto
        break;
    case IDC_CV_CUSTOM_PROTOS: CampCustomProtos(d); break;
    case IDC_CV_RENSCEN: CampRenameScenario(d); break;
    default:
        // The remaining ids are sorted from special to general: music and video previews, then
        // text viewers. What is left are pick buttons, including those for the victory and defeat
        // videos.
        if (IsCampMusicButton(id))
            CampPreviewMusic(d, id);
        else if (IsCampVideoButton(id))
            CampPreviewVideo(d, id);
        else if (IsTextViewer(id))
            d.OnViewText(id);
        else
            d.OnPickFile(id);
        break;
    }
    // A command may have changed m_data.filled. The view's flag must follow, or the next
    // SyncFilled would act on an outdated value.
    m_filled = d.filled;
    ShowMembers();
}

// The form is committed first so that the dialog works on what was typed.
void CCampFormView::RunCamGlobal()
{
    SyncFilled();
    if (!m_data.IsLoaded())
        return;
    CommitSlot();
    CCamGlobalWnd dlg(wxGetTopLevelParent(this));
    if (dlg.DoModal() == IDOK) {
        // After OK the other views are told, and the slot is loaded again. Without ShowSlot the
        // form would keep its old values, and the next CommitSlot would write them over the
        // dialog's changes.
        InvalidateOtherViews(TRUE);
        m_data.ShowSlot();
    }
    ShowMembers();
}

// Follows the same order as RunCamGlobal: commit, dialog, reload of the slot after OK, and a
// redraw in either case.
void CCampFormView::RunCountryReplace()
{
    SyncFilled();
    if (!m_data.IsLoaded())
        return;
    CommitSlot();
    // "Make changes" brackets the rewrite: the loaded game, when it is one of the campaign's
    // scenarios, is offered for saving then and read again when it was written.
    CGlobalCamNac dlg(wxGetTopLevelParent(this));
    if (dlg.DoModal() == IDOK) {
        InvalidateOtherViews(TRUE);
        m_data.ShowSlot();
    }
    ShowMembers();
}

// Does the work of RefreshView for a campaign just created, but takes m_data as OnCampaignCreated
// leaves it instead of calling Refill here. The flag list again comes before ShowMembers, which
// selects a row in it.
void CCampFormView::OnCampaignCreated()
{
    m_data.OnCampaignCreated();
    FillChoice(IDC_CV_FLAG, m_data.flagItems);
    m_filled = m_data.filled;
    ShowMembers();
}

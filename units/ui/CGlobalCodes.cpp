/*
 * Runs a dialog that builds a list of old-to-new equipment code pairs and applies it to the loaded
 * scenario, to a campaign's scenarios or to those of a folder, as m_data.scope says. The Run
 * functions set the scope and presets before DoModal; OnInitDialog then counts the codes in use
 * and fills both lists. Most control events go through OnControl, which refills a list or edits
 * m_data.pairs, and OnMakeChanges hands the pairs to m_data. List rows share their indexes with
 * m_lines1, m_lines2 and m_data.pairs, so a list is rebuilt whenever its vector changes.
 */
#include "units/ui/CGlobalCodes.h"

#include "app/CAppDoc.h"
#include "app/FolderSelect.h"
#include "app/FrameServices.h"
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/ComboList.h"
#include "data/FileCAM.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "icons/CDat2.h"
#include "platform/ui/CWxDC.h"
#include "platform/ui/WxText.h"
#include "units/UnitPageLists.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// The position is the mode number: OnInitDialog appends these in order to both Sort choices and
// Filter passes the selected row on as f.mode. Picking "Custom", for instance, gives mode 2.
// Inserting or reordering a text shifts the modes handed to GetEqpModeValue and the list builders.
const char* const kSortModes[] = {
    "Code number",   "Name",           "Custom",       "Available date", "Expiration Date", "Months Validity",
    "Prestige cost", "Icon",           "Target",       "Special Atrib.", "Transports",      "Country",
    "Class",         "Movement Sound", "Attack Sound", "Die Sound",      "Containers"};

// Lets the equipment file's combo fillers write into a wxChoice through IComboList. It borrows the
// control and doesn't check it for null, so it needs an existing choice that outlives it.
class ChoiceList final : public IComboList {
public:
    explicit ChoiceList(wxChoice* c) : m_c(c) {}
    void ResetContent() override { m_c->Clear(); }
    void AddString(const CString& line) override { m_c->Append(plat::ToWx(line)); }

private:
    wxChoice* m_c;
};

// GetSelection gives -1 when nothing is selected; max turns that into row 0, which is "No Filter"
// or the first sort mode. A missing control reads as 0 too.
int Sel(wxWindow* w, int id)
{
    auto* c = dynamic_cast<wxChoice*>(w->FindWindow(id));
    return c ? std::max(0, c->GetSelection()) : 0;
}

// A missing checkbox reads as unticked.
int Check(wxWindow* w, int id)
{
    auto* c = dynamic_cast<wxCheckBox*>(w->FindWindow(id));
    return c && c->GetValue() ? 1 : 0;
}

// ChangeValue sends no text event, unlike SetValue; controls that aren't text fields take the text
// as their label. An id without a window is ignored.
void SetText(wxWindow* w, int id, const CString& text)
{
    if (wxWindow* c = w->FindWindow(id)) {
        if (auto* t = dynamic_cast<wxTextCtrl*>(c))
            t->ChangeValue(plat::ToWx(text));
        else
            c->SetLabel(plat::ToWx(text));
    }
}

// Row i must show lines[i], because Selected turns the row back into a code by that index; the
// list box must therefore stay unsorted. The first row is selected when there is one. SetSelection
// sends no event, so the callers refresh the preview themselves.
void FillLines(wxWindow* w, int id, const std::vector<SCodeLine>& lines)
{
    auto* l = dynamic_cast<wxListBox*>(w->FindWindow(id));
    if (!l)
        return;
    wxArrayString all;
    for (const SCodeLine& line : lines)
        all.Add(plat::ToWx(line.text));
    l->Clear();
    if (!all.empty()) {
        l->Append(all);
        l->SetSelection(0);
    }
}

} // namespace

CGlobalCodes::CGlobalCodes() : plat::CDialog(IDD, nullptr, "Global Unit's Code Changes")
{
}

// The button, choice and check helpers bind the control's event to OnControl with its id, so a new
// control made with them needs a case in that switch as well. FindWindow searches the whole dialog
// by id, including the children of the group boxes, so the ids must stay unique.
void CGlobalCodes::BuildControls()
{
    auto button = [this](wxWindow* parent, int id, const char* text) {
        auto* b = new wxButton(parent, id, text);
        b->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { OnControl(id); });
        return b;
    };
    auto choice = [this](wxWindow* parent, int id) {
        auto* c = new wxChoice(parent, id);
        c->Bind(wxEVT_CHOICE, [this, id](wxCommandEvent&) { OnControl(id); });
        return c;
    };
    auto check = [this](wxWindow* parent, int id, const char* text) {
        auto* c = new wxCheckBox(parent, id, text);
        c->Bind(wxEVT_CHECKBOX, [this, id](wxCommandEvent&) { OnControl(id); });
        return c;
    };
    auto label = [](wxWindow* parent, const char* text, int id = wxID_ANY) {
        return new wxStaticText(parent, id, text);
    };
    const wxSize listSize = ConvertDialogToPixels(wxSize(200, 110));

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* subject = new wxFlexGridSizer(3, 4, 6);
    subject->AddGrowableCol(1);
    subject->Add(label(this, "Units from", IDC_UNITS_FROM), 0, wxALIGN_CENTER_VERTICAL);
    subject->Add(new wxTextCtrl(this, IDC_SUBJECT, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY), 1,
                 wxEXPAND);
    subject->AddSpacer(1);
    subject->Add(label(this, "Substitutes from"), 0, wxALIGN_CENTER_VERTICAL);
    subject->Add(new wxTextCtrl(this, IDC_SECOND_PATH, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY),
                 1, wxEXPAND);
    subject->Add(button(this, IDC_SELECT_EFILE, "Select Equipment file"));
    top->Add(subject, 0, wxEXPAND | wxALL, 6);

    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    // Builds one of the two list groups; "second" adds the purchasable box and picks the preview.
    // The event handlers inside capture listId, second and preview by value, because they run long
    // after this lambda's locals are gone.
    auto column = [&](const char* title, int listId, int countryId, int classId, int sortId, int keyId,
                      const char* keyText, int fitId, int countId, bool second) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
        wxWindow* b = box->GetStaticBox();
        auto* filters = new wxFlexGridSizer(2, 4, 6);
        filters->Add(label(b, "Country"), 0, wxALIGN_CENTER_VERTICAL);
        filters->Add(choice(b, countryId), 0, wxEXPAND);
        filters->Add(label(b, "Class"), 0, wxALIGN_CENTER_VERTICAL);
        filters->Add(choice(b, classId), 0, wxEXPAND);
        filters->Add(label(b, "Sort"), 0, wxALIGN_CENTER_VERTICAL);
        filters->Add(choice(b, sortId), 0, wxEXPAND);
        box->Add(filters, 0, wxBOTTOM, 4);
        auto* keys = new wxBoxSizer(wxHORIZONTAL);
        keys->Add(check(b, keyId, keyText), 0, wxALIGN_CENTER_VERTICAL);
        if (second)
            keys->Add(check(b, IDC_PURCHASABLE, "Only Purchasables"), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 8);
        keys->Add(button(b, fitId, "><"), 0, wxLEFT, 8);
        box->Add(keys, 0, wxBOTTOM, 4);
        auto* list = new wxListBox(b, listId, wxDefaultPosition, listSize);
        // A code is an index into the file its list was built from, so list 1 opens the item in
        // theFileEQP and list 2 in m_second. The same number may be a different item in the other
        // file.
        list->Bind(wxEVT_LISTBOX_DCLICK, [this, listId](wxCommandEvent&) {
            const int code = Selected(listId == IDC_LIST1 ? 1 : 2);
            if (code < 0)
                return;
            if (listId == IDC_LIST1)
                theFileEQP.ShowEqpDialog(code, FALSE);
            else
                m_second.ShowEqpDialog(code, FALSE);
        });
        // Runs when the user picks a row; selections set from code don't arrive here.
        list->Bind(wxEVT_LISTBOX, [this, second](wxCommandEvent&) { RefreshPreview(second ? 2 : 1); });
        box->Add(list, 1, wxEXPAND | wxBOTTOM, 4);
        box->Add(label(b, "No data", countId), 0, wxEXPAND | wxBOTTOM, 4);
        // The selected item's icon with its country's flag.
        const int previewId = second ? IDC_PREVIEW2 : IDC_PREVIEW1;
        auto* preview = new wxPanel(b, previewId, wxDefaultPosition, FromDIP(wxSize(104, 64)));
        preview->SetMinSize(FromDIP(wxSize(104, 64)));
        // wxWidgets requires the wxPaintDC to be created inside the paint handler. The selection
        // is read at paint time, so Refresh alone is enough to show a new item.
        preview->Bind(wxEVT_PAINT, [this, preview, second](wxPaintEvent&) {
            wxPaintDC pdc(preview);
            DrawPreview(pdc, second ? 2 : 1);
        });
        box->Add(preview, 0, wxBOTTOM, 4); // clear of the group's frame
        lists->Add(box, 1, wxEXPAND | wxRIGHT, 6);
    };
    column("Select Unit Eqp.Code to change", IDC_LIST1, IDC_COUNTRY1, IDC_CLASS1, IDC_SORT1, IDC_KEY1,
           "Filter by SortKey", IDC_FIT1, IDC_COUNT1, false);
    auto* middle = new wxBoxSizer(wxVERTICAL);
    middle->Add(button(this, IDC_SAME_FILTER, "<->"), 0, wxBOTTOM, 4);
    middle->Add(button(this, IDC_COMPARE, "! !"), 0, wxBOTTOM, 4);
    // The side-by-side comparison belongs to the equipment editor: without it the button
    // has nothing to open.
    FindWindow(IDC_COMPARE)->Enable(bool(FrameServices().compareEqpItems));
    lists->Add(middle, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    column("Select Sustitutive Code", IDC_LIST2, IDC_COUNTRY2, IDC_CLASS2, IDC_SORT2, IDC_KEY2, "Filter Key",
           IDC_FIT2, IDC_COUNT2, true);
    top->Add(lists, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);

    auto* pairsBox = new wxStaticBoxSizer(wxVERTICAL, this, "Add item to  List  of  Changes");
    wxWindow* pb = pairsBox->GetStaticBox();
    auto* pairButtons = new wxBoxSizer(wxHORIZONTAL);
    pairButtons->Add(button(pb, IDC_ADD_PAIR, "&Add &Pair #1-2"));
    pairButtons->Add(button(pb, IDC_REMOVE_PAIR, "&Remove Item"), 0, wxLEFT, 4);
    pairButtons->Add(button(pb, IDC_CLEAR_PAIRS, "&Clear All Items"), 0, wxLEFT, 4);
    pairsBox->Add(pairButtons, 0, wxBOTTOM, 4);
    auto* pairs = new wxListBox(pb, IDC_PAIRS, wxDefaultPosition, ConvertDialogToPixels(wxSize(400, 60)));
    // A double click toggles the same mark as the "Reset Transp if changed" button, on the row
    // just selected.
    pairs->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnControl(IDC_MARK_NOTRA); });
    pairsBox->Add(pairs, 1, wxEXPAND | wxBOTTOM, 4);
    pairsBox->Add(label(pb, "Doblle Click on any item to reset transport while changing codes"), 0, wxBOTTOM,
                  4);
    pairsBox->Add(label(pb, "No data", IDC_PAIR_COUNT), 0, wxEXPAND | wxBOTTOM, 4);
    auto* marks = new wxBoxSizer(wxHORIZONTAL);
    marks->Add(button(pb, IDC_MARK_EXPIRED, "Expired at scn date"));
    marks->Add(button(pb, IDC_MARK_NOAVAIL, "is Not Avail at scn date"), 0, wxLEFT, 4);
    marks->Add(button(pb, IDC_MARK_VALID, "Only if Valid replacement"), 0, wxLEFT, 4);
    marks->Add(button(pb, IDC_MARK_NOTRA, "Reset &Transp if changed"), 0, wxLEFT, 4);
    pairsBox->Add(marks, 0, wxBOTTOM, 4);
    top->Add(pairsBox, 0, wxEXPAND | wxALL, 6);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(check(this, IDC_SAVE_TABLE, "Save Items to chart text file"), 0, wxALIGN_CENTER_VERTICAL);
    bottom->Add(check(this, IDC_SET_COUNTRY, "Set Unit's Country same as #2"), 0,
                wxLEFT | wxALIGN_CENTER_VERTICAL, 8);
    bottom->AddStretchSpacer();
    bottom->Add(new wxButton(this, wxID_OK, "Make changes"));
    bottom->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxLEFT, 4);
    top->Add(bottom, 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);
}

// The order matters here: the files are linked to m_data first, the choices are filled before rows
// are selected in them, and the codes are counted before FillList1 shows them.
BOOL CGlobalCodes::OnInitDialog()
{
    plat::CDialog::OnInitDialog();
    // The substitutes come from the current equipment file until another one is picked with
    // IDC_SELECT_EFILE. m_data keeps a pointer to m_second, so a later Load into it needs no new
    // link.
    m_second.ShareFrom(&theFileEQP);
    m_data.current = &theFileEQP;
    m_data.second = &m_second;
    // Both class choices are filled from theFileEQP, while each country choice is filled from its
    // own list's file.
    for (int id : {int(IDC_CLASS1), int(IDC_CLASS2)}) {
        ChoiceList list(dynamic_cast<wxChoice*>(FindWindow(id)));
        theFileEQP.FillClassCombo(&list, "No Filter", 1);
    }
    ChoiceList c1(dynamic_cast<wxChoice*>(FindWindow(IDC_COUNTRY1)));
    theFileEQP.FillCountryCombo(&c1, "No Filter");
    ChoiceList c2(dynamic_cast<wxChoice*>(FindWindow(IDC_COUNTRY2)));
    m_second.FillCountryCombo(&c2, "No Filter");
    for (int id : {int(IDC_SORT1), int(IDC_SORT2)}) {
        auto* c = dynamic_cast<wxChoice*>(FindWindow(id));
        for (const char* m : kSortModes)
            c->Append(m);
        c->SetSelection(0);
    }
    // The presets are row numbers, not codes, with 0 for "No Filter". They can be selected only
    // once the choices have their rows.
    dynamic_cast<wxChoice*>(FindWindow(IDC_COUNTRY1))->SetSelection(m_country1);
    dynamic_cast<wxChoice*>(FindWindow(IDC_CLASS1))->SetSelection(m_class1);
    dynamic_cast<wxChoice*>(FindWindow(IDC_COUNTRY2))->SetSelection(0);
    dynamic_cast<wxChoice*>(FindWindow(IDC_CLASS2))->SetSelection(0);
    // Ticked before the first FillList2 reads it. The campaign and folder scopes merely hide the
    // box, which leaves it ticked, so Check still returns 1 there.
    dynamic_cast<wxCheckBox*>(FindWindow(IDC_PURCHASABLE))->SetValue(true);
    SetText(this, IDC_SECOND_PATH, m_second.path);

    const int entries = theFileEQP.count;
    if (m_data.scope == kCodesScopeScenario) {
        SetTitle("Global Unit's Code Changes * Only this scenario will be checked");
        m_data.subject = theGame.path;
        m_data.folder = SplitPath(theGame.path, 0);
        SetText(this, IDC_UNITS_FROM, "Scenario units");
        // A game never saved has no file to name: its list stays empty.
        if (!m_data.subject.IsEmpty() && FileExists(m_data.subject))
            m_data.CountCodes(theGame, entries);
    } else if (m_data.scope == kCodesScopeCampaign) {
        SetTitle("Global Unit's Code Changes * All Campaign's scenarios will be checked");
        FindWindow(IDC_PURCHASABLE)->Hide();
        SetText(this, IDC_UNITS_FROM, "Campaign Units");
        m_data.subject = theCampaign.path;
        m_data.folder = theCampaign.Folder();
        // Without a loaded campaign the lists stay empty.
        if (theCampaign.loaded && !m_data.subject.IsEmpty() && FileExists(m_data.subject)) {
            // The question asks whether to cancel, so No is the answer that goes on to count.
            // Without old-format scenarios the first test is already true and nothing is asked;
            // after Yes nothing is counted and the dialog opens with an empty first list.
            const bool oldFormat = !CGlobalCodesData::CampaignScenarios(theCampaign).oldFormat.empty();
            if (!oldFormat ||
                !MsgYesNo("  Some scenarios has yet old format and so they wont be used     \n  You should "
                          "convert first all scenarios for the campaign        \n  Do you want to cancel "
                          "before continuing ?                      \n")) {
                const std::vector<CString> failed = m_data.CountCampaign(theCampaign, entries);
                if (!failed.empty())
                    MsgError("%d scenarios could not be opened  \nso, their units are not included  ",
                             int(failed.size()));
            }
        }
    } else {
        SetTitle("Global Unit's Code Changes * All scenarios in folder will be checked");
        FindWindow(IDC_PURCHASABLE)->Hide();
        SetText(this, IDC_UNITS_FROM, "Units in folder");
        m_data.folder = WithTrailingSep(SplitPath(theFileEQP.path, 0) + "SCENARIO");
        const CString folder = SelectFolder(m_data.folder, "Pick folder to convert units in scenarios");
        // Cancelling the folder choice keeps the dialog open with nothing counted. List 1 is then
        // empty, and since a pair needs a code from it, none can be added.
        if (!folder.IsEmpty()) {
            m_data.folder = folder;
            const std::vector<CString> failed = m_data.CountFolder(folder, entries);
            if (!failed.empty())
                MsgError("%d scenarios could not be opened  \nso, their units are not included  ",
                         int(failed.size()));
        }
    }
    SetText(this, IDC_SUBJECT, m_data.subject);
    FillList1();
    // Unit 0 stands for no preset. The search must follow FillList1, which puts the selection on
    // the first row; that row stays selected when the preset filters leave the unit's code out.
    if (m_data.scope == kCodesScopeScenario && m_presetUnit > 0) {
        const int code = theGame.units[m_presetUnit].eqpCode;
        for (size_t i = 0; i < m_lines1.size(); ++i)
            if (m_lines1[i].code == code)
                dynamic_cast<wxListBox*>(FindWindow(IDC_LIST1))->SetSelection(int(i));
    }
    FillList2();
    // List 2 starts on the same code, if it is among the lines offered, so that the user picks a
    // substitute starting from the unit's own item.
    if (m_data.scope == kCodesScopeScenario && m_presetUnit > 0) {
        const int code = theGame.units[m_presetUnit].eqpCode;
        for (size_t i = 0; i < m_lines2.size(); ++i)
            if (m_lines2[i].code == code)
                dynamic_cast<wxListBox*>(FindWindow(IDC_LIST2))->SetSelection(int(i));
    }
    ShowPairs(-1);
    // The selections above were set from code and sent no event, so the previews are refreshed by
    // hand.
    RefreshPreview(1);
    RefreshPreview(2);
    // Sizes the dialog again, as the purchasable box may be hidden and the labels and texts have
    // changed since BuildControls fitted it.
    Layout();
    Fit();
    return TRUE;
}

// Reads one column's controls into a filter. With the key box ticked, the key is the selected
// item's value in the chosen sort mode, so callers must build the filter while the list and its
// line vector still hold the old rows.
SCodeListFilter CGlobalCodes::Filter(int country, int cls, int sort, int key, int list) const
{
    SCodeListFilter f;
    // Sel and Check take a non-const window, but this method only reads the controls.
    auto* self = const_cast<CGlobalCodes*>(this);
    f.country = Sel(self, country);
    f.unitClass = Sel(self, cls);
    f.mode = Sel(self, sort);
    f.keyFilter = Check(self, key);
    if (f.keyFilter) {
        const int code = Selected(list);
        EFile& file = list == 1 ? theFileEQP : self->m_second;
        if (code >= 0) {
            CString k = file.GetEqpModeValue(code, f.mode, 0);
            // Drops trailing spaces from the value: "Tank" followed by two spaces has length 6, n
            // goes down to 4 and the key is "Tank". A value of spaces alone ends as an empty key.
            int n = k.GetLength();
            while (n > 0 && k[n - 1] == ' ')
                --n;
            f.key = k.Left(n);
        }
    }
    return f;
}

// Gives the equipment code of the selected row, or -1 when nothing is selected or the row has no
// line behind it. Code 0 counts as a selection, so callers test for less than 0.
int CGlobalCodes::Selected(int list) const
{
    auto* l = dynamic_cast<wxListBox*>(FindWindow(list == 1 ? IDC_LIST1 : IDC_LIST2));
    const auto& lines = list == 1 ? m_lines1 : m_lines2;
    const int pos = l ? l->GetSelection() : -1;
    return pos >= 0 && pos < int(lines.size()) ? lines[size_t(pos)].code : -1;
}

// Filter runs before m_lines1 is assigned, so a key filter still sees the item selected in the old
// list. With no codes counted the list is left empty without asking m_data. The label shows the
// listed lines against the size of codeUse.
void CGlobalCodes::FillList1()
{
    m_lines1 = m_data.codeUse.empty()
                   ? std::vector<SCodeLine>{}
                   : m_data.UsedCodeLines(Filter(IDC_COUNTRY1, IDC_CLASS1, IDC_SORT1, IDC_KEY1, 1));
    FillLines(this, IDC_LIST1, m_lines1);
    RefreshPreview(1);
    SetText(this, IDC_COUNT1, FormatStr("%d / %d items", int(m_lines1.size()), int(m_data.codeUse.size())));
}

// As with list 1, the filter is taken from the old selection before m_lines2 is replaced. The game
// is passed on for the scenario scope alone; the other two scopes pass null because they don't
// work on one loaded game.
void CGlobalCodes::FillList2()
{
    const BOOL purchasable = Check(this, IDC_PURCHASABLE);
    m_lines2 = m_data.NewCodeLines(Filter(IDC_COUNTRY2, IDC_CLASS2, IDC_SORT2, IDC_KEY2, 2), purchasable,
                                   m_data.scope == kCodesScopeScenario ? &theGame : nullptr);
    FillLines(this, IDC_LIST2, m_lines2);
    RefreshPreview(2);
    SetText(this, IDC_COUNT2, FormatStr(" %d / %d items", int(m_lines2.size()), int(m_second.count)));
}

// Refresh just marks the panel for repainting; DrawPreview runs later, from the paint event.
void CGlobalCodes::RefreshPreview(int list)
{
    if (wxWindow* w = FindWindow(list == 1 ? IDC_PREVIEW1 : IDC_PREVIEW2))
        w->Refresh();
}

// Called from the paint handlers of both panels. The facing is a shared field of theIconLib, so a
// return added between setting and restoring it would leave the other views with the wrong facing.
void CGlobalCodes::DrawPreview(wxDC& pdc, int list)
{
    plat::CWxDC dc(pdc);
    theIconLib.SetPreviewPos(0, 0);
    // Both items are shown in the icon library's default facing; the facing the other views
    // chose is given back afterwards.
    const int facing = theIconLib.m_facing;
    theIconLib.m_facing = 3;
    const int code = Selected(list);
    EFile& file = list == 1 ? theFileEQP : m_second;
    // GetEqpAt is reached only with a code from 0 to file.count - 1; otherwise the box is drawn
    // without an item.
    if (!file.HasEntries() || code < 0 || code >= file.count) {
        theIconLib.DrawPreviewBox(&dc);
    } else {
        const SEqp& e = *file.GetEqpAt(code);
        // A country value of 255 is drawn as country 0; other values are used as they are.
        const int country = e.Country == 255 ? 0 : e.Country;
        if (list == 1)
            theIconLib.DrawEquipmentIcon(&dc, code, country);
        else // an item of the second file by its own icon name for the scenario's icon set
            theIconLib.DrawIcon(&dc, e.GetIcon(GameIconSet()), country, 0);
    }
    theIconLib.m_facing = facing;
}

// Rebuilds the list from m_data.pairs, keeping row i equal to pairs[i], and selects the given row.
// Clearing drops the old selection, so -1 or a row past the end leaves nothing selected.
void CGlobalCodes::ShowPairs(int select)
{
    auto* l = dynamic_cast<wxListBox*>(FindWindow(IDC_PAIRS));
    l->Clear();
    for (const SCodePair& p : m_data.pairs)
        l->Append(plat::ToWx(m_data.PairText(p)));
    if (select >= 0 && select < int(l->GetCount()))
        l->SetSelection(select);
    SetText(this, IDC_PAIR_COUNT, FormatStr(" %d items", int(m_data.pairs.size())));
}

// Handles the controls bound in BuildControls. Changes made here to other controls send no events,
// so each case refills the lists it affects itself.
void CGlobalCodes::OnControl(int id)
{
    auto* pairs = dynamic_cast<wxListBox*>(FindWindow(IDC_PAIRS));
    // The row is also the index into m_data.pairs; it is read before a case rebuilds the list and
    // loses the selection.
    const int pair = pairs ? pairs->GetSelection() : -1;
    // Sets a column's filters to the selected item's country and class. Country rows are shifted
    // by one because row 0 is "No Filter", while the class number is used as the row directly:
    // country 7 selects row 8, class 7 selects row 7.
    auto fit = [this](int list, int countryId, int classId) {
        const int code = Selected(list);
        if (code < 0)
            return;
        const SEqp& e = *(list == 1 ? theFileEQP : m_second).GetEqpAt(code);
        dynamic_cast<wxChoice*>(FindWindow(countryId))->SetSelection(e.Country + 1);
        dynamic_cast<wxChoice*>(FindWindow(classId))->SetSelection(e.Class);
    };
    switch (id) {
    case IDC_COUNTRY1:
    case IDC_CLASS1:
    case IDC_SORT1:
    case IDC_KEY1: FillList1(); break;
    case IDC_COUNTRY2:
    case IDC_CLASS2:
    case IDC_SORT2:
    case IDC_KEY2:
    case IDC_PURCHASABLE: FillList2(); break;
    case IDC_FIT1:
        fit(1, IDC_COUNTRY1, IDC_CLASS1);
        FillList1();
        break;
    case IDC_FIT2:
        fit(2, IDC_COUNTRY2, IDC_CLASS2);
        FillList2();
        break;
    // Copies the row numbers of the country and class filters from list 1 to list 2; the sort
    // mode, key and purchasable box of list 2 stay as they are.
    case IDC_SAME_FILTER:
        dynamic_cast<wxChoice*>(FindWindow(IDC_COUNTRY2))->SetSelection(Sel(this, IDC_COUNTRY1));
        dynamic_cast<wxChoice*>(FindWindow(IDC_CLASS2))->SetSelection(Sel(this, IDC_CLASS1));
        FillList2();
        break;
    // An empty path, the path of theFileEQP or a failed Load ends the case before the display is
    // touched. After a successful Load the country choice is filled again, as its rows come from
    // the second file, and its filter goes back to "No Filter".
    case IDC_SELECT_EFILE: {
        const CString path = m_second.AskEFilePath(TRUE, m_second.path, "Select EQP file to use");
        if (path.IsEmpty() || path == theFileEQP.path)
            return;
        if (!m_second.Load(path, 0))
            return;
        SetText(this, IDC_SECOND_PATH, m_second.path);
        m_second.LoadTexts();
        ChoiceList c2(dynamic_cast<wxChoice*>(FindWindow(IDC_COUNTRY2)));
        m_second.FillCountryCombo(&c2, "No Filter");
        dynamic_cast<wxChoice*>(FindWindow(IDC_COUNTRY2))->SetSelection(0);
        FillList2();
        break;
    }
    case IDC_COMPARE: {
        const int from = Selected(1), to = Selected(2);
        if (from >= 0 && to >= 0 && FrameServices().compareEqpItems)
            FrameServices().compareEqpItems(&theFileEQP, from, &m_second, to);
        break;
    }
    // Needs a selection in both lists. AddPair returning false means the replacement is already
    // there, and the list stays as it was.
    case IDC_ADD_PAIR: {
        const int from = Selected(1), to = Selected(2);
        if (from < 0 || to < 0) {
            MsgInfo("You must select a code from each selection list to make a replace pair");
            return;
        }
        if (!m_data.AddPair(from, to)) {
            // A temporary pair, made just so that PairText can word the message like a row of the
            // list.
            SCodePair p;
            p.oldCode = uint16_t(from);
            p.newCode = uint16_t(to);
            MsgInfo("%s\nThis replacement have been previously added to the list",
                    m_data.PairText(p).GetString());
            return;
        }
        // Finds the row to select by the old code instead of assuming the pair went to the end.
        // With old codes 10, 25 and 40 in the list, from = 25 gives at = 1.
        int at = 0;
        while (at < int(m_data.pairs.size()) && m_data.pairs[size_t(at)].oldCode != from)
            ++at;
        ShowPairs(at);
        break;
    }
    case IDC_REMOVE_PAIR:
        m_data.RemovePair(pair);
        ShowPairs(-1);
        break;
    case IDC_CLEAR_PAIRS:
        m_data.pairs.clear();
        ShowPairs(-1);
        break;
    // The marks belong to one pair, so without a selected row there is nothing to toggle.
    case IDC_MARK_EXPIRED:
    case IDC_MARK_NOAVAIL:
    case IDC_MARK_VALID:
    case IDC_MARK_NOTRA:
        if (pair < 0)
            return;
        m_data.ToggleMark(pair, id == IDC_MARK_EXPIRED   ? kMarkExpired
                                : id == IDC_MARK_NOAVAIL ? kMarkNotAvail
                                : id == IDC_MARK_VALID   ? kMarkValid
                                                         : kMarkNoTransport);
        // The same row is selected again, so several marks can be set on one pair in turn.
        ShowPairs(pair);
        break;
    default: break;
    }
}

// The base OnOK isn't called: OnMakeChanges closes the dialog itself, and its early returns keep
// it open.
void CGlobalCodes::OnOK()
{
    OnMakeChanges();
}

void CGlobalCodes::OnCancel()
{
    m_data.codeUse.clear();
    EndDialog(IDCANCEL);
}

// Works in a fixed order: the options are read, the table is saved if asked for, then the codes
// are replaced for the scope. Each early return leaves the dialog open with the pairs intact, so
// the user can try again.
void CGlobalCodes::OnMakeChanges()
{
    if (m_data.pairs.empty())
        return;
    // Must be stored before the replacing calls below, which are methods of m_data and get no such
    // argument.
    m_data.setCountry = Check(this, IDC_SET_COUNTRY);
    if (Check(this, IDC_SAVE_TABLE)) {
        // No to replacing an existing table changes nothing: the dialog stays open.
        const CGlobalCodesData::ETableSave saved = m_data.SaveTable(theFileEQP.path, m_second.path);
        if (saved == CGlobalCodesData::kTableRefused)
            return;
        if (saved == CGlobalCodesData::kTableWritten)
            ShowTextFile(m_data.TablePath(), FALSE);
    }
    // This scope changes theGame in memory and asks no confirmation; the other two rewrite
    // scenario files and ask first.
    if (m_data.scope == kCodesScopeScenario) {
        const int n = m_data.ReplaceGameCodes(theGame, ScenarioDateKey(theGame));
        MsgInfo("Changed %d unit's equipment codes", n);
    } else if (m_data.scope == kCodesScopeCampaign) {
        if (MsgYesNo(
                "This option will modify all scenarios from selected campaign\nYou should have backed up "
                "all files before ! \n")) {
            // The loaded game may be one of them: saved first (or let go), read again after.
            CBatchRewriteScope batch(CGlobalCodesData::CampaignScenarios(theCampaign).xscn);
            // When Go returns false no scenario is rewritten and the dialog stays open. The batch
            // object has to live until RunCampaign is done, so it is declared in this block and
            // not in a helper that returns earlier.
            if (!batch.Go())
                return;
            theMainLog.SetName(m_data.subject);
            theMainLog.Log("Replacing unit's codes for CAM: %s", m_data.subject.GetString());
            const auto r = m_data.RunCampaign(batch, theCampaign, theMainLog);
            theMainLog.Log("Changed %d unit's equipment codes", r.replaced);
            theMainLog.CloseEx(TRUE, FALSE);
        }
    } else if (MsgYesNo("This option will modify all scenarios in folder:\n%s\nYou should have backed up all "
                        "files "
                        "before ! \n",
                        m_data.folder.GetString())) {
        CBatchRewriteScope batch(CGlobalCodesData::FolderScenarios(m_data.folder));
        if (!batch.Go())
            return;
        // The folder's own name becomes the subject, which must be set before SetName uses it for
        // the log.
        m_data.subject = GetFolderName(m_data.folder);
        theMainLog.SetName(m_data.subject);
        theMainLog.Log("Replacing unit's codes for scenarios in folder: %s", m_data.folder.GetString());
        const auto r = m_data.RunFolder(batch, m_data.folder, theMainLog);
        theMainLog.Log("Changed %d unit's equipment codes", r.replaced);
        theMainLog.CloseEx(TRUE, FALSE);
    }
    m_data.codeUse.clear();
    m_madeChanges = TRUE;
    EndDialog(IDOK);
}

// The fields are set before DoModal because OnInitDialog reads them. country and unitClass are
// rows of list 1's filters, and presetUnit counts only for the scenario scope. The result comes
// from m_madeChanges, not from DoModal's return value.
int RunGlobalCodes(int scope, int presetUnit, int country, int unitClass)
{
    CGlobalCodes dlg;
    dlg.m_data.scope = scope;
    dlg.m_presetUnit = presetUnit;
    dlg.m_country1 = country;
    dlg.m_class1 = unitClass;
    dlg.DoModal();
    return dlg.m_madeChanges ? IDOK : IDCANCEL;
}

// Does nothing without a loaded campaign or without equipment entries. The zeros mean no preset
// unit and "No Filter" for country and class.
void RunGlobalCodesInCampaign()
{
    if (!theCampaign.loaded || !theFileEQP.HasEntries())
        return;
    RunGlobalCodes(kCodesScopeCampaign, 0, 0, 0);
}

// Needs no loaded game or campaign, just equipment entries; the folder is asked for in
// OnInitDialog, after the dialog's controls exist.
void RunGlobalCodesInFolder()
{
    if (!theFileEQP.HasEntries())
        return;
    RunGlobalCodes(kCodesScopeFolder, 0, 0, 0);
}

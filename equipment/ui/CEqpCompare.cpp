/*
 * Compares two e-files side by side and copies statistics or whole items between them. m_cmp owns
 * the state, namely both files, the filters, the filtered lists and the selected rows, and it
 * decides what is allowed. Handlers read the choices into m_cmp, call one of its operations and
 * then refill the lists concerned; FillList1 and FillList2 end by redrawing the panel and the
 * buttons. When Shared reports that both panels show the same file, edits made through panel #1
 * refresh both lists. CompareEFiles must set the filters and call Open before the dialog runs.
 */
#include "equipment/ui/CEqpCompare.h"
#include "platform/ui/FormBinding.h"

#include "app/FileSelect.h"
#include "core/AppServices.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/TextFormat.h"
#include "data/EFile.h"
#include "data/GameTexts.h"
#include "equipment/EqpFilters.h"
#include "equipment/EqpShown.h"
#include "equipment/ui/CDlgEqp.h"
#include "icons/CDat2.h"
#include "platform/ui/WxText.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

using plat::Choice;


// One row of ids per panel. Columns 0 to 15 are the statistics and 16 to 25 the text lines, in the
// order of the texts array in ShowPanel: column 16 is the icon name (1142 or 1143) and column 25
// the transport text (1079 or 1080). Reordering one of the two without the other puts values into
// the wrong lines.
const int CEqpCompareDlg::kPanelIds[2][26] = {
    {1110, 1100, 1101, 1105, 1102, 1103, 1104, 1130, 1106, 1107, 1108, 1109, 1096,
     1097, 1098, 1099, 1142, 1845, 1907, 1909, 1381, 1735, 1114, 1095, 1093, 1079},
    {1112, 1113, 1115, 1116, 1117, 1118, 1119, 1131, 1120, 1121, 1122, 1123, 1124,
     1125, 1126, 1127, 1143, 1846, 1908, 1911, 1383, 1736, 1129, 1132, 2022, 1080},
};

namespace {

} // namespace

CEqpCompareDlg::CEqpCompareDlg(EFile& current, wxWindow* parent)
    : plat::CDialog(IDD, parent, "E-File comparer"), m_cmp(current)
{
}

// Panels are numbered from 1; any number other than 1 gives the second list.
wxListBox* CEqpCompareDlg::List(int panel) const
{
    return dynamic_cast<wxListBox*>(FindWindow(panel == 1 ? IDC_LIST1 : IDC_LIST2));
}

void CEqpCompareDlg::BuildControls()
{
    auto button = [this](int id, const char* text, const char* tip = nullptr) {
        auto* b = new wxButton(this, id, text);
        if (tip)
            b->SetToolTip(tip);
        return b;
    };
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* panels = new wxBoxSizer(wxHORIZONTAL);
    // Both panels come from the same code, with first choosing the ids. Here p counts from 0, so
    // helpers that expect panel numbers from 1 get p + 1.
    for (int p = 0; p < 2; ++p) {
        const bool first = p == 0;
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, first ? "#1" : "#2");
        if (first) {
            box->Add(new wxStaticText(this, IDC_PATH1, "", wxDefaultPosition, wxSize(FromDIP(360), -1),
                                      wxST_ELLIPSIZE_START),
                     0, wxEXPAND | wxBOTTOM, 4);
        } else {
            // Only panel #2 can load another file, so only its path is a link. It is a plain
            // static text made clickable by the colour, the cursor and a mouse handler.
            auto* link = new wxStaticText(this, IDC_PATH2, "2nd E-File", wxDefaultPosition,
                                          wxSize(FromDIP(360), -1), wxST_ELLIPSIZE_START);
            link->SetForegroundColour(*wxBLUE);
            link->SetCursor(wxCursor(wxCURSOR_HAND));
            link->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { OnLoad2(); });
            box->Add(link, 0, wxEXPAND | wxBOTTOM, 4);
        }
        auto* filters = new wxBoxSizer(wxHORIZONTAL);
        filters->Add(new wxChoice(this, first ? IDC_COUNTRY1 : IDC_COUNTRY2), 0, wxRIGHT, 4);
        filters->Add(new wxChoice(this, first ? IDC_CLASS1 : IDC_CLASS2), 0, wxRIGHT, 4);
        filters->Add(button(first ? IDC_FILTER_ITEM1 : IDC_FILTER_ITEM2, "><",
                            "Set filter from current country/class unit"),
                     0, wxRIGHT, 4);
        if (first)
            filters->Add(button(IDC_FILTER_1_FROM_2, "Filter #1= #2",
                                "Set filter in panel #1 to be the same than filter in panel #2"));
        else
            filters->Add(button(IDC_FILTER_2_FROM_1, "Filter #2= #1",
                                "Set filter in panel #2 to be the same than filter in panel #)"));
        box->Add(filters, 0, wxBOTTOM, 4);
        box->Add(new wxListBox(this, first ? IDC_LIST1 : IDC_LIST2, wxDefaultPosition,
                               wxSize(FromDIP(360), FromDIP(200)), 0, nullptr, wxLB_SINGLE | wxLB_HSCROLL),
                 1, wxEXPAND);
        box->Add(new wxStaticText(this, first ? IDC_COUNT1 : IDC_COUNT2, ""), 0, wxTOP | wxBOTTOM, 4);
        // Statistics, four to a row, each after its header picture.
        auto* stats = new wxFlexGridSizer(8, 4, 8);
        for (int i = 0; i < kEqpStatCount; ++i) {
            wxStaticBitmap* header =
                CreateResourcePicture(this, HeaderId(p + 1, i), kEqpStatHeaderBitmaps[i]);
            header->SetToolTip(kEqpStatLabels[i]);
            stats->Add(header, 0, wxALIGN_CENTER_VERTICAL);
            stats->Add(
                new wxStaticText(this, kPanelIds[p][i], "", wxDefaultPosition, wxSize(FromDIP(36), -1)), 0,
                wxALIGN_CENTER_VERTICAL);
        }
        box->Add(stats, 0, wxBOTTOM, 4);
        auto* lower = new wxBoxSizer(wxHORIZONTAL);
        auto* texts = new wxBoxSizer(wxVERTICAL);
        // The text lines start at column 16 of the id table, right after the sixteen statistics.
        for (int i = 16; i < 26; ++i)
            texts->Add(
                new wxStaticText(this, kPanelIds[p][i], "", wxDefaultPosition, wxSize(FromDIP(240), -1)), 0,
                wxBOTTOM, 1);
        lower->Add(texts, 1, wxRIGHT, 4);
        auto* side = new wxBoxSizer(wxVERTICAL);
        m_icons[p] = new CEqpIconBox(this, first ? IDC_ICON1 : IDC_ICON2);
        side->Add(m_icons[p], 0, wxBOTTOM, 4);
        side->Add(CreateResourceButton(this, first ? IDC_ITEM1 : IDC_ITEM2, "IDB_EQP_HQ",
                                       "Pop up dialog to view or edit (if enabled on settings) this item"),
                  0, wxBOTTOM, 4);
        if (!first)
            side->Add(CreateResourceButton(this, IDC_FLAGS, "IDB_FLAG",
                                           "Use this to load a different flag set for this equipment file"));
        lower->Add(side);
        box->Add(lower, 0, wxEXPAND);
        auto* actions = new wxBoxSizer(wxHORIZONTAL);
        const char* updateTip =
            "Stats from this item will replace stats of the current item in the other panel. You "
            "will be prompted to copy y also the unit's name and/or the unit's icon";
        const char* addTip =
            "A copy of this item will be appended to the othe equipment file (with a new item number thus";
        // Update ids name the panel that gets changed, add ids the panel the item comes from.
        // Panel #1 therefore holds IDC_UPDATE2 and IDC_ADD1, both of which write to file #2.
        if (first) {
            actions->Add(button(IDC_UPDATE2, "Update with #1 data", updateTip), 0, wxRIGHT, 4);
            actions->Add(button(IDC_ADD1, "Add item #1", addTip));
        } else {
            actions->Add(button(IDC_UPDATE1, "Update with #2 data", updateTip), 0, wxRIGHT, 4);
            actions->Add(button(IDC_ADD2, "Add item #2", addTip), 0, wxRIGHT, 4);
            actions->Add(button(IDC_SAVE2, "Save E-File #2"));
        }
        box->Add(actions, 0, wxTOP, 4);
        panels->Add(box, 1, wxEXPAND | (first ? wxRIGHT : 0), 6);
    }
    top->Add(panels, 1, wxEXPAND | wxALL, 6);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(new wxStaticText(this, wxID_ANY, "Sort items by"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    bottom->Add(new wxChoice(this, IDC_SORT), 0, wxRIGHT, 12);
    auto* steps = new wxStaticBoxSizer(wxHORIZONTAL, this, "Use these buttons to scroll items on both list");
    steps->Add(button(IDC_FIRST, "| <", "First item"), 0, wxRIGHT, 2);
    steps->Add(button(IDC_PREV, "<<", "Previous item"), 0, wxRIGHT, 2);
    steps->Add(button(IDC_NEXT, ">>", "Next item"), 0, wxRIGHT, 2);
    steps->Add(button(IDC_LAST, "> |", "Last item"));
    bottom->Add(steps, 0, wxRIGHT, 12);
    bottom->AddStretchSpacer();
    bottom->Add(button(IDCANCEL, "Close"), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(bottom, 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);

    // A filter belongs to one panel, so only that list is rebuilt. The choices are read first
    // because the refill works from the values in m_cmp, not from the controls.
    for (int id : {IDC_COUNTRY1, IDC_CLASS1})
        Bind(
            wxEVT_CHOICE,
            [this](wxCommandEvent&) {
                UpdateData(TRUE);
                FillList1();
            },
            id);
    for (int id : {IDC_COUNTRY2, IDC_CLASS2})
        Bind(
            wxEVT_CHOICE,
            [this](wxCommandEvent&) {
                UpdateData(TRUE);
                FillList2();
            },
            id);
    // The sort order is shared, so both lists are rebuilt.
    Bind(
        wxEVT_CHOICE,
        [this](wxCommandEvent&) {
            UpdateData(TRUE);
            FillList1();
            FillList2();
        },
        IDC_SORT);
    // The row goes to m_cmp first, since ShowPanel asks it for the item to draw.
    Bind(
        wxEVT_LISTBOX,
        [this](wxCommandEvent&) {
            m_cmp.Select1(List(1)->GetSelection());
            ShowPanel(1);
        },
        IDC_LIST1);
    Bind(
        wxEVT_LISTBOX,
        [this](wxCommandEvent&) {
            m_cmp.Select2(List(2)->GetSelection());
            ShowPanel(2);
        },
        IDC_LIST2);
    // The filter is changed in m_cmp, so it has to be written back to the choices before the
    // refill; otherwise they would still show the old country and class.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            UpdateData(TRUE);
            m_cmp.FilterFromItem(1);
            UpdateData(FALSE);
            FillList1();
        },
        IDC_FILTER_ITEM1);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            UpdateData(TRUE);
            m_cmp.FilterFromItem(2);
            UpdateData(FALSE);
            FillList2();
        },
        IDC_FILTER_ITEM2);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            UpdateData(TRUE);
            m_cmp.CopyFilters(1);
            UpdateData(FALSE);
            FillList1();
        },
        IDC_FILTER_1_FROM_2);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            m_cmp.CopyFilters(2);
            UpdateData(FALSE);
            FillList2();
        },
        IDC_FILTER_2_FROM_1);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnItemDialog(1); }, IDC_ITEM1);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnItemDialog(2); }, IDC_ITEM2);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnUpdate(1); }, IDC_UPDATE1);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnUpdate(2); }, IDC_UPDATE2);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(2); }, IDC_ADD2);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(1); }, IDC_ADD1);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSave2(); }, IDC_SAVE2);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnLoadFlagSet2(); }, IDC_FLAGS);
    const int steps4[4] = {IDC_FIRST, IDC_PREV, IDC_NEXT, IDC_LAST};
    // k is captured by value because the handlers run long after the loop has ended. The order of
    // steps4 fixes the numbers Step receives: 0 first, 1 previous, 2 next, 3 last.
    for (int k = 0; k < 4; ++k)
        Bind(
            wxEVT_BUTTON, [this, k](wxCommandEvent&) { OnStep(k); }, steps4[k]);
    // Closing the window asks the same question as the Close button. If the event cannot be vetoed
    // the question is skipped, since the answer could not be honoured.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        if (e.CanVeto() && !TryClose()) {
            e.Veto();
            return;
        }
        EndDialog(IDCANCEL);
    });
}

int CEqpCompareDlg::HeaderId(int panel, int stat)
{
    // Panel #2 has the item dialog's header ids, panel #1 the same ones 16 higher.
    return kEqpStatHeaderIds[stat] + (panel == 1 ? 16 : 0);
}

// Fills the choices before UpdateData(FALSE) selects rows in them, and builds the item lists last,
// when the filters are in place.
BOOL CEqpCompareDlg::OnInitDialog()
{
    for (int p = 1; p <= 2; ++p)
        for (int i = 0; i < kEqpStatCount; ++i)
            m_headers[static_cast<size_t>((p - 1) * kEqpStatCount + i)].LoadControlImageFile(
                this, HeaderId(p, i), kEqpStatPictures[i], kEqpStatHeaderBitmaps[i], "");
    // Each panel takes its classes and countries from its own file, as the two files may name them
    // differently.
    ChoiceList cls1(Choice(this, IDC_CLASS1));
    m_cmp.file1.FillClassCombo(&cls1, "No class filter", 1);
    ChoiceList cls2(Choice(this, IDC_CLASS2));
    m_cmp.file2.FillClassCombo(&cls2, "No class filter", 1);
    ChoiceList ctry1(Choice(this, IDC_COUNTRY1));
    m_cmp.file1.FillCountryCombo(&ctry1, "No country filter");
    ChoiceList ctry2(Choice(this, IDC_COUNTRY2));
    m_cmp.file2.FillCountryCombo(&ctry2, "No country filter");
    // Bit 1 of buttonMode shows the button that changes panel #1, bit 2 the one that changes panel
    // #2; 3 shows both. UpdateButtons only enables or disables them and leaves this visibility
    // alone.
    FindWindow(IDC_UPDATE1)->Show((m_cmp.buttonMode & 1) != 0);
    FindWindow(IDC_UPDATE2)->Show((m_cmp.buttonMode & 2) != 0);
    // Rows follow the order of kDisplayModes, and the exchange stores the row index as
    // displayMode.
    for (const char* mode : CEqpCompare::kDisplayModes)
        Choice(this, IDC_SORT)->Append(mode);
    UpdateData(FALSE);
    SetCtrlText(this, IDC_PATH1, m_cmp.file1.path);
    SetCtrlText(this, IDC_PATH2, m_cmp.file2.path);
    SetTitle(plat::ToWx(FormatStr("Second panel GUI97 loaded is:  %s", m_cmp.file2.texts.path.GetString())));
    FillList1();
    FillList2();
    Layout();
    return TRUE;
}

// Exchanges only the filters and the sort order. The selected rows are not part of it; the list
// handlers and OnStep pass them on directly.
void CEqpCompareDlg::DoDataExchange(plat::CDataExchange* pDX)
{
    auto choice = [this, pDX](int id, int& value) {
        wxChoice* c = Choice(this, id);
        if (!c)
            return;
        // No selection reads as row 0, and a value outside the rows shows row 0. A choice without
        // rows is left alone, because there is nothing to select.
        if (pDX->m_bSaveAndValidate)
            value = c->GetSelection() < 0 ? 0 : c->GetSelection();
        else if (c->GetCount() > 0)
            c->SetSelection(value >= 0 && value < static_cast<int>(c->GetCount()) ? value : 0);
    };
    choice(IDC_COUNTRY1, m_cmp.country1);
    choice(IDC_CLASS1, m_cmp.class1);
    choice(IDC_COUNTRY2, m_cmp.country2);
    choice(IDC_CLASS2, m_cmp.class2);
    choice(IDC_SORT, m_cmp.displayMode);
}

// Rebuilds the lines in m_cmp first and then mirrors them in the control. The box does not sort,
// so row n is list1[n] and row1 can be used directly as the selection.
void CEqpCompareDlg::FillList1()
{
    m_cmp.FillList1();
    wxListBox* list = List(1);
    list->Clear();
    wxArrayString items;
    for (const SEqpLine& l : m_cmp.list1)
        items.Add(plat::ToWx(l.text));
    list->Append(items);
    // A negative row means no item is selected, and the box is left without a highlight.
    if (m_cmp.row1 >= 0)
        list->SetSelection(m_cmp.row1);
    SetCtrlText(this, IDC_COUNT1, m_cmp.CountText1());
    // Setting the selection from code sends no event, so the panel is redrawn explicitly.
    ShowPanel(1);
    UpdateButtons();
}

// The counterpart for panel #2, with the same match between rows and list2. The buttons are
// refreshed here too because they depend on the state of both panels.
void CEqpCompareDlg::FillList2()
{
    m_cmp.FillList2();
    wxListBox* list = List(2);
    list->Clear();
    wxArrayString items;
    for (const SEqpLine& l : m_cmp.list2)
        items.Add(plat::ToWx(l.text));
    list->Append(items);
    if (m_cmp.row2 >= 0)
        list->SetSelection(m_cmp.row2);
    SetCtrlText(this, IDC_COUNT2, m_cmp.CountText2());
    ShowPanel(2);
    UpdateButtons();
}

// Draws the selected item of one panel, or blanks the panel if its file has no entries. The index
// from Item1 or Item2 is used as it comes, so m_cmp has to keep it inside the file.
void CEqpCompareDlg::ShowPanel(int panel)
{
    EFile& f = panel == 1 ? m_cmp.file1 : m_cmp.file2;
    const int item = panel == 1 ? m_cmp.Item1() : m_cmp.Item2();
    const int* ids = kPanelIds[panel - 1];
    CEqpIconBox* icon = m_icons[panel - 1];
    if (!f.entries || f.count == 0) {
        for (int i = 0; i < 26; ++i)
            SetCtrlText(this, ids[i], CString());
        icon->SetEmpty();
        return;
    }
    SEqpComparePanel p = EqpComparePanel(f, item);
    for (int i = 0; i < 16; ++i)
        SetCtrlText(this, ids[i], FormatStr("%d", p.stats[static_cast<size_t>(i)]));
    // These point into p, which lives until the end of the function. Their order has to match
    // columns 16 to 25 of kPanelIds.
    const CString* texts[10] = {&p.icon,   &p.weightBits, &p.weightHigh, &p.specials, &p.valid,
                                &p.header, &p.target,     &p.layer,      &p.movement, &p.transport};
    for (int i = 0; i < 10; ++i)
        SetCtrlText(this, ids[16 + i], *texts[i]);
    const SEqp& e = *f.GetEqpAt(item);
    // A country below 1 is passed as 0. Only panel #2 can use the second flag set; panel #1 keeps
    // set 0.
    icon->SetIcon(e.GetIcon(0), e.Country > 0 ? e.Country : 0, panel == 2 ? m_flagSet2 : 0);
}

// Asks m_cmp afresh for each button, so it has to run after anything that may change those
// answers, such as a refill or a save.
void CEqpCompareDlg::UpdateButtons()
{
    FindWindow(IDC_UPDATE1)->Enable(m_cmp.CanUpdate1());
    FindWindow(IDC_UPDATE2)->Enable(m_cmp.CanUpdate2());
    FindWindow(IDC_ADD1)->Enable(m_cmp.CanAdd1());
    FindWindow(IDC_ADD2)->Enable(m_cmp.CanAdd2());
    FindWindow(IDC_SAVE2)->Enable(m_cmp.CanSave2());
    FindWindow(IDC_ITEM1)->Enable(HasEqpDialog());
    FindWindow(IDC_ITEM2)->Enable(HasEqpDialog());
    // A second flag set is loaded into the icon library's flags.
    FindWindow(IDC_FLAGS)->Enable(theIconLib.IsLoaded() ? true : false);
    for (int id : {IDC_FIRST, IDC_PREV, IDC_NEXT, IDC_LAST})
        FindWindow(id)->Enable(m_cmp.CanStep());
}

// The argument names the panel whose item is overwritten; the other panel supplies the data.
void CEqpCompareDlg::OnUpdate(int panel)
{
    // The question is passed as an argument to "%s", so a percent sign in it is printed instead of
    // being read as a format.
    auto ask = [](const char* q) { return MsgYesNo("%s", q); };
    if (panel == 1) {
        m_cmp.Update1(ask);
        FillList1();
        // If both panels show one file, the changed item can appear in list #2 as well.
        if (m_cmp.Shared())
            FillList2();
        // File #1 is the current e-file, so the title of the main window is brought up to date
        // too.
        if (IDocHost* doc = GetDocHost())
            doc->UpdateTitle();
    } else {
        m_cmp.Update2(ask);
        FillList2();
    }
}

// The argument names the panel the item is copied from, the reverse of OnUpdate: 2 adds to file #1
// and 1 adds to file #2. If nothing was added the lists stay as they are.
void CEqpCompareDlg::OnAdd(int panel)
{
    UpdateData(TRUE);
    if (panel == 2) {
        if (m_cmp.AddItem2()) {
            FillList1();
            FillList2();
            if (IDocHost* doc = GetDocHost())
                doc->UpdateTitle();
        }
    } else if (m_cmp.AddItem1()) {
        FillList2();
    }
}

void CEqpCompareDlg::OnSave2()
{
    UpdateData(TRUE);
    // Save2 says what happened; the buttons follow either way.
    static_cast<void>(m_cmp.Save2());
    UpdateButtons();
}

// Backing out of the file selection or a failed load returns before any control is touched. After
// a successful load the countries and classes come from the new file, so both choices are filled
// before their selections are set and the list is rebuilt last.
void CEqpCompareDlg::OnLoad2()
{
    CString chosen = SelectFile(
        m_cmp.file2.path, "Select E-File",
        "Halv equipment Files (*.XEqp)|*.xeqp|Pg2 Equipment Files (*.EQP)|*.eqp|All Files (*.*)|*.*|", "",
        TRUE);
    if (chosen.IsEmpty() || !m_cmp.LoadFile2(chosen))
        return;
    // A newly loaded file #2 draws with the first flag set until another set is loaded for it.
    m_flagSet2 = 0;
    ChoiceList ctry2(Choice(this, IDC_COUNTRY2));
    m_cmp.file2.FillCountryCombo(&ctry2, "No country filter");
    ChoiceList cls2(Choice(this, IDC_CLASS2));
    m_cmp.file2.FillClassCombo(&cls2, "No class filter", 1);
    UpdateData(FALSE);
    SetCtrlText(this, IDC_PATH2, m_cmp.file2.path);
    SetTitle(plat::ToWx(FormatStr("Second panel GUI97 loaded is:  %s", m_cmp.file2.texts.path.GetString())));
    FillList2();
}

// The set is loaded into slot 1 of the icon library's flags, and m_flagSet2 switches to it only
// after the load succeeded. The refill then redraws the icon of panel #2 with the new flags.
void CEqpCompareDlg::OnLoadFlagSet2()
{
    if (!theIconLib.IsLoaded() || !theIconLib.Flags().LoadFlagSet(CString(), 1))
        return;
    m_flagSet2 = 1;
    FillList2();
}

// Opens the item dialog on the selected row. Only a result of 1 means the record was changed; 0
// and 3 leave the lists untouched.
void CEqpCompareDlg::OnItemDialog(int panel)
{
    UpdateData(TRUE);
    if (panel == 1) {
        // Setting the lock option makes the item read-only here. The item dialog may still refuse
        // editing on its own when the current e-file is locked.
        const BOOL editable = (theSettings.OptionsHigh & kOptHiLockEquip) == 0;
        if (m_cmp.list1.empty())
            return;
        if (ShowEqpDialog(m_cmp.file1, m_cmp.Item1(), editable) == 1) {
            m_cmp.file1.SetModified(TRUE);
            FillList1();
            if (m_cmp.Shared())
                FillList2();
        }
    } else {
        if (m_cmp.list2.empty())
            return;
        // A shared panel #2 is the current file: edits follow its lock like panel #1's.
        const BOOL editable = !m_cmp.Shared() || (theSettings.OptionsHigh & kOptHiLockEquip) == 0;
        // Both lists are rebuilt whether or not the files are shared, after m_cmp has been told of
        // the edit.
        if (ShowEqpDialog(m_cmp.file2, m_cmp.Item2(), editable) == 1) {
            m_cmp.Item2Edited();
            FillList1();
            FillList2();
        }
    }
}

// Moves the selection in both lists together. The lines themselves do not change, so only the
// highlights and the two panels are redrawn, again by hand because SetSelection sends no event.
void CEqpCompareDlg::OnStep(int kind)
{
    UpdateData(TRUE);
    m_cmp.Step(kind);
    if (m_cmp.row1 >= 0)
        List(1)->SetSelection(m_cmp.row1);
    if (m_cmp.row2 >= 0)
        List(2)->SetSelection(m_cmp.row2);
    ShowPanel(1);
    ShowPanel(2);
}

// The single place that decides whether the dialog may close, used by OnCancel and by the handler
// for closing the window. FALSE keeps the dialog open.
BOOL CEqpCompareDlg::TryClose()
{
    UpdateData(TRUE);
    return m_cmp.CanClose();
}

void CEqpCompareDlg::OnCancel()
{
    if (TryClose())
        EndDialog(IDCANCEL);
}

// Returns 3 if there is no current e-file or it is empty, otherwise the result of the dialog. The
// filters of panel #1 start from theEqpFilter and are not written back to it.
int CompareEFiles(int item, int mode)
{
    EFile* f = CurrentEFile();
    if (!f || f->IsEmpty())
        return 3;
    CEqpCompareDlg dlg(*f);
    dlg.m_cmp.country1 = theEqpFilter.country;
    dlg.m_cmp.class1 = theEqpFilter.cls;
    // Called after the filters are set and before DoModal, because OnInitDialog already builds
    // both lists from the state of m_cmp.
    dlg.m_cmp.Open(item, mode);
    const int result = dlg.DoModal();
    // Text lookups go back to the current texts once the comparison ends, so the rest of the
    // program does not depend on what was in use during it.
    LookupTexts = CurrentTexts;
    if (IDocHost* doc = GetDocHost())
        doc->UpdateTitle();
    return result;
}

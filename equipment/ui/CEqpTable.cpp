/*
 * Runs the dialog that pairs items of a source e-file (#1) with items of a second one (#2) and
 * keeps the pairs in a conversion table (#3). The filters, rows, files and table live in m_tbl,
 * and the code here moves them to and from the controls. A typical handler calls UpdateData(TRUE)
 * to read the controls, lets m_tbl do the work, then refills the lists and calls ShowMembers.
 * Controls must be read before the model acts and written back after it changes a filter, or the
 * next read brings the old choice back.
 */
#include "equipment/ui/CEqpTable.h"
#include "platform/ui/FormBinding.h"

#include "app/FileSelect.h"
#include "app/ui/CButtonEx.h"
#include "app/ui/CListCtrlEx.h"
#include "app/ui/CProgressBar.h"
#include "core/AppServices.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/TextFormat.h"
#include "data/EqpPicker.h"
#include "data/FileEQP.h"
#include "equipment/ui/CDlgEqp.h"
#include "equipment/ui/DlgEqpDual.h"
#include "equipment/ui/EqpUi.h"
#include "icons/CDat2.h"
#include "platform/ui/WxText.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

using plat::Choice;


namespace {

const char* const kTransportTip =
    "Tansport options - Press right arrow to pop up menu options\nCan define a transport code for source or "
    "replacement (this last will take precedence)\nDefine on source to remove that transport code\nDefine on "
    "replacement to set regarless source transport\nDefine replacement 0 to remove any source transport";
const char* const kRemoveTip = "Remove selected item on table\nPress right arrow to pop up menu options\nYou "
                               "can also remove all items in the "
                               "table";

// Registers the two popup menus under ids 430 and 431, which OnInitDialog later hands to the menu
// buttons. Their commands come back to the dialog as wxEVT_MENU, so a new entry here also needs
// its id bound in BuildControls.
void RegisterTableMenus()
{
    // Static, so the menus are registered once per run however many times the dialog is opened.
    static bool done = false;
    if (done)
        return;
    done = true;
    using E = EMenuEntry;
    RegisterMenuResource(
        430, {{E::Popup, 0, "Transports"},
              {E::Item, CEqpTable::ID_RESET_SRC_TRANSPORT, "Reset Source Transport (clear setting)"},
              {E::Item, CEqpTable::ID_SET_SRC_TRANSPORT, "Set Source Transport ... (to remove if on source)"},
              {E::Separator, 0, ""},
              {E::Item, CEqpTable::ID_RESET_DEST_TRANSPORT, "Reset Replacement Transport (clear setting)"},
              {E::Item, CEqpTable::ID_SET_DEST_TRANSPORT,
               "Set a Replacement Transport ... (will change any on source)"},
              {E::Separator, 0, ""},
              {E::Item, CEqpTable::ID_COPY_DEST_TRANSPORT,
               "Copy current Replacement to all items with same Dest. Code"},
              {E::EndPopup, 0, ""}});
    RegisterMenuResource(431, {{E::Popup, 0, "Remove"},
                               {E::Item, CEqpTable::ID_REMOVE_ITEM, "Remove selected item from table #3"},
                               {E::Item, CEqpTable::ID_REMOVE_ALL, "Remove All items from table #3"},
                               {E::EndPopup, 0, ""}});
}

} // namespace

CEqpTable::CEqpTable(EFile& current, wxWindow* parent)
    : plat::CDialog(IDD, parent, "Conversion Equipment Table"), m_tbl(current)
{
    // The menus have to exist before OnInitDialog attaches them to the buttons by number, and
    // before the transport button looks up 430.
    RegisterTableMenus();
}

// Runs however the dialog was closed, so the profile is written after a cancel as well as after a
// save.
CEqpTable::~CEqpTable()
{
    m_tbl.WriteProfile();
}

// Any panel number other than 1 means the second list. The result is null until BuildControls has
// created the lists, and the callers use it without a test, so call it after that.
wxListBox* CEqpTable::List(int panel) const
{
    return dynamic_cast<wxListBox*>(FindWindow(panel == 1 ? IDC_LIST1 : IDC_LIST2));
}

// Gives null if the id belongs to another kind of window, which is why OnInitDialog tests the
// result before attaching a menu.
CButtonEx* CEqpTable::MenuButton(int id) const
{
    return dynamic_cast<CButtonEx*>(FindWindow(id));
}

// Creates the controls, lays them out and then connects the events. Most handlers are bound on the
// dialog by control id, which works because command events travel up from a child window to its
// parent. The controls have the dialog as parent, so wxWidgets deletes them with it and the raw
// pointers need no cleanup.
void CEqpTable::BuildControls()
{
    auto button = [this](int id, const char* text, const char* tip = nullptr) {
        auto* b = new wxButton(this, id, text, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        if (tip)
            b->SetToolTip(plat::ToWx(CString(tip)));
        return b;
    };
    auto bitmap = [this](int id, const wxArtID& art, const char* tip) {
        auto* b = new wxBitmapButton(this, id, wxArtProvider::GetBitmap(art, wxART_BUTTON, wxSize(16, 16)));
        b->SetToolTip(plat::ToWx(CString(tip)));
        return b;
    };
    auto check = [this](int id, const char* text, const char* tip = nullptr) {
        auto* c = new wxCheckBox(this, id, text);
        if (tip)
            c->SetToolTip(plat::ToWx(CString(tip)));
        return c;
    };
    // Sizes go through FromDIP so that the lists keep their apparent size on high-density screens.
    const int listW = FromDIP(330), listH = FromDIP(220);
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* panels = new wxBoxSizer(wxHORIZONTAL);

    // Panel #1.
    auto* box1 = new wxStaticBoxSizer(wxVERTICAL, this, "#1 E-File Source");
    // The text is shortened at its start, so the file name at the end of a long path stays
    // visible.
    box1->Add(new wxStaticText(this, IDC_PATH1, "File Source", wxDefaultPosition, wxSize(listW, -1),
                               wxST_ELLIPSIZE_START),
              0, wxEXPAND | wxBOTTOM, 4);
    auto* f1 = new wxBoxSizer(wxHORIZONTAL);
    f1->Add(new wxChoice(this, IDC_COUNTRY1), 1, wxRIGHT, 2);
    f1->Add(new wxChoice(this, IDC_CLASS1), 1, wxRIGHT, 2);
    f1->Add(button(IDC_FILTER_ITEM1, "><", "Load filter combos from selected item"), 0, wxRIGHT, 2);
    f1->Add(button(IDC_COPY_FILTER_2_TO_1, "F1=F2",
                   "Copy other panel filter here (make both panels same filter)"),
            0, wxRIGHT, 2);
    f1->Add(button(IDC_RESTORE1, "R", "Restore this panel's filter"));
    box1->Add(f1, 0, wxEXPAND | wxBOTTOM, 4);
    auto* s1 = new wxBoxSizer(wxHORIZONTAL);
    s1->Add(check(IDC_UNUSED1, "Show only not used yet", "Show only items not used yet"), 0,
            wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    s1->Add(new wxChoice(this, IDC_SORT1), 1);
    box1->Add(s1, 0, wxEXPAND | wxBOTTOM, 4);
    // No wxLB_SORT here: the index of a line must equal its index in m_tbl.list1, because row1 is
    // used for both.
    auto* list1 = new wxListBox(this, IDC_LIST1, wxDefaultPosition, wxSize(listW, listH), 0, nullptr,
                                wxLB_SINGLE | wxLB_HSCROLL);
    list1->SetToolTip("Double click to show this item data");
    box1->Add(list1, 1, wxEXPAND);
    auto* c1 = new wxBoxSizer(wxHORIZONTAL);
    c1->Add(new wxStaticText(this, IDC_COUNT1, ""), 1, wxALIGN_CENTER_VERTICAL);
    c1->Add(bitmap(IDC_LOOKUP, wxART_FIND, "Searches #3 for selected item on list #1"));
    box1->Add(c1, 0, wxEXPAND | wxTOP, 4);
    m_icons[0] = new CEqpIconBox(this, IDC_ICON1);
    box1->Add(m_icons[0], 0, wxTOP, 4);
    panels->Add(box1, 1, wxEXPAND | wxRIGHT, 6);

    // The pairing buttons between the panels.
    auto* mid = new wxBoxSizer(wxVERTICAL);
    mid->AddStretchSpacer();
    mid->Add(
        button(IDC_ADD_PAIR, "Add &Pair #1-2", "Add selected items from list #1 and #2 to the table (#3)"), 0,
        wxEXPAND | wxBOTTOM, 4);
    mid->Add(button(IDC_ADD_ALL, "Add >>3 ",
                    "Add a line on #3 for each not used yet item #1, using selected t\xA1item on #2 as "
                    "replacement"),
             0, wxEXPAND | wxBOTTOM, 4);
    mid->Add(button(IDC_COMPARE, "&Compare\nData (1 y 2)", "Show items selected on #1 and #2"), 0,
             wxEXPAND | wxBOTTOM, 4);
    mid->Add(
        button(
            IDC_AUTOSCAN, "&AutoScan",
            "Scan list #1 items for matching pairs on list #2\nAny match is added automatic to table (#3)"),
        0, wxEXPAND);
    mid->AddStretchSpacer();
    panels->Add(mid, 0, wxEXPAND | wxRIGHT, 6);

    // Panel #2.
    auto* box2 = new wxStaticBoxSizer(wxVERTICAL, this, "#2 E-File Dest.");
    auto* p2 = new wxBoxSizer(wxHORIZONTAL);
    p2->Add(button(IDC_SELECT_EFILE2, "Select 2nd  &E-File",
                   "Select e-file to select replacement codes (E-File Dest.)"),
            0, wxRIGHT, 4);
    auto* path2 = new wxStaticText(this, IDC_PATH2, "File Replacement", wxDefaultPosition,
                                   wxSize(FromDIP(200), -1), wxST_ELLIPSIZE_START);
    p2->Add(path2, 1, wxALIGN_CENTER_VERTICAL);
    box2->Add(p2, 0, wxEXPAND | wxBOTTOM, 2);
    box2->Add(
        new wxStaticText(this, IDC_GUI2, "", wxDefaultPosition, wxSize(listW, -1), wxST_ELLIPSIZE_START), 0,
        wxEXPAND | wxBOTTOM, 4);
    auto* f2 = new wxBoxSizer(wxHORIZONTAL);
    f2->Add(new wxChoice(this, IDC_COUNTRY2), 1, wxRIGHT, 2);
    f2->Add(new wxChoice(this, IDC_CLASS2), 1, wxRIGHT, 2);
    f2->Add(button(IDC_FILTER_ITEM2, "><", "Load filter combos from selected item"), 0, wxRIGHT, 2);
    f2->Add(button(IDC_COPY_FILTER_1_TO_2, "F2=F1",
                   "Copy other panel filter here (make both panels same filter)"),
            0, wxRIGHT, 2);
    f2->Add(button(IDC_RESTORE2, "R", "Restore this panel's filter"));
    box2->Add(f2, 0, wxEXPAND | wxBOTTOM, 4);
    auto* s2 = new wxBoxSizer(wxHORIZONTAL);
    s2->Add(check(IDC_UNUSED2, "Show only not used yet", "Show only items not used yet"), 0,
            wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    s2->Add(new wxChoice(this, IDC_SORT2), 1);
    box2->Add(s2, 0, wxEXPAND | wxBOTTOM, 4);
    auto* list2 = new wxListBox(this, IDC_LIST2, wxDefaultPosition, wxSize(listW, listH), 0, nullptr,
                                wxLB_SINGLE | wxLB_HSCROLL);
    list2->SetToolTip("Double click to show this item data");
    box2->Add(list2, 1, wxEXPAND);
    auto* c2 = new wxBoxSizer(wxHORIZONTAL);
    c2->Add(new wxStaticText(this, IDC_COUNT2, ""), 1, wxALIGN_CENTER_VERTICAL);
    c2->Add(CreateResourceButton(this, IDC_LOAD_GUI2, "IDB_GUI", "Load GUI file for E-File #2 panel"), 0,
            wxRIGHT, 2);
    c2->Add(CreateResourceButton(this, IDC_LOAD_FLAGS2, "IDB_FLAG", "Load flagset for E-File #2 panel"));
    box2->Add(c2, 0, wxEXPAND | wxTOP, 4);
    m_icons[1] = new CEqpIconBox(this, IDC_ICON2);
    box2->Add(m_icons[1], 0, wxTOP, 4);
    panels->Add(box2, 1, wxEXPAND);
    top->Add(panels, 1, wxEXPAND | wxALL, 6);

    // Table #3.
    auto* box3 = new wxStaticBoxSizer(wxVERTICAL, this, "#3 Conversion table");
    auto* f3 = new wxBoxSizer(wxHORIZONTAL);
    f3->Add(new wxChoice(this, IDC_TABLE_COUNTRY), 1, wxRIGHT, 2);
    f3->Add(new wxChoice(this, IDC_TABLE_CLASS), 1, wxRIGHT, 2);
    f3->Add(new wxChoice(this, IDC_TABLE_SEL), 1, wxRIGHT, 6);
    f3->Add(new wxStaticText(this, IDC_COUNT3, "", wxDefaultPosition, wxSize(FromDIP(110), -1)), 0,
            wxALIGN_CENTER_VERTICAL);
    box3->Add(f3, 0, wxEXPAND | wxBOTTOM, 4);
    // Single selection lets the remove and transport commands work from one selected index. The
    // control is also left unsorted, because its item index is used directly as an index into
    // m_tbl.rows.
    m_table = new CListCtrlEx(this, IDC_TABLE, wxDefaultPosition, wxSize(-1, FromDIP(180)),
                              wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    box3->Add(m_table, 1, wxEXPAND);
    auto* o3 = new wxBoxSizer(wxHORIZONTAL);
    o3->Add(new wxStaticText(this, wxID_ANY, "Synchronize lists:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    o3->Add(check(IDC_SYNC1, "#1"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    o3->Add(check(IDC_SYNC2, "#2"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    // wxRB_GROUP starts a new group and the next radio button joins it, so choosing one clears the
    // other. Keep the two creations next to each other.
    o3->Add(new wxRadioButton(this, IDC_MANUAL, "Manual: by Double Click on item", wxDefaultPosition,
                              wxDefaultSize, wxRB_GROUP),
            0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    o3->Add(new wxRadioButton(this, IDC_AUTO, "Auto, on selecting #3 item"), 0, wxALIGN_CENTER_VERTICAL);
    box3->Add(o3, 0, wxTOP, 4);
    top->Add(box3, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    auto* remove = new CButtonEx(this, IDC_REMOVE, "&Remove item");
    remove->SetStyle(kBtnMenuPart);
    bottom->Add(remove, 0, wxRIGHT, 4);
    auto* transports = new CButtonEx(this, IDC_TRANSPORTS, "Transport Options");
    transports->SetStyle(kBtnMenuPart);
    bottom->Add(transports, 0, wxRIGHT, 4);
    bottom->AddStretchSpacer();
    bottom->Add(button(IDC_LOAD_TABLE, "&Load Table", "Load an existing table for editing"), 0, wxRIGHT, 4);
    bottom->Add(button(IDOK, "&Save Table", "Save the table to a text file"), 0, wxRIGHT, 4);
    bottom->Add(button(IDCANCEL, "Cancel"));
    top->Add(bottom, 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);

    // The model filters by its members, not by the controls, so the new choice has to be read
    // before the list is rebuilt.
    auto onFilter1 = [this](wxCommandEvent&) {
        UpdateData(TRUE);
        FillList1();
    };
    auto onFilter2 = [this](wxCommandEvent&) {
        UpdateData(TRUE);
        FillList2();
    };
    for (int id : {IDC_CLASS1, IDC_COUNTRY1, IDC_SORT1})
        Bind(wxEVT_CHOICE, onFilter1, id);
    Bind(wxEVT_CHECKBOX, onFilter1, IDC_UNUSED1);
    for (int id : {IDC_CLASS2, IDC_COUNTRY2, IDC_SORT2})
        Bind(wxEVT_CHOICE, onFilter2, id);
    Bind(wxEVT_CHECKBOX, onFilter2, IDC_UNUSED2);
    for (int id : {IDC_TABLE_COUNTRY, IDC_TABLE_CLASS, IDC_TABLE_SEL})
        Bind(
            wxEVT_CHOICE,
            [this](wxCommandEvent&) {
                UpdateData(TRUE);
                FillTable();
                // Focus goes back to the table so that the arrow and page keys move through the
                // rows instead of changing the filter just used.
                m_table->SetFocus();
            },
            id);
    // Only stores the option; the lists are not synchronized at this point. The new setting takes
    // effect at the next row change or double click in the table.
    auto onOption = [this](wxCommandEvent&) {
        UpdateData(TRUE);
        m_table->SetFocus();
    };
    Bind(wxEVT_CHECKBOX, onOption, IDC_SYNC1);
    Bind(wxEVT_CHECKBOX, onOption, IDC_SYNC2);
    Bind(wxEVT_RADIOBUTTON, onOption, IDC_MANUAL);
    Bind(wxEVT_RADIOBUTTON, onOption, IDC_AUTO);

    // The panel number is captured by value, so each handler keeps its own 1 or 2 after the loop
    // has ended.
    for (int panel : {1, 2}) {
        const int id = panel == 1 ? IDC_LIST1 : IDC_LIST2;
        Bind(
            wxEVT_LISTBOX,
            [this, panel](wxCommandEvent&) {
                // Called before the controls are read, so it sees the filter members as they stood
                // up to this click. RestoreFilter is the counterpart behind the "R" buttons.
                m_tbl.RememberFilter(panel);
                UpdateData(TRUE);
                const int sel = List(panel)->GetSelection();
                (panel == 1 ? m_tbl.row1 : m_tbl.row2) = sel;
                ShowPicture(panel);
                // The table is rebuilt only if its own filter follows the code selected in this
                // list. With another filter, a click here cannot change which rows are shown.
                if (m_tbl.tableSel ==
                    (panel == 1 ? CEqpTableData::kSelList1Code : CEqpTableData::kSelList2Code))
                    FillTable();
            },
            id);
        Bind(
            wxEVT_LISTBOX_DCLICK,
            [this, panel](wxCommandEvent&) {
                // A negative code means that no item is selected, so there is nothing to open.
                const int code = panel == 1 ? m_tbl.Code1() : m_tbl.Code2();
                if (code < 0)
                    return;
                EFile& f = panel == 1 ? m_tbl.file1 : m_tbl.file2;
                // The current file's items follow its lock. The second file is only read here:
                // nothing ever writes it, so its items are shown, never edited.
                const bool editable = panel == 1 && &f == static_cast<EFile*>(&theFileEQP) && theFileEQP.CanEdit();
                if (ShowEqpDialog(f, code, editable ? TRUE : FALSE) == 1) {
                    f.SetModified(TRUE);
                    if (panel == 1) {
                        FillList1();
                        if (IDocHost* doc = GetDocHost())
                            doc->UpdateTitle();
                    } else {
                        FillList2();
                    }
                    // The rows show equipment from both files, so they are rebuilt after an edit
                    // in either panel.
                    FillTable();
                }
            },
            id);
    }
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSelectEFile2(); }, IDC_SELECT_EFILE2);
    // Mouse events do not travel up to the parent as command events do, so this handler is bound
    // on the text itself.
    FindWindow(IDC_PATH2)->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { OnSelectEFile2(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnLoadTable(); }, IDC_LOAD_TABLE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCompare(); }, IDC_COMPARE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAutoScan(); }, IDC_AUTOSCAN);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddPair(); }, IDC_ADD_PAIR);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddAllUnused(); }, IDC_ADD_ALL);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemoveItem(); }, IDC_REMOVE);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // The whole button opens the transport menu, not only its arrow.
            wxMenu popup;
            // Uses the entries registered under 430, so this menu and the one on the arrow stay
            // the same. Popup and EndPopup entries are passed over, which puts the commands at the
            // top level of the menu.
            if (const auto* entries = FindMenuResource(430))
                for (const SMenuEntry& e : *entries) {
                    if (e.kind == EMenuEntry::Item)
                        popup.Append(static_cast<int>(e.command), plat::ToWx(e.text));
                    else if (e.kind == EMenuEntry::Separator)
                        popup.AppendSeparator();
                }
            // The button's position is relative to the dialog, as is the point PopupMenu expects.
            // Because the dialog opens the menu, the chosen command arrives at the wxEVT_MENU
            // handlers bound below.
            PopupMenu(&popup, FindWindow(IDC_TRANSPORTS)->GetPosition());
        },
        IDC_TRANSPORTS);
    for (int id : {ID_RESET_SRC_TRANSPORT, ID_RESET_DEST_TRANSPORT, ID_SET_SRC_TRANSPORT,
                   ID_SET_DEST_TRANSPORT, ID_COPY_DEST_TRANSPORT})
        Bind(
            wxEVT_MENU, [this, id](wxCommandEvent&) { OnTransportCommand(id); }, id);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnRemoveItem(); }, ID_REMOVE_ITEM);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnRemoveAll(); }, ID_REMOVE_ALL);
    for (int panel : {1, 2}) {
        Bind(
            wxEVT_BUTTON,
            [this, panel](wxCommandEvent&) {
                // Order matters for the three filter buttons: read the controls so no current
                // choice is lost, let the model change the filter, write it back, then refill the
                // list. Without the write, the combos would still show the old filter and the next
                // read would undo the change.
                UpdateData(TRUE);
                m_tbl.FilterFromItem(panel);
                UpdateData(FALSE);
                panel == 1 ? FillList1() : FillList2();
            },
            panel == 1 ? IDC_FILTER_ITEM1 : IDC_FILTER_ITEM2);
        Bind(
            wxEVT_BUTTON,
            [this, panel](wxCommandEvent&) {
                UpdateData(TRUE);
                // The argument is the panel that receives the filter: the "F1=F2" button passes 1
                // and "F2=F1" passes 2.
                m_tbl.CopyFilter(panel);
                UpdateData(FALSE);
                panel == 1 ? FillList1() : FillList2();
            },
            panel == 1 ? IDC_COPY_FILTER_2_TO_1 : IDC_COPY_FILTER_1_TO_2);
        Bind(
            wxEVT_BUTTON,
            [this, panel](wxCommandEvent&) {
                UpdateData(TRUE);
                m_tbl.RestoreFilter(panel);
                UpdateData(FALSE);
                panel == 1 ? FillList1() : FillList2();
            },
            panel == 1 ? IDC_RESTORE1 : IDC_RESTORE2);
    }
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnLookUp(); }, IDC_LOOKUP);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnLoadGui2(); }, IDC_LOAD_GUI2);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnLoadFlagSet2(); }, IDC_LOAD_FLAGS2);

    // Selecting a row and activating it share one handler. The flag tells them apart, because
    // activation synchronizes the lists even in manual mode.
    m_table->Bind(wxEVT_LIST_ITEM_SELECTED,
                  [this](wxListEvent& e) { OnClickTable(static_cast<int>(e.GetIndex()), false); });
    m_table->Bind(wxEVT_LIST_ITEM_ACTIVATED,
                  [this](wxListEvent& e) { OnClickTable(static_cast<int>(e.GetIndex()), true); });
    m_table->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK,
                  [this](wxListEvent& e) { OnRClickTable(static_cast<int>(e.GetIndex())); });
    // Movement keys are worked out by the model and then shown in the control. Other keys are
    // skipped so that they get their normal handling.
    m_table->Bind(wxEVT_LIST_KEY_DOWN, [this](wxListEvent& e) {
        CEqpTableData::Move move;
        switch (e.GetKeyCode()) {
        case WXK_HOME: move = CEqpTableData::kHome; break;
        case WXK_PAGEUP: move = CEqpTableData::kPageUp; break;
        case WXK_UP: move = CEqpTableData::kUp; break;
        case WXK_DOWN: move = CEqpTableData::kDown; break;
        case WXK_PAGEDOWN: move = CEqpTableData::kPageDown; break;
        case WXK_END: move = CEqpTableData::kEnd; break;
        default: e.Skip(); return;
        }
        // currentRow is changed before the row is highlighted, so a selection event for that row
        // is ignored by OnClickTable. This is why the synchronizing step is done here as well.
        m_tbl.MoveCurrent(move);
        ShowCurrentRow();
        if (m_tbl.autoSync)
            AfterSync();
    });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        // The question is asked only if the close can be refused. When it cannot, as when the
        // system is shutting down, the dialog ends at once and the table is left as it is.
        if (e.CanVeto() && !TryClose()) {
            e.Veto();
            return;
        }
        EndDialog(IDCANCEL);
    });
}

// Prepares the dialog in a fixed order. The combos are filled first, since a selection can be
// shown only in a list that has entries; then the model is opened, its members are shown and list
// #1 is built. Panel #2 follows only if a second e-file could be loaded.
BOOL CEqpTable::OnInitDialog()
{
    // ChoiceList wraps the wxChoice so that the e-file can fill it. The table's filters are filled
    // from the source file too, so they list the same classes and countries as panel #1.
    ChoiceList cls1(Choice(this, IDC_CLASS1));
    m_tbl.file1.FillClassCombo(&cls1, "No class filter", 1);
    ChoiceList clsT(Choice(this, IDC_TABLE_CLASS));
    m_tbl.file1.FillClassCombo(&clsT, "No class filter", 1);
    ChoiceList ctry1(Choice(this, IDC_COUNTRY1));
    m_tbl.file1.FillCountryCombo(&ctry1, "No Filter");
    ChoiceList ctryT(Choice(this, IDC_TABLE_COUNTRY));
    m_tbl.file1.FillCountryCombo(&ctryT, "No country filter");
    for (const char* s : CEqpTableData::kSelFilters)
        Choice(this, IDC_TABLE_SEL)->Append(s);
    for (const char* s : CEqpTableData::kSort1)
        Choice(this, IDC_SORT1)->Append(s);
    for (const char* s : CEqpTableData::kSort2)
        Choice(this, IDC_SORT2)->Append(s);
    // The four columns match cells[0] to cells[3] of a table row, as ShowTableRows writes them. A
    // change of order must be made in both places.
    m_table->InsertColumnFit("SourceCodes", 0);
    m_table->InsertColumnFit("Equipment #1", 1);
    m_table->SetColumnWidth(1, FromDIP(185));
    m_table->InsertColumnFit("Dest.Codes", 2);
    m_table->InsertColumnFit("Equipment #2", 3);
    m_table->SetColumnWidth(3, FromDIP(185));

    m_tbl.Open();
    if (auto* b = MenuButton(IDC_TRANSPORTS)) {
        b->SetMenu(430);
        b->SetTooltipText(kTransportTip);
    }
    if (auto* b = MenuButton(IDC_REMOVE)) {
        b->SetMenu(431);
        b->SetTooltipText(kRemoveTip);
    }
    // Both buttons start disabled. ShowMembers, called at the end of this method and after most
    // actions, sets them from the state of the model.
    FindWindow(IDC_COMPARE)->Enable(false);
    FindWindow(IDOK)->Enable(false);
    SetCtrlText(this, IDC_PATH1, m_tbl.sourcePath);
    UpdateData(FALSE);
    FillList1();
    // Panel #2's country and class combos take their entries from the second file, so they stay
    // empty until one is loaded. Reading an empty combo gives 0, which keeps the filter members
    // valid meanwhile.
    if (m_tbl.LoadEFile2()) {
        FillPanel2Filters();
        FillList2();
        FindWindow(IDC_AUTOSCAN)->SetFocus();
    }
    ShowMembers();
    Layout();
    return TRUE;
}

// Serves both directions of UpdateData: TRUE copies controls into m_tbl, FALSE copies m_tbl into
// controls. A new option that has to survive a refresh needs an entry here, or the two sides drift
// apart.
void CEqpTable::DoDataExchange(plat::CDataExchange* pDX)
{
    const bool save = pDX->m_bSaveAndValidate != FALSE;
    // Keeps indexes in range both ways. With nothing selected wxChoice reports -1, which is stored
    // as 0. When showing, a value of 7 in a combo of 5 entries selects entry 0; the member keeps 7
    // until the next read stores the 0. An empty combo is left alone.
    auto choice = [this, save](int id, int& value) {
        wxChoice* c = Choice(this, id);
        if (!c)
            return;
        if (save)
            value = c->GetSelection() < 0 ? 0 : c->GetSelection();
        else if (c->GetCount() > 0)
            c->SetSelection(value >= 0 && value < static_cast<int>(c->GetCount()) ? value : 0);
    };
    auto box = [this, save](int id, BOOL& value) {
        auto* c = dynamic_cast<wxCheckBox*>(FindWindow(id));
        if (!c)
            return;
        if (save)
            value = c->GetValue() ? TRUE : FALSE;
        else
            c->SetValue(value != FALSE);
    };
    choice(IDC_COUNTRY1, m_tbl.country1);
    choice(IDC_CLASS1, m_tbl.class1);
    choice(IDC_SORT1, m_tbl.sort1);
    box(IDC_UNUSED1, m_tbl.unused1);
    choice(IDC_COUNTRY2, m_tbl.country2);
    choice(IDC_CLASS2, m_tbl.class2);
    choice(IDC_SORT2, m_tbl.sort2);
    box(IDC_UNUSED2, m_tbl.unused2);
    choice(IDC_TABLE_COUNTRY, m_tbl.tableCountry);
    choice(IDC_TABLE_CLASS, m_tbl.tableClass);
    choice(IDC_TABLE_SEL, m_tbl.tableSel);
    box(IDC_SYNC1, m_tbl.sync1);
    box(IDC_SYNC2, m_tbl.sync2);
    auto* manual = dynamic_cast<wxRadioButton*>(FindWindow(IDC_MANUAL));
    auto* automatic = dynamic_cast<wxRadioButton*>(FindWindow(IDC_AUTO));
    // One flag stands for two buttons: 1 for automatic, 0 for manual. Setting one button is enough
    // when showing, because the group clears the other.
    if (manual && automatic) {
        if (save)
            m_tbl.autoSync = automatic->GetValue() ? 1 : 0;
        else
            (m_tbl.autoSync ? automatic : manual)->SetValue(true);
    }
}

// Has to follow whatever changes the second file or its texts, because the entries come from
// there. The closing UpdateData selects the stored filters again in the refilled combos.
void CEqpTable::FillPanel2Filters()
{
    ChoiceList ctry2(Choice(this, IDC_COUNTRY2));
    m_tbl.file2.FillCountryCombo(&ctry2, "No Filter");
    ChoiceList cls2(Choice(this, IDC_CLASS2));
    m_tbl.file2.FillClassCombo(&cls2, "No class filter", 1);
    UpdateData(FALSE);
}

// Lets the model apply filter and sort order, then replaces the whole contents of the list box.
// Lines are added in the order of m_tbl.list1, so row1 points to the same item in both.
void CEqpTable::FillList1()
{
    m_tbl.FillList1();
    wxListBox* list = List(1);
    list->Clear();
    wxArrayString items;
    for (const SEqpLine& l : m_tbl.list1)
        items.Add(plat::ToWx(l.text));
    list->Append(items);
    // Setting a selection from code raises no wxEVT_LISTBOX, so the picture has to be refreshed by
    // the explicit call below. A negative row leaves nothing selected.
    if (m_tbl.row1 >= 0)
        list->SetSelection(m_tbl.row1);
    SetCtrlText(this, IDC_COUNT1, m_tbl.ListCount(1));
    ShowPicture(1);
}

// Counterpart of FillList1 for the second file, with list2 and row2 kept in the same step.
void CEqpTable::FillList2()
{
    m_tbl.FillList2();
    wxListBox* list = List(2);
    list->Clear();
    wxArrayString items;
    for (const SEqpLine& l : m_tbl.list2)
        items.Add(plat::ToWx(l.text));
    list->Append(items);
    if (m_tbl.row2 >= 0)
        list->SetSelection(m_tbl.row2);
    SetCtrlText(this, IDC_COUNT2, m_tbl.ListCount(2));
    ShowPicture(2);
}

// Has the model rebuild its rows before drawing them. Use it when a filter or an item's data has
// changed; where the rows are already up to date, ShowTableRows alone is enough.
void CEqpTable::FillTable()
{
    m_tbl.FillTable();
    ShowTableRows();
}

// Redraws the control from m_tbl.rows without filtering again. Rows go in by ascending index,
// which keeps item numbers and row indexes equal, as the click handlers need.
void CEqpTable::ShowTableRows()
{
    // Freeze stops repainting while the rows are replaced. Each Freeze needs its Thaw, so do not
    // leave the method between the two.
    m_table->Freeze();
    m_table->DeleteAllItems();
    for (size_t r = 0; r < m_tbl.rows.size(); ++r) {
        const SEqpTableRow& row = m_tbl.rows[r];
        // The first cell is written first because its call returns the item index that the other
        // cells and the item data use.
        const int item = m_table->SetCell(static_cast<int>(r), 0, row.cells[0].GetString());
        for (int c = 1; c < 4; ++c)
            m_table->SetCell(item, c, row.cells[c].GetString());
        m_table->SetItemData(item, static_cast<long>(row.value));
    }
    m_table->Thaw();
    SetCtrlText(this, IDC_COUNT3, m_tbl.TableCount());
    ShowCurrentRow();
}

void CEqpTable::ShowCurrentRow()
{
    // currentRow may be negative or lie past the end of a shorter list, so it is checked before
    // use. With 10 rows, 0 to 9 are highlighted and 10 is ignored.
    if (m_tbl.currentRow >= 0 && m_tbl.currentRow < m_table->GetItemCount())
        m_table->HighlightItem(m_tbl.currentRow);
}

void CEqpTable::ShowPicture(int panel)
{
    CEqpIconBox* icon = m_icons[panel - 1];
    EFile& f = panel == 1 ? m_tbl.file1 : m_tbl.file2;
    const int code = panel == 1 ? m_tbl.Code1() : m_tbl.Code2();
    if (!icon)
        return;
    // Shows an empty box if nothing is selected, the file has no entries or the code is past its
    // end. For a count of 100 the last valid code is 99.
    if (code < 0 || !f.HasEntries() || code >= f.count) {
        icon->SetEmpty();
        return;
    }
    const SEqp& e = f.entries[code];
    // Flag set 1 is the one loaded by OnLoadFlagSet2 and applies to panel #2 alone. Panel #1, and
    // panel #2 before that load, use set 0.
    const int flagSet = panel == 2 && m_tbl.flagsetLoaded ? 1 : 0;
    icon->SetIcon(e.GetIcon(0), e.Country, flagSet);
}

// Last step of most actions: it writes the members to the controls and sets paths, buttons and
// title. Since it overwrites the controls, a choice not yet read with UpdateData(TRUE) would be
// lost.
void CEqpTable::ShowMembers()
{
    UpdateData(FALSE);
    SetCtrlText(this, IDC_PATH2, m_tbl.efile2Path.IsEmpty() ? CString("File Replacement") : m_tbl.efile2Path);
    SetCtrlText(this, IDC_GUI2, m_tbl.gui2Path);
    // An empty table is never written: "&Save Table" is off while there is nothing to save.
    FindWindow(IDOK)->Enable(m_tbl.saveEnabled != FALSE && !m_tbl.table.empty());
    FindWindow(IDC_COMPARE)->Enable(m_tbl.compareEnabled != FALSE);
    UpdateTitle();
}

void CEqpTable::UpdateTitle()
{
    SetTitle(plat::ToWx(m_tbl.Title()));
}

// Brings lists #1 and #2 to the current table row. SyncLists works on the members, so the filters
// are shown next, and both lists are then rebuilt from them.
void CEqpTable::AfterSync()
{
    m_tbl.SyncLists();
    UpdateData(FALSE);
    FillList1();
    FillList2();
}

void CEqpTable::OnSelectEFile2()
{
    const CString chosen = m_tbl.file2.AskEFilePath(TRUE, m_tbl.efile2Path, "Select EQP file to use");
    // An empty path means that no file was chosen; the second file and its lists stay as they are.
    if (chosen.IsEmpty())
        return;
    if (m_tbl.SelectEFile2(chosen)) {
        FillPanel2Filters();
        FillList2();
        FillTable();
        FindWindow(IDC_AUTOSCAN)->SetFocus();
    }
    // Also reached if the chosen file could not be used, so the path and buttons show what the
    // model holds after the attempt.
    ShowMembers();
}

void CEqpTable::OnLoadTable()
{
    // Without a second e-file no table file is asked for. The model is called with an empty path
    // and the dialog is left undrawn.
    if (!m_tbl.HasEFile2()) {
        m_tbl.LoadTable(CString());
        return;
    }
    const CString chosen = SelectFileOfKind(10, m_tbl.tablePath, CString(), 4);
    if (!m_tbl.LoadTable(chosen))
        return;
    UpdateData(FALSE);
    // The rows are drawn as LoadTable left them. Both lists are rebuilt as well, because the
    // loaded pairs decide which items count as not used yet.
    ShowTableRows();
    FillList1();
    FillList2();
    m_table->SetFocus();
    ShowMembers();
}

void CEqpTable::OnSaveTable()
{
    UpdateData(TRUE);
    // Repeats the condition that disables the button, so an empty table is not written even if the
    // command comes another way.
    if (m_tbl.table.empty())
        return;
    // A table never saved starts in the e-file folder (where "&Load Table" looks) as a table
    // file, so a bare name typed gets the ".tbl" extension, never the working folder.
    const CString start = m_tbl.tablePath.IsEmpty() ? theSettings.EFileFolder + "*.tbl" : m_tbl.tablePath;
    const CString path = SelectSaveFileOfKind(10, start, CString());
    if (path.IsEmpty())
        return;
    if (m_tbl.SaveTable(path))
        ShowTableRows();
    ShowMembers();
}

void CEqpTable::OnOK()
{
    // "&Save Table" leaves the dialog open.
    OnSaveTable();
}

void CEqpTable::OnAutoScan()
{
    UpdateData(TRUE);
    wxBusyCursor busy;
    // The bar and the busy cursor last until the method returns. The scan callback refers to the
    // bar by reference, so it must not be kept beyond the AutoScan call.
    CProgressBar bar("AutoScan", 0, m_tbl.count1, FALSE, 0);
    const int last = m_tbl.AutoScan(
        [&bar](int code, int count) { bar.SetText(FormatStr("AutoScan: item %d / %d", code, count)); });
    ShowTableRows();
    // A value of 0 or more is taken as the table row to make current; a negative one leaves the
    // current row unchanged.
    if (last >= 0) {
        m_tbl.currentRow = last;
        ShowCurrentRow();
        if (m_tbl.autoSync)
            AfterSync();
    }
    FillList1();
    FillList2();
    ShowMembers();
    m_table->SetFocus();
}

void CEqpTable::OnAddPair()
{
    UpdateData(TRUE);
    // A negative result means no row to go on with: the table is redrawn, while lists, buttons and
    // focus stay as they are. After a success both lists are rebuilt, since the paired items may
    // have to leave a "not used yet" list.
    if (m_tbl.AddSelectedPair() < 0) {
        ShowTableRows();
        return;
    }
    ShowTableRows();
    FillList1();
    FillList2();
    ShowMembers();
    m_table->SetFocus();
}

void CEqpTable::OnAddAllUnused()
{
    UpdateData(TRUE);
    m_tbl.AddAllUnused();
    // Shows the members again before anything else reads the controls, so a filter changed by the
    // call is kept.
    UpdateData(FALSE);
    FillList1();
    FillList2();
    ShowTableRows();
    ShowMembers();
    m_table->SetFocus();
}

// Takes the row from the control and makes it current, because RemoveCurrent works on currentRow.
// With no row selected it does nothing, even if currentRow still points to one.
void CEqpTable::OnRemoveItem()
{
    UpdateData(TRUE);
    const int selected = m_table->GetSelectedIndex();
    if (selected >= 0)
        m_tbl.currentRow = selected;
    if (selected < 0 || !m_tbl.RemoveCurrent())
        return;
    ShowTableRows();
    FillList1();
    FillList2();
    ShowMembers();
}

// Unlike OnRemoveItem it needs no selected row.
void CEqpTable::OnRemoveAll()
{
    m_tbl.RemoveAll();
    ShowTableRows();
    FillList1();
    FillList2();
    ShowMembers();
}

// Handles the five transport commands, whether they come from the arrow's menu or from the
// button's own. The model's methods act on the current entry, so the selected row is made current
// first, and the command ends if there is no entry behind it.
void CEqpTable::OnTransportCommand(int id)
{
    const int selected = m_table->GetSelectedIndex();
    if (selected < 0)
        return;
    m_tbl.currentRow = selected;
    const tagEqpTbl* e = m_tbl.CurrentEntry();
    if (!e)
        return;
    BOOL changed = FALSE;
    switch (id) {
    case ID_RESET_SRC_TRANSPORT: changed = m_tbl.ResetSourceTransport(); break;
    case ID_RESET_DEST_TRANSPORT: changed = m_tbl.ResetReplacementTransport(); break;
    case ID_SET_SRC_TRANSPORT:
        // The source transport is picked from file #1 and the replacement from file #2, because
        // each code is an index into its own file. The picker's answer goes straight to the model,
        // whose result tells whether anything changed.
        changed =
            m_tbl.SetSourceTransport(AskEqpCode(&m_tbl.file1, static_cast<uint16_t>(e->source), 1, nullptr, nullptr));
        break;
    case ID_SET_DEST_TRANSPORT:
        changed = m_tbl.SetReplacementTransport(
            AskEqpCode(&m_tbl.file2, static_cast<uint16_t>(e->destination), 1, nullptr, nullptr));
        break;
    case ID_COPY_DEST_TRANSPORT: changed = m_tbl.CopyReplacementTransport(); break;
    default: break;
    }
    // If nothing changed, the redraw is skipped.
    if (!changed)
        return;
    ShowTableRows();
    ShowMembers();
    m_table->SetFocus();
}

void CEqpTable::OnCompare()
{
    UpdateData(TRUE);
    const int a = m_tbl.Code1(), b = m_tbl.Code2();
    if (a < 0 || b < 0)
        return;
    // The two -1 values stand for no transport codes, since these items come from the lists and
    // not from a table entry. A result of 1 means that item #1 was updated.
    if (ShowEqpDual(&m_tbl.file1, a, &m_tbl.file2, b, 1, -1, -1) == 1)
        AfterItem1Updated();
}

// Common end of both comparisons, from the lists and from a table row, when they return 1. It
// marks the source file as modified and renews the views and the document title.
void CEqpTable::AfterItem1Updated()
{
    m_tbl.file1.SetModified(TRUE);
    // The item's line and the table's rows show what was copied (its name, class, country).
    FillList1();
    FillTable();
    if (IDocHost* doc = GetDocHost())
        doc->UpdateTitle();
}

// The members are written back whether or not the search succeeds. A failed search gives only a
// beep and leaves the table's highlight alone.
void CEqpTable::OnLookUp()
{
    UpdateData(TRUE);
    const BOOL found = m_tbl.LookUp();
    UpdateData(FALSE);
    if (!found) {
        wxBell();
        return;
    }
    ShowCurrentRow();
    ShowMembers();
}

void CEqpTable::OnLoadGui2()
{
    // The order of the tests counts: texts are loaded only for a second file that has entries.
    if (!m_tbl.file2.HasEntries() || !m_tbl.file2.LoadTexts())
        return;
    m_tbl.gui2Path = m_tbl.file2.texts.path;
    FillPanel2Filters();
    FillList2();
    ShowMembers();
}

void CEqpTable::OnLoadFlagSet2()
{
    if (!theIconLib.IsLoaded())
        return;
    // Loads into slot 1, the same number ShowPicture passes for panel #2, so the flags of the
    // source panel are not replaced.
    if (!theIconLib.Flags().LoadFlagSet(CString(), 1))
        return;
    m_tbl.flagsetLoaded = TRUE;
    m_tbl.flagsetPath = theIconLib.Flags().GetSecondFileName();
    // Called for the picture as much as for the list: FillList2 ends with ShowPicture(2), which
    // draws the flag from the new set.
    FillList2();
}

// Makes a clicked row current and synchronizes the lists on a double click, or on any change of
// row in automatic mode. A selection event for the row already current is ignored, so highlighting
// it from code does not start the work again.
void CEqpTable::OnClickTable(int row, bool doubleClick)
{
    if (row < 0 || row >= static_cast<int>(m_tbl.rows.size()) || (row == m_tbl.currentRow && !doubleClick))
        return;
    m_tbl.currentRow = row;
    ShowCurrentRow();
    if (doubleClick || m_tbl.autoSync)
        AfterSync();
    ShowMembers();
}

void CEqpTable::OnRClickTable(int row)
{
    if (row < 0 || row >= static_cast<int>(m_tbl.rows.size()))
        return;
    // Makes the row current first, so that CurrentEntry below belongs to the clicked row. If it is
    // current already, this call returns without doing anything.
    OnClickTable(row, false);
    const SEqpTableRow& r = m_tbl.rows[static_cast<size_t>(row)];
    const tagEqpTbl* e = m_tbl.CurrentEntry();
    // Passes the entry's own transport codes, or -1 for both when the row has no entry.
    if (ShowEqpDual(&m_tbl.file1, r.Source(), &m_tbl.file2, r.Dest(), 1, e ? e->srcTransport : -1,
                    e ? e->destTransport : -1) == 1)
        AfterItem1Updated();
}

// Asks before closing and returns FALSE if the answer is no, with the table untouched. A yes
// empties the table, so call this only where the dialog will really end afterwards.
BOOL CEqpTable::TryClose()
{
    if (!MsgYesNoStr(m_tbl.CloseQuestion()))
        return FALSE;
    m_tbl.table.clear();
    return TRUE;
}

// The Cancel button follows the same rule as the window's close box: the dialog ends only after a
// yes.
void CEqpTable::OnCancel()
{
    if (TryClose())
        EndDialog(IDCANCEL);
}

// Opens the dialog with the current e-file as its source and returns when it is closed. The dialog
// is a local object, so its profile is written on return.
void RunEqpTable(int classFilter, int countryFilter)
{
    CEqpTable dlg(theFileEQP);
    // Both filters are combo indexes and must be set before DoModal, because the first list is
    // built from them while the dialog opens.
    dlg.m_tbl.class1 = classFilter;
    dlg.m_tbl.country1 = countryFilter;
    dlg.DoModal();
}

/*
 * Builds and drives the equipment form: filters and a list of e-file entries on the left, the
 * fields of the current entry and a notebook of pages on the right. m_data holds the filters, the
 * listed lines and the current index, and field edits go through m_edits, so the controls only
 * mirror that data. A changed filter runs ReadFilters, WriteFilters, FillList and ShowItem in that
 * order; a changed field goes to OnFieldChanged, which edits the entry, updates the list and ends
 * in ShowItem. m_filled tells that an entry is on show, and m_showing is set while code writes the
 * controls, so that the handlers ignore those writes. BuildForm has to run before the fill
 * methods, because they find the controls by id.
 */
#include "equipment/ui/CEquipFormView.h"

#include "app/EditorLinks.h"
#include "platform/ui/ScrolledForm.h"
#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/FileSelect.h"
#include "app/ui/CLabel.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CMapView.h"
#include "app/ui/CUnitsView.h"
#include "app/ui/ViewFactory.h"
#include "core/AppServices.h"
#include "core/CFixedStr.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/EqpGameLink.h"
#include "data/EqpPicker.h"
#include "data/FileEQP.h"
#include "data/GameLinks.h"
#include "data/GameTexts.h"
#include "data/SEqp.h"
#include "equipment/EqpItemFile.h"
#include "equipment/EqpShown.h"
#include "equipment/EqpUnitReplace.h"
#include "equipment/ui/CEqpTabAttachs.h"
#include "equipment/ui/CEqpTabIcon.h"
#include "equipment/ui/CEqpTabMissions.h"
#include "equipment/ui/CEqpTabSAttributes.h"
#include "equipment/ui/CEqpTabSounds.h"
#include "equipment/ui/CEqpTabTransports.h"
#include "equipment/ui/DlgEqpMover.h"
#include "equipment/ui/DlgNac.h"
#include "icons/CDat2.h"
#include "icons/ui/IconTool.h"
#include "platform/ui/FormBinding.h"
#include "platform/base/UiHost.h"
#include "platform/base/NumberText.h"
#include "platform/ui/CPickChoice.h"
#include "platform/ui/CVirtualList.h"
#include "platform/ui/FormWheel.h"
#include "platform/ui/WxText.h"
#include "platform/ui/ScrollBars.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <tuple>

namespace {

// The index is the stored month: 0 reads "not set" and 12 is December. ShowItem selects MonthAvail
// and MonthExpired as they are, so the order here must not change.
const char* const kMonthNames[13] = {"not set", "January",  "February", "March",  "April",
                                     "May",     "June",     "July",     "August", "September",
                                     "October", "November", "December"};
const char* const kIconSets[4] = {"Default", "Snow", "Desert", "Jungle"};
// Ids of the stat edits that m_stats builds. BuildForm binds each of them, and IsStat uses the
// list to send a changed field to EditStat; the order plays no part in either.
const int kStatIds[16] = {1110, 1100, 1101, 1105, 1102, 1103, 1104, 1130,
                          1106, 1107, 1108, 1109, 1096, 1097, 1098, 1099};
// Ids that EnableEditing switches together with the e-file's lock. An id without a control in the
// form is passed over there.
const int kEditIds[] = {1125, 1533, 1142, 1746, 1509, 1393, 1749, 1511, 1507, 1790, 2126, 1108, 1097,
                        1101, 1098, 1110, 1100, 1096, 1106, 1103, 1109, 1102, 1099, 1107, 1104, 1105,
                        1132, 1113, 1112, 1127, 1115, 1128, 1129, 1130, 1134, 1139, 1857};

bool IsStat(int id)
{
    for (int s : kStatIds)
        if (s == id)
            return true;
    return false;
}

// Gives the text of row k in the special filter. Rows 0 and 1 are fixed choices, and attribute
// bits start at row 2: k = 5 sets bit 3 in a probe entry and takes its text, or "Bit 3" when that
// text is empty.
CString SpecialFilterName(int k)
{
    if (k == 0)
        return "No special filter";
    if (k == 1)
        return "Without any attribute";
    SEqp probe;
    probe.SetSpecial(k - 2, TRUE);
    const CString name = EqpSpecialsText(probe);
    return name.IsEmpty() ? FormatStr("Bit %d", k - 2) : name;
}

} // namespace

CEquipFormView::CEquipFormView() : m_data(theFileEQP), m_edits(theFileEQP), m_usage(theFileEQP)
{
    IEqpGameLink* game = GetEqpGameLink();
    // Without a loaded game the view starts on set 0, the default icons.
    m_iconSet = game && game->IsGameLoaded() ? game->IconSet() : 0;
    // m_iconSet is a row of kIconSets, so only 0 to 3 are allowed; another value from the game
    // falls back to 0.
    if (m_iconSet < 0 || m_iconSet > 3)
        m_iconSet = 0;
    RegisterItemCommands();
    RegisterReportCommands();
    RegisterUsageCommands();
}

CEquipFormView::~CEquipFormView()
{
    CloseFrontsWindow();
}

// Returns null before BuildForm has made the form and for an id it does not hold. Callers that use
// the result unchecked rely on BuildForm having created that control.
wxWindow* CEquipFormView::Ctrl(int id) const
{
    return m_form ? m_form->FindWindow(id) : nullptr;
}

// The base class comes first: BuildForm makes its controls inside this window and adds the form to
// the window's sizer.
BOOL CEquipFormView::Create(wxWindow* parent, int id)
{
    if (!CEquipView::Create(parent, id))
        return FALSE;
    BuildForm();
    return TRUE;
}

// Sets the tip a control has regardless of the entry, hence the null entry. An empty text leaves
// the control without a tip; ShowItem later replaces the few tips that depend on the entry.
void CEquipFormView::ToolTipFor(wxWindow* w, int id)
{
    const CString tip = EqpViewTooltip(id, SModeActive, nullptr);
    if (!tip.IsEmpty())
        w->SetToolTip(plat::ToWx(tip));
}

// Creates the controls once and binds them to their handlers. Rows and values come later, from
// FillCombos, WriteFilters and ShowItem, so nothing here may count on an entry being loaded.
void CEquipFormView::BuildForm()
{
    // Tips stay three seconds, as in the program's dialogs (the width is GTK's own: it wraps them).
    wxToolTip::SetAutoPop(3000);
    // At the size of the frame's client area, not the default 20 x 20: scroll bars in a form that
    // small do not fit (a Gtk-CRITICAL) when GTK lays it out before the frame has sized the view.
    m_form = new plat::CScrolledForm(this, wxID_ANY, wxDefaultPosition,
                                  GetParent() ? GetParent()->GetClientSize() : wxDefaultSize);
    plat::ShowScrollBarsAlways(m_form);
    m_form->SetScrollRate(10, 12);
    GetSizer()->Add(m_form, 1, wxEXPAND);
    wxWindow* f = m_form;
    auto label = [f](const char* t, int id = wxID_ANY) { return new wxStaticText(f, id, t); };
    // The filter flag picks the path of a change: true reads all filters and fills the list again,
    // false edits the one field of the current entry.
    auto choice = [this, f](int cid, bool filter) {
        auto* c = new wxChoice(f, cid);
        c->Bind(wxEVT_CHOICE, [this, cid, filter](wxCommandEvent&) {
            if (filter)
                OnFilterChanged(cid);
            else
                OnFieldChanged(cid);
        });
        ToolTipFor(c, cid);
        return c;
    };
    // The width is that of the given number of zeros plus 16 pixels, so 7 gives room for about
    // seven digits in the form's font. It is no limit on what can be typed.
    auto edit = [this, f](int cid, int chars, bool filter) {
        auto* e =
            new wxTextCtrl(f, cid, "", wxDefaultPosition,
                           wxSize(f->GetTextExtent(wxString('0', chars)).x + 16, -1), wxTE_PROCESS_ENTER);
        // A refused filter stops the command that took it.
        auto apply = [this, cid, filter] {
            if (filter)
                return OnFilterChanged(cid);
            // OnFieldChanged returns nothing and reports a refusal itself through
            // plat::RefuseNumber, so this path answers true whatever became of the value.
            OnFieldChanged(cid);
            return true;
        };
        // Taken when the edit is left, on Enter, or before a list click, a command or a view
        // switch, whichever comes first, and only when something was typed: tabbing through
        // the form changes nothing.
        plat::BindPendingValue(e, [this, apply] { return m_showing || apply(); });
        // Enter has no handler of its own for the value: it takes the pending values, so typed
        // text goes the same way as when the edit is left.
        e->Bind(wxEVT_TEXT_ENTER, [](wxCommandEvent&) { plat::TakePendingValues(); });
        ToolTipFor(e, cid);
        return e;
    };
    // For filter boxes only, since each click goes to OnFilterChanged. The two list boxes and the
    // clone box below need other handlers and are therefore made by hand.
    auto check = [this, f](int cid, const char* text) {
        auto* c = new wxCheckBox(f, cid, text);
        c->Bind(wxEVT_CHECKBOX, [this, cid](wxCommandEvent&) { OnFilterChanged(cid); });
        ToolTipFor(c, cid);
        return c;
    };
    auto button = [this, f](int cid, const char* text, void (CEquipFormView::*fn)()) {
        auto* b = new wxButton(f, cid, text, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        b->Bind(wxEVT_BUTTON, [this, fn](wxCommandEvent&) { (this->*fn)(); });
        ToolTipFor(b, cid);
        return b;
    };

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    // Left: filters and the list.
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* fl = new wxFlexGridSizer(4, 4, 6);
    fl->Add(label("Country"), 0, wxALIGN_CENTER_VERTICAL);
    fl->Add(choice(IDC_F_COUNTRY, true));
    fl->Add(label("Class"), 0, wxALIGN_CENTER_VERTICAL);
    fl->Add(choice(IDC_F_CLASS, true));
    fl->Add(label("Mv.Meth"), 0, wxALIGN_CENTER_VERTICAL);
    fl->Add(choice(IDC_F_MOVEMENT, true));
    fl->Add(label("Sort"), 0, wxALIGN_CENTER_VERTICAL);
    fl->Add(choice(IDC_SORT, true));
    left->Add(fl, 0, wxALL, 4);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(button(IDC_F_CURRENT, "><", &CEquipFormView::FilterOnCurrentItem), 0, wxRIGHT, 4);
    row->Add(button(IDC_F_CLEAR, "Clear Filter", &CEquipFormView::ClearFilter), 0, wxRIGHT, 8);
    row->Add(check(IDC_BY_SORT_KEY, "Filter by SortKey"), 0, wxALIGN_CENTER_VERTICAL);
    left->Add(row, 0, wxALL, 4);
    auto* sp = new wxBoxSizer(wxHORIZONTAL);
    sp->Add(check(IDC_HAVING, "Having special"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    sp->Add(choice(IDC_SPECIAL, true));
    left->Add(sp, 0, wxALL, 4);
    auto* dates = new wxFlexGridSizer(5, 4, 6);
    dates->Add(label("Avail  >="), 0, wxALIGN_CENTER_VERTICAL);
    dates->Add(edit(IDC_AVAIL_FROM, 7, true));
    dates->Add(label("<="), 0, wxALIGN_CENTER_VERTICAL);
    dates->Add(edit(IDC_AVAIL_TO, 7, true));
    dates->Add(label("Avail. At"), 0, wxALIGN_CENTER_VERTICAL);
    dates->Add(label("Expire >="), 0, wxALIGN_CENTER_VERTICAL);
    dates->Add(edit(IDC_EXPIRE_FROM, 7, true));
    dates->Add(label("<="), 0, wxALIGN_CENTER_VERTICAL);
    dates->Add(edit(IDC_EXPIRE_TO, 7, true));
    dates->Add(edit(IDC_AVAIL_AT, 7, true));
    left->Add(dates, 0, wxALL, 4);
    auto* boxes = new wxGridSizer(3, 4, 2);
    boxes->Add(check(IDC_CAN_BUY, "If Can Buy"));
    boxes->Add(check(IDC_NO_BUY, "If NO Buy"));
    boxes->Add(check(IDC_AIRBORNE, "If Airborne"));
    boxes->Add(check(IDC_NO_ORG, "if NOT can use Org.Trans"));
    boxes->Add(check(IDC_ORG, "Only if can use Org.Trans"));
    boxes->Add(check(IDC_VALID_COUNTRY, "If Country"));
    boxes->Add(check(IDC_FAKES, "Fakes"));
    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    // These two boxes call their own list handlers, not OnFilterChanged. Their ticks are put right
    // by WriteFilters, which shows one only when its list is switched on and not empty.
    for (const auto& [lid, text, fn] :
         {std::tuple{IDC_COUNTRY_LIST, "G", &CEquipFormView::OnCountryFilterList},
          std::tuple{IDC_CLASS_LIST, "...", &CEquipFormView::OnClassFilterList}}) {
        auto* c = new wxCheckBox(f, lid, text);
        // The init-capture copies the method pointer: a structured binding cannot be captured by
        // plain name in C++17, and the copy outlives the loop.
        c->Bind(wxEVT_CHECKBOX, [this, fn = fn](wxCommandEvent&) { (this->*fn)(); });
        ToolTipFor(c, lid);
        lists->Add(c, 0, wxRIGHT, 6);
    }
    boxes->Add(lists);
    left->Add(boxes, 0, wxALL, 4);
    auto* ff = new wxFlexGridSizer(3, 4, 6);
    ff->Add(label("Fronts"), 0, wxALIGN_CENTER_VERTICAL);
    ff->Add(edit(IDC_F_FRONTS, 10, true));
    ff->Add(check(IDC_EXACT_FRONTS, "Exact val ?"), 0, wxALIGN_CENTER_VERTICAL);
    ff->Add(label("Factions"), 0, wxALIGN_CENTER_VERTICAL);
    ff->Add(edit(IDC_F_FACTIONS, 10, true));
    ff->Add(check(IDC_EXACT_FACTIONS, "Exact val ?"), 0, wxALIGN_CENTER_VERTICAL);
    auto* ffRow = new wxBoxSizer(wxHORIZONTAL);
    ffRow->Add(ff, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    ffRow->Add(button(IDC_FILTER_FRONTS, "F/F..", &CEquipFormView::OnFilterFrontsFactions), 0,
               wxALIGN_CENTER_VERTICAL);
    left->Add(ffRow, 0, wxALL, 4);
    // Every item of the file, thousands in the largest: only the rows in sight are drawn.
    m_list = new plat::CVirtualList(f, IDC_LIST, wxDefaultPosition, wxSize(FromDIP(420), FromDIP(330)));
    // A click makes the row's entry current, while a double click gives the entry to the unit
    // chosen in the view before this one.
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) { OnListSelect(e.GetSelection()); });
    m_list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnReplaceUnit(); });
    left->Add(m_list, 1, wxEXPAND | wxALL, 4);
    left->Add(label(" Shown: 0 / 0", IDC_SHOWN), 0, wxALL, 4);
    top->Add(left, 1, wxEXPAND);

    // Right: the current entry.
    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* names = new wxFlexGridSizer(2, 4, 6);
    auto* unitLabel = label("Unit", IDC_UNIT_LABEL);
    // A developer tool: no link look, as it does nothing without the developer marker file.
    unitLabel->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { MakeIconsLoc_csv(); });
    names->Add(unitLabel, 0, wxALIGN_CENTER_VERTICAL);
    auto* name = edit(IDC_NAME, 30, false);
    // ShowItem reads at most 128 bytes of the stored name, and the edit stops one short of that.
    name->SetMaxLength(127);
    names->Add(name, 1, wxEXPAND);
    names->Add(label("Custom"), 0, wxALIGN_CENTER_VERTICAL);
    auto* custom = edit(IDC_CUSTOM, 30, false);
    custom->SetMaxLength(127);
    names->Add(custom, 1, wxEXPAND);
    right->Add(names, 0, wxALL, 4);
    auto* combos = new wxFlexGridSizer(4, 4, 6);
    combos->Add(label("Country"), 0, wxALIGN_CENTER_VERTICAL);
    auto* cr = new wxBoxSizer(wxHORIZONTAL);
    cr->Add(choice(IDC_COUNTRY, false));
    cr->Add(button(IDC_PLUS, "--", &CEquipFormView::OnCountries), 0, wxLEFT, 2);
    combos->Add(cr);
    combos->Add(label("Class"), 0, wxALIGN_CENTER_VERTICAL);
    combos->Add(choice(IDC_CLASS, false));
    combos->Add(label("Type"), 0, wxALIGN_CENTER_VERTICAL);
    combos->Add(choice(IDC_TYPE, false));
    auto* mov = new CLabel(f, IDC_MOVE_LINK, "Movement");
    mov->SetLinkLook(FALSE, FALSE);
    BindClick(mov, [this] {
        // The link can be clicked before a file is loaded, so the index is checked before the
        // entry is read. showMovementCost is an optional hook; while it is unset the click does
        // nothing.
        if (m_filled && m_data.current >= 0 && m_data.current < theFileEQP.count)
            if (EditorLinks().showMovementCost)
                EditorLinks().showMovementCost(theFileEQP.entries[m_data.current].MovMethod);
    });
    combos->Add(mov, 0, wxALIGN_CENTER_VERTICAL);
    combos->Add(choice(IDC_MOVEMENT, false));
    combos->Add(label("Target"), 0, wxALIGN_CENTER_VERTICAL);
    combos->Add(choice(IDC_TARGET, false));
    right->Add(combos, 0, wxALL, 4);
    // Creates the edits listed in kStatIds, so it must stay ahead of the loop below that looks
    // them up in the form.
    right->Add(m_stats.Build(f, true), 0, wxALL, 4);
    auto* rarity = new wxBoxSizer(wxHORIZONTAL);
    rarity->Add(label("Rarity"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    rarity->Add(edit(IDC_RARITY, 8, false), 0, wxRIGHT, 8);
    // The names text's total length, hidden: it only tells whether the names still fit.
    auto* namesLabel = label("", IDC_NAMES);
    namesLabel->Hide();
    rarity->Add(namesLabel, 0, wxALIGN_CENTER_VERTICAL);
    right->Add(rarity, 0, wxALL, 4);
    // The stat edits do not come from the edit helper, so they get their pending-value binding and
    // tip here. While ShowItem is writing them the value counts as taken without being applied.
    for (int sid : kStatIds) {
        auto* e = dynamic_cast<wxTextCtrl*>(f->FindWindow(sid));
        plat::BindPendingValue(e, [this, sid] {
            if (!m_showing)
                OnFieldChanged(sid);
            return true;
        });
        ToolTipFor(e, sid);
    }
    auto* dt = new wxFlexGridSizer(4, 4, 6);
    dt->Add(label("From "), 0, wxALIGN_CENTER_VERTICAL);
    dt->Add(choice(IDC_FROM_MONTH, false));
    dt->Add(edit(IDC_FROM_YEAR, 5, false));
    dt->AddSpacer(0);
    dt->Add(label("Until "), 0, wxALIGN_CENTER_VERTICAL);
    dt->Add(choice(IDC_UNTIL_MONTH, false));
    dt->Add(edit(IDC_UNTIL_YEAR, 5, false));
    dt->AddSpacer(0);
    right->Add(dt, 0, wxALL, 4);
    auto* fr = new wxBoxSizer(wxHORIZONTAL);
    fr->Add(label("Front-Factn"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    fr->Add(edit(IDC_FRONTS, 10, false), 0, wxRIGHT, 4);
    fr->Add(edit(IDC_FACTIONS, 10, false), 0, wxRIGHT, 4);
    fr->Add(button(IDC_EDIT_FRONTS, "Edit", &CEquipFormView::OnEditFronts));
    right->Add(fr, 0, wxALL, 4);
    auto* ic = new wxBoxSizer(wxHORIZONTAL);
    auto* iconLabel = label("Icon", IDC_ICON_LABEL);
    iconLabel->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { OnCopyIconsByCountry(); });
    ic->Add(iconLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    // Passed as a filter although it stands among the entry's fields: choosing another set edits
    // nothing. ReadFilters takes it into m_iconSet, and the list, the icon name and the preview
    // then follow.
    ic->Add(choice(IDC_ICON_SET, true), 0, wxRIGHT, 4);
    ic->Add(edit(IDC_ICON, 8, false), 0, wxRIGHT, 4);
    ic->Add(button(IDC_CHANGE, "Change", &CEquipFormView::OnChangeIcon), 0, wxRIGHT, 4);
    ic->Add(button(IDC_ALL_SAME, "All same", &CEquipFormView::OnAllSame), 0, wxRIGHT, 4);
    ic->Add(button(IDC_VIEW_ICONS, "View", &CEquipFormView::OnViewIcons), 0, wxRIGHT, 8);
    ic->Add(label("Usage"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    ic->Add(label("0", IDC_USAGE), 0, wxALIGN_CENTER_VERTICAL);
    right->Add(ic, 0, wxALL, 4);
    auto* pv = new wxBoxSizer(wxHORIZONTAL);
    m_preview = new CEqpIconBox(f, IDC_PREVIEW);
    pv->Add(m_preview, 0, wxRIGHT, 4);
    auto* faces = new wxBoxSizer(wxVERTICAL);
    faces->Add(button(IDC_PREV, "<", &CEquipFormView::PrevFacing));
    faces->Add(button(IDC_NEXT, ">", &CEquipFormView::NextFacing));
    pv->Add(faces, 0, wxRIGHT, 8);
    auto* texts = new wxBoxSizer(wxVERTICAL);
    texts->Add(label("Special attributes"));
    texts->Add(new wxTextCtrl(f, IDC_SPECIALS, "", wxDefaultPosition, wxSize(FromDIP(260), FromDIP(64)),
                              wxTE_MULTILINE | wxTE_READONLY),
               0, wxEXPAND);
    texts->Add(label("No-Organic Transport"));
    texts->Add(label("", IDC_TRANSPORTS), 0, wxEXPAND);
    pv->Add(texts, 1, wxEXPAND);
    right->Add(pv, 0, wxALL, 4);
    auto* tools = new wxBoxSizer(wxHORIZONTAL);
    tools->Add(button(IDC_COPY, "Copy", &CEquipFormView::OnCopy), 0, wxRIGHT, 2);
    tools->Add(button(IDC_PASTE, "Paste", &CEquipFormView::OnPaste), 0, wxRIGHT, 2);
    tools->Add(button(IDC_PASTE_NAME, "Paste name", &CEquipFormView::OnPasteName), 0, wxRIGHT, 2);
    tools->Add(button(IDC_SAVE_ITEM, "Save item", &CEquipFormView::OnSaveItem), 0, wxRIGHT, 2);
    tools->Add(button(IDC_RESTORE_ITEM, "Restore item", &CEquipFormView::OnRestoreItem), 0, wxRIGHT, 2);
    tools->Add(button(IDC_MOVER, "Move slot", &CEquipFormView::OnMover));
    right->Add(tools, 0, wxALL, 4);
    auto* items = new wxBoxSizer(wxHORIZONTAL);
    items->Add(button(IDC_ADD, "Append", &CEquipFormView::OnAppend), 0, wxRIGHT, 2);
    items->Add(button(IDC_NULL, "Invalidate", &CEquipFormView::OnInvalidate), 0, wxRIGHT, 2);
    items->Add(button(IDC_CUT, "Delete", &CEquipFormView::OnDelete), 0, wxRIGHT, 8);
    auto* clone = new wxCheckBox(f, IDC_CLONE, "Clone mode");
    // SetValue sends no event, so this first tick does not reach m_cloneMode; the two have to
    // agree at the start, and only later clicks carry the box over.
    clone->SetValue(true);
    clone->Bind(wxEVT_CHECKBOX, [this, clone](wxCommandEvent&) { m_cloneMode = clone->GetValue() ? 1 : 0; });
    ToolTipFor(clone, IDC_CLONE);
    items->Add(clone, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    items->Add(button(IDC_BY_NAME, "by Name", &CEquipFormView::OnSearchByName), 0, wxRIGHT, 8);
    items->Add(button(IDC_SEEK_FILE, "Seek CAM", &CEquipFormView::OnSeekInCampaign), 0, wxRIGHT, 2);
    items->Add(button(IDC_SEEK_FOLDER, "Seek folder", &CEquipFormView::OnSeekInFolder));
    right->Add(items, 0, wxALL, 4);

    // The sheet of six pages.
    m_sheet = new wxNotebook(f, wxID_ANY);
    // Each page gets its view before it is added, because the pages depend on the view for the
    // current entry and for marking changes.
    m_specialPage = new CEqpTabSpecial(m_sheet);
    m_specialPage->SetView(this);
    m_sheet->AddPage(m_specialPage, "S.Attributes");
    m_soundsPage = new CEqpTabSounds(m_sheet);
    m_soundsPage->SetView(this);
    m_sheet->AddPage(m_soundsPage, "Sounds");
    m_transportsPage = new CEqpTabTransports(m_sheet);
    m_transportsPage->SetView(this);
    m_sheet->AddPage(m_transportsPage, "Transports");
    m_miscPage = new CEqpTabMissions(m_sheet);
    m_miscPage->SetView(this);
    m_sheet->AddPage(m_miscPage, "Misc.");
    m_attachsPage = new CEqpTabAttachs(m_sheet);
    m_attachsPage->SetView(this);
    m_sheet->AddPage(m_attachsPage, "Attachments");
    m_iconPage = new CEqpTabIcon(m_sheet);
    m_iconPage->SetView(this);
    m_sheet->AddPage(m_iconPage, "Icon");
    // Bound after the six pages are in, so adding them calls neither notebook handler. This event
    // comes before the switch, while the old page still stands, which lets the icon and sounds
    // pages finish through OnKillActive. The old selection can be -1 when there was no page, and
    // it must be tested before the cast to size_t turns it into a huge index.
    m_sheet->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, [this](wxBookCtrlEvent& e) {
        if (e.GetOldSelection() >= 0 &&
            m_sheet->GetPage(static_cast<size_t>(e.GetOldSelection())) == m_iconPage)
            m_iconPage->OnKillActive();
        if (e.GetOldSelection() >= 0 &&
            m_sheet->GetPage(static_cast<size_t>(e.GetOldSelection())) == m_soundsPage)
            m_soundsPage->OnKillActive();
        e.Skip();
    });
    // Only the page in front is kept filled, so a page that comes forward still shows an earlier
    // entry, or none, until it is filled here.
    m_sheet->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
        e.Skip();
        FillActivePage();
    });
    right->Add(m_sheet, 1, wxEXPAND | wxALL, 4);
    top->Add(right, 0, wxEXPAND);
    // The sizer has to be set before FitInside, which takes the scrollable size from it.
    m_form->SetSizer(top);
    m_form->FitInside();
    plat::KeepWheelForFocusedControls(m_form);
    // The view's keys: Ctrl+A append, Ctrl+D clone mode, Ctrl+F filter on the item, Ctrl+G
    // locate, Ctrl+T paste name, Alt+Insert insert. Each goes through its command's enabling.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        UINT cmd = 0;
        // Ctrl+A in a text field selects its text: the edit keeps its own keys.
        const bool editKey = e.GetKeyCode() == 'A' && plat::TextFieldHasFocus();
        // The modifiers must match exactly, so Ctrl+Shift+F is not Ctrl+F and falls through to the
        // focused control.
        if (e.GetModifiers() == wxMOD_CONTROL && !editKey) {
            switch (e.GetKeyCode()) {
            case 'A': cmd = ID_EQP_APPEND_KEY; break;
            case 'D': cmd = ID_EQP_CLONE_MODE; break;
            case 'F': cmd = ID_EQP_FIT_FILTER_KEY; break;
            case 'G': cmd = ID_EQP_LOCATE_KEY; break;
            case 'T': cmd = ID_EQP_PASTE_NAME_KEY; break;
            default: break;
            }
        } else if (e.GetModifiers() == wxMOD_ALT && e.GetKeyCode() == WXK_INSERT) {
            cmd = ID_EQP_INSERT_KEY;
        }
        // This hook sees keys before the focused control does. Without Skip, plain typing and the
        // arrow keys would never arrive there.
        if (!cmd) {
            e.Skip();
            return;
        }
        // A value still being typed belongs to the item shown: it is taken before the key
        // appends, locates or pastes, as the frame does before any command; a refused one stops
        // the key (its field has the focus back).
        if (!plat::TakePendingValues())
            return;
        // When no command takes the key, it is passed on as if it had not been looked at.
        if (!plat::CCmdTarget::RouteCommand({this}, cmd))
            e.Skip();
    });
    Layout();
}

// Runs on every Refresh, as the country and class texts belong to theFileEQP and can differ from
// file to file. Filling a choice again loses its selection, so WriteFilters and ShowItem have to
// follow, as they do in Refresh.
void CEquipFormView::FillCombos()
{
    auto c = [this](int id) { return dynamic_cast<wxChoice*>(Ctrl(id)); };
    ChoiceList country(c(IDC_COUNTRY));
    theFileEQP.FillCountryCombo(&country, nullptr);
    ChoiceList fcountry(c(IDC_F_COUNTRY));
    theFileEQP.FillCountryCombo(&fcountry, "No Filter");
    ChoiceList cls(c(IDC_CLASS));
    theFileEQP.FillClassCombo(&cls, nullptr, 0);
    ChoiceList fcls(c(IDC_F_CLASS));
    theFileEQP.FillClassCombo(&fcls, "No Filter", 1);
    // The filter has "No Filter" in row 0, so method 2 is row 3 there but row 2 in the entry's own
    // choice. The entry's row is therefore the stored MovMethod itself.
    for (int id : {IDC_MOVEMENT, IDC_F_MOVEMENT}) {
        c(id)->Clear();
        if (id == IDC_F_MOVEMENT)
            c(id)->Append("No Filter");
        for (int m = 0; m < kMoveMethodNameCount; ++m)
            c(id)->Append(plat::ToWx(FormatStr("%-2d %s", m, MoveMethodNames[m])));
    }
    c(IDC_TARGET)->Clear();
    for (int t = 0; t < kTargetTypeNameCount; ++t)
        c(IDC_TARGET)->Append(plat::ToWx(FormatStr("%-2d %s", t, TargetTypeNames[t])));
    // These rows are the same for each file and are added once; an empty type choice is the sign
    // that it has not been done yet. Adding them again would double every row.
    if (c(IDC_TYPE)->IsEmpty()) {
        c(IDC_TYPE)->Append("0   Ground");
        c(IDC_TYPE)->Append("1   Air");
        for (int id : {IDC_FROM_MONTH, IDC_UNTIL_MONTH})
            for (const char* m : kMonthNames)
                c(id)->Append(m);
        for (const char* s : kIconSets)
            c(IDC_ICON_SET)->Append(s);
        for (const char* s : kEqpViewSorts)
            c(IDC_SORT)->Append(s);
        // The row number is the filter value kept in m_data.f.special, so the rows must be
        // appended in the order of k.
        for (int k = 0; k < kEqpSpecialFilterCount; ++k)
            c(IDC_SPECIAL)->Append(plat::ToWx(SpecialFilterName(k)));
    }
}

// Switches the entry's fields and the buttons that write to it. The filters, the list and the copy
// button stay usable with a locked file, so its entries can still be looked through.
void CEquipFormView::EnableEditing(BOOL on)
{
    for (int id : kEditIds)
        if (wxWindow* w = Ctrl(id))
            w->Enable(on != FALSE);
    for (int id :
         {IDC_CUSTOM, IDC_FRONTS, IDC_FACTIONS, IDC_TARGET, IDC_ALL_SAME, IDC_CHANGE, IDC_PLUS, IDC_MOVER})
        if (wxWindow* w = Ctrl(id))
            w->Enable(on != FALSE);
    // The filter masks can be edited in the fronts dialog whenever there is a list to filter.
    if (wxWindow* w = Ctrl(IDC_FILTER_FRONTS))
        w->Enable(theFileEQP.HasEntries() && theFileEQP.count > 0 && GetEqpFrontsDialog() != nullptr);
}

void CEquipFormView::FillView()
{
    Refresh();
}

// Brings the whole view in line with theFileEQP after a load or a return to the view. The order
// matters: the choices get their rows first, then m_data is set on an entry, and only then are
// filters, list and fields written from it.
void CEquipFormView::Refresh()
{
    RecountUsage();
    if (!theFileEQP.HasEntries() || theFileEQP.count == 0) {
        // With the flag at 0 the filter, field and page handlers return at once, so none of them
        // reads an entry that is not there.
        m_filled = 0;
        m_data.lines.clear();
        m_list->Clear();
        EnableEditing(FALSE);
        theStatusText1.Set("");
        theStatusText0.Set("No e-file loaded");
        SetCtrlText(m_form, IDC_SHOWN, m_data.ShownText());
        return;
    }
    EnableEditing(theFileEQP.CanEdit());
    // The label pictures follow the e-file folder.
    CString folder = theSettings.EFileFolder;
    // The folder is compared in lower case, so the same folder spelled with other capitals does
    // not load the label pictures again.
    folder.MakeLower();
    if (folder != m_pictureFolder) {
        m_pictureFolder = folder;
        m_stats.LoadPictures(m_form);
    }
    // The facing is kept in the shared icon library and not in this view, so it is put back to a
    // fixed value here.
    theIconLib.m_facing = 4;
    FillCombos();
    // The index survives from the file before and may not fit this one: with 300 entries, an old
    // index of 500 goes back to 0.
    if (m_data.current < 0 || m_data.current >= theFileEQP.count)
        m_data.current = 0;
    // The date filters start empty on every refresh; the available-at filter stays.
    m_data.f.availFrom.Empty();
    m_data.f.availTo.Empty();
    m_data.f.expireFrom.Empty();
    m_data.f.expireTo.Empty();
    theStatusText1.Set("");
    // The unit comes from the view shown before this one. A view that was never created counts as
    // having no unit, which is 0.
    const int unit = EqpReplacementUnit(thePrevViewKind, theUnitsView ? theUnitsView->m_selectedUnit : 0,
                                        theMapView ? theMapView->m_selectedUnit : 0);
    // StartOnUnit works on m_data, so it has to run before the controls are written from it.
    theStatusText0.SetStr(StartOnUnit(m_data, unit));
    WriteFilters();
    FillList();
    ShowItem();
}

// Lets m_data work out the lines from the filters and copies them to the list control. The
// country, class and number shown also go to theEqpFilter, which code outside this view can read.
// It does not write the fields; callers follow it with ShowItem.
void CEquipFormView::FillList()
{
    // The set is held in m_iconSet; the copy in the filters is renewed here so that the lines are
    // made for the icons on show.
    m_data.f.iconSet = m_iconSet;
    m_data.FillList();
    theEqpFilter.shown = static_cast<int>(m_data.lines.size());
    theEqpFilter.country = m_data.f.country;
    theEqpFilter.cls = m_data.f.cls;
    std::vector<wxString> items;
    items.reserve(m_data.lines.size());
    for (const SEqpListLine& l : m_data.lines)
        items.push_back(plat::ToWx(l.text));
    m_list->SetLines(std::move(items));
    // An empty result has no row to select, and m_data.row must not be used as an index then.
    if (!m_data.lines.empty()) {
        m_list->SetSelection(m_data.row);
        m_list->EnsureVisible(m_data.row);
    }
    SetCtrlText(m_form, IDC_SHOWN, m_data.ShownText());
}

// Writes the current entry into the fields, the preview and the page in front. Returns 1 when it
// did and 0 when there is no valid entry. It reads the stored data only, so calling it after a
// refused edit puts the old value back.
int CEquipFormView::ShowItem()
{
    if (!theFileEQP.HasEntries() || theFileEQP.count == 0)
        return 0;
    const int code = m_data.current;
    if (code < 0 || code >= theFileEQP.count)
        return 0;
    FollowFrontsWindow();
    const SEqp& e = theFileEQP.entries[code];
    // Writing a control can raise the same events as typing, and this flag makes the handlers
    // ignore them. There is no return between here and the reset; one added there would leave the
    // handlers dead.
    m_showing = TRUE;
    auto choice = [this](int id, int index) {
        auto* c = dynamic_cast<wxChoice*>(Ctrl(id));
        // A stored value with no row, such as 9 in a list of five, shows an empty choice instead
        // of a wrong name.
        c->SetSelection(index >= 0 && index < static_cast<int>(c->GetCount()) ? index : wxNOT_FOUND);
    };
    const auto stats = EqpStatValues(e);
    m_stats.Show(m_form, stats.data());
    // A name that fills all 128 bytes has no closing zero; strnlen stops the read at the end of
    // the field.
    SetCtrlText(m_form, IDC_NAME, CString(e.Denomination, static_cast<int>(strnlen(e.Denomination, 128))));
    SetCtrlText(m_form, IDC_CUSTOM, CString(e.CustomName, static_cast<int>(strnlen(e.CustomName, 128))));
    // Country numbers past the known ones share one row: with 30 countries, entry country 40
    // selects row 30, or nothing when the choice has no such row.
    choice(IDC_COUNTRY,
           e.Country < theFileEQP.texts.countryCount ? e.Country : theFileEQP.texts.countryCount);
    choice(IDC_CLASS, e.Class);
    choice(IDC_TYPE, e.Air);
    choice(IDC_MOVEMENT, e.MovMethod);
    choice(IDC_TARGET, e.Target);
    choice(IDC_FROM_MONTH, e.MonthAvail);
    choice(IDC_UNTIL_MONTH, e.MonthExpired);
    choice(IDC_ICON_SET, m_iconSet);
    // Years are stored as offsets from BaseYear. With a base of 1900, a stored 39 is shown as
    // 1939.
    SetCtrlText(m_form, IDC_FROM_YEAR, CString(std::to_string(theSettings.BaseYear + e.YearAvail)));
    SetCtrlText(m_form, IDC_UNTIL_YEAR, CString(std::to_string(theSettings.BaseYear + e.YearExpired)));
    SetCtrlText(m_form, IDC_FRONTS, CString(std::to_string(e.Fronts)));
    SetCtrlText(m_form, IDC_FACTIONS, CString(std::to_string(e.Factions)));
    SetCtrlText(m_form, IDC_ICON, e.GetIcon(m_iconSet));
    // The count comes from IconUseMap, so whoever changes an icon has to rebuild the map before
    // calling ShowItem.
    SetCtrlText(m_form, IDC_USAGE, CString(std::to_string(IconUses())));
    SetCtrlText(m_form, IDC_SPECIALS, EqpSpecialsText(e));
    SetCtrlText(m_form, IDC_RARITY, EqpRarityText(e));
    // The length is counted again first, since EqpNamesText is given nameLength as it stands.
    theFileEQP.CountNameChars();
    SetCtrlText(m_form, IDC_NAMES, EqpNamesText(theFileEQP.nameLength));
    CString trans;
    const std::pair<uint16_t, const char*> words[5] = {{kTrNaval, "Naval,  "},
                                                       {kTrAir, "Air,  "},
                                                       {kTrRail, "Rail,  "},
                                                       {kTrHelo, "Helo,  "},
                                                       {kTrAirborne, "Airborne,  "}};
    for (const auto& [bit, word] : words)
        if (e.TransportFlags & bit)
            trans += word;
    // Cuts the comma and two spaces behind the last word: "Naval,  Rail,  " is 15 characters and
    // keeps 12, "Naval,  Rail". With no flag set the text is empty and 0 characters are taken.
    SetCtrlText(m_form, IDC_TRANSPORTS, trans.Left(trans.GetLength() > 3 ? trans.GetLength() - 3 : 0));
    // A CountryMask of 0 or 1 shows "--"; from 2 upwards the button shows "+".
    SetCtrlText(m_form, IDC_PLUS, e.CountryMask < 2 ? "--" : "+");
    // The paste buttons are hidden while the clipboard has nothing for them. This is looked up
    // only when an entry is shown, not when the clipboard changes.
    Ctrl(IDC_PASTE)->Show(HasEqpOnClipboard() != FALSE);
    Ctrl(IDC_PASTE_NAME)->Show(HasEqpNameOnClipboard() != FALSE);
    // The tips that follow the entry and the game's special mode.
    Ctrl(IDC_CHANGE)->SetToolTip(plat::ToWx(EqpViewTooltip(IDC_CHANGE, SModeActive, &e)));
    for (int id : {1097, 1099, 1108, 1109})
        Ctrl(id)->SetToolTip(plat::ToWx(EqpViewTooltip(id, SModeActive, &e)));
    // Greyed fields say why: the lock keeps an e-file that came with a scenario from edits.
    if (!theFileEQP.CanEdit())
        theStatusText1.Set("E-file loaded with the scenario: load it to edit");
    else
        theStatusText1.Format("%d icons used", static_cast<int>(theFileEQP.IconUseMap.size()));
    m_preview->SetIcon(e.GetIcon(m_iconSet), e.Country, 0);
    // Must be set before FillActivePage, which does nothing while it is 0; on the first entry the
    // page would otherwise stay blank.
    m_filled = 1;
    m_showing = FALSE;
    FillActivePage();
    // Buttons may have appeared or gone and texts changed their width, so the form is laid out
    // again at the end.
    m_form->Layout();
    return 1;
}

namespace {

// The editing controls of a page follow the e-file's lock as the view's own fields do: boxes,
// edits and lists, and the buttons that write (all of them on the attachments page; the
// sounds page's buttons play sounds or open a text file and stay).
void EnablePageEditing(wxWindow* page, bool on, bool buttons)
{
    // Only windows that are no wxControl, such as panels, are searched further. A control that
    // fits none of the tests, for example a static text or a button when buttons is false, keeps
    // its state.
    for (wxWindow* w : page->GetChildren()) {
        if (dynamic_cast<wxCheckBox*>(w) || dynamic_cast<wxTextCtrl*>(w) || dynamic_cast<wxComboBox*>(w) ||
            dynamic_cast<wxChoice*>(w) || dynamic_cast<plat::CPickChoice*>(w) || dynamic_cast<wxRadioButton*>(w) ||
            (buttons && dynamic_cast<wxButton*>(w)))
            w->Enable(on);
        else if (!dynamic_cast<wxControl*>(w))
            EnablePageEditing(w, on, buttons);
    }
}

} // namespace

// Fills the page in front for the current entry and applies the e-file's lock to it. Both ShowItem
// and a page switch come here, so the pages behind may be out of date until they are opened.
void CEquipFormView::FillActivePage()
{
    if (!m_filled || !m_sheet)
        return;
    wxWindow* page = m_sheet->GetCurrentPage();
    const bool editable = theFileEQP.CanEdit() != FALSE;
    // The icon page is left out of the locking here, and there may be no current page at all.
    const bool lockable = page && page != m_iconPage;
    // Unlocked, every control comes back before the page disables what its item lacks; locked,
    // they all go after it filled.
    if (lockable && editable)
        EnablePageEditing(page, true, page == m_attachsPage);
    FillPageOf(page);
    if (lockable && !editable)
        EnablePageEditing(page, false, page == m_attachsPage);
}

// The pages are told apart by pointer. Five take the entry's index, while the icon page is called
// without one; a null page matches none and nothing is filled.
void CEquipFormView::FillPageOf(wxWindow* page)
{
    if (page == m_miscPage)
        m_miscPage->FillPage(m_data.current);
    else if (page == m_iconPage)
        m_iconPage->OnSetActive();
    else if (page == m_specialPage)
        m_specialPage->FillPage(m_data.current);
    else if (page == m_soundsPage)
        m_soundsPage->FillPage(m_data.current);
    else if (page == m_transportsPage)
        m_transportsPage->FillPage(m_data.current);
    else if (page == m_attachsPage)
        m_attachsPage->FillPage(m_data.current);
}

// Without a shown entry or a loaded file there is nothing to save, so the flag is not set.
void CEquipFormView::MarkModifiedView()
{
    if (m_filled && theFileEQP.HasEntries())
        theFileEQP.SetModified(1);
}

// Takes one changed field into the current entry. The id chooses how the text is read and which
// m_edits method stores it; changed tells that the entry was altered, and the closing ShowItem
// puts the stored value back on screen in either case.
void CEquipFormView::OnFieldChanged(int id)
{
    if (!m_filled || m_showing)
        return;
    // An e-file locked with its scenario takes no edit, even from a field left enabled: the
    // item is shown again as stored.
    if (!theFileEQP.CanEdit()) {
        ShowItem();
        return;
    }
    const int code = m_data.current;
    auto text = [this](int cid) {
        auto* e = dynamic_cast<wxTextCtrl*>(Ctrl(cid));
        return e ? plat::FromWx(e->GetValue()) : CString();
    };
    // A refusal keeps the focus in the field, with its text selected, and stops a command that
    // waits on the value.
    auto refuse = [this](int cid, const CString& message) {
        plat::RefuseNumber(dynamic_cast<wxTextCtrl*>(Ctrl(cid)), message);
    };
    // Text that is no number gets the same words as a number out of the field's range.
    auto number = [&](int cid, long* out, const CString& refusal) {
        // strtol stops at the first character that is no digit, so "12a" leaves end on the a and
        // is refused. A trailing blank would do the same, hence the Trim. Empty text needs its own
        // test, because strtol just gives 0 for it.
        CString t = text(cid);
        t.Trim();
        char* end = nullptr;
        // strtol sets errno on overflow but never clears it; an ERANGE left from an earlier call
        // would refuse a good number.
        errno = 0;
        const long v = std::strtol(t.GetString(), &end, 10);
        if (t.IsEmpty() || *end || errno == ERANGE) {
            refuse(cid, refusal);
            return false;
        }
        *out = v;
        return true;
    };
    BOOL changed = FALSE;
    // Set when the whole list must be made again. Otherwise only the entry's own line is
    // rewritten, which is much cheaper with thousands of entries.
    BOOL refill = FALSE;
    CString error;
    long v = 0;
    if (IsStat(id)) {
        // number() checks only that the text is a number; the range is just part of its message, 0
        // to 255, or 0 to 786420 (65535 * 12) for id 1110. EditStat gets the value and can object
        // through error. The clamp matters where long has 64 bits: 4294967297 cast to int would
        // become 1 and look valid, but clamped it stays far too large.
        if (number(id, &v, plat::IntegerRangeText(0, id == 1110 ? 0xFFFF * 12 : 255)))
            changed = m_edits.EditStat(code, id,
                                       static_cast<int>(v < INT32_MIN   ? INT32_MIN
                                                        : v > INT32_MAX ? INT32_MAX
                                                                        : v),
                                       &error);
    } else if (id == IDC_FROM_YEAR || id == IDC_UNTIL_YEAR) {
        const int base = theSettings.BaseYear;
        // The offset runs from 0 to 255, so a base of 1900 allows 1900 to 2155. Extreme input is
        // cut to 100000 or -1 to fit an int, and both still lie outside such a range.
        if (number(id, &v, FormatStr("Please enter a year between %d and %d.", base, base + 255)))
            changed = m_edits.EditYear(code, id,
                                       static_cast<int>(v > 100000 ? 100000
                                                        : v < -1   ? -1
                                                                   : v),
                                       &error);
    } else if (id == IDC_FRONTS || id == IDC_FACTIONS) {
        const CString t = text(id);
        char* end = nullptr;
        errno = 0;
        const unsigned long u = std::strtoul(t.GetString(), &end, 10);
        // strtoul accepts a minus sign and wraps the value round, so "-1" would become a huge
        // mask; the sign is therefore refused by hand. Where long has 64 bits, a number too big
        // for the 32-bit mask raises no ERANGE and is caught by the last test.
        if (t.IsEmpty() || t[0] == '-' || *end || errno == ERANGE || u > 0xFFFFFFFFul)
            refuse(id, "Please enter an unsigned integer.");
        else
            changed = m_edits.EditMask(code, id, static_cast<unsigned>(u));
    } else if (id == IDC_NAME) {
        BOOL switches = FALSE;
        changed = m_edits.EditName(code, text(id), &switches);
        refill = changed;
        // ShowItem fills only the page in front, so the Misc. page is filled here when EditName
        // reports a switch, even if it lies behind another.
        if (switches && m_miscPage)
            m_miscPage->FillPage(code);
    } else if (id == IDC_CUSTOM) {
        changed = m_edits.EditCustomName(code, text(id));
        refill = changed;
    } else if (id == IDC_RARITY) {
        changed = m_edits.EditRarityText(code, text(id), &error);
    } else if (id == IDC_ICON) {
        changed = m_edits.EditIcon(code, m_iconSet, text(id));
        if (changed)
            theFileEQP.BuildIconUseMap();
    } else {
        auto* c = dynamic_cast<wxChoice*>(Ctrl(id));
        if (c) {
            changed = m_edits.EditCombo(code, id, c->GetSelection());
            // Class and country are filters as well: after such an edit the entry may no longer
            // belong in the list, which a rewritten line could not show.
            refill = changed && (id == IDC_CLASS || id == IDC_COUNTRY);
        }
    }
    // Holds only what an m_edits call objected to. Text refused by number() leaves it empty, so
    // the user does not get two messages.
    if (!error.IsEmpty())
        refuse(id, error);
    if (changed) {
        MarkModifiedView();
        // Any field can be the one the list is sorted by: the line is written again after every
        // edit, not only after those of a few sort kinds.
        if (refill)
            FillList();
        else
            RewriteCurrentLine();
    }
    ShowItem();
}

// Copies the filter controls into m_data.f and m_iconSet. Returns false, with the filters as they
// were, when a mask text is refused. The country and class lists are not read here, because their
// boxes have handlers of their own.
bool CEquipFormView::ReadFilters()
{
    SEqpViewFilters& f = m_data.f;
    auto sel = [this](int id) {
        auto* c = dynamic_cast<wxChoice*>(Ctrl(id));
        // Nothing selected is -1 and row 0 means no filter; both are read as 0.
        return c && c->GetSelection() > 0 ? c->GetSelection() : 0;
    };
    auto text = [this](int id) { return plat::FromWx(dynamic_cast<wxTextCtrl*>(Ctrl(id))->GetValue()); };
    auto box = [this](int id) { return dynamic_cast<wxCheckBox*>(Ctrl(id))->GetValue() ? TRUE : FALSE; };
    // A mask filter is empty or 0 for none; other text that is no unsigned number is refused
    // with the focus back in its box, as the item's own masks are, and the filter kept.
    auto mask = [&](int id, uint32_t& value) {
        CString t = text(id);
        t.Trim();
        uint32_t u = 0;
        if (!t.IsEmpty() && !plat::ParseUnsigned32(t, u)) {
            plat::RefuseNumber(dynamic_cast<wxTextCtrl*>(Ctrl(id)), "Please enter an unsigned integer.");
            return false;
        }
        value = u;
        return true;
    };
    uint32_t fronts = f.fronts, factions = f.factions;
    // The masks are the only values that can be refused, so they are read into locals before
    // anything is stored. Reading them later would leave half of the new filters in place after a
    // refusal.
    if (!mask(IDC_F_FRONTS, fronts) || !mask(IDC_F_FACTIONS, factions))
        return false;
    f.country = sel(IDC_F_COUNTRY);
    f.cls = sel(IDC_F_CLASS);
    f.movement = sel(IDC_F_MOVEMENT);
    f.sortKind = sel(IDC_SORT);
    f.special = sel(IDC_SPECIAL);
    const int set = sel(IDC_ICON_SET);
    // The icon set is state of the view and not a condition on entries, so it goes to m_iconSet;
    // FillList copies it into the filters.
    m_iconSet = set;
    f.availFrom = text(IDC_AVAIL_FROM);
    f.availTo = text(IDC_AVAIL_TO);
    f.expireFrom = text(IDC_EXPIRE_FROM);
    f.expireTo = text(IDC_EXPIRE_TO);
    f.availAt = text(IDC_AVAIL_AT);
    f.bySortKey = box(IDC_BY_SORT_KEY);
    f.havingSpecial = box(IDC_HAVING);
    f.canBuy = box(IDC_CAN_BUY);
    f.noBuy = box(IDC_NO_BUY);
    f.noOrgTransport = box(IDC_NO_ORG);
    f.orgTransport = box(IDC_ORG);
    f.airborne = box(IDC_AIRBORNE);
    f.validCountry = box(IDC_VALID_COUNTRY);
    f.keepList = box(IDC_FAKES);
    f.exactFronts = box(IDC_EXACT_FRONTS);
    f.exactFactions = box(IDC_EXACT_FACTIONS);
    f.fronts = fronts;
    f.factions = factions;
    // Both organic-transport boxes at once cancel each other.
    if (f.noOrgTransport && f.orgTransport)
        f.noOrgTransport = f.orgTransport = FALSE;
    // Works on the date texts just read. OnFilterChanged calls WriteFilters next, so the edits
    // show what it left in them.
    m_data.NormalizeDates();
    return true;
}

// The reverse of ReadFilters: puts m_data.f into the controls, so that cancelled boxes and altered
// dates become visible.
void CEquipFormView::WriteFilters()
{
    const SEqpViewFilters& f = m_data.f;
    auto sel = [this](int id, int v) {
        auto* c = dynamic_cast<wxChoice*>(Ctrl(id));
        // A filter value without a row falls back to row 0, "No Filter" for a country. The entry's
        // own choices in ShowItem stay empty in that case instead.
        c->SetSelection(v >= 0 && v < static_cast<int>(c->GetCount()) ? v : 0);
    };
    auto box = [this](int id, BOOL on) { dynamic_cast<wxCheckBox*>(Ctrl(id))->SetValue(on != FALSE); };
    // Keeps OnFilterChanged from reading the controls back while only some of them hold the new
    // values.
    m_showing = TRUE;
    sel(IDC_F_COUNTRY, f.country);
    sel(IDC_F_CLASS, f.cls);
    sel(IDC_F_MOVEMENT, f.movement);
    sel(IDC_SORT, f.sortKind);
    sel(IDC_SPECIAL, f.special);
    sel(IDC_ICON_SET, m_iconSet);
    SetCtrlText(m_form, IDC_AVAIL_FROM, f.availFrom);
    SetCtrlText(m_form, IDC_AVAIL_TO, f.availTo);
    SetCtrlText(m_form, IDC_EXPIRE_FROM, f.expireFrom);
    SetCtrlText(m_form, IDC_EXPIRE_TO, f.expireTo);
    SetCtrlText(m_form, IDC_AVAIL_AT, f.availAt);
    // No mask is written as "0", which ReadFilters accepts as no filter.
    SetCtrlText(m_form, IDC_F_FRONTS, CString(std::to_string(f.fronts)));
    SetCtrlText(m_form, IDC_F_FACTIONS, CString(std::to_string(f.factions)));
    box(IDC_BY_SORT_KEY, f.bySortKey);
    box(IDC_HAVING, f.havingSpecial);
    box(IDC_CAN_BUY, f.canBuy);
    box(IDC_NO_BUY, f.noBuy);
    box(IDC_NO_ORG, f.noOrgTransport);
    box(IDC_ORG, f.orgTransport);
    box(IDC_AIRBORNE, f.airborne);
    box(IDC_VALID_COUNTRY, f.validCountry);
    box(IDC_FAKES, f.keepList);
    // A list that is switched on but empty filters nothing, so its box is shown without a tick.
    box(IDC_COUNTRY_LIST, f.countryList && !f.countries.empty());
    box(IDC_CLASS_LIST, f.classList && !f.classes.empty());
    box(IDC_EXACT_FRONTS, f.exactFronts);
    box(IDC_EXACT_FACTIONS, f.exactFactions);
    // The caption follows the tick and says which sense the special filter has at the moment.
    SetCtrlText(m_form, IDC_HAVING, f.havingSpecial ? "Has special" : "if not special");
    m_showing = FALSE;
}

// Applies a change in any filter control. False means that a mask was refused, and the
// pending-value binding hands that on to stop the waiting command.
bool CEquipFormView::OnFilterChanged(int id)
{
    // Nothing was refused here, so the answer is true; false would block commands while no file is
    // loaded.
    if (!m_filled || m_showing)
        return true;
    if (!ReadFilters())
        return false;
    if (id == IDC_SORT || id == IDC_BY_SORT_KEY) {
        // With the sort-key box on, a new sort kind or a fresh tick takes the key anew. Other
        // filter changes keep the key already taken. The icon set is copied now because FillList
        // does so only later.
        if (m_data.f.bySortKey) {
            m_data.f.iconSet = m_iconSet;
            m_data.TakeSortKey();
        }
    }
    WriteFilters();
    FillList();
    // Makes the entry on the selected row the current one, so the fields match the list. With an
    // empty list the entry shown before stays.
    if (!m_data.lines.empty())
        m_data.SelectRow(m_data.row);
    ShowItem();
    return true;
}

void CEquipFormView::OnListSelect(int row)
{
    // The row is negative when the event carries no selection.
    if (!m_filled || row < 0)
        return;
    m_data.SelectRow(row);
    ShowItem();
}

void CEquipFormView::OnReplaceUnit()
{
    // Replacing makes sense only when the user came from the units view (4) or the map view (5),
    // where a unit could be chosen.
    if (!theFileEQP.HasEntries() || theFileEQP.count == 0 || (thePrevViewKind != 4 && thePrevViewKind != 5))
        return;
    const int unit = EqpReplacementUnit(thePrevViewKind, theUnitsView ? theUnitsView->m_selectedUnit : 0,
                                        theMapView ? theMapView->m_selectedUnit : 0);
    // Unit 0 means none was selected. The view stays open when ReplaceUnitEquipment reports that
    // nothing was replaced.
    if (!unit || !ReplaceUnitEquipment(unit, m_data.current))
        return;
    // Back to the view the unit was chosen in.
    if (theFrame)
        theFrame->PostMessage(thePrevViewKind == 4 ? WM_TK_SHOW_UNIT_SETTINGS : WM_TK_SHOW_MAP_SETTINGS);
}

void CEquipFormView::FilterOnCurrentItem()
{
    if (!m_filled)
        return;
    // The filters change in m_data first and are then written to the controls; ReadFilters is not
    // called, as it would bring the old ones back.
    m_data.FilterOnCurrent();
    WriteFilters();
    FillList();
    ShowItem();
    m_list->SetFocus();
}

void CEquipFormView::ClearFilter()
{
    if (!m_filled)
        return;
    // The chosen icon set is kept, as it lives in m_iconSet and FillList copies it into the
    // filters again.
    m_data.f.Clear();
    theEqpFilter.country = theEqpFilter.cls = 0;
    WriteFilters();
    FillList();
    ShowItem();
}

void CEquipFormView::PrevFacing()
{
    // Only the drawing changes, not the entry, so the preview is redrawn and ShowItem is not
    // needed. Focus returns to the list so that the arrow keys go on moving through it.
    theIconLib.PrevFrame();
    m_preview->Refresh();
    m_list->SetFocus();
}

void CEquipFormView::NextFacing()
{
    theIconLib.NextFrame();
    m_preview->Refresh();
    m_list->SetFocus();
}

void CEquipFormView::OnCopy()
{
    if (m_filled)
        CopyEqpToClipboard(theFileEQP, m_data.current);
    // Shows the Paste button as soon as the clipboard holds an entry.
    ShowItem();
}

void CEquipFormView::OnPaste()
{
    if (!m_filled || !PasteEqpFromClipboard(theFileEQP, m_data.current))
        return;
    theFileEQP.CountNameChars();
    MarkModifiedView();
    FillList();
    // A pasted entry can bring other icons, so the uses are counted again before ShowItem reads
    // them.
    theFileEQP.BuildIconUseMap();
    ShowItem();
    // The units and map views show the item's name and icon: they fill again when shown.
    InvalidateOtherViews(FALSE);
}

// Only the name changes here, so the icon uses are not counted again as they are in OnPaste.
void CEquipFormView::OnPasteName()
{
    if (!m_filled || !PasteEqpNameFromClipboard(theFileEQP, m_data.current))
        return;
    MarkModifiedView();
    FillList();
    ShowItem();
}

void CEquipFormView::OnSaveItem()
{
    if (!m_filled || m_data.current < 0 || m_data.current >= theFileEQP.count)
        return;
    CString file = EqxFileName(SplitPath(theFileEQP.path, 0), m_data.current,
                               theFileEQP.entries[m_data.current].Denomination);
    // A free name is written without asking; the dialog appears only when the file exists.
    // Cancelling gives an empty name, and nothing is saved.
    if (FileExists(file)) {
        file = SelectSaveFile(file, "Confirm over writting file", "Single E-Item |*.eqx|", "eqx");
        if (file.IsEmpty())
            return;
    }
    if (SaveEqxFile(theFileEQP, m_data.current, file))
        MsgNotice("Saved as %s\n", file.GetString());
}

void CEquipFormView::OnRestoreItem()
{
    // The file handlers index the entries directly, so the range is checked here as well as
    // m_filled.
    if (!m_filled || m_data.current < 0 || m_data.current >= theFileEQP.count)
        return;
    const CString file = SelectFile(SplitPath(theFileEQP.path, 0) + "*.EQX", "Choose single E-Item file",
                                    "Single E-Item |*.eqx|", "eqx", TRUE);
    if (file.IsEmpty() || !RestoreEqxFile(theFileEQP, m_data.current, file))
        return;
    // The restored entry may use other icons, so the map has to be rebuilt before ShowItem shows
    // the usage.
    theFileEQP.BuildIconUseMap();
    MarkModifiedView();
    FillList();
    ShowItem();
    // A whole item replaced, as by a paste.
    InvalidateOtherViews(FALSE);
}

void CEquipFormView::OnMover()
{
    // The mover writes slots: never into an e-file that came locked with a scenario (the button
    // is off then, and its handler says no as well).
    if (!m_filled || !theFileEQP.CanEdit() || !RunEqpMover(m_data.current, m_data.f.country, m_data.f.cls))
        return;
    // Whole records moved, swapped or copied, as by a paste: names, icons and the units' items.
    theFileEQP.CountNameChars();
    // The moved records may now sit under other numbers or fall outside the filters, so the whole
    // list is made again and not just one line.
    FillList();
    theFileEQP.BuildIconUseMap();
    ShowItem();
    InvalidateOtherViews(FALSE);
}

void CEquipFormView::OnCountries()
{
    if (!m_filled || !EditEqpCountries(m_data.current))
        return;
    // Brings the button's "--" or "+" in line with the changed country mask.
    ShowItem();
}

void CEquipFormView::OnChangeIcon()
{
    if (!m_filled)
        return;
    const CString chosen =
        PickIconFromTable(this, m_data.current, theFileEQP.entries[m_data.current].GetIcon(m_iconSet));
    // The lock is tested only after the table closes: with a locked file the icons can be looked
    // at, but the choice is dropped. An empty choice means that none was picked.
    if (!chosen.IsEmpty() && theFileEQP.CanEdit() &&
        m_edits.EditIcon(m_data.current, m_iconSet, SplitPath(chosen, 1))) {
        MarkModifiedView();
        theFileEQP.BuildIconUseMap();
    }
    ShowItem();
}

void CEquipFormView::OnAllSame()
{
    if (!m_filled)
        return;
    // The copy starts from the default icon, which is set 0. With another set on show the user
    // would see one icon and copy a different one.
    if (m_iconSet != 0) {
        MsgNotice("Can only be used to copy default icon");
        return;
    }
    if (m_edits.CopyDefaultIcon(m_data.current)) {
        MarkModifiedView();
        theFileEQP.BuildIconUseMap();
    }
    ShowItem();
}

// Gives the pages the index of the shown entry, or -1 when there is none; a caller must test for
// that before using it as an index.
int CEquipFormView::CurrentCode()
{
    return m_filled ? m_data.current : -1;
}

// An index outside the file gives an empty name.
CString CEquipFormView::ItemName()
{
    const int c = m_data.current;
    return c >= 0 && c < theFileEQP.count ? CString(theFileEQP.entries[c].Denomination) : CString();
}

// An index outside the file gives 0, which a caller cannot tell from a stored country of 0.
int CEquipFormView::CountryNumber()
{
    const int c = m_data.current;
    return c >= 0 && c < theFileEQP.count ? theFileEQP.entries[c].Country : 0;
}

CString CEquipFormView::IconName()
{
    const int c = m_data.current;
    if (c < 0 || c >= theFileEQP.count)
        return CString();
    CString name = theFileEQP.entries[c].GetIcon(m_iconSet);
    // IconUses looks the name up in IconUseMap, so the case must be made uniform here; "tank" and
    // "TANK" then count as the same icon.
    name.MakeUpper();
    return name;
}

int CEquipFormView::IconUses()
{
    // find is used and not the index operator, which would add a missing name to the map and so
    // raise the number of icons used that ShowItem reports.
    const auto it = theFileEQP.IconUseMap.find(IconName());
    return it == theFileEQP.IconUseMap.end() ? 0 : it->second;
}

// Takes the list's selected row over into m_data. With nothing selected the current entry stays as
// it is.
void CEquipFormView::SyncCurrentItem()
{
    const int sel = m_list->GetSelection();
    if (sel != wxNOT_FOUND)
        m_data.SelectRow(sel);
}

// Called by the pages after they changed the entry. It does not call ShowItem, so the page being
// worked on is not filled again under the user's hands.
void CEquipFormView::MarkModified()
{
    MarkModifiedView();
    // A page's edit (a sound, a transport, a flag) can change what the list line shows.
    RewriteCurrentLine();
}

// Updates the text of the current line in place. The line is not sorted in again, nor dropped if a
// filter no longer fits; only FillList does that.
void CEquipFormView::RewriteCurrentLine()
{
    m_data.RefreshListLine();
    // The row may be stale when the filters left an empty list. Both the control and m_data.lines
    // must hold it, as the text goes from one to the other.
    if (m_data.row >= 0 && m_data.row < static_cast<int>(m_list->GetCount()) &&
        m_data.row < static_cast<int>(m_data.lines.size()))
        m_list->SetString(static_cast<unsigned>(m_data.row),
                          plat::ToWx(m_data.lines[static_cast<size_t>(m_data.row)].text));
}

// The light counterpart of Refresh: the current line and the fields are renewed, while the
// choices, the filters and the rest of the list stay as they are.
void CEquipFormView::RefreshView()
{
    RewriteCurrentLine();
    ShowItem();
}

// Registers the creator for view kind 6, so it has to be called before that view is first asked
// for. With nothrow, a failed allocation gives the caller a null pointer instead of an exception.
void InstallEquipmentView()
{
    InstallViewCreator(6, []() -> CKindFormView* { return new (std::nothrow) CEquipFormView; });
}

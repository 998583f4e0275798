/*
 * Lets the user pick equipment and a transport through filters and buy units with them for a
 * player of theGame, as many times as wanted in one session. The state lives in m_data: OnControl
 * reads the controls into it and calls the matching method there, and ShowAll redraws the window
 * from it. While ShowAll runs, m_showing makes OnControl ignore events that the redraw itself
 * raises. List positions match indexes in the vectors of m_data, so lists are refilled and
 * reselected together. RunUnitPurchase sets the player and date before the dialog opens and
 * afterwards returns the count of units added and the last unit.
 */
#include "units/ui/CUnitPurchase.h"

#include "app/AppGlobals.h"
#include "app/CAppDoc.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/TextFormat.h"
#include "data/EFile.h"
#include "data/FileGAM.h"
#include "icons/CDat2.h"
#include "platform/ui/CWxDC.h"
#include "platform/ui/FormBinding.h"
#include "platform/ui/WxText.h"
#include "units/CtrlStates.h"
#include "units/UnitPageLists.h"
#include "units/ui/CDlgUnit.h"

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

#include <algorithm>

namespace {

// The statistic fields with their labels, item panel then transport panel.
const struct {
    // These ids are the keys that m_data.Statistics() pairs its values with; the labels start as
    // "0" and ShowStatistics fills them by id.
    int id;
    const char* label;
} kItemStats[] = {{1110, "Cost"},        {1100, "Fuel"},       {1101, "Ammo"},       {1105, "Movement"},
                  {1102, "Range"},       {1103, "Initiative"}, {1104, "Spot"},       {1130, "Bomber"},
                  {1106, "Hard Atk"},    {1107, "Soft Atk"},   {1108, "Air Atk"},    {1109, "Naval Atk"},
                  {1096, "Ground Def."}, {1097, "Air Def."},   {1098, "Close Def."}, {1099, "RangeDef."}},
  kTransportStats[] = {{1938, "Cost"},        {1942, "Fuel"},     {1945, "Spot"},       {1943, "Movement"},
                       {1937, "Ground Def."}, {1939, "Air Def."}, {1940, "Close Def."}, {1941, "RangeDef."}};

const struct {
    int id;
    const char* text;
} kTips[] = {{1129, "Filter unit by class"},
             {1168, "Select player"},
             {1524, "Include transports as main units also"},
             {1532, "Include unit from this player"},
             {1533, "Include unit from this player"},
             {1534, "Include unit from this player"},
             {1535, "Include unit from this player"},
             {1536, "Include unit from this player"},
             {1737, "Only units available at this period will be included"},
             {1751, "Include AllCountry units"},
             {1755, "Include NoCountry units"},
             {1757, "Include Fort class units (bunkers) as transport. No weight checked"},
             {1905, "Include only ground transports matching weight"},
             {1923, "Only unit matching player's Fronts/Factions and not set as NoBuy or HidePurchase"}};

// Keeps the order of lines, so a selected position in the control can index the same vector.
void Fill(wxWindow* w, int id, const std::vector<SPurchaseLine>& lines)
{
    std::vector<CString> items;
    for (const SPurchaseLine& l : lines)
        items.push_back(l.text);
    plat::FillChoice(w, id, items);
}

// Works for choices and list boxes alike through wxItemContainer. A position outside the entries,
// such as -1 or one left from a longer list, clears the selection instead of reaching wx as an
// invalid index.
void Select(wxWindow* w, int id, int pos)
{
    if (auto* c = dynamic_cast<wxItemContainer*>(w->FindWindow(id)))
        c->SetSelection(pos >= 0 && pos < int(c->GetCount()) ? pos : wxNOT_FOUND);
}

// Gives -1 both for a missing control and for no selection, since wxNOT_FOUND is -1.
int Selection(wxWindow* w, int id)
{
    auto* c = dynamic_cast<wxItemContainer*>(w->FindWindow(id));
    return c ? c->GetSelection() : -1;
}

} // namespace

CUnitPurchase::CUnitPurchase() : plat::CDialog(IDD, nullptr, "Puchasing Units"), m_data(theGame)
{
}

void CUnitPurchase::BuildControls()
{
    // These helpers create a control and route its event to OnControl with its id, so a new
    // control needs a case there and not a handler here.
    auto choice = [this](int id) {
        auto* c = new wxChoice(this, id);
        c->Bind(wxEVT_CHOICE, [this, id](wxCommandEvent&) { OnControl(id); });
        return c;
    };
    auto check = [this](int id, const char* text) {
        auto* c = new wxCheckBox(this, id, text);
        c->Bind(wxEVT_CHECKBOX, [this, id](wxCommandEvent&) { OnControl(id); });
        return c;
    };
    auto edit = [this](int id, int width) {
        auto* e = new wxTextCtrl(this, id, "", wxDefaultPosition, ConvertDialogToPixels(wxSize(width, -1)));
        // Edits report when they lose the focus and not at each key, so half-typed numbers are not
        // checked. Skip keeps the native focus handling working.
        e->Bind(wxEVT_KILL_FOCUS, [this, id](wxFocusEvent& ev) {
            ev.Skip();
            OnControl(id);
        });
        return e;
    };
    auto button = [this](int id, const char* text) {
        auto* b = new wxButton(this, id, text);
        b->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { OnControl(id); });
        return b;
    };
    auto label = [this](const char* text, int id = wxID_ANY) { return new wxStaticText(this, id, text); };
    const int cv = wxALIGN_CENTER_VERTICAL;

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    // Left: the filters and the equipment list.
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* filters = new wxFlexGridSizer(2, 4, 6);
    filters->Add(label("Player"), 0, cv);
    filters->Add(choice(IDC_PLAYER), 0, wxEXPAND);
    filters->Add(label("Class"), 0, cv);
    filters->Add(choice(IDC_CLASS), 0, wxEXPAND);
    filters->Add(label("Date"), 0, cv);
    filters->Add(edit(IDC_DATE, 40));
    filters->Add(label("Country"), 0, cv);
    filters->Add(choice(IDC_COUNTRY_FILTER), 0, wxEXPAND);
    filters->Add(label("Sort"), 0, cv);
    filters->Add(choice(IDC_SORT), 0, wxEXPAND);
    left->Add(filters, 0, wxBOTTOM, 4);
    auto* slots = new wxFlexGridSizer(3, 2, 8);
    const char* slotTexts[5] = {"main", "Soporte 1", "Soporte 2", "Soporte 3", "Soporte 4"};
    // The five slot ids must be consecutive from IDC_SLOT1; ReadControls, ShowAll and OnControl
    // use the same arithmetic.
    for (int k = 0; k < 5; ++k)
        slots->Add(check(IDC_SLOT1 + k, slotTexts[k]));
    left->Add(slots, 0, wxBOTTOM, 4);
    auto* switches = new wxFlexGridSizer(3, 2, 8);
    switches->Add(check(IDC_ALL_COUNTRY, "All country      Equipment"));
    switches->Add(check(IDC_NO_COUNTRY, "NO country Equipment"));
    switches->Add(check(IDC_INC_TRANSPORTS, "Inc. Transports"));
    switches->Add(check(IDC_ONLY_PURCHASABLES, "Only Purchasables"));
    switches->Add(check(IDC_INC_FORTS, "Inc. Fortifications"));
    switches->Add(check(IDC_MATCH_WEIGHT, "Match Weight"));
    left->Add(switches, 0, wxBOTTOM, 4);
    // The box is hidden and disabled. ShowAll still sets it from m_data.allCountry, but
    // ReadControls does not read it back.
    FindWindow(IDC_ALL_COUNTRY)->Hide();
    FindWindow(IDC_ALL_COUNTRY)->Disable();
    auto* items = new wxListBox(this, IDC_ITEMS, wxDefaultPosition, ConvertDialogToPixels(wxSize(210, 110)));
    items->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnControl(IDC_ITEMS); });
    items->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
        EFile* eqp = CurrentEFile();
        // Code 0 counts as no item here, and valid codes end at count - 1.
        if (eqp && m_data.selectedItem >= 1 && m_data.selectedItem < eqp->count)
            eqp->ShowEqpDialog(m_data.selectedItem, (theSettings.OptionsHigh & kOptHiLockEquip) != 0);
    });
    left->Add(items, 1, wxEXPAND);
    left->Add(label("0 / 0 items", IDC_ITEMS_COUNT), 0, wxTOP, 2);
    auto* transports =
        new wxListBox(this, IDC_TRANSPORTS, wxDefaultPosition, ConvertDialogToPixels(wxSize(210, 50)));
    transports->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnControl(IDC_TRANSPORTS); });
    transports->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
        EFile* eqp = CurrentEFile();
        if (eqp && m_data.transportPos > 0 && m_data.selectedTransport < eqp->count)
            eqp->ShowEqpDialog(m_data.selectedTransport, (theSettings.OptionsHigh & kOptHiLockEquip) != 0);
    });
    left->Add(transports, 0, wxEXPAND | wxTOP, 4);
    top->Add(left, 1, wxEXPAND | wxALL, 6);

    // Middle: the item's and the transport's statistics and icons.
    auto* middle = new wxBoxSizer(wxVERTICAL);
    auto* stats = new wxFlexGridSizer(4, 2, 6);
    for (const auto& s : kItemStats) {
        stats->Add(label(s.label), 0, cv);
        stats->Add(label("0", s.id), 0, cv);
    }
    middle->Add(stats, 0, wxBOTTOM, 6);
    auto* iconRow = new wxBoxSizer(wxHORIZONTAL);
    // Both panels share one paint handler; the id captured by value tells it which picture to
    // draw.
    for (int id : {int(IDC_ITEM_ICON), int(IDC_TRANSPORT_ICON)}) {
        auto* p = new wxPanel(this, id, wxDefaultPosition, FromDIP(wxSize(64, 56)));
        p->SetMinSize(FromDIP(wxSize(64, 56)));
        p->Bind(wxEVT_PAINT, [this, p, id](wxPaintEvent&) {
            // A wxPaintDC has to be created in a paint handler, or on Windows the area stays
            // invalid and is painted again and again.
            wxPaintDC pdc(p);
            DrawIcon(pdc, id == IDC_TRANSPORT_ICON);
        });
        iconRow->Add(p, 0, wxRIGHT, 4);
    }
    iconRow->Add(button(IDC_FACE_PREV, "<"), 0, cv);
    iconRow->Add(button(IDC_FACE_NEXT, ">"), 0, cv | wxLEFT, 2);
    middle->Add(iconRow, 0, wxBOTTOM, 4);
    middle->Add(label("", IDC_ICON_NAME), 0, wxBOTTOM, 4);
    auto* tstats = new wxFlexGridSizer(4, 2, 6);
    for (const auto& s : kTransportStats) {
        tstats->Add(label(s.label), 0, cv);
        tstats->Add(label("0", s.id), 0, cv);
    }
    middle->Add(tstats, 0, wxBOTTOM, 6);
    auto* specials = label("No specials", IDC_SPECIALS);
    specials->SetForegroundColour(*wxBLUE);
    specials->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) {
        const CString all = m_data.SpecialsText();
        if (!all.IsEmpty())
            MsgInfoStr(all);
    });
    middle->Add(specials, 0, wxEXPAND);
    top->Add(middle, 0, wxALL, 6);

    // Right: the new unit's values, the buy button and the units bought.
    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* values = new wxFlexGridSizer(2, 4, 6);
    const struct {
        int id;
        const char* text;
    } edits[] = {{IDC_ENTRENCH, "Entrench"},           {IDC_REINFORCE, "Reinforce"},
                 {IDC_EXPERIENCE, "Exp.Level"},        {IDC_BARS, "Bars"},
                 {IDC_BASE_STRENGTH, "Base Strength"}, {IDC_STRENGTH, "Curr.Strength"}};
    for (const auto& e : edits) {
        values->Add(label(e.text), 0, cv);
        values->Add(edit(e.id, 32));
    }
    values->Add(label(""));
    values->Add(check(IDC_AUTO_BARS, "Auto"));
    values->Add(label("Unit's country"), 0, cv);
    values->Add(choice(IDC_UNIT_COUNTRY), 0, wxEXPAND);
    values->Add(label("Unit's name (to add)"), 0, cv);
    values->Add(edit(IDC_UNIT_NAME, 90), 0, wxEXPAND);
    values->Add(label(""));
    values->Add(choice(IDC_NAMES), 0, wxEXPAND);
    right->Add(values, 0, wxBOTTOM, 6);
    right->Add(label("UNITS FOR PLAYER 0 = 0 / 0", IDC_UNITS_COUNT), 0, wxBOTTOM, 4);
    auto* buyRow = new wxBoxSizer(wxHORIZONTAL);
    auto* buy = button(IDC_BUY, "Buy");
    // Enter buys, as the dialog's main action (it has no OK: Close ends it).
    buy->SetDefault();
    buyRow->Add(buy);
    buyRow->Add(button(IDC_REMOVE, "&Remove"), 0, wxLEFT, 4);
    buyRow->Add(button(IDC_EMBARK, "&Set Apearence"), 0, wxLEFT, 4);
    right->Add(buyRow, 0, wxBOTTOM, 4);
    auto* added = new wxListBox(this, IDC_ADDED, wxDefaultPosition, ConvertDialogToPixels(wxSize(180, 90)));
    added->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) { m_data.addedPos = e.GetSelection(); });
    added->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnAddedDoubleClick(); });
    right->Add(added, 1, wxEXPAND);
    auto* close = new wxButton(this, IDCANCEL, "Close");
    right->Add(close, 0, wxALIGN_RIGHT | wxTOP, 6);
    top->Add(right, 1, wxEXPAND | wxALL, 6);

    for (const auto& t : kTips)
        if (wxWindow* w = FindWindow(t.id))
            w->SetToolTip(t.text);
    SetSizerAndFit(top);
}

BOOL CUnitPurchase::OnInitDialog()
{
    // m_data.facing is one lower than the library's m_facing: 3 becomes 2, while 0 stays 0.
    m_data.facing = std::max(theIconLib.m_facing - 1, 0);
    SetTitle(plat::ToWx(FormatStr("Adding Units to: %s", theGame.path.GetString())));
    // The choices must have their entries before ShowAll, because Select clears a position that is
    // not there yet.
    plat::FillChoice(this, IDC_PLAYER, m_data.PlayerItems());
    plat::FillChoice(this, IDC_CLASS, CUnitPurchaseData::ClassItems());
    plat::FillChoice(this, IDC_UNIT_COUNTRY, CUnitPurchaseData::CountryItems(FALSE));
    plat::FillChoice(this, IDC_COUNTRY_FILTER, CUnitPurchaseData::CountryItems(TRUE));
    plat::FillChoice(this, IDC_SORT, CUnitPurchaseData::SortItems());
    plat::FillChoice(this, IDC_NAMES, m_data.NameItems());
    // Takes the player and date as starting values, so both must be set before DoModal.
    m_data.Open(m_player, m_date);
    ShowAll();
    if (wxWindow* list = FindWindow(IDC_ITEMS))
        list->SetFocus();
    GetSizer()->Fit(this);
    return plat::CDialog::OnInitDialog();
}

// Copies the controls into m_data. On a number that ReadFieldNumber refuses it puts the focus in
// that edit and returns FALSE; numbers earlier in the table have been handled by then, while the
// boxes and choices after it are not read. Player, country filter and names are left out, because
// OnControl passes those to their own methods.
BOOL CUnitPurchase::ReadControls()
{
    const struct {
        int id;
        int* value;
        int low, high;
    } numbers[] = {
        {IDC_ENTRENCH, &m_data.entrench, 0, 255},          {IDC_REINFORCE, &m_data.reinfTurn, 0, 50},
        {IDC_EXPERIENCE, &m_data.experience, 0, 65535},    {IDC_BARS, &m_data.bars, 0, 5},
        {IDC_BASE_STRENGTH, &m_data.baseStrength, 0, 255}, {IDC_STRENGTH, &m_data.strength, 0, 255}};
    for (const auto& n : numbers) {
        auto* e = dynamic_cast<wxTextCtrl*>(FindWindow(n.id));
        if (e && !ReadFieldNumber(plat::FromWx(e->GetValue()), n.low, n.high, *n.value)) {
            e->SetFocus();
            return FALSE;
        }
    }
    auto checked = [this](int id) {
        auto* c = dynamic_cast<wxCheckBox*>(FindWindow(id));
        return c && c->GetValue() ? 1 : 0;
    };
    for (int k = 0; k < 5; ++k)
        m_data.slotChecks[k] = checked(IDC_SLOT1 + k);
    m_data.noCountry = checked(IDC_NO_COUNTRY);
    m_data.incTransports = checked(IDC_INC_TRANSPORTS);
    m_data.onlyPurchasables = checked(IDC_ONLY_PURCHASABLES);
    m_data.incForts = checked(IDC_INC_FORTS);
    m_data.matchWeight = checked(IDC_MATCH_WEIGHT);
    m_data.autoBars = checked(IDC_AUTO_BARS);
    const int cls = Selection(this, IDC_CLASS);
    // No selection (-1) becomes entry 0, so m_data does not receive a negative index from here.
    m_data.classFilter = cls > 0 ? cls : 0;
    const int sort = Selection(this, IDC_SORT);
    m_data.sortMode = sort > 0 ? sort : 0;
    const int country = Selection(this, IDC_UNIT_COUNTRY);
    m_data.unitCountry = country > 0 ? country : 0;
    if (auto* e = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_UNIT_NAME)))
        m_data.unitName = plat::FromWx(e->GetValue());
    if (auto* e = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_DATE)))
        m_data.dateFilter = plat::FromWx(e->GetValue());
    return TRUE;
}

void CUnitPurchase::ShowLists()
{
    Fill(this, IDC_ITEMS, m_data.items);
    Select(this, IDC_ITEMS, m_data.itemPos);
    Fill(this, IDC_TRANSPORTS, m_data.transports);
    Select(this, IDC_TRANSPORTS, m_data.transportPos);
    Fill(this, IDC_ADDED, m_data.added);
    Select(this, IDC_ADDED, m_data.addedPos);
}

void CUnitPurchase::ShowStatistics()
{
    // An id with no control in this window is passed over.
    for (const auto& [id, value] : m_data.Statistics())
        if (wxWindow* w = FindWindow(id))
            w->SetLabel(wxString::Format("%d", value));
    EFile* eqp = CurrentEFile();
    CString icon;
    // Without a valid item the string stays empty and the label is cleared, so no name is left
    // from the previous item.
    if (eqp && eqp->HasEntries() && m_data.selectedItem > 0 && m_data.selectedItem < eqp->count)
        icon = eqp->GetEqpAt(m_data.selectedItem)->GetIcon(GameIconSet());
    FindWindow(IDC_ICON_NAME)->SetLabel(plat::ToWx(icon));
    FindWindow(IDC_SPECIALS)->SetLabel(plat::ToWx(m_data.SpecialsLine()));
}

// Redraws the window from m_data, so typed values that ReadControls has not yet read are
// overwritten.
void CUnitPurchase::ShowAll()
{
    // Filling lists and disabling controls can raise events, such as a focus loss; the flag keeps
    // OnControl from changing m_data halfway through. It must be cleared on the way out, or
    // OnControl would ignore the user from then on.
    m_showing = TRUE;
    ShowLists();
    ShowStatistics();
    auto setCheck = [this](int id, int value) {
        if (auto* c = dynamic_cast<wxCheckBox*>(FindWindow(id)))
            c->SetValue(value != 0);
    };
    for (int k = 0; k < 5; ++k) {
        setCheck(IDC_SLOT1 + k, m_data.slotChecks[k]);
        FindWindow(IDC_SLOT1 + k)->SetLabel(plat::ToWx(m_data.SlotLabel(k)));
        // A slot value of 0 disables the box; its state and label are still shown.
        FindWindow(IDC_SLOT1 + k)->Enable(m_data.slots[k] != 0);
    }
    setCheck(IDC_ALL_COUNTRY, m_data.allCountry);
    setCheck(IDC_NO_COUNTRY, m_data.noCountry);
    setCheck(IDC_INC_TRANSPORTS, m_data.incTransports);
    setCheck(IDC_ONLY_PURCHASABLES, m_data.onlyPurchasables);
    setCheck(IDC_INC_FORTS, m_data.incForts);
    setCheck(IDC_MATCH_WEIGHT, m_data.matchWeight);
    setCheck(IDC_AUTO_BARS, m_data.autoBars);
    const struct {
        int id, value;
    } numbers[] = {{IDC_ENTRENCH, m_data.entrench},          {IDC_REINFORCE, m_data.reinfTurn},
                   {IDC_EXPERIENCE, m_data.experience},      {IDC_BARS, m_data.bars},
                   {IDC_BASE_STRENGTH, m_data.baseStrength}, {IDC_STRENGTH, m_data.strength}};
    for (const auto& n : numbers)
        if (auto* e = dynamic_cast<wxTextCtrl*>(FindWindow(n.id)))
            e->ChangeValue(wxString::Format("%d", n.value));
    if (auto* e = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_UNIT_NAME)))
        e->ChangeValue(plat::ToWx(m_data.unitName));
    if (auto* e = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_DATE)))
        e->ChangeValue(plat::ToWx(m_data.dateFilter));
    // Entries need not match player numbers. With playerOfEntry {1, 3}, player 3 is at position 1;
    // a player not found leaves -1, which clears the choice.
    int playerPos = -1;
    for (size_t i = 0; i < m_data.playerOfEntry.size(); ++i)
        if (m_data.playerOfEntry[i] == m_data.player)
            playerPos = int(i);
    Select(this, IDC_PLAYER, playerPos);
    Select(this, IDC_CLASS, m_data.classFilter);
    Select(this, IDC_COUNTRY_FILTER, m_data.countryFilter);
    Select(this, IDC_SORT, m_data.sortMode);
    Select(this, IDC_UNIT_COUNTRY, m_data.unitCountry);
    FindWindow(IDC_ITEMS_COUNT)->SetLabel(plat::ToWx(m_data.ItemsLine()));
    FindWindow(IDC_UNITS_COUNT)->SetLabel(plat::ToWx(m_data.CountLine()));
    FindWindow(IDC_BUY)->Enable(m_data.CanBuyMore());
    // The pictures are not drawn here: Refresh queues a paint, and DrawIcon then reads the new
    // codes.
    FindWindow(IDC_ITEM_ICON)->Refresh();
    FindWindow(IDC_TRANSPORT_ICON)->Refresh();
    m_showing = FALSE;
}

// Draws one of the two pictures for the current codes in m_data. When there is no equipment file
// or the code lies outside 1 to count - 1, it draws the preview box alone.
void CUnitPurchase::DrawIcon(wxDC& pdc, BOOL transport)
{
    plat::CWxDC dc(pdc);
    // Each panel has its own drawing origin, so the shared icon library is set to 0, 0 before
    // drawing.
    theIconLib.SetPreviewPos(0, 0);
    EFile* eqp = CurrentEFile();
    const int code = transport ? m_data.selectedTransport : m_data.selectedItem;
    if (!eqp || !eqp->HasEntries() || code <= 0 || code >= eqp->count) {
        theIconLib.DrawPreviewBox(&dc);
        return;
    }
    const SEqp* e = eqp->GetEqpAt(code);
    // Country 255 is passed as 0; other values go through as they are.
    theIconLib.DrawEquipmentIcon(&dc, code, e->Country == 255 ? 0 : e->Country);
}

// Selects by equipment code and not by list position. A code that is not in the current list
// changes nothing.
void CUnitPurchase::SelectItemCode(int code)
{
    for (size_t i = 0; i < m_data.items.size(); ++i)
        if (m_data.items[i].code == code) {
            m_data.SelectItem(int(i));
            ShowAll();
        }
}

// Central handler for the controls. Buttons act and return; the item, transport and name lists
// pass their position to m_data; the rest first need ReadControls to succeed, so that a refill
// sees the current filters. Cases that break out of the switch end in ShowAll.
void CUnitPurchase::OnControl(int id)
{
    if (m_showing)
        return;
    switch (id) {
    case IDC_BUY: OnBuy(); return;
    case IDC_REMOVE: OnRemove(); return;
    case IDC_EMBARK: OnEmbark(); return;
    case IDC_FACE_PREV:
    case IDC_FACE_NEXT:
        m_data.StepFacing(id == IDC_FACE_NEXT ? 1 : -1);
        if (m_data.selectedItem > 0)
            theIconLib.m_facing = m_data.LibraryFrame();
        ShowAll();
        // Focus goes back to the list so that the arrow keys keep moving through the items.
        FindWindow(IDC_ITEMS)->SetFocus();
        return;
    case IDC_ITEMS: m_data.SelectItem(Selection(this, IDC_ITEMS)); break;
    case IDC_TRANSPORTS: m_data.SelectTransport(Selection(this, IDC_TRANSPORTS)); break;
    case IDC_NAMES: m_data.ChooseName(Selection(this, IDC_NAMES)); break;
    default: {
        if (!ReadControls())
            return;
        switch (id) {
        case IDC_PLAYER: {
            const int pos = Selection(this, IDC_PLAYER);
            if (pos >= 0 && pos < int(m_data.playerOfEntry.size()))
                m_data.ChoosePlayer(m_data.playerOfEntry[pos]);
            break;
        }
        case IDC_COUNTRY_FILTER: m_data.ChooseCountryFilter(Selection(this, IDC_COUNTRY_FILTER)); break;
        case IDC_SORT: m_data.FillEquipmentList(0); break;
        case IDC_DATE: m_data.DateLeft(); break;
        case IDC_EXPERIENCE: m_data.ExperienceLeft(); break;
        // These two refill the transports alone and leave the equipment list as it is.
        case IDC_INC_FORTS:
        case IDC_MATCH_WEIGHT: m_data.FillTransportList(); break;
        case IDC_CLASS:
        case IDC_INC_TRANSPORTS:
        case IDC_ONLY_PURCHASABLES: m_data.FillEquipmentList(m_data.selectedItem); break;
        default:
            // ReadControls above has already stored the values, so a later ShowAll shows what was
            // typed even though nothing is redrawn now.
            if (id >= IDC_SLOT1 && id < IDC_SLOT1 + 5)
                m_data.FillEquipmentList(m_data.selectedItem);
            else
                return; // edits and switches read at the next refill or buy
        }
    }
    }
    ShowAll();
}

void CUnitPurchase::OnBuy()
{
    // Enter triggers Buy while an edit may still hold the focus, so the fields are read here and a
    // refused number stops the purchase.
    if (!ReadControls())
        return;
    // A negative result skips the refill of the name choice; the window is redrawn either way.
    if (m_data.Buy() >= 0)
        plat::FillChoice(this, IDC_NAMES, m_data.NameItems());
    ShowAll();
}

// ReadControls is not called here, so a refused number in an edit does not block the removal.
void CUnitPurchase::OnRemove()
{
    m_data.RemoveAdded();
    ShowAll();
}

void CUnitPurchase::OnEmbark()
{
    if (!ReadControls())
        return;
    // The picker opens under the item's picture.
    m_data.EmbarkAdded(FindWindow(IDC_ITEM_ICON));
    ShowAll();
}

void CUnitPurchase::OnAddedDoubleClick()
{
    const int pos = Selection(this, IDC_ADDED);
    if (pos < 0 || pos >= int(m_data.added.size()))
        return;
    // In this list code is a unit number, not an equipment code as in items. Storing it in
    // lastUnit also makes it the unit that RunUnitPurchase reports, unless a later action changes
    // it.
    m_data.lastUnit = m_data.added[pos].code;
    CDlgUnit dlg;
    dlg.m_nUnit = m_data.lastUnit;
    if ((dlg.DoModal() == IDOK || theGame.modified) && theDoc)
        theDoc->UpdateTitle();
}

SPurchaseResult RunUnitPurchase(int player, const CString& date)
{
    CUnitPurchase dlg;
    dlg.m_player = player;
    dlg.m_date = date;
    // The return value of DoModal is not used: units are added as they are bought, so closing the
    // dialog does not undo them.
    dlg.DoModal();
    return {dlg.m_data.unitsAdded, dlg.m_data.lastUnit};
}

// Turns year and month into the dialog's date text, so 1941 and 6 give "1941-06". Returns the last
// unit, or 0 when none were added.
int RunUnitPurchaseForMap(int player, int year, int month)
{
    const SPurchaseResult r = RunUnitPurchase(player, FormatStr("%04d-%02d", year, month));
    if (r.unitsAdded <= 0)
        return 0;
    // The game is marked as modified before the title is updated, so the title is built from the
    // new state.
    theGame.FileZrv::SetModified(1);
    if (theDoc)
        theDoc->UpdateTitle();
    return r.lastUnit;
}

/*
 * Runs the dialog that edits the custom purchase lists of a scenario's players: a notebook with
 * one $Vars page and a page per defined player, beside a list, an icon and file labels they share.
 * The edited data lives in the dialog's m_buy. A command usually reads the controls into it, works
 * on it and then shows page and list again; showing before reading would overwrite what the user
 * entered. Reading returns false when a condition or number is refused, and the commands that test
 * this stop there.
 */
#include "scenario/ui/CAiBuyDialog.h"

#include "app/FileSelect.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/TextFormat.h"
#include "core/ValueExpr.h"
#include "data/EqpPicker.h"
#include "data/FileEQP.h"
#include "icons/CDat2.h"
#include "platform/ui/FormBinding.h"
#include "platform/ui/CWxDC.h"
#include "platform/ui/FormWheel.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include <vector>

namespace {

// The player page's class switches: control id and class.
struct SClassSwitch {
    int id;
    // Index into the page's classOn.
    int cls;
    const char* label;
};
// Ids and classes are spelled out because neither runs without a break: class 7 has id 2859, and
// across the three tables the classes 8, 14, 15 and 20 have no switch.
const SClassSwitch kGroundSwitches[] = {
    {1883, 1, "Infantry"},         {1884, 2, "Tank"}, {1885, 3, "Recon"},
    {1886, 4, "Anti-tank"},        {1887, 5, "FlaK"}, {1888, 6, "Fortification (bunker)"},
    {2859, 7, "Ground transport"},
};
const SClassSwitch kAirSwitches[] = {
    {1889, 9, "Artillery"},        {1890, 10, "Air Defense"},  {1891, 11, "Fighter"},
    {1892, 12, "Tactical Bomber"}, {1893, 13, "Level Bomber"},
};
const SClassSwitch kNavalSwitches[] = {
    {1894, 16, "Submarine"},      {1895, 17, "Destroyer"}, {1896, 18, "Battleship"},    {1897, 19, "Carrier"},
    {1898, 21, "Battle Cruiser"}, {1899, 22, "Cruiser"},   {1900, 23, "Light Cruiser"},
};
// The position is the movement method: name m labels control IDC_MOVE_FIRST + m and stands for
// moveOn[m]. Leg, at index 3, is control 2680. Reordering the names would put the wrong label on a
// filter.
const char* const kMoveNames[kBuyMoveMethods] = {
    "Track",       "Half Track", "Wheel", "Leg",      "Towed", "Air",  "Deep Naval", "Coastal",
    "All Terrain", "Amphibious", "Naval", "Mountain", "Rail",  "Helo", "Custom"};

// IDC_MOVE_FIRST begins a run of ids, one per movement method, so a new id must stay clear of the
// numbers following 2677.
enum : int {
    IDC_PLAYER_TITLE = 1168,
    IDC_EXCLUDE_NAVAL = 2669,
    IDC_MOVE_FIRST = 2677,
    IDC_MOVE_COND = 1943,
    IDC_COST_COND = 1807,
    IDC_COUNTRY = 1046,
    IDC_CHECK_FF = 3082,
    IDC_RESET = 2676,
    IDC_PICK = 2577,
    IDC_REMOVE = 2578,
    IDC_CLEAR = 3084,
    IDC_HINT = 2015,

    IDC_VARS_ENABLED = 2872,
    IDC_VARS_LIST = 3130,
};

void SetTips()
{
    // Tips stay up 3 seconds (GTK sizes their width itself).
    wxToolTip::Enable(true);
    // Both settings are static in wxWidgets and so hold for the tips of the whole program, not
    // just for this dialog.
    wxToolTip::SetAutoPop(3000);
}

// A window made with new belongs to its parent, which deletes it; the same goes for the other
// controls created in the pages and the dialog, so none is deleted by hand.
wxStaticText* Label(wxWindow* parent, const char* text, int id = wxID_ANY)
{
    return new wxStaticText(parent, id, text);
}

} // namespace

// One player's page (dialog 625): its filters and the buttons that change its list.
class CBuyPlayerPage : public wxPanel {
public:
    // Reads the player's label and filters from the owner, so m_buy must be initialised before a
    // page is created. ShowValues comes last because it looks the controls up by id and needs all
    // of them, the country choice included.
    CBuyPlayerPage(wxWindow* parent, CAiBuyDialog* owner, int player)
        : wxPanel(parent), m_owner(owner), m_player(player)
    {
        auto* top = new wxBoxSizer(wxVERTICAL);
        top->Add(Label(this, "Player", IDC_PLAYER_TITLE), 0, wxEXPAND | wxALL, 4);

        // Three switches a row, so that the page stays narrow beside the list.
        auto switches = [this](wxStaticBoxSizer* box, const SClassSwitch* first, size_t n) {
            auto* grid = new wxGridSizer(3, 2, 8);
            for (size_t i = 0; i < n; ++i) {
                // The static box is the parent, as wxWidgets wants for controls inside a
                // wxStaticBoxSizer. FindWindow still reaches them from the page, since it searches
                // the children of children too.
                auto* c = new wxCheckBox(box->GetStaticBox(), first[i].id, first[i].label);
                if (first[i].cls != 7)
                    c->SetToolTip("Tick to include items having this class, releae to exclude");
                c->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { FiltersChanged(); });
                grid->Add(c);
            }
            box->Add(grid, 0, wxALL, 2);
        };
        auto* classes = new wxStaticBoxSizer(wxVERTICAL, this, "Classes");
        // Ground and air switches are joined to fill one grid without a gap: 7 + 5 make four rows
        // of three. The vector may end with the constructor, because the handlers capture only the
        // page and no switch entry.
        std::vector<SClassSwitch> land(std::begin(kGroundSwitches), std::end(kGroundSwitches));
        land.insert(land.end(), std::begin(kAirSwitches), std::end(kAirSwitches));
        switches(classes, land.data(), land.size());
        top->Add(classes, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
        auto* naval = new wxStaticBoxSizer(wxVERTICAL, this, "Naval");
        auto* exclude = new wxCheckBox(naval->GetStaticBox(), IDC_EXCLUDE_NAVAL, "Exclude naval units");
        // Has a handler of its own because this switch goes through SetExcludeNaval, where the
        // class switches use FiltersChanged.
        exclude->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ExcludeNavalClicked(); });
        naval->Add(exclude, 0, wxALL, 2);
        switches(naval, kNavalSwitches, std::size(kNavalSwitches));
        top->Add(naval, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 4);

        auto* moves = new wxStaticBoxSizer(wxVERTICAL, this, "Movement");
        auto* moveGrid = new wxGridSizer(3, 2, 8);
        for (int m = 0; m < kBuyMoveMethods; ++m) {
            auto* c = new wxCheckBox(moves->GetStaticBox(), IDC_MOVE_FIRST + m, kMoveNames[m]);
            c->SetToolTip("Tick to include items matching this movement method, release to exclude");
            c->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { FiltersChanged(); });
            moveGrid->Add(c);
        }
        moves->Add(moveGrid, 0, wxALL, 2);
        top->Add(moves, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 4);

        auto* conds = new wxFlexGridSizer(4, 4, 8);
        auto condEdit = [this](int id, const char* tip) {
            auto* e = new wxTextCtrl(this, id, "", wxDefaultPosition, wxSize(90, -1));
            e->SetToolTip(tip);
            // A condition is taken when the box is left or a command comes first, and checked then.
            plat::BindPendingValue(e, [this] { return FiltersChanged(); });
            return e;
        };
        conds->Add(Label(this, "Movement range"), 0, wxALIGN_CENTER_VERTICAL);
        conds->Add(condEdit(IDC_MOVE_COND,
                            "Set movement allowance condition. Can use operands, like >3 for units "
                            "having bigger than, or <3 for lower than condition"));
        conds->Add(Label(this, "Unit cost"), 0, wxALIGN_CENTER_VERTICAL);
        conds->Add(condEdit(IDC_COST_COND,
                            "Set unit price condition. Can use operands, like >3 for units having "
                            "bigger than, or <3 for lower than condition"));
        top->Add(conds, 0, wxALL, 4);

        auto* countryRow = new wxBoxSizer(wxHORIZONTAL);
        countryRow->Add(Label(this, "Country"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
        m_country = new wxChoice(this, IDC_COUNTRY);
        m_country->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { FiltersChanged(); });
        countryRow->Add(m_country, 1);
        top->Add(countryRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
        top->Add(new wxCheckBox(this, IDC_CHECK_FF, "Check F/F when reseting"), 0, wxALL, 4);

        auto* buttons = new wxGridSizer(3, 4, 4);
        // Creates a command button in the grid; a null tip leaves it without one. The button is
        // returned so that the caller can bind its action.
        auto button = [this, buttons](int id, const char* text, const char* tip) {
            auto* b = new wxButton(this, id, text);
            if (tip)
                b->SetToolTip(tip);
            buttons->Add(b, 0, wxEXPAND);
            return b;
        };
        button(
            IDC_RESET, "Reset to default items",
            "Current items will be removed for this player and new items will be reloaded from the equipment "
            "using default criteria. Current filters will be kept though")
            ->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Reset(); });
        m_pick = button(
            IDC_PICK, "Pick item to add",
            "Can manually add item by picking from equipment pop up dialog. Then you can include in the "
            "purchase list or not");
        m_pick->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Pick(); });
        // Picking needs the equipment picker; without one installed the button stays off.
        m_pick->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(GetEqpPicker() != nullptr); });
        button(IDC_REMOVE, "Remove selected item",
               "Selected item will be removed and won't be included in the puerchase regardless filters")
            ->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Remove(); });
        button(IDC_CLEAR, "Clear all items", nullptr)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            Clear();
        });
        button(IDC_HINT, " ? ", "Show a message with a few hints regarding how to set up a player list")
            ->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Buy().HintButton(); });
        top->Add(buttons, 0, wxALL, 4);
        SetSizer(top);

        // The page's opening: its title and the countries of the game's text tables.
        FindWindow(IDC_PLAYER_TITLE)
            ->SetLabel(plat::ToWx(FormatStr("Custom list for  %s", Buy().labels[m_player].GetString())));
        // Two entries stand before the countries, so the choice index is one above the country
        // number: 0 is any, 1 is all, and country 1 sits at index 2. The filter stores the index,
        // not the country number.
        m_country->Append("Any country");
        m_country->Append("All Countries");
        // Entry 0 of the text table is left out, and countryCount includes it: a count of 30 lists
        // the countries 1 to 29.
        for (int c = 1; c < theFileEQP.texts.countryCount; ++c)
            m_country->Append(
                plat::ToWx(FormatStr("%-2d %s", c, theFileEQP.texts.GetCountryName(c).GetString())));
        ShowValues();
    }

    int Player() const { return m_player; }

    // The page's filters from its controls. False when a condition box holds text that is no
    // condition: it is refused with the message and the focus, and the page keeps its filters.
    bool ReadControls()
    {
        CBuyTabPlayer& page = Page();
        // An id without a check box reads as off.
        auto checked = [this](int id) {
            auto* c = dynamic_cast<wxCheckBox*>(FindWindow(id));
            return c && c->GetValue();
        };
        for (const SClassSwitch& s : kGroundSwitches)
            page.classOn[s.cls] = checked(s.id);
        for (const SClassSwitch& s : kAirSwitches)
            page.classOn[s.cls] = checked(s.id);
        for (const SClassSwitch& s : kNavalSwitches)
            page.classOn[s.cls] = checked(s.id);
        for (int m = 0; m < kBuyMoveMethods; ++m)
            page.moveOn[m] = checked(IDC_MOVE_FIRST + m);
        page.excludeNaval = checked(IDC_EXCLUDE_NAVAL);
        page.checkFrontsFactions = checked(IDC_CHECK_FF);
        // The choice reports -1 while nothing is selected; that is stored as 0, the entry "Any
        // country".
        page.country = m_country->GetSelection() < 0 ? 0 : m_country->GetSelection();
        // Text that is no condition would filter by a number the user never typed ("1o0" read
        // as 1, "abc" as 0).
        struct SCond {
            int id;
            const char* name;
            CString& value;
        };
        // The value member refers to the page's own string, so the second loop below writes
        // straight into the filters. The name is what the refusal message calls the box.
        const SCond conds[] = {{IDC_MOVE_COND, "Movement range", page.moveCond},
                               {IDC_COST_COND, "Unit cost", page.costCond}};
        for (const SCond& c : conds) {
            auto* edit = static_cast<wxTextCtrl*>(FindWindow(c.id));
            const CString text = plat::FromWx(edit->GetValue());
            if (!IsValueCond(text)) {
                plat::RefuseNumber(edit, FormatStr("%s: \"%s\"\n%s", c.name, text.GetString(),
                                                   ValueCondRefusal().GetString()));
                return false;
            }
        }
        // A second pass, reached only when both texts were accepted. A good >3 in one box is
        // therefore not stored while the other is refused, and the two conditions change together
        // or not at all.
        for (const SCond& c : conds)
            c.value = plat::FromWx(static_cast<wxTextCtrl*>(FindWindow(c.id))->GetValue());
        return true;
    }

    // The page's filters into its controls.
    void ShowValues()
    {
        const CBuyTabPlayer& page = Page();
        // SetValue on a check box sends no event, so filling the page does not start
        // FiltersChanged again.
        auto set = [this](int id, bool on) {
            if (auto* c = dynamic_cast<wxCheckBox*>(FindWindow(id)))
                c->SetValue(on);
        };
        for (const SClassSwitch& s : kGroundSwitches)
            set(s.id, page.classOn[s.cls]);
        for (const SClassSwitch& s : kAirSwitches)
            set(s.id, page.classOn[s.cls]);
        for (const SClassSwitch& s : kNavalSwitches) {
            set(s.id, page.classOn[s.cls]);
            // While naval units are excluded the class switches are greyed but go on showing their
            // stored state.
            FindWindow(s.id)->Enable(!page.excludeNaval);
        }
        for (int m = 0; m < kBuyMoveMethods; ++m)
            set(IDC_MOVE_FIRST + m, page.moveOn[m]);
        set(IDC_EXCLUDE_NAVAL, page.excludeNaval);
        set(IDC_CHECK_FF, page.checkFrontsFactions);
        // An index past the last entry is not passed on, as wxWidgets asserts on a selection out
        // of range.
        if (page.country < static_cast<int>(m_country->GetCount()))
            m_country->SetSelection(page.country);
        // ChangeValue, unlike SetValue, sends no text event, so filling the box is not taken for
        // typing.
        static_cast<wxTextCtrl*>(FindWindow(IDC_MOVE_COND))->ChangeValue(plat::ToWx(page.moveCond));
        static_cast<wxTextCtrl*>(FindWindow(IDC_COST_COND))->ChangeValue(plat::ToWx(page.costCond));
        m_pick->Enable(GetEqpPicker() != nullptr);
    }

private:
    CAiBuy& Buy() { return m_owner->m_buy; }
    CBuyTabPlayer& Page() { return Buy().pages[m_player]; }
    // The common end of the page's commands. Showing the page again also greys or frees the naval
    // switches after the exclude box changed; the owner then refills the list, and the focus goes
    // there.
    void Done()
    {
        ShowValues();
        m_owner->ShowValues();
        m_owner->FocusList();
    }
    // The result is meant for the condition boxes: false tells their pending-value binding that
    // the text was refused. The switches and the country choice ignore it.
    bool FiltersChanged()
    {
        if (!ReadControls())
            return false;
        Buy().FiltersChanged(m_player);
        Done();
        return true;
    }
    // ReadControls has just stored the new state of the box in the page, and it is passed on from
    // there.
    bool ExcludeNavalClicked()
    {
        if (!ReadControls())
            return false;
        Buy().SetExcludeNaval(m_player, Page().excludeNaval);
        Done();
        return true;
    }
    // The controls are read first so that the reset works with the filters as they stand on the
    // page, the F/F box included.
    bool Reset()
    {
        if (!ReadControls())
            return false;
        Buy().ResetPlayer(m_player);
        Done();
        return true;
    }
    // The selected row goes along as an index into the shared list, or -1 when none is selected.
    // It must be taken before Done, which moves the selection to the first row.
    bool Pick()
    {
        if (!ReadControls())
            return false;
        Buy().PickItem(m_player, m_owner->Selection());
        Done();
        return true;
    }
    // Works on the list selection alone. It reads no filters, so it has nothing to refuse and
    // returns no result.
    void Remove()
    {
        Buy().RemoveSelected(m_player, m_owner->Selection());
        Done();
    }
    // Emptying the list needs no filter, but Done writes the stored filters back into the
    // controls; without the read, changes not yet stored would be lost.
    bool Clear()
    {
        if (!ReadControls())
            return false;
        Buy().ClearPlayer(m_player);
        Done();
        return true;
    }

    CAiBuyDialog* m_owner;
    int m_player;
    wxChoice* m_country = nullptr;
    wxButton* m_pick = nullptr;
};

// The $Vars page (dialog 626): the AI buy-system variables shared by all computer players.
class CBuyVarsPage : public wxPanel {
public:
    // Ends with EnableValueEdits, which also fills the boxes, so the variables in m_buy must be
    // ready before the page is created.
    CBuyVarsPage(wxWindow* parent, CAiBuyDialog* owner) : wxPanel(parent), m_owner(owner)
    {
        auto* top = new wxBoxSizer(wxVERTICAL);
        auto* enabled = new wxCheckBox(this, IDC_VARS_ENABLED,
                                       "Enable $Vars to customize AI purchasing ( Requires AI >= 2.0)");
        enabled->SetToolTip(
            "Tick to use AI ver 2.0 buy system using $Vars to customize purchasing.\r\nUntick to "
            "save only the list of equipments, thus usings old purchase style (AI prior to 2.0)");
        // The switch is stored before the numbers are checked, so it is taken even when one of
        // them is refused. EnableValueEdits reads the stored switch and therefore has to follow;
        // it also puts the stored numbers back into the boxes.
        enabled->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
            ReadControls();
            EnableValueEdits();
            m_owner->m_buy.VarsChanged();
        });
        top->Add(enabled, 0, wxALL, 4);

        auto* body = new wxBoxSizer(wxHORIZONTAL);
        auto* grid = new wxFlexGridSizer(3, 4, 6);
        // Creates one value box and binds it by kind: number boxes are read when they are left,
        // the three text lists on each change.
        auto edit = [this](int id, int width, const char* tip) {
            auto* e = new wxTextCtrl(this, id, "", wxDefaultPosition, wxSize(width, -1));
            e->SetToolTip(tip);
            if (IsNumberId(id)) {
                // A number is taken when the box is left or a command comes first, and checked
                // then: never while it is being typed, never kept unseen.
                plat::BindPendingValue(e, [this] {
                    // ShowValues is filling the boxes, so there is no input to take; true lets the
                    // binding go on.
                    if (m_showing)
                        return true;
                    const bool ok = ReadControls();
                    if (ok) {
                        m_owner->m_buy.VarsChanged();
                        // The box now shows the number that was stored, not the characters that
                        // were typed.
                        ShowValues();
                    }
                    return ok;
                });
                return e;
            }
            // The lists are stored as free text with no check of their own, so a half-typed one
            // can be taken at once.
            e->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
                if (m_showing)
                    return;
                ReadControls();
                m_owner->m_buy.VarsChanged();
            });
            e->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& ev) {
                ShowValues();
                // Lets wxWidgets do its own focus handling as well, which native text controls
                // depend on.
                ev.Skip();
            });
            return e;
        };
        // The grid has three columns. A row with a single box gets a spacer as its third cell;
        // otherwise the next label would move up into it and shift the rows that follow.
        auto row = [&](const char* label, wxWindow* a, wxWindow* b) {
            grid->Add(Label(this, label), 0, wxALIGN_CENTER_VERTICAL);
            grid->Add(a, 0, wxEXPAND);
            if (b)
                grid->Add(b, 0, wxEXPAND);
            else
                grid->AddSpacer(0);
        };
        row("$Buy_turn", edit(2874, 60, "Don't buy until this turn"),
            edit(2875, 60, "Only buy if turn is multiple of this value (2 every two turns)"));
        row("$Buy_minpres", edit(2877, 60, "Minimun prestige required to purchase new units"), nullptr);
        row("$Buy_refit %",
            edit(2878, 60,
                 "% of the prestige needed to refit all units, that ai will save to refit units, rest will "
                 "be used "
                 "to purchase "),
            nullptr);
        row("$Buy_newair %", edit(2880, 60, "% of remain prestige used to buy new air units"), nullptr);
        row("$Buy_pick_method",
            edit(2882, 60, "0=cheaper unit, 1=rand-cheap/range, 2=rand-strongest/range  "), nullptr);
        row("$Buy_pick_range", edit(2883, 60, "Range of dice to pick item to purchase"), nullptr);
        grid->AddGrowableCol(1);
        // The long lists get a grid of their own, so that their width of 220 does not stretch the
        // narrow number columns.
        auto* texts = new wxFlexGridSizer(2, 4, 6);
        texts->AddGrowableCol(1);
        auto textRow = [&](const char* label, int id, const char* tip) {
            texts->Add(Label(this, label), 0, wxALIGN_CENTER_VERTICAL);
            texts->Add(edit(id, 220, tip), 1, wxEXPAND);
        };
        textRow("$Ai_class_cap", 2885,
                "list of units per class, the AI can have. Assign a value per classs, leave empty (without "
                "spaces) "
                "to leave as default");
        textRow(
            "$Buy_aggresive", 2889,
            "sequence of class-id to purchase units when global stance is aggresive (up to 12 entries can be "
            "defined)");
        textRow(
            "$Buy_defensive", 2890,
            "sequence of class-id to purchase units when global stance is defensive (up to 12 entries can be "
            "defined)");
        auto* left = new wxBoxSizer(wxVERTICAL);
        left->Add(grid, 0, wxBOTTOM, 8);
        left->Add(texts, 0, wxEXPAND);
        body->Add(left, 1, wxEXPAND | wxRIGHT, 8);
        m_classes = new wxListBox(this, IDC_VARS_LIST, wxDefaultPosition, wxSize(190, 260));
        // A key to the class numbers used in the lists beside it, with no handler bound. The names
        // count from 0 and the classes from 1, so "01" shows name 0 and "23" name 22.
        for (int c = 1; c <= 23; ++c)
            m_classes->Append(plat::ToWx(FormatStr("%02d = %s", c, kBuyClassNames[c - 1])));
        body->Add(m_classes, 0, wxEXPAND);
        top->Add(body, 1, wxEXPAND | wxALL, 4);
        SetSizer(top);
        EnableValueEdits();
    }

    // The range also covers 2876, 2879 and 2881, which no box here uses. A new text box needs an
    // id outside 2874 to 2883, or it would be bound as a number.
    static bool IsNumberId(int id) { return id >= 2874 && id <= 2883; }

    // False when a number box holds text that is no number in its range (refused with the
    // message, its value kept).
    bool ReadControls()
    {
        SBuyVars& v = m_owner->m_buy.vars;
        v.enabled = static_cast<wxCheckBox*>(FindWindow(IDC_VARS_ENABLED))->GetValue() ? 1 : 0;
        bool ok = true;
        // The game reads a negative value as 0; the two shares are percentages.
        auto number = [this, &ok](int id, int& field, int high) {
            // After the first refusal the remaining numbers are not read, so one call brings up
            // one message at most. Numbers ahead of the refused one are already stored by then.
            if (ok)
                ok = plat::ReadIntField(static_cast<wxTextCtrl*>(FindWindow(id)), 0, high, field);
        };
        number(2874, v.firstBuyTurn, INT32_MAX);
        number(2875, v.turnStep, INT32_MAX);
        number(2877, v.minPrestige, INT32_MAX);
        number(2878, v.refitShare, 100);
        number(2880, v.newAirShare, 100);
        number(2882, v.pickMethod, INT32_MAX);
        number(2883, v.pickRange, INT32_MAX);
        // The texts are stored whether or not a number was refused.
        auto text = [this](int id, CString& field) {
            field = plat::FromWx(static_cast<wxTextCtrl*>(FindWindow(id))->GetValue());
        };
        text(2885, v.classCaps);
        text(2889, v.aggressive);
        text(2890, v.defensive);
        return ok;
    }

    void ShowValues()
    {
        // While set, the edit handlers ignore changes. It has to be cleared at the end, or later
        // typing would no longer be taken.
        m_showing = true;
        const SBuyVars& v = m_owner->m_buy.vars;
        static_cast<wxCheckBox*>(FindWindow(IDC_VARS_ENABLED))->SetValue(v.enabled != 0);
        auto number = [this](int id, int value) {
            static_cast<wxTextCtrl*>(FindWindow(id))->ChangeValue(wxString::Format("%d", value));
        };
        number(2874, v.firstBuyTurn);
        number(2875, v.turnStep);
        number(2877, v.minPrestige);
        number(2878, v.refitShare);
        number(2880, v.newAirShare);
        number(2882, v.pickMethod);
        number(2883, v.pickRange);
        static_cast<wxTextCtrl*>(FindWindow(2885))->ChangeValue(plat::ToWx(v.classCaps));
        static_cast<wxTextCtrl*>(FindWindow(2889))->ChangeValue(plat::ToWx(v.aggressive));
        static_cast<wxTextCtrl*>(FindWindow(2890))->ChangeValue(plat::ToWx(v.defensive));
        m_showing = false;
    }

    // The ten value boxes are usable exactly while the $Vars are enabled.
    void EnableValueEdits()
    {
        const bool on = m_owner->m_buy.vars.enabled != 0;
        // The ids are listed one by one because the range has gaps, and FindWindow returns null
        // for an id that no window has.
        for (int id : {2874, 2875, 2877, 2878, 2880, 2882, 2883, 2885, 2889, 2890})
            FindWindow(id)->Enable(on);
        // Writes the stored values over the boxes, so text that should survive must be read before
        // this method is called.
        ShowValues();
    }

private:
    CAiBuyDialog* m_owner;
    wxListBox* m_classes = nullptr;
    // True while ShowValues is writing the boxes.
    bool m_showing = false;
};

// Sets only the dialog id and title; the controls come from BuildControls, the data and the
// notebook pages from OnInitDialog.
CAiBuyDialog::CAiBuyDialog(wxWindow* parent) : plat::CDialog(IDD, parent, "Scenario Custom Purchase")
{
}

// Lays out the shared controls and binds their handlers. The notebook stays empty here, because
// its pages depend on which players the loaded scenario defines; OnInitDialog adds them.
void CAiBuyDialog::BuildControls()
{
    SetTips();
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* sortRow = new wxBoxSizer(wxHORIZONTAL);
    sortRow->Add(Label(this, "Sort by"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_sort = new wxChoice(this, IDC_SORT);
    // The names are added in array order, so the index of the choice is the sort mode handed to
    // SetSortMode.
    for (const char* name : kBuySortNames)
        m_sort->Append(name);
    m_sort->SetSelection(0);
    m_sort->SetToolTip("Sort items");
    sortRow->Add(m_sort, 0);
    top->Add(sortRow, 0, wxALL, 8);

    auto* body = new wxBoxSizer(wxHORIZONTAL);
    m_sheet = new wxNotebook(this, IDC_SHEET);
    body->Add(m_sheet, 0, wxEXPAND | wxRIGHT, 8);
    auto* right = new wxBoxSizer(wxVERTICAL);
    m_list = new wxListBox(this, IDC_LIST, wxDefaultPosition, wxSize(430, 320), 0, nullptr,
                           wxLB_SINGLE | wxLB_HSCROLL);
    m_list->SetToolTip("List of items that will be included into the custom purchase list");
    right->Add(m_list, 1, wxEXPAND);
    auto* under = new wxBoxSizer(wxHORIZONTAL);
    m_icon = new wxPanel(this, IDC_ICON, wxDefaultPosition, FromDIP(wxSize(104, 64)));
    m_icon->SetMinSize(FromDIP(wxSize(104, 64)));
    // Draws from the current selection on every paint and keeps no picture, so a Refresh is enough
    // when the selection or the list changes.
    m_icon->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC pdc(m_icon);
        plat::CWxDC dc(pdc);
        theIconLib.SetPreviewPos(0, 0);
        const int sel = Selection();
        // The selection is tested against the entries because list box and vector are separate.
        // Without a valid row the code is 0, and the empty preview box is drawn without looking up
        // any equipment.
        const int code =
            sel >= 0 && sel < static_cast<int>(m_buy.entries.size()) ? m_buy.entries[sel].second : 0;
        if (theFileEQP.count > 0 && code > 0)
            theIconLib.DrawEquipmentIcon(&dc, code, theFileEQP.GetEqpAt(code)->Country);
        else
            theIconLib.DrawPreviewBox(&dc);
    });
    under->Add(m_icon, 0, wxTOP | wxRIGHT, 6);
    auto* labels = new wxBoxSizer(wxVERTICAL);
    labels->Add(Label(this, "Items to save"), 0, wxTOP, 6);
    m_counter = Label(this, "", IDC_COUNTER);
    labels->Add(m_counter, 0, wxEXPAND);
    labels->Add(Label(this, "Input File"), 0, wxTOP, 6);
    m_input = new wxStaticText(this, IDC_INPUT, "", wxDefaultPosition, wxDefaultSize, wxST_ELLIPSIZE_MIDDLE);
    labels->Add(m_input, 0, wxEXPAND);
    labels->Add(Label(this, "Output file"), 0, wxTOP, 6);
    m_output =
        new wxStaticText(this, IDC_OUTPUT, "", wxDefaultPosition, wxDefaultSize, wxST_ELLIPSIZE_MIDDLE);
    labels->Add(m_output, 0, wxEXPAND);
    under->Add(labels, 1, wxEXPAND);
    right->Add(under, 0, wxEXPAND);
    body->Add(right, 1, wxEXPAND);
    top->Add(body, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* import = new wxButton(this, IDC_IMPORT, "Import File/s");
    buttons->Add(import, 0, wxRIGHT, 6);
    auto* load = new wxButton(this, IDC_LOAD, "Load File");
    load->SetToolTip(
        "Will prompt to pick an existing .ai  or .buy file to import old settings (will load both is "
        "present)\r\nAll items will be replaced with those included in the .ai and/or .buy files. If "
        "you want add more items you should do manually");
    buttons->Add(load, 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, IDC_SAVE, "Save To File"), 0, wxRIGHT, 6);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, IDCANCEL, "Close"));
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizer(top);

    // Filters and variables are read before the sort mode changes. ShowValues then refills the
    // list, which also puts the selection back on the first row.
    m_sort->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        ReadAllPages();
        m_buy.SetSortMode(m_sort->GetSelection());
        ShowValues();
    });
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { m_icon->Refresh(); });
    m_list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
        const int sel = Selection();
        // The same range test as in the painting: the row number is used directly as an index into
        // the entries.
        if (sel >= 0 && sel < static_cast<int>(m_buy.entries.size()))
            theFileEQP.ShowEqpDialog(m_buy.entries[sel].second,
                                     (theSettings.OptionsHigh & kOptHiLockEquip) ? TRUE : FALSE);
        FocusList();
    });
    m_sheet->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
        // Notebook events travel up through the parents, so one from a notebook nested in a page
        // would arrive here as well. Only this sheet's own changes count.
        if (e.GetEventObject() == m_sheet)
            OnPageChanged();
        e.Skip();
    });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnImport(); }, IDC_IMPORT);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnLoadFile(); }, IDC_LOAD);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSave(); }, IDC_SAVE);
}

// Init has to come first, since the page constructors read labels, filters and variables from
// m_buy. Returning FALSE keeps the dialog from opening.
BOOL CAiBuyDialog::OnInitDialog()
{
    if (!m_buy.Init()) {
        // Nothing to edit without a game: the notice, and the dialog does not open.
        MsgNotice(" Error!\n No scenario is loaded!  \n");
        return FALSE;
    }
    SetTitle(plat::ToWx(m_buy.caption));
    // Adding pages and selecting one can send page-changed events. The flag makes OnPageChanged
    // ignore them until all the pages exist.
    m_showing = true;
    m_varsPage = new CBuyVarsPage(m_sheet, this);
    m_sheet->AddPage(m_varsPage, "AI  $Vars");
    // Undefined players get no page, so notebook position and player number can differ: with only
    // players 1 and 3 defined, player 3 is on page 2. The pointers are stored by player index, not
    // by position.
    for (int p = 0; p < kBuyPlayers; ++p) {
        if (!m_buy.defined[p])
            continue;
        m_playerPages[p] = new CBuyPlayerPage(m_sheet, this, p);
        m_sheet->AddPage(m_playerPages[p], plat::ToWx(FormatStr("Player %d", p + 1)));
    }
    m_sheet->SetSelection(0);
    m_showing = false;
    m_varsPage->ShowValues();
    m_varsPage->EnableValueEdits();
    // Here -1 means that no player page is active, which is the case on the $Vars page.
    m_buy.SetActivePage(-1);
    ShowValues();
    plat::KeepWheelForFocusedControls(this);
    // Fit comes after the pages are added because the size of the dialog is worked out from them.
    Fit();
    Layout();
    return TRUE;
}

// Finds the player by comparing page pointers, as the notebook position does not give the player
// number when some are undefined. Position 0 is the $Vars page; it and a missing selection both
// give -1.
int CAiBuyDialog::ActivePlayer() const
{
    const int page = m_sheet ? m_sheet->GetSelection() : 0;
    if (page <= 0)
        return -1;
    for (int p = 0; p < kBuyPlayers; ++p)
        if (m_playerPages[p] && m_sheet->GetPage(static_cast<size_t>(page)) == m_playerPages[p])
            return p;
    return -1;
}

// The row matches the index in m_buy.entries because ShowValues fills the list in that order.
// Gives -1 for no selection and also while the list does not exist yet.
int CAiBuyDialog::Selection() const
{
    return m_list ? m_list->GetSelection() : -1;
}

// Does nothing until the dialog is shown, so a call during the opening leaves the focus alone.
void CAiBuyDialog::FocusList()
{
    if (m_list && IsShown())
        m_list->SetFocus();
}

// Refills the shared controls from m_buy. The selection goes to the first row each time, so a
// command that needs the selected item must take it beforehand. Freeze and Thaw belong together:
// they hold back redrawing while the rows are added.
void CAiBuyDialog::ShowValues()
{
    m_list->Freeze();
    m_list->Clear();
    for (const auto& entry : m_buy.entries)
        m_list->Append(plat::ToWx(entry.first));
    // An empty list has no row 0, and selecting one would be out of range.
    if (!m_buy.entries.empty())
        m_list->SetSelection(0);
    m_list->Thaw();
    if (m_sort->GetSelection() != m_buy.sortMode)
        m_sort->SetSelection(m_buy.sortMode);
    m_counter->SetLabel(plat::ToWx(m_buy.CounterText()));
    m_input->SetLabel(plat::ToWx(m_buy.inputLabel));
    m_output->SetLabel(plat::ToWx(m_buy.outputLabel));
    // Selecting a row from code sends no list event, so the icon has to be told to redraw here.
    m_icon->Refresh();
}

// Reads the player pages in order and then the $Vars page, stopping at the first refusal, so the
// user deals with one message at a time. Pages after the refused one are not read in that call.
bool CAiBuyDialog::ReadAllPages()
{
    for (CBuyPlayerPage* page : m_playerPages)
        if (page && !page->ReadControls())
            return false; // a refused condition: it is mended first
    return !m_varsPage || m_varsPage->ReadControls();
}

// Makes the shown page the active one. For a player the controls are read, the player is made
// active and the page is shown, in that order; the shared list is refilled last, when m_buy
// already knows the new page. OnLoadFile and OnImport call this directly as well.
void CAiBuyDialog::OnPageChanged()
{
    if (m_showing)
        return;
    const int player = ActivePlayer();
    if (player < 0) {
        m_varsPage->ShowValues();
        m_varsPage->EnableValueEdits();
        m_buy.SetActivePage(-1);
    } else {
        m_playerPages[player]->ReadControls();
        m_buy.SetActivePage(player);
        m_playerPages[player]->ShowValues();
    }
    ShowValues();
    // The hint comes with the first player page shown in this opening.
    if (player >= 0)
        m_buy.OfferHint();
}

void CAiBuyDialog::OnLoadFile()
{
    ReadAllPages();
    const CString path = SelectFile(m_buy.outputPath, "Pick .buy4 file to load",
                                    "Custom purchase list |*buy4|", CString(), TRUE);
    // An empty path means that no file was picked; the lists stay as they are.
    if (path.IsEmpty())
        return;
    if (m_buy.LoadFile(path)) {
        // ChangeSelection, unlike SetSelection, sends no event, hence the direct call of
        // OnPageChanged. The player pages are shown again because their controls still hold the
        // filters from before the load, and the next ReadAllPages would write those over the
        // loaded ones.
        m_sheet->ChangeSelection(0);
        OnPageChanged();
        for (CBuyPlayerPage* page : m_playerPages)
            if (page)
                page->ShowValues();
    }
    ShowValues();
}

// Takes the same steps as OnLoadFile after a success, but passes no path: ImportOld works without
// one from here. When it fails, the current page stays selected and only the shared controls are
// refilled.
void CAiBuyDialog::OnImport()
{
    ReadAllPages();
    if (m_buy.ImportOld()) {
        m_sheet->ChangeSelection(0);
        OnPageChanged();
        for (CBuyPlayerPage* page : m_playerPages)
            if (page)
                page->ShowValues();
    }
    ShowValues();
}

// Saves only after every page was read without a refusal, so the file gets the values on display.
// The variables and the shared labels are shown again after a successful save.
void CAiBuyDialog::OnSave()
{
    if (!ReadAllPages())
        return; // a refused number: it is mended first
    if (!m_buy.SaveToFile())
        return; // the save said why; the lists stay as they are
    m_varsPage->ShowValues();
    ShowValues();
}

// Reads the pages before CloseAsk, so that the last entries are in m_buy when it decides what to
// do with them. A refused value ends the close here and leaves the dialog open.
void CAiBuyDialog::OnCancel()
{
    if (!ReadAllPages())
        return;
    m_buy.CloseAsk();
    // A list that could not be written keeps the dialog open: closing would lose it.
    if (m_buy.writeFailed) {
        ShowValues();
        return;
    }
    EndDialog(IDCANCEL);
}

// Modal: returns once the dialog has closed. The object lives just for this call, so each opening
// builds its controls anew and goes through Init again.
void RunAiBuyDialog()
{
    CAiBuyDialog dlg;
    dlg.DoModal();
}

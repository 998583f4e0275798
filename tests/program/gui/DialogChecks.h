#pragma once
// Checks of a modal dialog as a user meets it, for the command walk: the dialog a command opens
// is shown, and
// - each number field refuses "abc", "1o0", nothing and numbers beyond its range when the
//   default button is pressed, with the program's message, the focus back in the field, the
//   dialog open and the stored bytes unchanged; a number field shown that the table below lacks
//   fails;
// - Enter, typed in its first one-line text field (or wherever the focus starts), presses its
//   default button (the press is held back here, so the dialog stays open); a default disabled
//   in this state is not pressed and the dialog stays open; a dialog without OK or a closing
//   button needs no default; a focus starting in a field that takes Enter (a multi-line text)
//   keeps the key;
// - Esc closes it as Cancel (its Cancel button's answer when it has one) and changes nothing:
//   the stored bytes and their modified marks are those it was opened with.
// Dialogs opened from a checked dialog, and a dialog already checked from another view, are
// cancelled before they show, as the walk does.
#include "tests/program/gui/FormChecks.h"

#include "platform/ui/CDialog.h"
#include "platform/base/WinTypes.h"

#include <cxxabi.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/uiaction.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

// The number fields of each dialog the walk opens, by the dialog's template id, read from the
// DDX_* helpers and binding tables of its DoDataExchange.
inline const std::map<UINT, std::vector<tkforms::SNumberField>>& DialogNumberFields()
{
    using tkforms::Fields;
    using tkforms::Range;
    using tkforms::Refused;
    static const std::map<UINT, std::vector<tkforms::SNumberField>> table = {
        // Adding Units: the new unit's values, taken by Buy.
        {369, Fields({Range(0, 255, {1045, 1044, 1042}), Range(0, 50, {1138}), Range(0, 65535, {1024}),
                      Range(0, 5, {1068})})},
        // Turn Prestige: the 40 turns, the global prestige and, in a saved game, the current
        // prestige and the modifier are 16-bit words; the base prestige is a byte.
        {188, Fields({Range(0, 65535, {1164, 1179, 1181, 1183, 1184, 1185, 1186, 1187, 1189, 1191,
                                       1193, 1195, 1197, 1199, 1202, 1205, 1209, 1212, 1216, 1219,
                                       1270, 1272, 1275, 1278, 1281, 1284, 1286, 1288, 1290, 1291,
                                       1293, 1295, 1297, 1299, 1301, 1307, 1308, 1309, 1310, 1313}),
                      Range(0, 65535, {1504, 1502, 1503}), Range(0, 255, {2535})})},
        // New Cam Settings: each number refused with its own message naming its range.
        {302, Fields({Refused(0, 99, "The number of scenarios must be between 0 and 99", {1490}),
                      Refused(0, 65535, "Max Prestige (Cap) must be between 0 and 65535", {1444}),
                      Refused(0, 65535, "Start Player Prestige must be between 0 and 65535", {1442}),
                      Refused(0, 65535, "Start AI Prestige must be between 0 and 65535", {1445}),
                      Refused(0, 65535, "AI Prestige Cap must be between 0 and 65535", {1443}),
                      Refused(-32768, 32767, "B.Vic must be between -32768 and 32767", {1496}),
                      Refused(-32768, 32767, "Vic must be between -32768 and 32767", {1497}),
                      Refused(-32768, 32767, "T.Vic must be between -32768 and 32767", {1498}),
                      Refused(-32768, 32767, "Loss must be between -32768 and 32767", {1499})})},
        // Import People's scenario: the base year goes into the game's 16-bit start year.
        {507, Fields({Range(0, 65535, {1167})})},
        // The map size: any whole number; the first and last rows and columns are brought into
        // the map's limits when a field is left and at OK.
        {563, Fields({Range(INT_MIN, INT_MAX, {2902, 2903, 2904, 2905})})},
        // The map template: pixel offsets, within the picture once one is loaded.
        {586, Fields({Range(0, INT_MAX, {2902, 2903})})},
        // Victory Conditions: the hex, retreat, survive and kill counts are bytes.
        {561, Fields({Range(0, 255, {2257, 2258, 2259, 2263, 2264, 2265, 2260, 2398, 2399, 2847, 2848})})},
        // Global Equipment Changes: the e-code bounds, within the file's items.
        {305, Fields({Range(0, 8, {1381, 1382})})},
        // Prestige Calculator: the test modifier (a word) and base prestige (a byte).
        {312, Fields({Range(0, 65535, {1227}), Range(0, 255, {2534})})},
        // Clone unit: the number of copies, any whole number (the count's own rule follows).
        {236, Fields({Range(INT_MIN, INT_MAX, {1341})})},
        // Global Editing: the filter's condition boxes hold conditions ("<5", "=40", "!0"), not
        // numbers; a box is read only while its row is ticked, and a text that is no condition is
        // then refused by the global changes' own tests.
        {325, Fields({tkforms::Filters({1280, 1283, 1284, 1286, 1292, 1609})})},
        // View Matches: the fronts and factions boxes filter the list shown and store nothing
        // (a text that is no number shows the filter in use again).
        {391, Fields({tkforms::Filters({2376, 2377})})},
        // Fronts and Factions, and its editor: 32-bit masks.
        // Global changes to scenarios of a campaign: the fronts and factions masks of each player.
        {601, Fields({Refused(-2147483648LL, 2147483647LL, "Please enter an integer.", {2317, 2353, 2318, 2354})})},
        {515, Fields({Refused(0, 4294967295LL, "Please enter a positive integer.", {2317, 2353})})},
        {516, Fields({Refused(0, 4294967295LL, "Please enter a positive integer.", {2317})})},
    };
    return table;
}

class CDialogChecks {
public:
    explicit CDialogChecks(tktest::ScriptedUiHost& ui) : m_ui(ui) {}

    // Whether d is shown and checked (a dialog opened from a dialog being checked is not).
    bool Takes(wxDialog* d)
    {
        // Each dialog once: the same dialog opened from another view is cancelled as before.
        if (m_current || !m_checked.insert(Name(d)).second)
            return false;
        m_current = d;
        m_before = tkforms::StoredBytes();
        d->CallAfter([this, d] { Check(d); });
        return true;
    }
    // The dialog's modal run ended.
    void Left(wxDialog* d)
    {
        if (d != m_current)
            return;
        m_current = nullptr;
        const std::string name = Name(d);
        if (HasCancel(d)) {
            const int rc = d->GetReturnCode();
            EXPECT_TRUE(rc == IDCANCEL || rc == wxID_CANCEL) << name << ": Esc answered " << rc;
        }
        const tkforms::SStoredBytes after = tkforms::StoredBytes();
        EXPECT_TRUE(after == m_before) << name << ": Esc changed" << tkforms::StoredDifference(m_before, after);
    }

private:
    static std::string Name(wxDialog* d)
    {
        int status = 0;
        char* plain = abi::__cxa_demangle(typeid(*d).name(), nullptr, nullptr, &status);
        std::string name = status == 0 && plain ? plain : typeid(*d).name();
        std::free(plain);
        if (auto* c = dynamic_cast<plat::CDialog*>(d))
            name += " " + std::to_string(c->GetTemplateId());
        return name + " \"" + d->GetTitle().ToStdString() + "\"";
    }
    static wxButton* Shown(wxDialog* d, int id)
    {
        auto* b = dynamic_cast<wxButton*>(d->FindWindow(id));
        return b && b->IsShown() ? b : nullptr;
    }
    static bool HasCancel(wxDialog* d) { return Shown(d, IDCANCEL) || Shown(d, wxID_CANCEL); }
    // The button a bad number is taken by: OK, else the default button.
    static wxButton* OkButton(wxDialog* d)
    {
        if (wxButton* b = Shown(d, IDOK))
            return b;
        if (wxButton* b = Shown(d, wxID_OK))
            return b;
        return dynamic_cast<wxButton*>(d->GetDefaultItem());
    }
    static void Press(wxButton* b)
    {
        wxCommandEvent e(wxEVT_BUTTON, b->GetId());
        e.SetEventObject(b);
        b->GetEventHandler()->ProcessEvent(e);
    }
    // A key typed on the dialog as a user types it, until done() holds (two seconds at most).
    static void Key(wxDialog* d, int key, const std::function<bool()>& done)
    {
        wxUIActionSimulator sim;
        const wxRect r = d->GetScreenRect();
        sim.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
        tktest::Pump();
        sim.Char(key);
        for (int i = 0; i < 80 && !done(); ++i) {
            tktest::Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }
    static wxTextCtrl* FirstLineField(wxWindow* w)
    {
        for (wxWindow* c : w->GetChildren()) {
            if (c->IsTopLevel() || !c->IsShownOnScreen() || !c->IsEnabled())
                continue;
            if (auto* e = dynamic_cast<wxTextCtrl*>(c)) {
                // A field that takes Enter itself (a search box runs its search) is not one.
                if (!e->IsMultiLine() && e->IsEditable() && !e->HasFlag(wxTE_PROCESS_ENTER))
                    return e;
                continue;
            }
            if (wxTextCtrl* e = FirstLineField(c))
                return e;
        }
        return nullptr;
    }

    void Check(wxDialog* d)
    {
        tktest::Pump();
        if (!d->IsModal())
            return;
        const std::string name = Name(d);
        auto* cd = dynamic_cast<plat::CDialog*>(d);
        NumberFields(d, name, cd ? cd->GetTemplateId() : 0);
        if (!d->IsModal())
            return;
        EnterPressesTheDefault(d, name);
        if (!d->IsModal())
            return;
        const size_t boxes = m_ui.boxes.size();
        Key(d, WXK_ESCAPE, [d] { return !d->IsModal(); });
        // A dialog that asks before it is left ("... want to exit ?", answered No by default)
        // is answered Yes the second time; it must then close with nothing changed.
        if (d->IsModal() && m_ui.boxes.size() > boxes && m_ui.boxes.back().text.Find("exit") >= 0) {
            m_ui.boxAnswers.push_back(IDYES);
            Key(d, WXK_ESCAPE, [d] { return !d->IsModal(); });
            m_ui.boxAnswers.clear();
        }
        if (d->IsModal()) {
            ADD_FAILURE() << name << ": Esc does not close it";
            d->EndModal(wxID_CANCEL);
        }
    }

    void NumberFields(wxDialog* d, const std::string& name, UINT templateId)
    {
        static const std::vector<tkforms::SNumberField> none;
        const auto it = DialogNumberFields().find(templateId);
        const std::vector<tkforms::SNumberField>& fields = it != DialogNumberFields().end() ? it->second : none;
        wxButton* ok = OkButton(d);
        auto take = [d] {
            if (wxButton* b = OkButton(d))
                Press(b);
        };
        auto open = [d] { return d->IsModal(); };
        std::vector<wxTextCtrl*> shown;
        tkforms::NumberLookingFields(d, shown);
        for (wxTextCtrl* e : shown) {
            if (tkforms::FindField(fields, e->GetId()))
                continue;
            if (m_reported.insert(name + std::to_string(e->GetId())).second)
                ADD_FAILURE() << name << ": number field " << e->GetId() << " showing \""
                              << e->GetValue().ToStdString() << "\" is not in the table; it says \""
                              << (ok ? tkforms::ProgramRange(e, m_ui, take) : std::string("(no OK)")) << "\"";
            if (!d->IsModal())
                return;
        }
        for (const tkforms::SNumberField& f : fields) {
            if (f.filter)
                continue;
            auto* e = dynamic_cast<wxTextCtrl*>(d->FindWindow(f.id));
            if (!e || !e->IsShownOnScreen() || !e->IsEnabled() || !e->IsEditable())
                continue; // not offered in this state
            tkforms::ExpectRefusals(name, e, f, m_ui, take, open);
            if (!d->IsModal())
                return;
        }
    }

    void EnterPressesTheDefault(wxDialog* d, const std::string& name)
    {
        auto* def = dynamic_cast<wxButton*>(d->GetDefaultItem());
        if (!def || !def->IsShown()) {
            // A dialog with neither OK nor a closing button has only buttons that change data:
            // Enter must press none of them.
            const bool closes = Shown(d, IDOK) || Shown(d, wxID_OK) || HasCancel(d) || Shown(d, wxID_CLOSE);
            if (closes && m_reported.insert(name + " default").second)
                ADD_FAILURE() << name << ": no default button";
            return;
        }
        if (wxTextCtrl* e = FirstLineField(d))
            e->SetFocus();
        else if (auto* focus = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
                 focus && (focus->IsMultiLine() || focus->HasFlag(wxTE_PROCESS_ENTER)))
            return; // the focus starts in a field that takes Enter itself (a line break in a text)
        if (!def->IsEnabled()) {
            // Its action is not ready yet (nothing chosen): Enter does nothing, and keeps the dialog.
            Key(d, WXK_RETURN, [d] { return !d->IsModal(); });
            if (!d->IsModal() && m_reported.insert(name + " enter").second)
                ADD_FAILURE() << name << ": Enter closed it while its default button \""
                              << def->GetLabel().ToStdString() << "\" is disabled";
            return;
        }
        // The press is held back while the key is checked: the dialog stays open.
        auto pressed = std::make_shared<bool>(false);
        auto holding = std::make_shared<bool>(true);
        def->Bind(wxEVT_BUTTON, [pressed, holding](wxCommandEvent& e) {
            if (!*holding) {
                e.Skip();
                return;
            }
            *pressed = true;
        });
        Key(d, WXK_RETURN, [&] { return *pressed || !d->IsModal(); });
        *holding = false;
        if (!*pressed && m_reported.insert(name + " enter").second)
            ADD_FAILURE() << name << ": Enter does not press its default button \""
                          << def->GetLabel().ToStdString() << "\"";
    }

    tktest::ScriptedUiHost& m_ui;
    wxDialog* m_current = nullptr;
    tkforms::SStoredBytes m_before;
    std::set<std::string> m_checked;
    std::set<std::string> m_reported;
};

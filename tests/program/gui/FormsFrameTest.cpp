// The forms of the seven views in the program's frame, driven through their real controls on the
// sample game (its scenario, its equipment file) and a campaign of its scenario:
// - every number field refuses "abc", "1o0", nothing and numbers beyond its range with the
//   program's message, keeps the focus and leaves the stored bytes as they were; a check over
//   the text fields each view shows fails on a number field the table lacks;
// - a value typed and saved with Ctrl+S without leaving the field is in the saved file;
// - a value typed and followed by a click on another list line lands on the first line's item;
// - switching through the seven views and back on an untouched file marks nothing modified and
//   offers no save;
// - with the largest files, no drop-down of any view holds more than 500 lines.
#include "tests/program/gui/FormChecks.h"
#include "tests/support/gui/SampleGameFrame.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/DocObjects.h"
#include "app/ViewKinds.h"
#include "app/ui/CMainFrame.h"
#include "campaign/CCampViewData.h"
#include "core/CSet.h"
#include "data/FileCAM.h"
#include "data/FileEQP.h"
#include "equipment/ui/CEquipFormView.h"
#include "platform/ui/CVirtualList.h"
#include "units/CUnitsViewData.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/odcombo.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using tktest::Pump;
using tkforms::Fields;
using tkforms::Range;
using tkforms::Unsigned;
using tkforms::SNumberField;

// The log viewer an open may show, and any other modal window, is cancelled before it shows.
class CancelEveryModal : public wxModalDialogHook {
public:
    int Enter(wxDialog*) override { return wxID_CANCEL; }
    void Exit(wxDialog*) override {}
};

class FormsFrame : public tktest::SampleGameFrame {
protected:
    void SetUp() override
    {
        closer.Register();
        SampleGameFrame::SetUp();
    }
    void TearDown() override
    {
        SampleGameFrame::TearDown();
        closer.Unregister();
    }

    // The file a view shows its fields for (none for the file checker).
    CString FileOfView(int view) const
    {
        switch (view) {
        case kViewCampaign: return campaign;
        case kViewEquipment: return efile;
        case kViewCheckFiles: return CString();
        default: return scenario;
        }
    }
    // The view shown with its file opened untouched and its first list line selected.
    wxWindow* Reach(int view)
    {
        const CString file = FileOfView(view);
        if (!file.IsEmpty()) {
            EXPECT_TRUE(doc->OpenFile(file)) << file.GetString();
            Pump();
        }
        frame->SwitchView(view);
        Pump();
        EXPECT_EQ(theViewKind, view);
        auto* w = dynamic_cast<wxWindow*>(frame->GetActiveView());
        if (w)
            SelectLine(w, ListOf(view), 0);
        return w;
    }
    static int ListOf(int view)
    {
        switch (view) {
        case kViewCampaign: return IDC_CV_LIST;
        case kViewUnits: return IDC_UV_LIST;
        case kViewEquipment: return kEquipList;
        default: return 0;
        }
    }
    // A click on a list line: the line selected and the list's own event sent through the
    // program's event path (the pending-value filter sees it as it sees a click).
    static void SelectLine(wxWindow* view, int listId, int line)
    {
        if (!listId)
            return;
        wxWindow* list = view->FindWindow(listId);
        ASSERT_NE(list, nullptr) << listId;
        if (auto* v = dynamic_cast<plat::CVirtualList*>(list))
            v->SetSelection(line);
        else if (auto* b = dynamic_cast<wxListBox*>(list))
            b->SetSelection(line);
        wxCommandEvent e(wxEVT_LISTBOX, list->GetId());
        e.SetEventObject(list);
        e.SetInt(line);
        list->GetEventHandler()->ProcessEvent(e);
        Pump();
    }
    // The frame's Save command as a menu click sends it.
    void SaveCommand()
    {
        wxCommandEvent e(wxEVT_MENU, ID_FILE_SAVE);
        e.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(e);
    }
    // Ctrl+S pressed while the focus stays where it is, until done() holds.
    void CtrlSInPlace(const std::function<bool()>& done)
    {
        wxUIActionSimulator sim;
        const wxRect r = frame->GetScreenRect();
        sim.MouseMove(r.x + r.width / 2, r.y + 10);
        Pump();
        sim.Char('s', wxMOD_CONTROL);
        for (int i = 0; i < 200 && !done(); ++i) {
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        Pump();
    }

    static constexpr int kEquipList = CEquipFormView::IDC_LIST;

    CancelEveryModal closer;
};

// The number fields of each view, read from the form bindings each view's form uses. Fields a
// view shows only for a selection it does not have here (a hex with a unit, an item page not
// shown first) are outside the check over the fields shown and are listed as found.
const std::map<int, std::vector<SNumberField>>& ViewNumberFields()
{
    static const std::map<int, std::vector<SNumberField>> table = {
        {kViewCheckFiles, {}},
        // The campaign's start values and the slot's prestige, next scenario, if-not-played and
        // goto of each of the four outcomes (the goto signed).
        // (A slot's own field first: the Ctrl+S and list-click tests type into the first field.)
        {kViewCampaign, Fields({Range(0, 65535, {1426, 1427, 1428, 1430, 1431, 1432, 1434, 1435, 1436, 1438, 1439,
                                                 1440, 1441, 1442, 1443, 1444, 1445}),
                                Range(-32768, 32767, {1425, 1429, 1433, 1437})})},
        // The year is the stored offset from the file's base year (1900 here).
        {kViewScenario, Fields({Range(-30868, 34667, {1167}), Range(0, 99, {1135, 1137}),
                                Range(0, 255, {1165, 1133, 2247, 1139, 1140, 2520, 2534, 2535, 2901, 1025, 1034,
                                               1040, 2474, 1030, 1037, 1036, 2475})})},
        {kViewUnits, Fields({Range(-32768, 32767, {1083, 1084}), Range(0, 65535, {1024}),
                             Range(0, 255, {1138, 2477, 2907, 1068, 1044, 1042, 1048, 1050, 1092, 1049, 1094,
                                            1045, 1069, 2581, 2914, 1067})})},
        {kViewMapSettings, Fields({Range(0, 4, {2532}), Range(0, 255, {2514}), Range(0, 109, {1180}),
                                   Range(0, 120, {1182})})},
        {kViewEquipment,
         // (A statistic first: the cost is kept in steps of 12, so a cost typed one higher may
         // store the same.)
         Fields({Range(0, 255, {1096, 1097, 1098, 1099, 1100, 1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108,
                                1109, 1130}),
                 Range(0, 786420, {1110}),
                 {{1112, 1900, 2155, "Please enter a year between 1900 and 2155."},
                  {1115, 1900, 2155, "Please enter a year between 1900 and 2155."}},
                 Unsigned("Please enter an unsigned integer.", {2367, 2462})})},
        {kViewMapEditor, {}},
    };
    return table;
}

// Fields that look like whole numbers but hold none the file keeps: the rarity box shows a
// decimal (whole at 0; its refusals have their own test), and the list's front and faction
// filters only choose the lines shown.
bool IsNoStoredWholeNumber(int id)
{
    return id == CEquipFormView::IDC_RARITY || id == CEquipFormView::IDC_F_FRONTS ||
           id == CEquipFormView::IDC_F_FACTIONS;
}

} // namespace

TEST_F(FormsFrame, EveryNumberFieldOfTheViewsRefusesBadTextAndKeepsTheStoredBytes)
{
    ui.boxAnswers.clear();
    for (const auto& [view, fields] : ViewNumberFields()) {
        wxWindow* w = Reach(view);
        ASSERT_NE(w, nullptr) << "view " << view;
        const std::string where = "view " + std::to_string(view);
        auto take = [this] { SaveCommand(); };
        auto open = [] { return true; };
        // The check over the fields shown: each number field is in the table.
        std::vector<wxTextCtrl*> shown;
        tkforms::NumberLookingFields(w, shown);
        for (wxTextCtrl* e : shown)
            if (!tkforms::FindField(fields, e->GetId()) && !IsNoStoredWholeNumber(e->GetId()))
                ADD_FAILURE() << where << ": number field " << e->GetId() << " showing \""
                              << e->GetValue().ToStdString() << "\" is not in the table; it says \""
                              << tkforms::ProgramRange(e, ui, take) << "\"";
        for (const SNumberField& f : fields) {
            auto* e = dynamic_cast<wxTextCtrl*>(w->FindWindow(f.id));
            if (!e || !e->IsShownOnScreen() || !e->IsEnabled()) {
                ADD_FAILURE() << where << ": field " << f.id << " of the table is not shown";
                continue;
            }
            tkforms::ExpectRefusals(where, e, f, ui, take, open);
        }
    }
}

namespace {

// For each view whose file Ctrl+S writes, and each view with a list of records: the number field
// a value is typed into.
struct SViewField {
    int view;
    int field;
};

// A value the field takes that differs from the one it shows.
wxString OtherValue(wxTextCtrl* e, const std::vector<SNumberField>& table)
{
    long shown = 0;
    e->GetValue().ToLong(&shown);
    const SNumberField* f = tkforms::FindField(table, e->GetId());
    const long high = f ? f->high : 255;
    return wxString::Format("%ld", shown + 1 <= high ? shown + 1 : shown - 1);
}

} // namespace

TEST_F(FormsFrame, CtrlSWithTheCursorStillInANumberFieldSavesTheTypedValue)
{
    ui.boxAnswers.clear();
    const SViewField cases[] = {
        {kViewCampaign, 0}, {kViewScenario, 0}, {kViewUnits, 0}, {kViewMapSettings, 0}, {kViewEquipment, 0},
    };
    for (const SViewField& c : cases) {
        const std::string where = "view " + std::to_string(c.view);
        wxWindow* w = Reach(c.view);
        ASSERT_NE(w, nullptr) << where;
        const auto& table = ViewNumberFields().at(c.view);
        int id = c.field;
        if (!id && !table.empty())
            id = table.front().id;
        auto* e = dynamic_cast<wxTextCtrl*>(w->FindWindow(id));
        ASSERT_NE(e, nullptr) << where << " field " << id;
        const CString file = FileOfView(c.view);
        const std::string before = tktest::ReadFileBytes(file);
        const wxString value = OtherValue(e, table);
        e->SetFocus();
        Pump();
        ASSERT_EQ(wxWindow::FindFocus(), e) << where;
        e->SetValue(value); // typed
        ui.boxAnswers.assign(4, IDYES);
        CtrlSInPlace([&] { return tktest::ReadFileBytes(file) != before; });
        ui.boxAnswers.clear();
        EXPECT_NE(tktest::ReadFileBytes(file), before) << where << ": Ctrl+S wrote nothing";
        // The file read again shows the value typed.
        wxWindow* again = Reach(c.view);
        ASSERT_NE(again, nullptr) << where;
        auto* shown = dynamic_cast<wxTextCtrl*>(again->FindWindow(id));
        ASSERT_NE(shown, nullptr) << where;
        EXPECT_EQ(shown->GetValue(), value) << where << " field " << id << " after the file is read again";
    }
}

TEST_F(FormsFrame, AValueTypedBeforeAClickOnAnotherListLineLandsOnTheFirstLinesItem)
{
    ui.boxAnswers.clear();
    const SViewField cases[] = {{kViewCampaign, 0}, {kViewUnits, 0}, {kViewEquipment, 0}};
    for (const SViewField& c : cases) {
        const std::string where = "view " + std::to_string(c.view);
        wxWindow* w = Reach(c.view);
        ASSERT_NE(w, nullptr) << where;
        const auto& table = ViewNumberFields().at(c.view);
        int id = c.field;
        if (!id && !table.empty())
            id = table.front().id;
        auto* e = dynamic_cast<wxTextCtrl*>(w->FindWindow(id));
        ASSERT_NE(e, nullptr) << where << " field " << id;
        // What the second line's item shows before.
        SelectLine(w, ListOf(c.view), 1);
        const wxString second = e->GetValue();
        SelectLine(w, ListOf(c.view), 0);
        const wxString value = OtherValue(e, table);
        e->SetFocus();
        Pump();
        e->SetValue(value); // typed, the cursor still in the field
        SelectLine(w, ListOf(c.view), 1);
        EXPECT_EQ(e->GetValue(), second) << where << ": the second line's item took the value";
        SelectLine(w, ListOf(c.view), 0);
        EXPECT_EQ(e->GetValue(), value) << where << ": the first line's item lost the value";
    }
}

TEST_F(FormsFrame, SwitchingThroughTheSevenViewsAndBackOnAnUntouchedFileMarksNothing)
{
    // A saved game of the sample scenario.
    ASSERT_TRUE(doc->OpenFile(scenario));
    Pump();
    const CString saved = ScenarioFile("Sample.xsav");
    ASSERT_TRUE(theGame.SaveXsav(saved));

    for (const CString& file : {scenario, saved, efile}) {
        const std::string where = file.GetString();
        ASSERT_TRUE(doc->OpenFile(file)) << where;
        Pump();
        const int start = theViewKind;
        const tkforms::SStoredBytes before = tkforms::StoredBytes();
        auto unmarked = [&](const std::string& when) {
            const SDocState s = DocObjects().State();
            EXPECT_FALSE(s.gameModified) << where << " " << when;
            EXPECT_FALSE(s.efileModified) << where << " " << when;
            EXPECT_FALSE(s.campaignModified) << where << " " << when;
            EXPECT_FALSE(s.mapModified) << where << " " << when;
            EXPECT_FALSE(doc->IsModified()) << where << " " << when;
            EXPECT_EQ(frame->GetTitle().Find("<Modif:"), wxNOT_FOUND) << where << " " << when;
        };
        unmarked("opened");
        for (int kind : {1, 2, 3, 4, 5, 6, 7, start}) {
            frame->SwitchView(kind);
            Pump();
            unmarked("after view " + std::to_string(kind));
        }
        const tkforms::SStoredBytes after = tkforms::StoredBytes();
        EXPECT_TRUE(after == before) << where << tkforms::StoredDifference(before, after);
        // Saving would not be offered: closing asks nothing.
        const size_t boxes = ui.boxes.size();
        EXPECT_TRUE(doc->SaveModified()) << where;
        EXPECT_EQ(ui.boxes.size(), boxes) << where << ": a save was offered";
    }
}

namespace {

// Every drop-down under a window (a choice, a combo box, an owner-drawn combo box) with more
// lines than `most`, as "where: kind id (lines)".
void LongDropDowns(wxWindow* root, unsigned most, const std::string& where, std::vector<std::string>& found)
{
    for (wxWindow* w : root->GetChildren()) {
        const char* kind = nullptr;
        unsigned lines = 0;
        if (auto* c = dynamic_cast<wxChoice*>(w)) {
            kind = "choice";
            lines = c->GetCount();
        } else if (auto* c = dynamic_cast<wxComboBox*>(w)) {
            kind = "combo box";
            lines = c->GetCount();
        } else if (auto* c = dynamic_cast<wxOwnerDrawnComboBox*>(w)) {
            kind = "owner-drawn combo box";
            lines = c->GetCount();
        }
        if (kind && lines > most)
            found.push_back(where + ": " + kind + " " + std::to_string(w->GetId()) + " (" + std::to_string(lines) +
                            " lines)");
        LongDropDowns(w, most, where, found);
    }
}

} // namespace

// A drop-down measures and lays out every line it holds, so none may grow with the files: with a
// 4,000-item equipment file, its scenario grown to 1,600 units and a campaign loaded, no choice
// or combo box anywhere in the frame, in any of the seven views, holds more than 500 lines.
// (Long lists are pickers or virtual lists.)
TEST_F(FormsFrame, NoDropDownInAnyViewHoldsMoreThanFiveHundredLinesWithTheLargestFiles)
{
    ASSERT_TRUE(doc->OpenFile(efile));
    Pump();
    const int had = theFileEQP.count;
    ASSERT_GT(had, 1);
    std::vector<SEqp> items(theFileEQP.entries, theFileEQP.entries + had);
    ASSERT_TRUE(theFileEQP.SetSize(4000));
    for (int code = 0; code < 4000; ++code) {
        SEqp e = items[code < had ? code : 1 + code % (had - 1)];
        e.ECode = static_cast<uint16_t>(code);
        if (code >= had)
            e.SetName(("Item " + std::to_string(code)).c_str());
        theFileEQP.entries[code] = e;
    }
    ASSERT_TRUE(theFileEQP.Save(efile));

    ASSERT_TRUE(doc->OpenFile(scenario));
    Pump();
    ASSERT_EQ(theFileEQP.count, 4000);
    ASSERT_GE(theGame.unitCount, 1);
    const CUnit first = theGame.units[1];
    for (int i = theGame.unitCount + 1; i <= 1600; ++i) {
        CUnit& u = theGame.units[i];
        u = first;
        u.eqpCode = static_cast<uint16_t>(1 + (i * 7) % 3999);
        u.x = static_cast<int16_t>(i % theGame.m_Cols);
        u.y = static_cast<int16_t>(i / theGame.m_Cols % theGame.m_Rows);
    }
    theGame.unitCount = 1600;
    theGame.Renumber();

    std::vector<std::string> found;
    for (int view : {kViewCheckFiles, kViewScenario, kViewUnits, kViewMapSettings, kViewEquipment, kViewMapEditor}) {
        frame->SwitchView(view);
        Pump();
        ASSERT_EQ(theViewKind, view);
        if (auto* w = dynamic_cast<wxWindow*>(frame->GetActiveView()))
            SelectLine(w, ListOf(view), 0);
        LongDropDowns(frame, 500, "view " + std::to_string(view), found);
    }
    ASSERT_TRUE(doc->OpenFile(campaign));
    Pump();
    frame->SwitchView(kViewCampaign);
    Pump();
    ASSERT_EQ(theViewKind, kViewCampaign);
    if (auto* w = dynamic_cast<wxWindow*>(frame->GetActiveView()))
        SelectLine(w, ListOf(kViewCampaign), 0);
    LongDropDowns(frame, 500, "view " + std::to_string(kViewCampaign), found);
    std::string all;
    for (const std::string& f : found)
        all += "\n  " + f;
    EXPECT_TRUE(found.empty()) << all;
    // No save is offered for the grown scenario by the frame's close: the test's own change.
    theGame.modified = 0;
}

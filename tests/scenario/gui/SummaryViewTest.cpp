// The program's frame with a scenario opened: view 3 is the summary view, filled from the file;
// saving with Ctrl+S without an edit goes through the "IS NOT modified" question and writes the
// same bytes; an edit in the view marks the game and the title.
#include "tests/scenario/SideFilesFixture.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/FrameServices.h"
#include "app/LoadState.h"
#include "app/LoadedObjects.h"
#include "app/program/ProgramEditors.h"
#include "app/ui/CApp.h"
#include "app/ui/CKindFormView.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/ViewFactory.h"
#include "core/CFixedStr.h"
#include "data/CGameFileFormats.h"
#include "data/FileEQP.h"
#include "platform/ui/FormBinding.h"
#include "platform/ui/WxText.h"
#include "scenario/ui/CScenSummaryView.h"
#include "tests/support/gui/FrameFixture.h"
#include "tests/support/gui/GtkProbes.h"
#include "units/UnitEditorServices.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/listctrl.h>
#include <wx/scrolwin.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <chrono>
#include <cstring>
#include <cstdio>
#include <functional>
#include <map>
#include <thread>
#include <vector>

namespace {

using tktest::Pump;

class SummaryView : public tktest::FrameTest<SideFilesTest> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // The program's own loaders, frame services and editors, as its start-up installs them.
        InstallStartup();
        theSettings.Options2 |= kOpt2SkipOKs;

        file = WriteSmallScenario("overlord.xscn");
        original = tktest::ReadFileBytes(file);
        ASSERT_FALSE(original.empty());

        OpenFrame();
    }
    void TearDown() override
    {
        CloseFrame();
        InstallViewCreator(3, nullptr);
        FrameTest::TearDown();
    }
    CScenSummaryView* View() const { return dynamic_cast<CScenSummaryView*>(theScenView); }
    wxString Text(int id) const
    {
        auto* e = dynamic_cast<wxTextCtrl*>(View()->FindWindow(id));
        return e ? e->GetValue() : wxString("<none>");
    }
    // Ctrl+S on the frame, until the save has shown its box.
    void PressCtrlS()
    {
        const size_t before = ui.boxes.size();
        PressKey('s', wxMOD_CONTROL, [&] { return ui.boxes.size() != before; });
    }

    CString file;
    std::string original;
};

} // namespace

TEST_F(SummaryView, OpenedScenarioFillsViewThreeAndCtrlSWithoutAnEditWritesTheSameBytes)
{
    // The file named on the program's command line, opened as the start-up does.
    const std::string path = file.GetString();
    const char* argv[] = {"tesselkit", path.c_str()};
    ASSERT_EQ(CApp::OpenAtStartup(ParseProgramCommandLine(2, argv)), EStartupOpen::CommandLineFile);
    Pump();
    EXPECT_EQ(theViewKind, 3);
    ASSERT_NE(View(), nullptr) << "view 3 is not the summary view";
    EXPECT_TRUE(View()->IsShown());
    EXPECT_EQ(View()->Data().filled, 1);
    EXPECT_EQ(Text(IDC_SV_TITLE), "Overlord");
    EXPECT_EQ(Text(IDC_SV_YEAR), "1944");
    EXPECT_EQ(dynamic_cast<wxChoice*>(View()->FindWindow(IDC_SV_MONTH))->GetStringSelection(), "June");
    const wxString title = frame->GetTitle();
    EXPECT_NE(title.Find(" - SUMMARY - "), wxNOT_FOUND) << title;
    EXPECT_NE(title.Find("overlord.xscn"), wxNOT_FOUND) << title;
    EXPECT_EQ(title.Find("<Modif:"), wxNOT_FOUND) << title;
    EXPECT_FALSE(theGame.modified);

    ui.boxes.clear();
    ui.boxAnswers.push_back(IDYES); // "Save anyway ?"
    PressCtrlS();
    ASSERT_FALSE(ui.boxes.empty()) << "Ctrl+S asked nothing";
    EXPECT_NE(std::string(ui.boxes[0].text.GetString()).find("IS NOT modified"), std::string::npos)
        << ui.boxes[0].text.GetString();
    EXPECT_EQ(tktest::ReadFileBytes(file), original);
    EXPECT_FALSE(theGame.modified);
    EXPECT_EQ(frame->GetTitle().Find("<Modif:"), wxNOT_FOUND);
}

TEST_F(SummaryView, AnEditInTheViewMarksTheGameAndTheTitle)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    ASSERT_NE(View(), nullptr);
    auto* weather = dynamic_cast<wxChoice*>(View()->FindWindow(IDC_SV_WEATHER));
    ASSERT_NE(weather, nullptr);
    weather->SetSelection(2);
    View()->OnFieldChanged(IDC_SV_WEATHER);
    Pump();
    EXPECT_EQ(theGame.weather, 2);
    EXPECT_TRUE(theGame.modified);
    EXPECT_NE(frame->GetTitle().Find(" <Modif: SCN> "), wxNOT_FOUND) << frame->GetTitle();
}

TEST_F(SummaryView, ANumberTooWideForItsFieldIsRefusedWithTheFormsMessage)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    ASSERT_NE(View(), nullptr);
    auto* length = dynamic_cast<wxTextCtrl*>(View()->FindWindow(IDC_SV_TURNLEN));
    ASSERT_NE(length, nullptr);
    ui.boxes.clear();
    length->ChangeValue("300");
    View()->OnFieldChanged(IDC_SV_TURNLEN);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_STREQ(ui.boxes[0].text.GetString(), "Please enter an integer between 0 and 255.");
    EXPECT_EQ(theGame.turnsPerDay, 1);
    EXPECT_FALSE(theGame.modified);
    length->ChangeValue("3");
    View()->OnFieldChanged(IDC_SV_TURNLEN);
    EXPECT_EQ(theGame.turnsPerDay, 3);
    EXPECT_TRUE(theGame.modified);
}

// Letters typed into a number field and Tab: one box, not one for the field left and another
// for the field the focus went to while the box took it.
TEST_F(SummaryView, ANumberFieldLeftWithLettersGivesOneBox)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    ASSERT_NE(View(), nullptr);
    auto* bv = dynamic_cast<wxTextCtrl*>(View()->FindWindow(IDC_SV_BV));
    auto* v = dynamic_cast<wxTextCtrl*>(View()->FindWindow(IDC_SV_V));
    ASSERT_NE(bv, nullptr);
    ASSERT_NE(v, nullptr);
    ui.boxes.clear();
    bv->SetValue("abc"); // a text event, as typing sends
    for (wxTextCtrl* left : {bv, v}) {
        wxFocusEvent lost(wxEVT_KILL_FOCUS, left->GetId());
        lost.SetEventObject(left);
        left->GetEventHandler()->ProcessEvent(lost);
        Pump();
    }
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_STREQ(ui.boxes[0].text.GetString(), "Please enter an integer between 0 and 255.");
    EXPECT_FALSE(theGame.modified);
}

namespace {

// The visible controls of a window, grouped by their parent (a scrolled form inside a view is
// one control of the view and the parent of its own group).
void VisibleControls(wxWindow* w, std::vector<std::vector<wxWindow*>>& groups)
{
    std::vector<wxWindow*> mine;
    for (wxWindow* c : w->GetChildren()) {
        if (!c->IsShown())
            continue;
        mine.push_back(c);
        if (dynamic_cast<wxScrolledWindow*>(c))
            VisibleControls(c, groups);
    }
    groups.push_back(mine);
}

// A wheel turn down as the desktop delivers it to a widget.
void WheelDownOver(wxWindow* w)
{
    GtkWidget* widget = static_cast<GtkWidget*>(w->GetHandle());
    GdkWindow* window = gtk_widget_get_window(widget);
    ASSERT_NE(window, nullptr);
    GdkEvent* ev = gdk_event_new(GDK_SCROLL);
    ev->scroll.window = GDK_WINDOW(g_object_ref(window));
    ev->scroll.direction = GDK_SCROLL_DOWN;
    ev->scroll.time = GDK_CURRENT_TIME;
    ev->scroll.x = 5;
    ev->scroll.y = 5;
    GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(window));
    gdk_event_set_device(ev, gdk_seat_get_pointer(seat));
    gtk_widget_event(widget, ev);
    gdk_event_free(ev);
}

} // namespace

TEST_F(SummaryView, FormLaidOutFromNaturalSizesWithoutOverlapAndAScreenshot)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    ASSERT_NE(View(), nullptr);
    // Every view kind of the frame: no two visible controls meet, each lies inside its form and
    // none is narrower than its text needs.
    for (int kind : {3, 1, 2, 4, 5, 6, 7, 3}) {
        frame->SwitchView(kind);
        Pump();
        auto* view = dynamic_cast<CKindFormView*>(frame->GetActiveView());
        ASSERT_NE(view, nullptr);
        std::vector<std::vector<wxWindow*>> groups;
        VisibleControls(view, groups);
        for (const std::vector<wxWindow*>& controls : groups) {
            ASSERT_FALSE(controls.empty()) << kind;
            std::vector<wxRect> rects;
            for (wxWindow* c : controls) {
                // In the coordinates of the whole (scrolled) form.
                wxRect r(c->GetPosition(), c->GetSize());
                wxWindow* parent = c->GetParent();
                if (auto* sw = dynamic_cast<wxScrolledWindow*>(parent)) {
                    r.SetPosition(sw->CalcUnscrolledPosition(r.GetPosition()));
                    const wxSize virt = sw->GetVirtualSize();
                    EXPECT_TRUE(wxRect(wxPoint(0, 0), virt).Contains(r))
                        << kind << " " << c->GetLabel() << " lies outside its form";
                } else {
                    EXPECT_TRUE(wxRect(wxPoint(0, 0), parent->GetClientSize()).Contains(r))
                        << kind << " " << c->GetLabel() << " lies outside its view";
                }
                // Lists and the form itself scroll: a list box, a list drawing its visible rows or
                // a scrolled form narrower than its content is never cut.
                // A label made to end in an ellipsis gives up room by design.
                const bool ellipsizes = dynamic_cast<wxStaticText*>(c) &&
                                        c->HasFlag(wxST_ELLIPSIZE_START | wxST_ELLIPSIZE_MIDDLE | wxST_ELLIPSIZE_END);
                if (!dynamic_cast<wxTextCtrl*>(c) && !dynamic_cast<wxListBox*>(c) && !dynamic_cast<wxListCtrl*>(c) &&
                    !dynamic_cast<wxScrolledWindow*>(c) && !ellipsizes)
                    EXPECT_GE(c->GetSize().x, c->GetBestSize().x)
                        << kind << " " << c->GetLabel() << " is cut";
                for (size_t i = 0; i < rects.size(); ++i)
                    EXPECT_FALSE(rects[i].Intersects(r))
                        << kind << " " << controls[i]->GetLabel() << " overlaps " << c->GetLabel();
                rects.push_back(r);
            }
        }
    }

    // The summary view as the user sees it, kept for a look (the whole 1280 x 1024 screen).
    frame->Raise();
    Pump();
    wxString dir;
    if (!wxGetEnv("TK_ARTIFACT_DIR", &dir) || dir.empty())
        dir = wxGetCwd();
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxScreenDC screen;
    const wxSize size = wxGetDisplaySize();
    wxBitmap bmp(size.x, size.y);
    {
        wxMemoryDC mem(bmp);
        mem.Blit(0, 0, size.x, size.y, &screen, 0, 0);
    }
    EXPECT_TRUE(bmp.SaveFile(dir + "/summary-view.png", wxBITMAP_TYPE_PNG));
}

// At the window's first size every view's form shows its scroll bars whenever it is larger than
// the view: GTK's overlay bars would stay hidden until the pointer moves.
TEST_F(SummaryView, EveryViewsFormShowsItsScrollBarsAtTheFirstWindowSize)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    frame->SetSize(935, 700);
    for (int kind : {1, 2, 3, 4, 5, 6, 7}) {
        frame->SwitchView(kind);
        Pump();
        auto* view = dynamic_cast<CKindFormView*>(frame->GetActiveView());
        ASSERT_NE(view, nullptr);
        int forms = 0;
        for (wxWindow* c : view->GetChildren()) {
            auto* form = dynamic_cast<wxScrolledWindow*>(c);
            if (!form || !form->IsShown())
                continue;
            ++forms;
            auto* widget = static_cast<GtkWidget*>(form->GetHandle());
            ASSERT_TRUE(GTK_IS_SCROLLED_WINDOW(widget)) << kind;
            EXPECT_FALSE(gtk_scrolled_window_get_overlay_scrolling(GTK_SCROLLED_WINDOW(widget)))
                << "view " << kind << ": the form's scroll bars show only under the pointer";
        }
        EXPECT_GT(forms, 0) << "view " << kind << " has no form";
        // A text or list GTK scrolls is at least as high as its scroll bar, or GTK complains
        // (a Gtk-CRITICAL on the terminal) the moment its content needs the bar.
        std::vector<wxWindow*> pending(view->GetChildren().begin(), view->GetChildren().end());
        while (!pending.empty()) {
            wxWindow* w = pending.back();
            pending.pop_back();
            pending.insert(pending.end(), w->GetChildren().begin(), w->GetChildren().end());
            const int bar = tktest::ScrollBarLength(w);
            if (bar > 0 && w->IsShown()) {
                EXPECT_GE(w->GetSize().y, bar) << "view " << kind << ": " << w->GetClassInfo()->GetClassName()
                                               << " #" << w->GetId() << " is lower than its scroll bar";
            }
        }
    }
}

// The feature list ("*** HV Mode ***" and the options) shows its lines whole.
TEST_F(SummaryView, TheFeatureListIsWideEnoughForItsLines)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    ASSERT_NE(View(), nullptr);
    auto* list = dynamic_cast<wxListBox*>(View()->FindWindow(IDC_SV_FEATURES));
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->GetCount(), 0u);
    for (unsigned i = 0; i < list->GetCount(); ++i)
        EXPECT_LE(list->GetTextExtent(list->GetString(i)).x + 24, list->GetClientSize().x)
            << list->GetString(i) << " is cut";
}

TEST_F(SummaryView, AWheelOverAnUnfocusedComboScrollsTheFormAndChangesNothing)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    ASSERT_NE(View(), nullptr);
    auto* month = dynamic_cast<wxChoice*>(View()->FindWindow(IDC_SV_MONTH));
    ASSERT_NE(month, nullptr);
    ASSERT_EQ(month->GetStringSelection(), "June");
    ASSERT_FALSE(month->HasFocus());
    WheelDownOver(month);
    WheelDownOver(month);
    Pump();
    EXPECT_EQ(month->GetStringSelection(), "June");
    EXPECT_EQ(theGame.startMonth, 6);
    EXPECT_FALSE(theGame.modified);
    EXPECT_EQ(frame->GetTitle().Find("<Modif:"), wxNOT_FOUND);
    // The form moved instead (it is taller than the view).
    auto* form = dynamic_cast<wxScrolledWindow*>(month->GetParent());
    ASSERT_NE(form, nullptr);
    int x = 0, y = 0;
    form->GetViewStart(&x, &y);
    EXPECT_GT(y, 0);
}

TEST_F(SummaryView, ClearEmptiesTheGameAndTheViews)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    ASSERT_NE(View(), nullptr);
    ASSERT_TRUE(frame->RouteUpdate(ID_CLEAR_GAME).m_enabled);
    frame->RouteCommand(ID_CLEAR_GAME);
    Pump();
    EXPECT_FALSE(theGame.loaded);
    EXPECT_EQ(theViewKind, 4); // from the summary view the units view follows
    frame->SwitchView(3);
    Pump();
    EXPECT_EQ(View()->Data().filled, 0);
    EXPECT_EQ(Text(IDC_SV_TITLE), "");
    EXPECT_FALSE(View()->FindWindow(IDC_SV_TITLE)->IsEnabled()) << "an empty form stays editable";
    EXPECT_FALSE(frame->RouteUpdate(ID_CLEAR_GAME).m_enabled);
}

TEST_F(SummaryView, AFailedOpenLeavesTheLoadedScenarioShown)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    ASSERT_NE(View(), nullptr);
    ASSERT_EQ(Text(IDC_SV_TITLE), "Overlord");
    // A scenario that ends in the middle of its map: it is read into a scratch game first, so
    // the loaded one is not touched.
    const CString broken = ScenarioFile("broken.xscn");
    {
        std::string bytes = original.substr(0, original.size() / 2);
        FILE* f = std::fopen(broken.GetString(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    EXPECT_FALSE(doc->OpenFile(broken));
    Pump();
    EXPECT_TRUE(theGame.loaded);
    EXPECT_EQ(theGame.path, file);
    EXPECT_EQ(theViewKind, 3);
    EXPECT_EQ(View()->Data().filled, 1);
    EXPECT_EQ(Text(IDC_SV_TITLE), "Overlord");
    EXPECT_TRUE(View()->FindWindow(IDC_SV_TITLE)->IsEnabled());
}

// A value typed and not yet left is saved by the save command that comes while the cursor is
// still in the field.
TEST_F(SummaryView, SaveWithTheCursorStillInAnEditSavesTheTypedValue)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    ASSERT_NE(View(), nullptr);
    auto* title = dynamic_cast<wxTextCtrl*>(View()->FindWindow(IDC_SV_TITLE));
    ASSERT_NE(title, nullptr);
    title->SetValue("Cobra"); // typed: the text event as the keys send it
    ui.boxes.clear();
    ui.boxAnswers.push_back(IDYES); // "Save anyway ?", should it come
    frame->RouteCommand(ID_FILE_SAVE);
    Pump();
    EXPECT_NE(tktest::ReadFileBytes(file).find("Cobra"), std::string::npos) << "the typed title was not saved";
    EXPECT_FALSE(theGame.modified);
}

// The victory counts are taken when the field is left, not while a digit is being replaced.
TEST_F(SummaryView, VictoryCountsAreNotCheckedWhileBeingTyped)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    ASSERT_NE(View(), nullptr);
    auto* escape = dynamic_cast<wxTextCtrl*>(View()->FindWindow(IDC_SV_ESCAPE1));
    ASSERT_NE(escape, nullptr);
    ui.boxes.clear();
    escape->SetValue(""); // the digit deleted, the next not yet typed
    Pump();
    EXPECT_TRUE(ui.boxes.empty()) << ui.boxes[0].text.GetString();
    escape->SetValue("4");
    plat::TakePendingValues();
    EXPECT_TRUE(ui.boxes.empty());
}

// "Prestige x Turn" and "Campaign Dossier" carry ids of their own, not their commands': their
// tips are still the commands' own.
TEST_F(SummaryView, TheTwoCommandButtonsShowTheirCommandsTips)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    ASSERT_NE(View(), nullptr);
    std::map<wxString, wxString> tips;
    std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
        for (wxWindow* c : w->GetChildren()) {
            if (dynamic_cast<wxButton*>(c))
                tips[c->GetLabel()] = c->GetToolTipText();
            walk(c);
        }
    };
    walk(View());
    EXPECT_EQ(tips["Prestige x Turn"], "Set the prestige each player gets per turn");
    EXPECT_EQ(tips["Campaign Dossier"], "Edit the campaign dossier of this saved game");
}

// A turn length left as shown, or its radio button clicked while already set, marks nothing.
TEST_F(SummaryView, LeavingTheTurnLengthUnchangedMarksNothing)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    ASSERT_NE(View(), nullptr);
    ASSERT_FALSE(theGame.modified);
    auto* length = dynamic_cast<wxTextCtrl*>(View()->FindWindow(IDC_SV_TURNLEN));
    ASSERT_NE(length, nullptr);
    length->SetValue(length->GetValue()); // typed over with the same value
    plat::TakePendingValues();
    Pump();
    EXPECT_FALSE(theGame.modified);
    EXPECT_EQ(frame->GetTitle().Find("<Modif:"), wxNOT_FOUND) << frame->GetTitle();
}

// A combo that cannot show its stored byte (no item selected) keeps the byte when another field
// is stored: an edited title never writes 255 into the AI version, weather, ground or icon set.
TEST_F(SummaryView, CombosWithoutASelectionKeepTheirBytesWhenAnotherFieldIsStored)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    ASSERT_NE(View(), nullptr);
    const int ids[] = {IDC_SV_AI_VERSION, IDC_SV_WEATHER, IDC_SV_GROUND, IDC_SV_ICONSET};
    const uint8_t before[] = {theGame.useAi, theGame.weather, theGame.ground, theGame.iconSet};
    for (int id : ids) {
        auto* c = dynamic_cast<wxChoice*>(View()->FindWindow(id));
        ASSERT_NE(c, nullptr) << id;
        c->SetSelection(wxNOT_FOUND);
    }
    auto* title = dynamic_cast<wxTextCtrl*>(View()->FindWindow(IDC_SV_TITLE));
    ASSERT_NE(title, nullptr);
    title->SetValue("Cobra");
    plat::TakePendingValues();
    Pump();
    EXPECT_EQ(theGame.title, CString("Cobra"));
    const uint8_t after[] = {theGame.useAi, theGame.weather, theGame.ground, theGame.iconSet};
    for (size_t i = 0; i < std::size(ids); ++i)
        EXPECT_EQ(after[i], before[i]) << ids[i];
}

// A neutral player 4 opened without SMode: the side combo, which offers only the two sides,
// shows no side; an edit of another field (the title) keeps the player and its units neutral.
TEST_F(SummaryView, ANeutralPlayerFourKeepsItsSideWhenAnotherFieldIsStored)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    ASSERT_NE(View(), nullptr);
    ASSERT_FALSE(SModeActive);
    theGame.player[3].country = 6;
    theGame.player[3].side = 2;
    theGame.units[1].player = 3;
    theGame.units[1].side = 2;
    theGame.CountPlayers();
    View()->RefreshView();
    Pump();
    // Player 4 into the lower frame, as a pick in the player selector does.
    auto* selector = dynamic_cast<wxChoice*>(View()->FindWindow(IDC_SV_PLAYER_SEL));
    ASSERT_NE(selector, nullptr);
    ASSERT_GE(selector->GetCount(), 3u);
    selector->SetSelection(2);
    wxCommandEvent pick(wxEVT_CHOICE, IDC_SV_PLAYER_SEL);
    pick.SetEventObject(selector);
    pick.SetInt(2);
    selector->GetEventHandler()->ProcessEvent(pick);
    Pump();
    auto* side = dynamic_cast<wxChoice*>(View()->FindWindow(1257));
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->GetCount(), 2u);
    EXPECT_EQ(side->GetSelection(), wxNOT_FOUND);
    theGame.modified = 0;

    auto* title = dynamic_cast<wxTextCtrl*>(View()->FindWindow(IDC_SV_TITLE));
    ASSERT_NE(title, nullptr);
    title->SetValue("Cobra");
    plat::TakePendingValues();
    Pump();
    EXPECT_EQ(theGame.title, CString("Cobra"));
    EXPECT_EQ(theGame.player[3].side, 2);
    EXPECT_EQ(theGame.units[1].side, 2);
}

namespace {

// A pick in a combo of the view, as the desktop sends it: the selection moves, then the choice
// event comes (through the form shelf's filter, which first takes what was typed).
void Pick(wxWindow* view, int id, int index)
{
    auto* combo = dynamic_cast<wxChoice*>(view->FindWindow(id));
    ASSERT_NE(combo, nullptr) << id;
    ASSERT_LT(index, int(combo->GetCount())) << id;
    combo->SetSelection(index);
    wxCommandEvent pick(wxEVT_CHOICE, id);
    pick.SetEventObject(combo);
    pick.SetInt(index);
    combo->GetEventHandler()->ProcessEvent(pick);
    Pump();
}

int Selection(wxWindow* view, int id)
{
    auto* combo = dynamic_cast<wxChoice*>(view->FindWindow(id));
    return combo ? combo->GetSelection() : -2;
}

std::vector<uint8_t> PlayerBytes(int player)
{
    std::vector<uint8_t> out(sizeof(SPlayer));
    std::memcpy(out.data(), &theGame.player[player], sizeof(SPlayer));
    return out;
}

// Players 2 and 3 with values of their own, player 2 in the lower frame.
class SummaryViewPlayers : public SummaryView {
protected:
    void SetUp() override
    {
        SummaryView::SetUp();
        ASSERT_TRUE(doc->OpenFile(file));
        Pump();
        ASSERT_NE(View(), nullptr);
        for (int i = 0; i < 4; ++i) {
            theGame.player[1].transports[i] = 1;
            theGame.player[2].transports[i] = 3;
        }
        theGame.player[2].country = 5;
        theGame.player[2].side = 0;
        theGame.player[2].defaultStrength = 8;
        // Hold victory hexes on: the victory side combo and the hold rows come alive.
        theGame.victoryFlags = 0x0002;
        const uint8_t holds[2][4] = {{0, 1, 2, 3}, {0, 7, 8, 9}};
        std::memcpy(theGame.victoryHexes, holds, sizeof holds);
        theGame.CountPlayers();
        View()->RefreshView();
        Pump();
        ASSERT_EQ(Selection(View(), IDC_SV_PLAYER_SEL), 0);
        ASSERT_EQ(Text(View()->Data().p2.transportIds[0]), "1");
        ASSERT_EQ(Selection(View(), IDC_SV_VICTORY_SIDE), 0);
        ASSERT_EQ(Text(IDC_SV_HOLD1), "1");
        theGame.modified = 0;
        ui.boxes.clear();
    }
    wxTextCtrl* Edit(int id) const { return dynamic_cast<wxTextCtrl*>(View()->FindWindow(id)); }
};

} // namespace

// A number refused, then another player (or victory side) chosen, then the number mended: the
// combo goes back to what the form shows, and no player's (or side's) values are written over
// another's.
TEST_F(SummaryViewPlayers, AChoiceMadeWhileAFieldIsRefusedStoresNothingIntoTheNewChoice)
{
    const std::vector<uint8_t> p2 = PlayerBytes(1), p3 = PlayerBytes(2);
    wxTextCtrl* air = Edit(View()->Data().p1.transportIds[0]);
    ASSERT_NE(air, nullptr);
    air->SetValue("abc"); // typed
    EXPECT_FALSE(plat::TakePendingValues());
    ASSERT_EQ(ui.boxes.size(), 1u);

    Pick(View(), IDC_SV_PLAYER_SEL, 1); // "Player 3"
    EXPECT_EQ(Selection(View(), IDC_SV_PLAYER_SEL), 0) << "the combo names another player than the form";
    EXPECT_EQ(Text(View()->Data().p2.transportIds[0]), "1");
    Pick(View(), IDC_SV_VICTORY_SIDE, 1);
    EXPECT_EQ(Selection(View(), IDC_SV_VICTORY_SIDE), 0) << "the combo names another side than the form";
    EXPECT_EQ(Text(IDC_SV_HOLD1), "1");
    EXPECT_EQ(air->GetValue(), "abc") << "the refused text stays to be mended";

    air->SetValue("2");
    EXPECT_TRUE(plat::TakePendingValues());
    Pump();
    EXPECT_EQ(theGame.player[0].transports[0], 2);
    EXPECT_EQ(PlayerBytes(1), p2) << "player 2 changed";
    EXPECT_EQ(PlayerBytes(2), p3) << "player 3 got another player's values";
    const uint8_t holds[2][4] = {{0, 1, 2, 3}, {0, 7, 8, 9}};
    EXPECT_EQ(std::memcmp(theGame.victoryHexes, holds, sizeof holds), 0) << "a side got the other side's hexes";

    // Mended, the choices are taken.
    Pick(View(), IDC_SV_PLAYER_SEL, 1);
    EXPECT_EQ(Selection(View(), IDC_SV_PLAYER_SEL), 1);
    EXPECT_EQ(Text(View()->Data().p2.transportIds[0]), "3");
    Pick(View(), IDC_SV_VICTORY_SIDE, 1);
    EXPECT_EQ(Selection(View(), IDC_SV_VICTORY_SIDE), 1);
    EXPECT_EQ(Text(IDC_SV_HOLD1), "7");
    EXPECT_EQ(PlayerBytes(2), p3);
}

// A number typed into the lower frame and not yet left when another player is chosen goes to
// the player it was typed for; the newly chosen player keeps its values.
TEST_F(SummaryViewPlayers, ANumberTypedBeforeTheSelectorMovesGoesToThePlayerShownUntilThen)
{
    const std::vector<uint8_t> p3 = PlayerBytes(2);
    wxTextCtrl* air = Edit(View()->Data().p2.transportIds[0]);
    ASSERT_NE(air, nullptr);
    air->SetValue("6"); // typed, the cursor still in the field
    Pick(View(), IDC_SV_PLAYER_SEL, 1);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(theGame.player[1].transports[0], 6);
    EXPECT_EQ(PlayerBytes(2), p3) << "player 3 got player 2's values";
    EXPECT_EQ(Selection(View(), IDC_SV_PLAYER_SEL), 1);
    EXPECT_EQ(air->GetValue(), "3");
}

// The comment of a saved game holds 199 characters: the field takes no more, rather than
// losing the rest without a word when it is stored.
TEST_F(SummaryView, TheCommentFieldTakesNoMoreThanTheGameKeeps)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    ASSERT_NE(View(), nullptr);
    auto* comment = dynamic_cast<wxTextCtrl*>(View()->FindWindow(IDC_SV_COMMENT));
    ASSERT_NE(comment, nullptr);
    comment->Enable(); // as for a saved game
    comment->SetValue(wxString(199, 'c'));
    EXPECT_EQ(comment->GetValue().length(), 199u);
    comment->AppendText("d"); // a 200th character typed
    EXPECT_EQ(comment->GetValue(), wxString(199, 'c'));
    comment->ChangeValue("");
    plat::DropPendingValue(comment);
}

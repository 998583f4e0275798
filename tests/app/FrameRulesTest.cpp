// Enabling rules of the frame's commands against what is loaded and which view is current.
#include "app/FrameRules.h"
#include "app/AppIds.h"

#include <gtest/gtest.h>

namespace {

// Checks which commands the frame enables, mostly through one table. Small builders make the load
// states, each row pairs a command with one state and its expected answers, and a loop compares
// these with what FrameCommandState returns. The basic builders start from an empty SLoadState and
// set just the flags they stand for, and the combined ones add a flag to a basic state. The later
// tests cover what the table can't hold: check marks, commands without a rule, and the functions
// that choose a report, an editing target or the next view.
SLoadState Game(bool scenario = true, bool csv = false, bool dossier = false)
{
    SLoadState s;
    s.gameLoaded = true;
    s.scenario = scenario;
    s.csvSave = csv;
    s.dossierByte = dossier;
    return s;
}

SLoadState EFile()
{
    SLoadState s;
    s.efileLoaded = true;
    return s;
}

// Game() is called with its defaults, so this state is also a scenario and not a CSV save.
SLoadState GameAndEFile()
{
    SLoadState s = Game();
    s.efileLoaded = true;
    return s;
}

// Differs from EFile() in the lock alone. In kind 6 the lock turns ID_UPDATE_SOUNDS off, while
// ID_CREATE_SOUNDS_LIST stays enabled.
SLoadState LockedEFile()
{
    SLoadState s = EFile();
    s.efileLocked = true;
    return s;
}

// The map editor entered from the map settings view with no map file of its own: it edits the
// game's map.
SLoadState GameInMapEditor()
{
    SLoadState s = Game();
    s.mapEditorOnGame = true;
    return s;
}

SLoadState Campaign()
{
    SLoadState s;
    s.campaignLoaded = true;
    return s;
}

// One expectation: the position in enabled is the view kind, so 0, 0, 0, 1, 1, 1, 0, 0 means
// enabled in kinds 3, 4 and 5 and disabled elsewhere. The state is held by value, because the
// builders return temporaries.
struct Row {
    UINT command;
    SLoadState state;
    // Enabled in kinds 1..7 (index 0 unused).
    bool enabled[8];
};

// Where a command depends on one flag, two rows differ in just that flag. ID_CAMPAIGN_DOSSIER with
// Game(false, true, false) is off in all kinds; with the last argument true it is on in kinds 3
// and 4.
TEST(FrameRules, EnablingTable)
{
    const SLoadState none;
    const Row rows[] = {
        // Save, like Save As, only where the view's own object is loaded.
        {ID_FILE_SAVE, none, {0, 0, 0, 0, 0, 0, 0, 0}},
        {ID_FILE_SAVE, Game(), {0, 0, 0, 1, 1, 1, 0, 0}},
        {ID_FILE_SAVE, EFile(), {0, 0, 0, 0, 0, 0, 1, 0}},
        {ID_FILE_SAVE, Campaign(), {0, 0, 1, 0, 0, 0, 0, 0}},
        // The map editor on the game's map saves the game.
        {ID_FILE_SAVE, GameInMapEditor(), {0, 0, 0, 1, 1, 1, 0, 1}},
        {ID_FILE_SAVE_AS, GameInMapEditor(), {0, 0, 0, 1, 1, 1, 0, 1}},
        {ID_CLEAR_GAME, none, {0, 0, 0, 0, 0, 0, 0, 0}},
        {ID_CLEAR_GAME, Game(), {0, 0, 0, 1, 1, 1, 0, 0}},
        {ID_GLOBAL_MAP_SETTINGS, Game(), {0, 0, 0, 1, 1, 1, 0, 0}},
        {ID_ICONS_REPORT, none, {0, 0, 0, 0, 0, 0, 0, 0}},
        {ID_ICONS_REPORT, EFile(), {0, 1, 1, 1, 1, 1, 1, 1}},
        {ID_ICONS_REPORT, Game(), {0, 1, 1, 1, 1, 1, 1, 1}},
        // The items used by units need the game and the e-file they come from.
        {ID_EXPORT_EQP_USED, Game(), {0, 0, 0, 0, 0, 0, 0, 0}},
        {ID_EXPORT_EQP_USED, EFile(), {0, 0, 0, 0, 0, 0, 0, 0}},
        {ID_EXPORT_EQP_USED, GameAndEFile(), {0, 1, 1, 1, 1, 1, 1, 1}},
        {ID_EXPORT_EQUIPMENT, EFile(), {0, 1, 1, 1, 1, 1, 1, 1}},
        {ID_EXPORT_EQUIPMENT, Game(), {0, 0, 0, 0, 0, 0, 0, 0}},
        {ID_REVERSE_SCENARIO, Game(true), {0, 1, 1, 1, 1, 1, 1, 1}},
        {ID_REVERSE_SCENARIO, Game(false), {0, 0, 0, 0, 0, 0, 0, 0}},
        {ID_RELOAD_SCEN_DATA, Game(false, true), {0, 1, 1, 1, 1, 1, 1, 1}},
        {ID_RELOAD_SCEN_DATA, Game(true), {0, 0, 0, 0, 0, 0, 0, 0}},
        {ID_TURN_PRESTIGE, Game(), {0, 0, 0, 1, 1, 0, 0, 0}},
        {ID_CAMPAIGN_DOSSIER, Game(false, true, false), {0, 0, 0, 0, 0, 0, 0, 0}},
        {ID_CAMPAIGN_DOSSIER, Game(false, true, true), {0, 0, 0, 1, 1, 0, 0, 0}},
        {ID_PURCHASE_UNITS, Game(true), {0, 0, 0, 0, 1, 1, 0, 0}},
        {ID_PURCHASE_UNITS, Game(false), {0, 0, 0, 0, 0, 0, 0, 0}},
        {ID_CLONE_UNIT, Game(true), {0, 0, 0, 0, 1, 0, 0, 0}},
        {ID_REMOVE_UNIT, Game(true), {0, 0, 0, 0, 1, 0, 0, 0}},
        {ID_GLOBAL_UNIT_DATA, Game(), {0, 0, 0, 0, 1, 1, 0, 0}},
        {ID_GLOBAL_UNIT_CODES, Game(), {0, 0, 0, 0, 1, 1, 0, 0}},
        {ID_GLOBAL_EDITING, Game(), {0, 0, 0, 0, 1, 1, 0, 0}},
        {ID_GLOBAL_EDITING, EFile(), {0, 0, 0, 0, 0, 0, 1, 0}},
        {ID_GLOBAL_EDITING, Campaign(), {0, 0, 1, 0, 0, 0, 0, 0}},
        {ID_GAME_DATA_REPORT, Game(), {0, 1, 1, 1, 1, 1, 1, 1}},
        {ID_EDIT_CFG_FILE, none, {0, 0, 0, 0, 0, 0, 0, 0}},
        {ID_EDIT_CFG_FILE, Campaign(), {0, 1, 1, 1, 1, 1, 1, 1}},
        {ID_PURCHASE_LISTS, none, {0, 0, 0, 1, 1, 1, 0, 0}},
        {ID_LOAD_FLAGSET, EFile(), {0, 1, 1, 1, 1, 1, 1, 1}},
        {ID_LOAD_UI_FILE, none, {0, 0, 0, 0, 0, 0, 0, 0}},
        {ID_CREATE_SOUNDS_LIST, EFile(), {0, 0, 0, 0, 0, 0, 1, 0}},
        {ID_UPDATE_SOUNDS, EFile(), {0, 0, 0, 0, 0, 0, 1, 0}},
        // A locked e-file (LockEquip, loaded with a scenario) is not written by a sounds list.
        {ID_UPDATE_SOUNDS, LockedEFile(), {0, 0, 0, 0, 0, 0, 0, 0}},
        {ID_CREATE_SOUNDS_LIST, LockedEFile(), {0, 0, 0, 0, 0, 0, 1, 0}},
        {ID_VIEW_SCENARIO, none, {0, 1, 1, 0, 1, 1, 1, 1}},
        {ID_VIEW_MAP_EDITOR, none, {0, 1, 1, 1, 1, 1, 1, 0}},
    };
    // Counting starts at 1, so the unused column 0 is not compared. The known flag is checked
    // apart from enabled: a row of zeros must come from a rule that says no, not from a command
    // that has no rule.
    for (const Row& r : rows)
        for (int kind = 1; kind <= 7; ++kind) {
            SCommandState st = FrameCommandState(r.command, r.state, kind);
            EXPECT_TRUE(st.known) << r.command;
            EXPECT_EQ(st.enabled, r.enabled[kind]) << "command " << r.command << " kind " << kind;
        }
}

// A game is loaded here, so the toggles are off because of kind 4 and not for want of data.
// checkSet being true makes the 0 in check an explicit order to clear the mark.
TEST(FrameRules, MapViewTogglesLoseTheirCheckElsewhere)
{
    for (UINT cmd : {ID_EMBARK_ON_DRAG, ID_SHOW_REINFORCE}) {
        SCommandState st = FrameCommandState(cmd, Game(), 4);
        EXPECT_TRUE(st.checkSet);
        EXPECT_EQ(st.check, 0);
        EXPECT_FALSE(st.enabled);
    }
}

TEST(FrameRules, UnknownCommandsHaveNoRule)
{
    EXPECT_FALSE(FrameCommandState(ID_SETTINGS, SLoadState{}, 1).known);
    EXPECT_FALSE(FrameCommandState(ID_REPORT, SLoadState{}, 1).known);
}

// In kind 1 the third argument decides: 0 gives the campaigns folder and 5 the checker reports,
// but the same 5 gives nothing once the second argument is false. In kind 2 a loaded campaign
// changes the answer. Kinds 3 to 5 give the scenario report even with nothing loaded, and kind 7
// gives nothing even with a game.
TEST(FrameRules, ReportGoesByView)
{
    SLoadState none;
    EXPECT_EQ(ReportActionFor(1, true, 0, none), EReportAction::CampaignsFolder);
    EXPECT_EQ(ReportActionFor(1, true, 5, none), EReportAction::CheckerReports);
    EXPECT_EQ(ReportActionFor(1, false, 5, none), EReportAction::Nothing);
    EXPECT_EQ(ReportActionFor(2, true, 0, none), EReportAction::CampaignsFolder);
    EXPECT_EQ(ReportActionFor(2, true, 0, Campaign()), EReportAction::Campaign);
    for (int k : {3, 4, 5})
        EXPECT_EQ(ReportActionFor(k, true, 0, none), EReportAction::ScenarioReport);
    EXPECT_EQ(ReportActionFor(6, true, 0, none), EReportAction::EquipmentReports);
    EXPECT_EQ(ReportActionFor(7, true, 0, Game()), EReportAction::Nothing);
}

// GlobalEditingTarget gives back the kind itself, or 0 when there is nothing to edit.
// ViewAfterClearGame must name a kind other than the current one: 3 goes to 4, and the other six
// go to 3.
TEST(FrameRules, GlobalEditingAndClearGameTargets)
{
    EXPECT_EQ(GlobalEditingTarget(4, true), 4);
    EXPECT_EQ(GlobalEditingTarget(5, true), 5);
    EXPECT_EQ(GlobalEditingTarget(6, true), 6);
    EXPECT_EQ(GlobalEditingTarget(6, false), 0);
    EXPECT_EQ(GlobalEditingTarget(1, true), 0);
    EXPECT_EQ(GlobalEditingTarget(7, true), 0);
    EXPECT_EQ(ViewAfterClearGame(3), 4);
    for (int k : {1, 2, 4, 5, 6, 7})
        EXPECT_EQ(ViewAfterClearGame(k), 3);
}

} // namespace

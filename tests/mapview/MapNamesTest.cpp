// Map names and trigger texts: names reused in another letter case, edits that change nothing,
// trigger messages of scenarios only, and the trigger fields a new type resets.
#include "tests/mapview/MapViewFixture.h"

#include "mapview/MapNames.h"
#include "data/EqpPicker.h"
#include "data/ScenarioSideFiles.h"

namespace {

// The equipment picker's answer: a code, or the start code back (Cancel) when negative.
int g_pickAnswer = -1;
int AnswerPick(const SEqpPickRequest& request)
{
    return g_pickAnswer < 0 ? request.code : g_pickAnswer;
}

class MapNames : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        theGame.ClearNames();
        theGame.CGameMap::AddName("Caen");
        theTriggerMessages.assign(1, CString("None"));
        theGame.saveType = kSaveScenario;
        theGame.modified = 0;
    }
    void TearDown() override
    {
        theTriggerMessages.assign(1, CString("None"));
        MapViewTest::TearDown();
    }
};

} // namespace

TEST_F(MapNames, ANameInAnotherLetterCaseReusesItsIndex)
{
    const int size = theGame.GetNameListSize();
    ui.promptAnswers.push_back("CAEN");
    ASSERT_TRUE(AddMapNameCommand(theGame, 2, 3));
    EXPECT_EQ(theGame.GetNameListSize(), size);
    EXPECT_EQ(theGame.GetCellRC(2, 3).nameIndex, 1);
    EXPECT_TRUE(theGame.modified);

    // The hex has a name: asked first; No keeps it and adds nothing to the list, so nothing
    // unsaved is left behind an unmarked game.
    theGame.modified = 0;
    ui.promptAnswers.push_back("Bayeux");
    ui.boxAnswers.push_back(IDNO);
    EXPECT_FALSE(AddMapNameCommand(theGame, 2, 3));
    EXPECT_EQ(theGame.GetCellRC(2, 3).nameIndex, 1);
    EXPECT_EQ(theGame.GetNameListSize(), size);
    EXPECT_FALSE(theGame.modified);
    // Yes adds the name and gives it to the hex.
    ui.promptAnswers.push_back("Bayeux");
    ui.boxAnswers.push_back(IDYES);
    EXPECT_TRUE(AddMapNameCommand(theGame, 2, 3));
    EXPECT_EQ(theGame.GetName(theGame.GetCellRC(2, 3).nameIndex), CString("Bayeux"));
    EXPECT_EQ(theGame.GetNameListSize(), size + 1);
    EXPECT_TRUE(theGame.modified);
    // A name the list has already, refused for the hex: nothing changed, nothing marked.
    theGame.modified = 0;
    ui.promptAnswers.push_back("bayeux");
    ui.boxAnswers.push_back(IDNO);
    EXPECT_FALSE(AddMapNameCommand(theGame, 2, 3));
    EXPECT_EQ(theGame.GetNameListSize(), size + 1);
    EXPECT_FALSE(theGame.modified);
}

TEST_F(MapNames, AnEditToTheSameTextChangesNothing)
{
    theGame.GetCellRC(1, 1).nameIndex = 1;
    ui.promptAnswers.push_back("Caen");
    EXPECT_FALSE(EditMapNameCommand(theGame, 1, 1));
    EXPECT_FALSE(theGame.modified);
    ui.promptAnswers.push_back("Carentan");
    ASSERT_TRUE(EditMapNameCommand(theGame, 1, 1));
    EXPECT_EQ(theGame.GetName(1), CString("Carentan"));

    // No name on the hex: added to the list, the hex stays without one.
    ui.boxAnswers.push_back(IDYES);
    ui.promptAnswers.push_back("Carentan");
    EXPECT_FALSE(EditMapNameCommand(theGame, 4, 4)) << "an existing name adds nothing";
    EXPECT_EQ(theGame.GetCellRC(4, 4).nameIndex, 0);
}

TEST_F(MapNames, TriggerMessagesOnlyForScenariosAndTypesResetTheParameter)
{
    ui.promptAnswers.push_back("Reinforcements arrive");
    ASSERT_TRUE(EditTriggerMessageCommand(theGame, 3, 3));
    ASSERT_EQ(theTriggerMessages.size(), 2u);
    EXPECT_EQ(theGame.GetCellRC(3, 3).trigText, 1);

    theGame.saveType = kSaveSav;
    ui.promptAnswers.push_back("ignored");
    EXPECT_FALSE(EditTriggerMessageCommand(theGame, 3, 3));
    EXPECT_EQ(ui.prompts.size(), 1u) << "a saved game is not even asked";

    SHex h{};
    h.trigParam = 40;
    ASSERT_TRUE(ApplyTriggerFields(h, 5, 40, 0, 0));
    EXPECT_EQ(h.trigParam, 9) << "Raise Prototype";
    ASSERT_TRUE(ApplyTriggerFields(h, 7, 300, 0, 0));
    EXPECT_EQ(h.trigParam, 255);
    ASSERT_TRUE(ApplyTriggerFields(h, 2, 77, 0, 0));
    EXPECT_EQ(h.trigParam, 0);
    ASSERT_TRUE(ApplyTriggerFields(h, 2, 77, 0, 0));
    EXPECT_EQ(h.trigParam, 77) << "the same type keeps a typed parameter";
    ASSERT_TRUE(ApplyTriggerFields(h, 8, 0, kFighter, 5));
    EXPECT_EQ(h.trigTransport, 0) << "no ground transport for a plane";
    // A type beyond the list, read from a file, stays while its parameter is typed; a new
    // type is held to the list.
    h.trigType = 12;
    ASSERT_TRUE(ApplyTriggerFields(h, 12, 7, 0, 0));
    EXPECT_EQ(h.trigType, 12);
    EXPECT_EQ(h.trigParam, 7);
    ASSERT_TRUE(ApplyTriggerFields(h, 15, 7, 0, 0));
    EXPECT_EQ(h.trigType, 9);
}

TEST_F(MapNames, ClearAllMapnamesEmptiesEveryHexThenOffersToCleanTheList)
{
    theGame.CGameMap::AddName("Bayeux");
    theGame.GetCellRC(1, 1).nameIndex = 1;
    theGame.GetCellRC(109, 120).nameIndex = 2;

    // No to the first question: nothing changes and the second one is never asked, so a Yes
    // waiting for it cleans nothing from the list.
    const int names = theGame.CGameMap::GetNameCount();
    theGame.GetCellRC(109, 120).nameIndex = 0; // "Bayeux" unused: a clean would drop it
    const size_t shown = ui.boxes.size();
    ui.boxAnswers = {IDNO, IDYES};
    EXPECT_FALSE(ClearAllMapNamesCommand(theGame));
    EXPECT_EQ(ui.boxes.size(), shown + 1);
    EXPECT_EQ(theGame.GetCellRC(1, 1).nameIndex, 1);
    EXPECT_EQ(theGame.CGameMap::GetNameCount(), names);
    EXPECT_FALSE(theGame.modified);
    theGame.GetCellRC(109, 120).nameIndex = 2;

    // Yes to both: every hex of the grid loses its name and the unused names leave the list.
    ui.boxAnswers = {IDYES, IDYES};
    EXPECT_TRUE(ClearAllMapNamesCommand(theGame));
    EXPECT_EQ(theGame.GetCellRC(1, 1).nameIndex, 0);
    EXPECT_EQ(theGame.GetCellRC(109, 120).nameIndex, 0);
    EXPECT_LE(theGame.CGameMap::GetNameCount(), 1);
    EXPECT_TRUE(theGame.modified);
}

TEST_F(MapNames, AnImportMarksTheGameOnlyWhenItChangedSomething)
{
    theGame.m_MapDefined = 1;
    // The file dialog cancelled.
    EXPECT_FALSE(ImportMapNamesCommand(theGame));
    EXPECT_FALSE(theGame.modified);

    dir.Write("names.txt", "[MAP:  7] [map07.png]\n--------\n(03,02) #Bayeux\n* a note\n(04,05) #Caen\n");
    ui.pickAnswers.push_back(dir.Path() + "/names.txt");
    EXPECT_TRUE(ImportMapNamesCommand(theGame));
    EXPECT_TRUE(theGame.modified);
    EXPECT_EQ(theGame.CGameMap::GetName(theGame.GetCellRC(2, 3).nameIndex), CString("Bayeux"));
    EXPECT_EQ(theGame.CGameMap::GetName(theGame.GetCellRC(5, 4).nameIndex), CString("Caen"));
}

TEST_F(MapNames, AnImportOfATextWithoutNameLinesKeepsEveryNameAndSaysSo)
{
    theGame.m_MapDefined = 1;
    theGame.ClearNames();
    theGame.GetCellRC(3, 2).nameIndex = theGame.CGameMap::AddName("Bayeux");
    theGame.GetCellRC(4, 4).nameIndex = theGame.CGameMap::AddName("Caen");
    theGame.modified = 0;
    const struct {
        const char* file;
        const char* text;
    } cases[] = {
        {"notes.txt", "Release notes\nnothing here is a map name\n"},
        {"empty.txt", ""},
        {"blank.txt", "(1,1) #\n* only a comment\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        dir.Write(c.file, c.text);
        ui.boxes.clear();
        ui.pickAnswers.push_back(dir.Path() + "/" + c.file);
        EXPECT_FALSE(ImportMapNamesCommand(theGame));
        EXPECT_FALSE(theGame.modified);
        ASSERT_EQ(theGame.GetNameListSize(), 3);
        EXPECT_EQ(theGame.CGameMap::GetName(theGame.GetCellRC(3, 2).nameIndex), CString("Bayeux"));
        EXPECT_EQ(theGame.CGameMap::GetName(theGame.GetCellRC(4, 4).nameIndex), CString("Caen"));
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_GE(ui.boxes[0].text.Find("No map names found in"), 0);
    }
}

// "Eqp .." of a trigger: Cancel changes nothing, not even a transport that the code shown does
// not allow in this e-file; a picked code that allows none clears the transport.
TEST_F(MapNames, CancelInTheTriggersEquipmentPickerChangesNothing)
{
    theFileEQP.entries[kInfantry].MovMethod = 3; // ground transportable
    InstallEqpPicker(&AnswerPick);
    SHex h{};
    h.trigType = 8;
    h.trigEqp = kFighter; // a plane: no ground transport in this e-file
    h.trigTransport = 5;
    for (int code : {int(kFighter), 300}) { // also a code beyond the file's count
        h.trigEqp = uint16_t(code);
        g_pickAnswer = -1;
        EXPECT_FALSE(PickTriggerEquipment(theGame, h)) << code;
        EXPECT_EQ(h.trigEqp, code);
        EXPECT_EQ(h.trigTransport, 5) << code;
        EXPECT_EQ(theGame.modified, 0) << code;
    }
    g_pickAnswer = kInfantry;
    EXPECT_TRUE(PickTriggerEquipment(theGame, h));
    EXPECT_EQ(h.trigEqp, kInfantry);
    EXPECT_EQ(h.trigTransport, 5);
    theGame.modified = 0;
    g_pickAnswer = kFighter;
    EXPECT_TRUE(PickTriggerEquipment(theGame, h));
    EXPECT_EQ(h.trigEqp, kFighter);
    EXPECT_EQ(h.trigTransport, 0);
    EXPECT_NE(theGame.modified, 0);
}

// Cloning, removing, cutting, copying, pasting, swapping and moving units in the unit array: the
// numbers the units get and the links between them that must keep naming the same units.
#include "UnitsFixture.h"

#include "data/SUnitXud.h"
#include "platform/base/Clipboard.h"
#include "data/CarrierHangars.h"
#include "units/UnitArrayEdits.h"

#include <vector>

namespace {

class UnitArray : public UnitsTest {
protected:
    void SetUp() override
    {
        UnitsTest::SetUp();
        theGame.loaded = 1;
        theGame.saveType = kSaveScenario;
        theGame.player[0].country = 1;
        theGame.player[1].country = 2;
        theGame.CountPlayers();
        theSettings.Options2 |= kOpt2SkipOKs;
    }
    void TearDown() override
    {
        theSettings.Options2 &= ~DWORD(kOpt2SkipOKs);
        UnitsTest::TearDown();
    }
    // n units of player 0, each with its index as experience.
    static void Units(int n)
    {
        for (int i = 1; i <= n; ++i)
            AddUnit(i, kInfantry, kDeployDeployed).experience = uint16_t(i);
        theGame.Renumber();
    }
    static std::vector<int> Experiences()
    {
        std::vector<int> out;
        for (int i = 1; i <= theGame.unitCount; ++i)
            out.push_back(theGame.units[i].experience);
        return out;
    }
};

BOOL ThreeClones(SCloneAsk& ask, void*)
{
    ask.clones = 3;
    FitCloneCount(ask);
    return TRUE;
}

BOOL Cancel(SCloneAsk&, void*)
{
    return FALSE;
}

} // namespace

TEST_F(UnitArray, CloningUnitFiveOfTenThreeTimes)
{
    Units(10);
    theGame.unitsPerPlayer = 100;
    CUnit& source = Unit(5);
    source.carrierLink = 9; // a carrier further up: the link follows it
    source.hangar[0] = 7;
    source.hangarCount = 1;
    source.flagsB |= kUnitB_InHangar;
    Unit(2).aiFollowUnit = 8;
    EXPECT_EQ(CloneCommand(theGame, 5, ThreeClones, nullptr), 6);
    ASSERT_EQ(theGame.unitCount, 13);
    EXPECT_EQ(Experiences(), (std::vector<int>{1, 2, 3, 4, 5, 5, 5, 5, 6, 7, 8, 9, 10}));
    for (int i = 9; i <= 13; ++i) {
        EXPECT_EQ(Unit(i).unitNumber, i) << i;
        EXPECT_EQ(Unit(i).playerNumber, i) << i;
    }
    for (int k = 1; k <= 3; ++k) {
        const CUnit& c = Unit(5 + k);
        EXPECT_EQ(c.unitNumber, 5 + k);
        EXPECT_EQ(c.playerNumber, 5 + k);
        EXPECT_EQ(c.deploy, kDeployHQ);
        EXPECT_EQ(c.carrierLink, 0) << "clones are in no carrier";
        EXPECT_EQ(c.hangarCount, 0);
        EXPECT_EQ(c.hangar[0], 0);
        EXPECT_FALSE(c.flagsB & kUnitB_InHangar);
    }
    EXPECT_EQ(Unit(5).carrierLink, 12);
    EXPECT_EQ(Unit(5).hangar[0], 10);
    EXPECT_EQ(Unit(2).aiFollowUnit, 11);
    EXPECT_TRUE(theGame.modified);
}

TEST_F(UnitArray, CloneLimitsAndNames)
{
    Units(2);
    theGame.unitsPerPlayer = 100;
    theGame.modified = 0;
    EXPECT_EQ(CloneCommand(theGame, 1, Cancel, nullptr), -1);
    EXPECT_EQ(theGame.unitCount, 2);

    // Name mode 1: each clone gets a new entry of the source's name.
    const int name = theGame.AddUnitName("Guards", &Unit(1));
    SCloneAsk ask;
    ask.source = 1;
    ask.maximum = 5;
    InitCloneAsk(theGame, ask);
    EXPECT_EQ(ask.nameGroup, "Name: Guards");
    EXPECT_TRUE(ask.namesEnabled);
    ask.clones = 9;
    FitCloneCount(ask);
    EXPECT_EQ(ask.clones, 5);
    const size_t names = theGame.unitNames.size();
    MakeClones(theGame, 1, 3, kCloneNewName);
    EXPECT_EQ(theGame.unitNames.size(), names + 3);
    for (int i = 2; i <= 4; ++i) {
        EXPECT_NE(Unit(i).nameIndex, name);
        EXPECT_EQ(theGame.NameEntry(Unit(i).nameIndex), "Guards");
    }
    SCloneAsk plain;
    plain.source = 5;
    InitCloneAsk(theGame, plain);
    EXPECT_EQ(plain.nameGroup, "No Name");
    EXPECT_FALSE(plain.namesEnabled);

    // At 1,600 units any number of clones is refused after the dialog.
    for (int i = 1; i <= kMaxUnits; ++i)
        AddUnit(i, kInfantry);
    ui.boxes.clear();
    auto one = [](SCloneAsk& a, void*) -> BOOL {
        a.clones = 1;
        return TRUE;
    };
    ui.boxAnswers = {IDYES};
    EXPECT_EQ(CloneCommand(theGame, 3, one, nullptr), -1);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_STREQ(ui.boxes.back().text.GetString(), "Too many units ...\nTry less clones... ");
    EXPECT_EQ(theGame.unitCount, kMaxUnits);
}

TEST_F(UnitArray, RemovingSevenThreeAndFiveRemovesExactlyThose)
{
    Units(8);
    ui.boxAnswers = {IDYES};
    EXPECT_EQ(RemoveSelectedUnits(theGame, {7, 3, 5}, 3), 2);
    EXPECT_EQ(ui.boxes[0].text, "Are you sure you want to REMOVE: 3 units?");
    EXPECT_EQ(Experiences(), (std::vector<int>{1, 2, 4, 6, 8}));
    EXPECT_EQ(Unit(6).eqpCode, 0) << "freed records are cleared";
    EXPECT_TRUE(theGame.modified);
}

TEST_F(UnitArray, RemovingACarrierFreesItsUnits)
{
    AddUnit(1, kCarrier);
    AddUnit(2, kNavalFighter).carrierLink = 1;
    AddUnit(3, kNavalFighter).carrierLink = 1;
    RebuildAllHangars(theGame);
    ASSERT_EQ(Unit(1).hangarCount, 2);
    ui.boxAnswers = {IDYES};
    RemoveSelectedUnits(theGame, {1}, 1);
    ASSERT_EQ(theGame.unitCount, 2);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(Unit(i).carrierLink, 0);
        EXPECT_FALSE(Unit(i).flagsB & kUnitB_InHangar);
    }
}

TEST_F(UnitArray, SwappingAndMovingCarriersKeepsTheirHangarUnits)
{
    AddUnit(1, kCarrier);
    AddUnit(2, kInfantry);
    AddUnit(3, kCarrier);
    AddUnit(4, kNavalFighter).carrierLink = 1;
    AddUnit(5, kNavalFighter).carrierLink = 3;
    AddUnit(6, kNavalFighter).carrierLink = 3;
    RebuildAllHangars(theGame);
    ui.boxAnswers = {IDYES};
    ASSERT_TRUE(SwapUnits(theGame, {1, 3}));
    EXPECT_EQ(Unit(4).carrierLink, 3);
    EXPECT_EQ(Unit(5).carrierLink, 1);
    EXPECT_EQ(Unit(6).carrierLink, 1);
    EXPECT_EQ(Unit(1).hangarCount, 2);
    EXPECT_EQ(Unit(3).hangarCount, 1);
    EXPECT_EQ(Unit(3).hangar[0], 4);
    // Move the carrier at 1 down past the unit at 2 in a list of 1, 2, 3.
    ui.boxAnswers = {IDYES};
    EXPECT_EQ(MoveUnitInList(theGame, {1, 2, 3}, {0}, +1), 1);
    EXPECT_EQ(Unit(2).eqpCode, kCarrier);
    EXPECT_EQ(Unit(5).carrierLink, 2);
    EXPECT_EQ(Unit(6).carrierLink, 2);
    EXPECT_EQ(Unit(2).hangarCount, 2);
    // A unit inside a hangar that moves is listed at its new place.
    ui.boxAnswers = {IDYES};
    ASSERT_TRUE(SwapUnits(theGame, {4, 1}));
    EXPECT_EQ(Unit(1).carrierLink, 3);
    EXPECT_EQ(Unit(3).hangar[0], 1);

    ui.boxes.clear();
    EXPECT_FALSE(SwapUnits(theGame, {1}));
    EXPECT_EQ(ui.boxes[0].text, "You must select 2 units \ninstead of 1 as you have now");
    ui.boxAnswers = {IDYES};
    EXPECT_EQ(MoveUnitInList(theGame, {1, 2, 3}, {0}, -1), -1) << "the first line cannot move up";
}

TEST_F(UnitArray, CopyAndPasteInAScenarioAppendsAndInASavedGameReplacesKeepingTheNumbers)
{
    plat::CMemClipboard clip;
    plat::IClipboard* prev = plat::SetClipboard(&clip);
    Units(3);
    Unit(2).experience = 222;
    Unit(2).player = 1;
    Unit(2).carrierLink = 1;
    CopyUnit(theGame, 2);
    EXPECT_TRUE(ClipboardHasUnit());
    const int n = PasteUnit(theGame, 1);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(Unit(4).experience, 222);
    EXPECT_EQ(Unit(4).deploy, kDeployHQ);

    theGame.saveType = kSaveSav;
    Unit(3).playerNumber = 3;
    const uint16_t number = Unit(3).unitNumber;
    EXPECT_EQ(PasteUnit(theGame, 3), 3);
    EXPECT_EQ(Unit(3).experience, 222);
    EXPECT_EQ(Unit(3).unitNumber, number);
    EXPECT_EQ(Unit(3).player, 1);
    EXPECT_EQ(Unit(3).carrierLink, 0) << "the pasted unit is in no carrier here";
    EXPECT_EQ(theGame.unitCount, 4);
    plat::SetClipboard(prev);
}

// Cut is a copy, then a removal. When another program holds the clipboard the copy fails: the
// unit stays, and Copy does not claim a copy it did not make.
TEST_F(UnitArray, ACutOrCopyThatCannotReachTheClipboardKeepsTheUnitAndClaimsNoCopy)
{
    plat::CMemClipboard clip;
    plat::IClipboard* prev = plat::SetClipboard(&clip);
    Units(2);
    ASSERT_TRUE(clip.Open()) << "another program holds the clipboard";
    theSettings.Options2 &= ~DWORD(kOpt2SkipOKs);
    ui.boxAnswers = {IDYES};
    EXPECT_EQ(CutUnit(theGame, 2), -1);
    EXPECT_EQ(theGame.unitCount, 2) << "the unit was removed although it was never copied";
    EXPECT_EQ(Experiences(), (std::vector<int>{1, 2}));

    ui.boxes.clear();
    CopyUnit(theGame, 1);
    for (const auto& box : ui.boxes)
        EXPECT_EQ(box.text.Find("copied on Clipboard"), -1) << box.text.GetString();
    clip.Close();

    // With the clipboard free again, Cut copies and removes.
    ui.boxAnswers = {IDYES};
    EXPECT_EQ(CutUnit(theGame, 2), 1);
    EXPECT_EQ(theGame.unitCount, 1);
    EXPECT_TRUE(ClipboardHasUnit());
    plat::SetClipboard(prev);
}

// A pasted unit is a new unit: it is in no carrier and carries none, whatever the copied unit
// held, and the carrier it came from keeps its own hangar list. Its other links to units and
// leaders stay only where they still mean the same thing here.
TEST_F(UnitArray, APastedUnitHoldsNoHangarNoCarrierAndOnlyLinksThatStillHold)
{
    plat::CMemClipboard clip;
    plat::IClipboard* prev = plat::SetClipboard(&clip);
    AddUnit(1, kCarrier);
    AddUnit(2, kNavalFighter).carrierLink = 1;
    AddUnit(3, kNavalFighter).carrierLink = 1;
    AddUnit(4, kInfantry, kDeployDeployed, 1);
    RebuildAllHangars(theGame);
    theGame.Renumber();
    ASSERT_EQ(Unit(1).hangarCount, 2);
    Unit(2).flagsB |= kUnitB_InHangar;
    Unit(3).flagsB |= kUnitB_InHangar;

    CopyUnit(theGame, 1);
    ASSERT_EQ(PasteUnit(theGame, 1), 5);
    EXPECT_EQ(Unit(5).hangarCount, 0);
    EXPECT_EQ(Unit(5).hangar[0], 0);
    EXPECT_EQ(Unit(5).hangar[1], 0);

    Unit(2).aiFollowUnit = 3; // a unit of its own player
    Unit(2).leader = 2;       // the player's leader record 2
    CopyUnit(theGame, 2);
    ASSERT_EQ(PasteUnit(theGame, 1), 6);
    EXPECT_EQ(Unit(6).carrierLink, 0);
    EXPECT_FALSE(Unit(6).flagsB & kUnitB_InHangar);
    EXPECT_EQ(Unit(6).aiFollowUnit, 3) << "unit 3 is still a unit of its player";
    EXPECT_EQ(Unit(6).leader, 0) << "leader record 2 is unit 2's";
    EXPECT_EQ(Unit(1).hangarCount, 2);
    EXPECT_EQ(Unit(1).hangar[0], 2);
    EXPECT_EQ(Unit(1).hangar[1], 3);

    // Following a unit of another player, or a number past the units: no unit to follow here.
    for (int follow : {4, 40}) {
        Unit(3).aiFollowUnit = uint16_t(follow);
        CopyUnit(theGame, 3);
        const int n = PasteUnit(theGame, 1);
        ASSERT_GT(n, 0);
        EXPECT_EQ(Unit(n).aiFollowUnit, 0) << follow;
    }

    // In a saved game the paste replaces the current unit with the same rules.
    theGame.saveType = kSaveSav;
    Unit(2).aiFollowUnit = 4;
    CopyUnit(theGame, 2);
    ASSERT_EQ(PasteUnit(theGame, 5), 5);
    EXPECT_EQ(Unit(5).carrierLink, 0);
    EXPECT_EQ(Unit(5).aiFollowUnit, 0);
    EXPECT_EQ(Unit(5).leader, 0);
    plat::SetClipboard(prev);
}

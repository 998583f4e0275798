// Every operation that adds, removes or moves unit records, in the units view, the map settings
// view and the game data alike: afterwards every other unit still names the same carrier, the
// same units in its hangar, the same followed unit and the same name, and a link to a unit that
// is gone is cleared rather than left on whatever took its number.
#include "tests/mapview/MapViewFixture.h"

#include "core/CSet.h"
#include "data/CarrierHangars.h"
#include "data/SUnitXud.h"
#include "mapview/MapUnitMoves.h"
#include "mapview/MapUnitTools.h"
#include "platform/base/Clipboard.h"
#include "units/CStackData.h"
#include "units/CUnitImportData.h"
#include "units/UnitArrayEdits.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// What one unit's links name, by the identities of the units they name (0: no link).
struct SLinks {
    // Runs each operation that changes unit records on the same nine units and compares the links
    // before and after. Records change their numbers, so links are compared by identity: Build
    // stores 100 times the original number as experience, which travels with the record. Snapshot
    // turns every link into such identities, the test works out from the two snapshots which units
    // are gone, and it expects their links cleared and all others unchanged. Records an operation
    // adds are reported by it, left out of the comparison and checked separately.
    int carrier = 0;
    bool inHangar = false;
    // Slot order is not compared, but a unit listed twice still counts twice, which a plain set
    // would hide.
    std::multiset<int> hangar;
    // Kept apart from the list because the stored count can disagree with the slots in use.
    int hangarCount = 0;
    int follow = 0;
    std::string name;
    int nameError = 0;
};

class UnitLinks : public MapViewTest {
public:
    // The operations receive a UnitLinks reference, through which the derived test class may not
    // reach protected members, hence these public accessors.
    CMapViewData& View() { return view; }
    CMapMouse& Mouse() { return mouse; }
    void AnswerYes() { ui.boxAnswers = {IDYES}; }

protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        // theSettings is shared by all tests, so the old value is kept and put back in TearDown.
        m_high = theSettings.OptionsHigh;
        theSettings.OptionsHigh &= static_cast<WORD>(~kOptHiStackNoSwaps);
        theSettings.Options2 |= kOpt2SkipOKs;
        theGame.saveType = kSaveScenario;
        theGame.unitsPerPlayer = 100;
        // Copy and paste go to a clipboard in memory, so the cases neither depend on the system
        // clipboard nor change it.
        prevClip = plat::SetClipboard(&clip);
        view.embarkOnDrag = 0;
        view.stacksAllowed = 1;
    }
    void TearDown() override
    {
        // The replacement is a member of this fixture, so the former clipboard has to be back
        // before the fixture is destroyed; otherwise a dangling pointer would stay installed.
        plat::SetClipboard(prevClip);
        theSettings.OptionsHigh = m_high;
        theSettings.Options2 &= ~DWORD(kOpt2SkipOKs);
        MapViewTest::TearDown();
    }

    // Nine units: a carrier holding two planes, a named unit, followers in a ring and across
    // players, two units that may join, one of the second player.
    void Build()
    {
        // Every unit except the first two follows another one. The columns are equipment, row,
        // column, player and the number followed, and a unit's number is its place in the table.
        const struct {
            int code, row, col, player, follows;
        } rows[] = {
            {kCarrier, 2, 2, 0, 0},      {kNavalFighter, 2, 2, 0, 0}, {kNavalFighter, 2, 2, 0, 6},
            {kInfantry, 4, 4, 0, 7},     {kInfantry, 4, 4, 0, 1},     {kInfantry, 5, 5, 0, 4},
            {kInfantry, 6, 6, 0, 8},     {kInfantry, 6, 6, 0, 2},     {kInfantry, 8, 8, 1, 5},
        };
        int n = 0;
        for (const auto& r : rows) {
            CUnit& u = Place(++n, r.code, r.row, r.col, r.player);
            u.experience = uint16_t(100 * n); // the unit's identity
            u.aiFollowUnit = uint16_t(r.follows);
            u.nameIndex = u.eqpCode;
            u.baseStrength = 3;
            u.side = uint8_t(r.player);
        }
        // Only the planes' side of the link is written here. RebuildAllHangars fills the carrier's
        // slots and count from it, so it has to run after these lines.
        Unit(2).carrierLink = 1;
        Unit(3).carrierLink = 1;
        Unit(2).flagsB |= kUnitB_InHangar;
        Unit(3).flagsB |= kUnitB_InHangar;
        RebuildAllHangars(theGame);
        theGame.AddUnitName("Guards", &Unit(4));
        theGame.nameCount = uint16_t(theGame.unitNames.size());
        theGame.Renumber();
        // The view finds the units of a hex through this index, which knows nothing of the units
        // just placed until it is rebuilt.
        view.RebuildUnitIndex();
    }

    static int Identity(int number)
    {
        // A number that names no unit gives its negative, which equals no identity. A link left at
        // 12 with nine units present becomes -12 and fails the comparison instead of passing as
        // "no link".
        return theGame.IsValidIndex(number) ? theGame.units[number].experience : (number == 0 ? 0 : -number);
    }

    // Every unit's links by identity, leaving out the records at skip (new units).
    static std::map<int, SLinks> Snapshot(const std::set<int>& skip = {})
    {
        std::map<int, SLinks> out;
        for (int i = 1; i <= theGame.unitCount; ++i) {
            // The skipped entries are record numbers, not identities: a clone or pasted copy can
            // carry the experience of its source and would clash with it in the map.
            if (skip.count(i))
                continue;
            CUnit& u = theGame.units[i];
            SLinks l;
            l.carrier = Identity(u.carrierLink);
            l.inHangar = (u.flagsB & kUnitB_InHangar) != 0;
            for (uint16_t slot : u.hangar)
                if (slot != 0)
                    l.hangar.insert(Identity(slot));
            l.hangarCount = u.hangarCount;
            l.follow = Identity(u.aiFollowUnit);
            CString name;
            u.GetName(name, TRUE);
            l.name = name.GetString();
            l.nameError = u.CheckName(FALSE);
            // A second unit with the same identity would overwrite the first in the map and hide
            // it from the comparison, so it is reported here.
            EXPECT_EQ(out.count(u.experience), 0u) << "identity " << u.experience << " twice";
            out[u.experience] = l;
        }
        return out;
    }

    CMapMouse mouse{view};
    plat::CMemClipboard clip;
    plat::IClipboard* prevClip = nullptr;
    WORD m_high = 0;
};

// An operation on the fixture: returns the records it added (left out of the comparison).
using Operation = std::function<std::set<int>(UnitLinks&)>;

} // namespace

TEST_F(UnitLinks, EveryRecordMoveKeepsEveryOtherUnitsLinks)
{
    // Each case does one operation and returns the numbers of the records it added, or an empty
    // set when it only moves or removes.
    const struct {
        const char* what;
        Operation run;
    } cases[] = {
        {"clone (inserted after unit 4)",
         [](UnitLinks&) {
             // The copies take numbers 5 and 6, so the old units 5 to 9 become 7 to 11. Unit 9,
             // which followed 5, must now name 7.
             MakeClones(theGame, 4, 2, kCloneSameName);
             return std::set<int>{5, 6};
         }},
        {"Insert (the stack of hex 4,4 rotated)",
         [](UnitLinks& t) {
             t.View().RebuildUnitIndex();
             t.View().curRow = 4;
             t.View().curCol = 4;
             t.View().selectedUnit = t.View().HexUnitsAt(4, 4).shownUnit;
             EXPECT_TRUE(t.Mouse().RotateStack());
             return std::set<int>{};
         }},
        {"delete (the carrier and unit 6)",
         [](UnitLinks& t) {
             t.AnswerYes();
             // With units 1 and 6 gone, both planes must lose their carrier and hangar flag, and
             // units 3 and 5, which followed 6 and 1, must follow nobody.
             EXPECT_GE(RemoveSelectedUnits(theGame, {1, 6}, 1), 0);
             return std::set<int>{};
         }},
        {"cut (a plane in the carrier)",
         [](UnitLinks& t) {
             t.AnswerYes();
             // The carrier must drop from two listed planes to one, and unit 8, which followed the
             // plane, must be released.
             EXPECT_GE(CutUnit(theGame, 2), 0);
             return std::set<int>{};
         }},
        {"cut (the map view's, through the game data)",
         [](UnitLinks&) {
             theGame.RemoveUnit(5);
             return std::set<int>{};
         }},
        {"join (units 7 and 8)",
         [](UnitLinks&) {
             // Which of the two records survives is not assumed here; the comparison takes it from
             // the identity missing afterwards.
             EXPECT_TRUE(JoinUnitsCommand(theGame, 7));
             return std::set<int>{};
         }},
        {"paste (units view) of a plane in the carrier",
         [](UnitLinks&) {
             CopyUnit(theGame, 3);
             // The copied plane has a link to carrier 1. The copy must arrive without it, or it
             // would claim to be in a hangar that does not list it.
             const int n = PasteUnit(theGame, 1);
             EXPECT_EQ(n, 10);
             return std::set<int>{n};
         }},
        {"paste (map view) of the carrier",
         [](UnitLinks&) {
             theGame.CopyUnitToClipboard(1);
             EXPECT_TRUE(plat::Clipboard().Open());
             // The copied carrier has planes 2 and 3 in its slots; they stay with the original,
             // and the new one starts empty.
             const int n = theGame.PasteUnitFromClipboard(kDeployDeployed, 9, 9, TRUE);
             EXPECT_EQ(n, 10);
             return std::set<int>{n};
         }},
        {"import of two records",
         [](UnitLinks&) {
             CUnitImportData data(theGame);
             data.records.resize(2);
             for (int i = 0; i < 2; ++i) {
                 CUnit u;
                 u.Clear();
                 u.eqpCode = kInfantry;
                 u.unitNumber = uint16_t(20 + i);
                 // The first record follows the second, which comes along. The second names 3, a
                 // number that is in use here but for an unrelated unit.
                 u.aiFollowUnit = uint16_t(i == 0 ? 21 : 3);
                 // Unit 1 is a real carrier in this game, so a link carried over by mistake would
                 // look valid.
                 u.carrierLink = 1;
                 u.GetImage(data.records[size_t(i)].unit);
             }
             data.FillList();
             EXPECT_EQ(data.Append({0, 1}), 2);
             return std::set<int>{10, 11};
         }},
        {"split of unit 5",
         [](UnitLinks&) {
             theGame.SplitUnit(5);
             return std::set<int>{10};
         }},
        {"stack reorder (units 4 and 5)",
         [](UnitLinks&) {
             CStackData stack(theGame);
             stack.m_currentUnit = 4;
             stack.m_list = {4, 5};
             stack.m_hasList = TRUE;
             EXPECT_TRUE(stack.Open());
             stack.MoveUp();
             // If the selected entry was already at the top, MoveUp changed nothing and record 4
             // is still the old one; moving down then makes the exchange.
             if (Unit(4).experience == 400)
                 stack.MoveDown();
             EXPECT_EQ(Unit(4).experience, 500) << "the records were exchanged";
             return std::set<int>{};
         }},
        {"drag swap (unit 4 dropped on unit 6)",
         [](UnitLinks& t) {
             t.View().RebuildUnitIndex();
             t.Mouse().SetPasteMode(kPasteUnit);
             // The tool holds the dragged unit and the current hex is the target. Hex 5,5 holds
             // unit 6 alone, so the drop exchanges records 4 and 6.
             t.Mouse().tool.unit = 4;
             t.View().curRow = 5;
             t.View().curCol = 5;
             EXPECT_TRUE(t.Mouse().PasteAtCurrentHex().changed);
             EXPECT_EQ(Unit(6).experience, 400) << "the records were exchanged";
             return std::set<int>{};
         }},
        {"swap (units view, the carrier and unit 9)",
         [](UnitLinks& t) {
             t.AnswerYes();
             EXPECT_TRUE(SwapUnits(theGame, {1, 9}));
             return std::set<int>{};
         }},
        {"move up in the list (unit 3)",
         [](UnitLinks& t) {
             t.AnswerYes();
             // The second list holds positions counted from 0, so 2 means unit 3, and -1 moves it
             // one place up, past unit 2.
             EXPECT_EQ(MoveUnitInList(theGame, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {2}, -1), 1);
             return std::set<int>{};
         }},
        {"removal of killed units (the carrier and unit 6)",
         [](UnitLinks&) {
             Unit(1).deploy = kDeployKilled;
             Unit(6).deploy = kDeployKilled;
             theGame.RemoveKilledUnits();
             return std::set<int>{};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the same nine units. The selection is cleared as well, as it
        // could still name units of the case before.
        theGame.ClearUnits(-1);
        view.selection.clear();
        Build();
        const std::map<int, SLinks> before = Snapshot();
        const std::set<int> added = c.run(*this);
        const std::map<int, SLinks> after = Snapshot(added);
        // Derived from the snapshots and not declared by the case, so an operation is free in
        // which record it drops.
        std::set<int> gone;
        for (const auto& [id, l] : before)
            if (!after.count(id))
                gone.insert(id);
        for (const auto& [id, was] : before) {
            if (gone.count(id))
                continue;
            SCOPED_TRACE("unit " + std::to_string(id / 100));
            ASSERT_TRUE(after.count(id));
            const SLinks& now = after.at(id);
            // The expectation is the old state with only the links to vanished units taken out, so
            // any other difference is an error.
            SLinks want = was;
            if (gone.count(want.carrier)) {
                want.carrier = 0;
                want.inHangar = false;
            }
            if (gone.count(want.follow))
                want.follow = 0;
            for (int g : gone)
                want.hangar.erase(g);
            EXPECT_EQ(now.carrier, want.carrier);
            EXPECT_EQ(now.inHangar, want.inHangar);
            EXPECT_EQ(now.hangar, want.hangar);
            // The stored count must match the slots that remain: after a cut of one of the two
            // planes it has to be 1.
            EXPECT_EQ(now.hangarCount, int(want.hangar.size()));
            EXPECT_EQ(now.follow, want.follow);
            EXPECT_EQ(now.name, want.name);
            EXPECT_EQ(now.nameError, 0);
        }
        // A new record is in no carrier and carries no units; it follows a unit that is here.
        for (int a : added) {
            SCOPED_TRACE("new record " + std::to_string(a));
            ASSERT_TRUE(theGame.IsValidIndex(a));
            const CUnit& u = theGame.units[a];
            EXPECT_EQ(u.carrierLink, 0);
            EXPECT_FALSE(u.flagsB & kUnitB_InHangar);
            EXPECT_EQ(u.hangarCount, 0);
            EXPECT_TRUE(std::all_of(std::begin(u.hangar), std::end(u.hangar), [](uint16_t s) { return s == 0; }));
            // A copy may keep following the unit its source followed, so a nonzero link is
            // accepted as long as it names an existing record.
            EXPECT_TRUE(u.aiFollowUnit == 0 || theGame.IsValidIndex(u.aiFollowUnit)) << u.aiFollowUnit;
            EXPECT_EQ(theGame.units[a].CheckName(FALSE), 0);
        }
    }
}

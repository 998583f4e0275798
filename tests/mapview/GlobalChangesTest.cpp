// The global changes of the map views: terrain counts and bulk changes over any map, the flags,
// owners, names and player moves over the loaded game, and the hex-side, river, terrain and
// fortress commands of the map settings view.
#include "tests/mapview/MapViewFixture.h"

#include "data/GameTexts.h"
#include "mapview/GlobalChanges.h"
#include "mapview/MapSideCommands.h"

#include <memory>

namespace {

class GlobalChanges : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        theGame.m_MapDefined = 1;
        theGame.modified = 0;
        theGame.m_Modified = 0;
    }
};

} // namespace

TEST_F(GlobalChanges, MapGlobalsCountAndChangeTheWholeGrid)
{
    auto map = std::make_unique<CGameMap>();
    map->m_MapDefined = 1;
    map->m_Rows = 5;
    map->m_Cols = 5;
    // Twelve forest hexes, two of them past the map's own size but inside the grid.
    for (int i = 0; i < 10; ++i)
        map->GetCellRC(i % 5, i / 5).terrain = 3;
    map->GetCellRC(109, 120).terrain = 3;
    map->GetCellRC(60, 70).terrain = 3;
    map->GetCellRC(60, 70).nameIndex = 1;
    map->GetCellRC(1, 1).owner = 1;
    map->GetCellRC(1, 2).owner = 2;
    map->GetCellRC(1, 2).hexFlags = 0x0100;

    SGlobalMapCounts n = CountMapHexes(*map);
    EXPECT_EQ(n.terrain[3], 12);
    EXPECT_EQ(n.named[3], 1);
    EXPECT_EQ(n.terrain[0], kMapMaxRows * kMapMaxCols - 12);
    EXPECT_EQ(n.giving, 1);
    EXPECT_EQ(n.notGiving, 1);

    EXPECT_EQ(ChangeMapTerrain(*map, 4, 0), 0) << "no target terrain";
    EXPECT_FALSE(map->m_Modified);
    EXPECT_EQ(ChangeMapTerrain(*map, 4, 1), 12); // Forest to Clear
    EXPECT_EQ(CountMapHexes(*map).terrain[3], 0);
    EXPECT_TRUE(map->m_Modified);

    // A painted hex whose terrain is replaced keeps the mark only on a terrain that carries it,
    // as a change through the hex panel does.
    struct PaintCase {
        int from;
        int to;
        bool keepsPaint;
    };
    for (const PaintCase& c : {PaintCase{2, 0, false}, PaintCase{12, 5, false}, PaintCase{11, 2, true}}) {
        SCOPED_TRACE(testing::Message() << "terrain " << c.from << " -> " << c.to);
        SHex& painted = map->GetCellRC(3, 3);
        painted.terrain = static_cast<uint8_t>(c.from);
        painted.hexState = kStatePaint;
        EXPECT_EQ(ChangeMapTerrain(*map, c.from + 1, c.to + 1), 1);
        EXPECT_EQ(painted.terrain, c.to);
        EXPECT_EQ((painted.hexState & kStatePaint) != 0, c.keepsPaint);
        painted = SHex{};
    }

    // Names: a terrain without hexes, "No change", then an empty name that removes names.
    int changed = 0;
    CString message;
    EXPECT_FALSE(SetNamesForTerrain(*map, 4, "Wood", changed, message));
    EXPECT_EQ(message, CString("Nothing to change ..."));
    message.Empty();
    EXPECT_FALSE(SetNamesForTerrain(*map, 0, "Wood", changed, message));
    EXPECT_EQ(message, CString("Nothing to change ..."));
    EXPECT_TRUE(SetNamesForTerrain(*map, 1, "", changed, message));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(map->GetCellRC(60, 70).nameIndex, 0);
    EXPECT_TRUE(SetNamesForTerrain(*map, 1, "Plain", changed, message));
    EXPECT_EQ(map->GetName(map->GetCellRC(109, 120).nameIndex), CString("Plain"));

    // Prestige: only a map with owned hexes giving prestige changes.
    EXPECT_EQ(ResetMapPrestige(*map), 1);
    auto empty = std::make_unique<CGameMap>();
    EXPECT_EQ(ResetMapPrestige(*empty), 0);
    EXPECT_FALSE(empty->m_Modified);
}

TEST_F(GlobalChanges, MovingPlayerThreeToOneMovesHexesMarksAndUnitsAndRemovesIt)
{
    theGame.player[0].country = 3;
    theGame.player[0].side = 0;
    theGame.player[2].country = 9;
    theGame.player[2].allies[0] = 5;
    theGame.player[2].side = 1;
    SHex& owned = theGame.GetCellRC(2, 2);
    owned.owner = 3;
    owned.flag = 9;
    SHex& supply = theGame.GetCellRC(4, 4);
    supply.victory = 0x0100 | 0x0400; // supply of players 1 and 3
    supply.hexFlags = 0x0004;         // deploy of player 3
    Place(1, kInfantry, 3, 3, 2).side = 1;
    Place(2, kInfantry, 3, 4, 0);

    SGlobalNacs q;
    q.moveFrom = 3;
    q.moveTo = 1;
    const SNacsResult r = ApplyGlobalNacs(theGame, q);
    EXPECT_EQ(owned.owner, 1);
    EXPECT_EQ(supply.victory, 0x0100) << "the supply set {1, 3} becomes {1}";
    EXPECT_EQ(supply.hexFlags, 0x0001);
    EXPECT_EQ(r.units, 1);
    EXPECT_EQ(r.moved, 1 + 2 + 1); // owner, two sets, one unit
    EXPECT_TRUE(q.changed);
    EXPECT_TRUE(theGame.modified);
    // Renumbered: the moved unit is player 1's now and on player 1's side.
    int moved = 0;
    for (int n = 1; n <= theGame.unitCount; ++n)
        if (Unit(n).y == 3 && Unit(n).x == 3)
            moved = n;
    ASSERT_GT(moved, 0);
    EXPECT_EQ(Unit(moved).player, 0);
    EXPECT_EQ(Unit(moved).side, 0);
    EXPECT_EQ(theGame.player[2].country, 0);
    EXPECT_EQ(theGame.player[2].allies[0], 0);
    EXPECT_EQ(NacsPlayerItems(theGame, FALSE)[3], CString("Not set"));
    EXPECT_EQ(GlobalNacsMessage(q, r),
              CString("\n4 data for player 3 has changed to player 1\n0 Hexes have modified "
                      "owner\n0 Hexes have modified player\n0 Hexes have been named\n0 "
                      "Hexes have chenged terrain type\n"));
}

TEST_F(GlobalChanges, FlagsPlayersAndNamesInOneOkAndTheRefusedMove)
{
    theGame.GetCellRC(1, 1).flag = 5; // flag A
    theGame.GetCellRC(1, 2).flag = 7; // flag B
    theGame.GetCellRC(1, 3).flag = 5;
    theGame.GetCellRC(1, 3).owner = 2;
    theGame.GetCellRC(8, 8).terrain = 3;
    theGame.CGameMap::AddName("Wood");

    SGlobalNacs q;
    q.replaceFlag = 5 + 1;
    q.withFlag = 7 + 1;
    q.flagForPlayer = 7 + 1;
    q.setPlayer = 2;
    q.nameTerrain = 3 + 1;
    q.setMapName = 1 + 1;
    const SNacsCounts n = CountNacsMatches(theGame, q);
    EXPECT_EQ(n.flags, 2);
    EXPECT_EQ(n.players, 1) << "counted before the flags change";
    EXPECT_EQ(n.names, 1);
    const SNacsResult r = ApplyGlobalNacs(theGame, q);
    EXPECT_EQ(r.flags, 2);
    EXPECT_EQ(r.players, 3) << "the former flag A hexes take the player too";
    for (int c : {1, 2, 3})
        EXPECT_EQ(theGame.GetCellRC(1, c).owner, 2);
    EXPECT_EQ(theGame.GetCellRC(8, 8).nameIndex, 1);

    // "Clear player if any" empties the owner.
    q = SGlobalNacs{};
    q.flagForPlayer = 7 + 1;
    q.setPlayer = 5;
    ApplyGlobalNacs(theGame, q);
    EXPECT_EQ(theGame.GetCellRC(1, 3).owner, 0);

    // One player in both move combos is refused; everything at "No change" changes nothing.
    q = SGlobalNacs{};
    q.moveFrom = q.moveTo = 2;
    EXPECT_TRUE(IsNacsMoveRefused(q));
    theGame.modified = 0;
    const SNacsResult none = ApplyGlobalNacs(theGame, q);
    EXPECT_FALSE(q.changed);
    EXPECT_FALSE(theGame.modified);
    EXPECT_EQ(theGame.player[1].country, 4) << "not removed";
    EXPECT_EQ(none.moved + none.flags + none.players + none.names, 0);

    // Every choice at "No change": nothing changes and the message still comes, all zeros.
    q = SGlobalNacs{};
    const SNacsResult zero = ApplyGlobalNacs(theGame, q);
    EXPECT_FALSE(q.changed);
    EXPECT_FALSE(theGame.modified);
    EXPECT_EQ(GlobalNacsMessage(q, zero),
              CString("\n0 data for player 0 has changed to player 0\n0 Hexes have modified owner\n0 Hexes "
                      "have modified player\n0 Hexes have been named\n0 Hexes have chenged terrain type\n"));
}

TEST_F(GlobalChanges, RiverRoadTerrainAndFortressCommands)
{
    SHex& h = theGame.GetCellRC(4, 4);
    h.riverConex = 9;
    theGame.m_HasConex = 0;
    const uint8_t special[] = {254, 255, 254};
    for (uint8_t want : special) {
        RiverSpecialCommand(theGame, h);
        EXPECT_EQ(h.riverConex, want);
    }
    EXPECT_TRUE(theGame.m_HasConex);
    h.riverConex = 255;
    RiverSideCommand(theGame, h, 5); // Alt+NumPad 7
    EXPECT_EQ(h.riverConex, 0x80);
    RiverSideCommand(theGame, h, 0);
    EXPECT_EQ(h.riverConex, 0x81);

    // Rails: the last side gone takes the rail station with it.
    h.railSides = 0x01;
    h.hexFlags = 0x2000;
    FlipRoadOrRailSide(h, FALSE, 0);
    EXPECT_EQ(h.railSides, 0);
    EXPECT_EQ(h.hexFlags, 0);
    FlipRoadOrRailSide(h, TRUE, 2);
    EXPECT_EQ(h.roadSides, 0x08);

    // A painted airfield made Clear loses the paint bit, made Fortification keeps it.
    SHex& field = theGame.GetCellRC(6, 6);
    field.terrain = 2;
    field.hexState = 0x8000;
    EXPECT_TRUE(ChangeHexTerrain(theGame, 6, 6, 11));
    EXPECT_EQ(field.hexState, 0x8000);
    EXPECT_TRUE(ChangeHexTerrain(theGame, 6, 6, 0));
    EXPECT_EQ(field.hexState, 0);

    // A river hex joins its river neighbours, which gain the opposite side; a sea end stays.
    theGame.GetCellRC(5, 6).terrain = 10; // north of (6, 6)
    theGame.GetCellRC(7, 6).terrain = 13; // south
    theGame.GetCellRC(7, 6).riverConex = 254;
    EXPECT_TRUE(ChangeHexTerrain(theGame, 6, 6, 10));
    EXPECT_EQ(field.riverConex, 0x01 | 0x10);
    EXPECT_EQ(theGame.GetCellRC(5, 6).riverConex, 0x10);
    EXPECT_EQ(theGame.GetCellRC(7, 6).riverConex, 254);

    // Fortress: owned hexes only, defence 0..9.
    SHex& fort = theGame.GetCellRC(2, 2);
    CString message;
    EXPECT_FALSE(FortressStep(fort, 1, message));
    EXPECT_EQ(message, CString("Hex must be owned to set a Fortress"));
    EXPECT_EQ(fort.fortLevel, 0);
    fort.owner = 1;
    EXPECT_TRUE(FortressStep(fort, 1, message));
    EXPECT_EQ(fort.fortLevel, 1);
    EXPECT_EQ(fort.fortStrength, 5);
    fort.fortLevel = 9;
    EXPECT_FALSE(FortressStep(fort, 1, message));
    EXPECT_EQ(fort.fortLevel, 9);
    fort.fortLevel = 1;
    EXPECT_TRUE(FortressStep(fort, -1, message));
    EXPECT_EQ(fort.fortStrength, 0);
}

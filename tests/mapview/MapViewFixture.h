#pragma once
// The current game on the program-wide unit array with the units fixture's equipment file, a
// 10 x 12 map, two players on opposite sides, and the map view's state and filter reset.
#include "data/SUnitFilter.h"
#include "mapview/CMapViewData.h"
#include "tests/units/UnitsFixture.h"

class MapViewTest : public UnitsTest {
protected:
    void SetUp() override
    {
        UnitsTest::SetUp();
        MapViewFilter.Reset();
        UnitsViewFilter.Reset();
        theGame.loaded = 1;
        theGame.m_Rows = 10;
        theGame.m_Cols = 12;
        theGame.player[0].country = 3;
        theGame.player[1].country = 4;
        theGame.player[1].side = 1;
        theGame.SetTiledMarker();
        view.tiled = 1;
    }
    void TearDown() override
    {
        MapViewFilter.Reset();
        UnitsViewFilter.Reset();
        UnitsTest::TearDown();
    }
    // A unit of a player at a hex.
    static CUnit& Place(int n, int code, int row, int col, int player = 0, int deploy = kDeployDeployed)
    {
        CUnit& u = AddUnit(n, code, deploy, player);
        u.y = static_cast<int16_t>(row);
        u.x = static_cast<int16_t>(col);
        u.strength = 10;
        return u;
    }

    CMapViewData view{theGame};
};

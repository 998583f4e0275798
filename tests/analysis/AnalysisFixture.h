#pragma once
// A small loaded game for the map analysis tests: a 7 x 7 map (all clear) in the current game,
// an equipment file of a few movers, a plain movement-cost table, the main log in a temporary
// folder and a scripted UI host. Everything program-wide is put back afterwards.
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/SEqp.h"
#include "analysis/MoveGrid.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace afix {

enum {
    kNothing = 0,
    kInfantry = 1, // leg, 3 points, range 1, spot 2
    kTank = 2,     // tracked, 4 points, fuel 50
    kTruck = 3,    // wheeled transport, 6 points
    kGun = 4,      // artillery (class 9), towed, range 2
    kPlane = 5,    // air, 8 points
    kEngineer = 6, // leg, bridges rivers
    kBunker = 7,   // a fort that cuts sight
    kScreen = 8,   // infantry that lets fire pass
    kShip = 9,     // naval
    kEqpCount = 10,
};
constexpr int kTracked = 0, kWheeled = 1, kLeg = 3, kTowed = 4, kAirMove = 5, kNaval = 10;
// Terrain codes used by the tests.
constexpr int tClear = 0, tCity = 1, tForest = 3, tHill = 5, tMountain = 6, tOcean = 9, tRiver = 10,
              tEscarp = 14;

} // namespace afix

class AnalysisTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace afix;
        std::memcpy(m_cost, theSettings.MoveCost, sizeof(m_cost));
        m_logFolder = theSettings.LogFolder;
        m_options2 = theSettings.Options2;
        theSettings.LogFolder = dir.Path() + "/logs/";
        dir.Write("logs/.keep", "");
        theMainLog.SetName("analysis");
        for (auto& t : theSettings.MoveCost)
            for (auto& m : t)
                for (auto& g : m)
                    g = 255;
        for (int m = 0; m < kMoveMethods; ++m)
            for (int g = 0; g < kGroundConditions; ++g) {
                auto& c = theSettings.MoveCost;
                c[tClear][m][g] = 2;
                c[tCity][m][g] = 1;
                c[2][m][g] = 1;
                c[tForest][m][g] = 3;
                c[tHill][m][g] = 3;
                c[tMountain][m][g] = 254;
                c[tRiver][m][g] = 5;
                c[12][m][g] = 1;
                c[19][m][g] = 1; // roads
                c[20][m][g] = 1; // rails
            }
        for (int g = 0; g < kGroundConditions; ++g) {
            theSettings.MoveCost[tOcean][kNaval][g] = 1;
            theSettings.MoveCost[tClear][kNaval][g] = 255;
        }

        ASSERT_TRUE(theFileEQP.SetSize(kEqpCount));
        auto set = [](int code, int cls, int method, int points) -> SEqp& {
            SEqp& e = theFileEQP.entries[code];
            e.ECode = static_cast<uint16_t>(code);
            e.Class = static_cast<uint8_t>(cls);
            e.MovMethod = static_cast<uint8_t>(method);
            e.MovRange = static_cast<uint8_t>(points);
            e.Range = 1;
            e.Spot = 2;
            return e;
        };
        set(kInfantry, 1, kLeg, 3);
        set(kTank, 2, kTracked, 4).Fuel = 50;
        set(kTruck, 9, kWheeled, 6);
        set(kGun, 9, kTowed, 1).Range = 2;
        SEqp& plane = set(kPlane, 11, kAirMove, 8);
        plane.Air = 1;
        plane.Spot = 4;
        set(kEngineer, 1, kLeg, 3).SetSpecial(kSpBridge, TRUE);
        set(kBunker, 6, kTracked, 0).SetSpecial(kSpCutLos, TRUE);
        set(kScreen, 1, kLeg, 3).SetSpecial(kSpAllowLof, TRUE);
        set(kShip, 16, kNaval, 5);

        theGame.Reset();
        theGame.loaded = 1;
        theGame.saveType = kSaveScenario;
        theGame.player[0].country = 1;
        theGame.player[1].country = 2;
        theGame.player[1].side = 1;
        SetMapSize(7, 7);
        ResetHexMoveGrid();
    }
    void TearDown() override
    {
        ResetHexMoveGrid();
        theGame.Reset();
        theFileEQP.FreeEqps();
        theMainLog.Close(FALSE);
        std::memcpy(theSettings.MoveCost, m_cost, sizeof(m_cost));
        theSettings.LogFolder = m_logFolder;
        theSettings.Options2 = m_options2;
    }

    static void SetMapSize(int rows, int cols)
    {
        theGame.m_Rows = static_cast<uint8_t>(rows);
        theGame.m_Cols = static_cast<uint8_t>(cols);
        theGame.m_LastRow = rows - 1;
        theGame.m_LastCol = cols - 1;
    }

    // A deployed unit of side 0 or 1 at (col, row); its record.
    CUnit& Add(int eqp, int side, int col, int row)
    {
        const int n = ++theGame.unitCount;
        CUnit& u = theGame.units[n];
        u.Clear();
        u.unitNumber = static_cast<uint16_t>(n);
        u.eqpCode = u.appearanceCode = static_cast<uint16_t>(eqp);
        u.player = static_cast<uint8_t>(side);
        u.side = static_cast<uint8_t>(side);
        u.strength = 10;
        u.fuel = 50;
        u.deploy = kDeployDeployed;
        u.x = static_cast<int16_t>(col);
        u.y = static_cast<int16_t>(row);
        u.CacheEqp();
        return u;
    }
    // Gives a unit a leader whose skill bytes are a and b.
    static void GiveLeader(CUnit& u, int a, int b)
    {
        u.leader = 1;
        SLeader* l = theGame.GetLeader(u.player, 1);
        l->skill1 = static_cast<uint8_t>(a);
        l->skill2 = static_cast<uint8_t>(b);
    }
    static SHex& Cell(int col, int row) { return theGame.GetCellRC(row, col); }
    static const SHexMove& At(int col, int row) { return GetHexMoveRC(row, col); }
    static int State(int col, int row) { return At(col, row).flags & kMoveStateMask; }

    std::string MainLogText()
    {
        CString name = theMainLog.GetFileName();
        theMainLog.Close(FALSE);
        std::string text = tktest::ReadFileBytes(name);
        theMainLog.SetPath(name, FALSE);
        return text;
    }

    tktest::TempDir dir;
    tktest::ScriptedUiHost ui;

private:
    int32_t m_cost[kTerrainTypes][kMoveMethods][kGroundConditions];
    CString m_logFolder;
    DWORD m_options2 = 0;
};

#pragma once
// A small world for the unit list, rule, value, clipboard and code-table tests: a current
// equipment file of nine entries, text tables with three countries, and a scratch game with its
// own units that is the units in use for the length of a test.
#include "EqpFixture.h"
#include "data/CScenFile.h"
#include "data/UnitViewLinks.h"

#include <memory>

namespace unitfix {

// Equipment codes of the fixture.
enum {
    kDummy = 0,
    kTiger = 1,     // tank, country 1, cost 20, ammunition 70
    kBf109 = 2,     // fighter (air), cost 16
    kGrenadier = 3, // infantry on foot, cost 10, ammunition 130, no fuel
    kOpel = 4,      // truck, cost 5
    kLanding = 5,   // naval transport of country 2
    kBarge = 6,     // naval transport of country 1
    kCarrier = 7,   // carrier with a hangar for 3
    kJu52 = 8,      // air transport
    kEqpCount = 9,
};

// Movement methods used below.
constexpr int kTracked = 0, kLeg = 3, kAirMove = 5, kNavalMove = 10;
constexpr int kClear = 0, kOcean = 9;

inline void FillEquipment()
{
    ASSERT_TRUE(theFileEQP.SetSize(kEqpCount));
    auto set = [](int code, const char* name, int country, int cls, int cost, int method) {
        SEqp e = MakeEqp(code, name, country, cls);
        e.Cost = static_cast<uint16_t>(cost);
        e.MovMethod = static_cast<uint8_t>(method);
        theFileEQP.entries[code] = e;
        return &theFileEQP.entries[code];
    };
    set(kDummy, "Nothing", 0, 0, 3, kTracked);
    SEqp* tiger = set(kTiger, "Tiger", 1, 2, 20, kTracked);
    tiger->Ammo = 70;
    tiger->Fuel = 50;
    tiger->MovRange = 4;
    tiger->Target = 1;
    set(kBf109, "Bf109", 1, 11, 16, kAirMove)->Air = 1;
    SEqp* gren = set(kGrenadier, "Grenadier", 1, 1, 10, kLeg);
    gren->Ammo = 130;
    gren->Fuel = 0;
    gren->MovRange = 3;
    set(kOpel, "Opel", 1, 9, 5, kTracked);
    set(kLanding, "Landing craft", 2, 20, 8, kNavalMove);
    set(kBarge, "Barge", 1, 20, 8, kNavalMove);
    set(kCarrier, "Graf Zeppelin", 1, 18, 60, kNavalMove)->HangarCap = 3;
    set(kJu52, "Ju52", 1, 14, 12, kAirMove)->Air = 1;
}

// A scratch game whose units are the units in use while it lives.
struct Game : CScenFile {
    Game() : scope(this)
    {
        UseOwnUnits();
        player[0].country = 1;
        player[1].country = 2;
        player[1].side = 1;
        CountPlayers();
        loaded = 1;
        m_Rows = 10;
        m_Cols = 10;
    }
    // A valid unit of player p with equipment code eqp, deployed at (x, y); its index.
    int Add(int eqp, int p = 0, int x = 1, int y = 1)
    {
        const int n = ++unitCount;
        CUnit& u = units[n];
        u.Clear();
        u.unitNumber = static_cast<uint16_t>(n);
        u.eqpCode = static_cast<uint16_t>(eqp);
        u.appearanceCode = static_cast<uint16_t>(eqp);
        u.nameIndex = static_cast<uint16_t>(eqp);
        u.player = static_cast<uint8_t>(p);
        u.side = static_cast<uint8_t>(p);
        u.country = static_cast<uint8_t>(p + 1);
        u.playerNumber = static_cast<uint16_t>(n);
        u.strength = 10;
        u.baseStrength = 10;
        u.deploy = kDeployDeployed;
        u.flagsB = kUnitB_Valid;
        u.x = static_cast<int16_t>(x);
        u.y = static_cast<int16_t>(y);
        u.CacheEqp();
        return n;
    }
    CUnitsInUseScope scope;
};

} // namespace unitfix

class UnitGameTest : public EqpTest {
protected:
    void SetUp() override
    {
        EqpTest::SetUp();
        unitfix::FillEquipment();
        FileGUI& t = theFileEQP.texts;
        t.countryCount = 4;
        std::strcpy(t.countries[1], "Germany");
        std::strcpy(t.countries[2], "France");
        std::strcpy(t.countries[3], "Italy");
        std::strcpy(t.sides[0], "Axis");
        std::strcpy(t.sides[1], "Allies");
        m_prevViewKind = InstallCurrentViewKind(&ViewKind);
        s_viewKind = 4;
        game = std::make_unique<unitfix::Game>();
    }
    void TearDown() override
    {
        game.reset();
        InstallCurrentViewKind(m_prevViewKind);
        EqpTest::TearDown();
    }
    static int ViewKind() { return s_viewKind; }

    static inline int s_viewKind = 0;
    std::unique_ptr<unitfix::Game> game;
    FakeGameLink link;

private:
    CurrentViewKindFn m_prevViewKind = nullptr;
};

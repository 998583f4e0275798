/*
 * Gives each test a known state of the global game, equipment file, settings and main log, and
 * puts the changed settings back afterwards. SetUp saves those settings, points logging at the
 * temporary folder, then resets the game and fills the equipment records. Units can be added only
 * after that, because AddUnit writes through theGame.units and caches equipment data. The log
 * helpers read back what the code under test has written.
 */
#pragma once
// The current game with units on the program-wide array, an equipment file of carriers and
// planes in memory, the log folder in a temporary folder and a scripted UI host.
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// Equipment codes of the fixture's file.
enum : int {
    kInfantry = 1,     // ground
    kFighter = 2,      // air
    kCarrier = 3,      // aircraft carrier class, 4 hangars
    kRailGun = 4,      // rail transport class, 2 hangars
    kNavalFighter = 5, // air, "CarierDeploy"
    kAirBase = 6,      // ground, "SupplyAirUnits", 6 hangars
    kHugeCarrier = 7,  // claims 9 hangars
    kRailInfantry = 8, // ground, rail-transportable
    kFixtureEntries = 9,
};

// Codes without a case, 0 among them, keep the defaults of SEqp.
inline SEqp FixtureEqp(int code)
{
    SEqp e;
    e.ECode = static_cast<uint16_t>(code);
    switch (code) {
    case kInfantry: e.Class = 1; break;
    case kFighter:
        e.Class = 11;
        e.Air = 1;
        break;
    case kCarrier:
        e.Class = 19;
        e.HangarCap = 4;
        break;
    case kRailGun:
        e.Class = 8;
        e.HangarCap = 2;
        break;
    case kNavalFighter:
        e.Class = 11;
        e.Air = 1;
        e.SetSpecial(kSpCarrierDeploy, TRUE);
        break;
    case kAirBase:
        e.Class = 6;
        e.HangarCap = 6;
        e.SetSpecial(kSpSupplyAirUnits, TRUE);
        break;
    case kHugeCarrier:
        e.Class = 19;
        e.HangarCap = 9;
        break;
    case kRailInfantry:
        e.Class = 1;
        e.TransportFlags = kTrRail;
        break;
    default: break;
    }
    return e;
}

class UnitsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_logFolder = theSettings.LogFolder;
        m_optionsHigh = theSettings.OptionsHigh;
        theSettings.LogFolder = dir.Path() + "/logs/";
        theSettings.OptionsHigh &= static_cast<WORD>(~kOptHiDebugTitle);
        dir.Write("logs/.keep", "");
        theMainLog.SetName("test");
        theGame.Reset();
        theGame.units = theUnitArray;
        ASSERT_TRUE(theFileEQP.SetSize(kFixtureEntries));
        for (int code = 0; code < kFixtureEntries; ++code)
            theFileEQP.entries[code] = FixtureEqp(code);
    }
    void TearDown() override
    {
        // The log is closed while its folder still exists, since dir is destroyed only after
        // TearDown.
        theMainLog.Close(FALSE);
        theGame.Reset();
        theFileEQP.FreeEqps();
        theSettings.LogFolder = m_logFolder;
        theSettings.OptionsHigh = m_optionsHigh;
    }

    // Unit n (numbers follow the indexes) of a player with an equipment code, in use.
    static CUnit& AddUnit(int n, int code, int deploy = kDeployDeployed, int player = 0)
    {
        CUnit& u = theGame.units[n];
        // Clears what an earlier use left in the slot, so fields not set below start from the
        // cleared state.
        u.Clear();
        u.unitNumber = static_cast<uint16_t>(n);
        u.eqpCode = static_cast<uint16_t>(code);
        u.appearanceCode = static_cast<uint16_t>(code);
        u.deploy = static_cast<uint8_t>(deploy);
        u.player = static_cast<uint8_t>(player);
        u.flagsB = kUnitB_Valid;
        // Every index gets its own position, unit 3 standing at (3, 4), so units do not share a
        // place by accident.
        u.x = static_cast<int16_t>(n);
        u.y = static_cast<int16_t>(n + 1);
        u.CacheEqp();
        // The count only grows here: adding unit 5 to a game of 3 makes it 5 and leaves slot 4 as
        // it was.
        if (n > theGame.unitCount)
            theGame.unitCount = static_cast<uint16_t>(n);
        return u;
    }
    static CUnit& Unit(int n) { return theGame.units[n]; }

    // Carriage returns are dropped so that expected texts can use plain newlines.
    std::string LogFile(const char* name) const
    {
        std::string text = dir.Read((std::string("logs/") + name).c_str());
        std::string out;
        for (char c : text)
            if (c != '\r')
                out += c;
        return out;
    }
    std::string MainLogText()
    {
        // The log is closed before reading so that its text is in the file; the name, taken
        // beforehand, is handed back through SetPath afterwards.
        const CString name = theMainLog.GetFileName();
        theMainLog.Close(FALSE);
        std::string text = tktest::ReadFileBytes(name);
        theMainLog.SetPath(name, FALSE);
        std::string out;
        for (char c : text)
            if (c != '\r')
                out += c;
        return out;
    }

    tktest::TempDir dir;
    tktest::ScriptedUiHost ui;

private:
    CString m_logFolder;
    WORD m_optionsHigh = 0;
};

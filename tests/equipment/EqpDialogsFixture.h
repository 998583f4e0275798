/*
 * Fills the global equipment file, settings and a fake game link with known values before each
 * test. Derived fixtures call this SetUp first and then alter single entries, so an item's slot
 * number stays its identity throughout a test.
 */
#pragma once
// The current equipment file with ten items of a few countries, classes, dates, fronts and
// transport weights, country texts for four countries, and a game whose player 1 owns Germany.
#include "tests/data/EqpFixture.h"

#include "data/EFile.h"
#include "data/FileEQP.h"

#include <algorithm>
#include <cstring>
#include <vector>

class EqpDialogsTest : public EqpTest {
protected:
    void SetUp() override
    {
        EqpTest::SetUp();
        theFileEQP.texts.countryCount = 5;
        const char* names[5] = {"All", "Germany", "Italy", "France", "UK"};
        for (int c = 0; c < 5; ++c)
            std::strcpy(theFileEQP.texts.countries[c], names[c]);
        // Eleven slots: entry 0 plus items 1 to 10.
        ASSERT_TRUE(theFileEQP.SetSize(11));
        auto& e = theFileEQP.entries;
        e[0] = MakeEqp(0, "Zero", 0, 0);
        e[1] = MakeEqp(1, "Panzer", 1, 2);
        e[1].GtpW = 0x0001;
        e[1].NtpW = 0x01;
        e[2] = MakeEqp(2, "Fiat", 2, 2);
        e[3] = MakeEqp(3, "Truck", 1, 7);
        e[3].GtpW = 0x0001;
        e[4] = MakeEqp(4, "Train", 0, 8);
        e[4].RtpW = 0x01;
        e[5] = MakeEqp(5, "Ship", 1, 20);
        e[5].NtpW = 0x02;
        e[6] = MakeEqp(6, "OldTank", 1, 2);
        // Year bytes are offsets from the base year: with 1900, 36 to 38 means 1936 to 1938.
        e[6].YearAvail = 36;
        e[6].YearExpired = 38;
        e[7] = MakeEqp(7, "NoBuy", 1, 2);
        e[7].SetSpecial(kSpCantBuy, TRUE);
        e[8] = MakeEqp(8, "FrontX", 1, 2);
        // Shares no bit with the player's front mask set below (0x4 & 0x1 is 0).
        e[8].Fronts = 0x4;
        e[9] = MakeEqp(9, "Future", 1, 2);
        e[9].YearAvail = 50;
        e[9].YearExpired = 55;
        e[10] = MakeEqp(10, "Empty", 0, 0);
        std::memset(e[10].DefIcon, 0, sizeof e[10].DefIcon);
        // Player 1 sits at index 0; country 1 is Germany in the names above.
        game.countries[0][0] = 1;
        game.fronts[0] = 0x1;
        theSettings.OptionsLow |= kOptSelFilter;
        theSettings.OptionsHigh &= ~kOptHiLockEquip;
    }

    // Takes a copy, so lists can be compared regardless of display order.
    static std::vector<int> Sorted(std::vector<int> v)
    {
        std::sort(v.begin(), v.end());
        return v;
    }

    FakeGameLink game;
};

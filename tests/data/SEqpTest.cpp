/*
 * Checks the equipment record SEqp and the Eqp helper functions by setting fields or flag bits and
 * comparing the numbers, letters and texts derived from them. The first tests need only records of
 * their own. Those on the fixture also depend on shared state, namely the base year, the loaded
 * game, the nation lists and the text table picked by the last lookup, so the order of their steps
 * matters.
 */
#include "data/SEqp.h"

#include "EqpFixture.h"
#include "data/EqpDateText.h"

#include <gtest/gtest.h>

TEST(SEqp, MonthsAvailableCountBothEndsOnlyWhenNotNegative)
{
    // The count is 12 times the year difference plus the month difference, with 1 added unless
    // that sum is negative. 39/9 to 45/5 gives 72 - 4 + 1 = 69, while 39/9 to 39/4 stays at -5.
    // Three digits are a minimum width, so 1200 is printed whole.
    struct Case {
        int ya, ma, ye, me;
        const char* text;
    } cases[] = {
        {39, 9, 39, 9, "+001"}, {39, 9, 39, 4, "-005"}, {39, 9, 45, 5, "+069"}, {0, 1, 99, 12, "+1200"}};
    for (const auto& c : cases) {
        SEqp e;
        e.YearAvail = static_cast<uint8_t>(c.ya);
        e.MonthAvail = static_cast<uint8_t>(c.ma);
        e.YearExpired = static_cast<uint8_t>(c.ye);
        e.MonthExpired = static_cast<uint8_t>(c.me);
        EXPECT_EQ(e.GetMonthsAvailable(), c.text) << c.text;
    }
}

TEST(SEqp, PrestigeCostNamesAndBlankRecord)
{
    SEqp e;
    for (int i = 0; i < 384; ++i)
        ASSERT_EQ(e.Bytes()[i], 0) << i;
    // Passing a pointer stores the price in units of 12, so 100 becomes 8 and the remainder is
    // lost. Passing null only reads the price back, as 8 * 12 = 96.
    int v = 100;
    EXPECT_EQ(e.PrestigeCost(&v), 8);
    EXPECT_EQ(e.Cost, 8);
    EXPECT_EQ(e.PrestigeCost(nullptr), 96);

    e.SetName(std::string(200, 'x').c_str());
    EXPECT_EQ(std::strlen(e.Denomination), 127u);
    EXPECT_EQ(e.Denomination[127], 0);
    e.SetCustomName("Tiger \xE9");
    EXPECT_STREQ(e.CustomName, "Tiger \xE9");
    e.SetCustomName("");
    for (char c : e.CustomName)
        ASSERT_EQ(c, 0);

    SEqp copy;
    copy.CopyFrom(&e);
    EXPECT_EQ(std::memcmp(&copy, &e, sizeof(SEqp)), 0);
    copy.CopyFrom(nullptr);
    EXPECT_EQ(copy.Cost, 8);
}

TEST(SEqp, LetterCodesAndAttributeText)
{
    SEqp e;
    EXPECT_EQ(e.GetSpecialLetters(), "-");
    EXPECT_EQ(e.GetTransportLetters(), "-");
    EXPECT_EQ(EqpSpecialsText(e), "");

    e.Class = 2;
    e.SetSpecial(kSpNoIntercept, TRUE);
    EXPECT_EQ(e.GetSpecialLetters(), "I");
    EXPECT_EQ(EqpSpecialsText(e), "");
    e.Class = 10;
    EXPECT_EQ(e.GetSpecialLetters(), "i");
    EXPECT_EQ(EqpSpecialsText(e), "CannotIntercept");

    SEqp f;
    f.Class = 2;
    f.SetSpecial(kSpBridge, TRUE);
    f.SetSpecial(kSpOverrun, TRUE);
    f.SetSpecial(kSpRocketBomber, TRUE);
    f.SetSpecial(kSpSupplyAirUnits, TRUE);
    f.TransportFlags = kTrRail | kTrAir;
    f.MovMethod = 3;
    f.AirMissions = kAmNone;
    EXPECT_EQ(f.GetSpecialLetters(), "Bo=\xAE^");
    EXPECT_EQ(f.GetTransportLetters(), "GAR");
    EXPECT_EQ(EqpSpecialsText(f),
              "AirTra, Bridge, CannotOverrun, TrainTra, RocketBomber, SupplyAirUnits, NoAirMission");

    SEqp flak;
    flak.Class = 5;
    flak.SA = 3;
    flak.BombCode = 1;
    EXPECT_EQ(flak.GetSpecialLetters(), "G");
    flak.Class = 9;
    EXPECT_EQ(flak.GetSpecialLetters(), "/");
    EXPECT_EQ(EqpSpecialsText(flak), "CanBarrage");
}

TEST(SEqp, FireAtAirAndDefaultAttachments)
{
    SEqp e;
    e.AA = 5;
    e.Ammo = 3;
    e.Class = 1;
    EXPECT_FALSE(EqpCanFireAtAir(e));
    e.SetSpecial(kSpAdSupport, TRUE);
    EXPECT_TRUE(EqpCanFireAtAir(e));
    e.Class = 17;
    e.SetSpecial(kSpNoIntercept, TRUE);
    EXPECT_FALSE(EqpCanFireAtAir(e));

    SEqp naval;
    naval.Class = 18;
    naval.SetSpecial(kSpBridge, TRUE);
    EqpDefaultAttachs(&naval);
    EXPECT_EQ(naval.Attachs, 0x1AB6);
    SEqp ground;
    ground.SetSpecial(kSpCanBuild, TRUE);
    EqpDefaultAttachs(&ground);
    EXPECT_EQ(ground.Attachs, 0x1FFE);
    EqpDefaultAttachs(nullptr);
}

TEST(SEqp, SpecialBitsMapToTheirBytes)
{
    SEqp e;
    e.SetSpecial(kSpCantBuy, TRUE);
    EXPECT_EQ(e.Special1, 0x80);
    EXPECT_FALSE(e.CanBuy());
    e.SetSpecial(kSpNoLeader, TRUE);
    EXPECT_EQ(e.SpecialEx, 1u);
    // The range is stored from bit 29 upwards: 3 << 29 is 0x60000000. Bit 0, set by kSpNoLeader,
    // has to survive the write.
    e.SetInterceptRange(3);
    EXPECT_EQ(e.SpecialEx, 0x60000001u);
    EXPECT_EQ(e.GetInterceptRange(), 3);
    EXPECT_STREQ(EqpClassAbbrev[5], "FlaK");
    e.Class = 30;
    EXPECT_EQ(e.GetClassAbbrev(), " ??");
}

using SEqpGame = EqpTest;

TEST_F(SEqpGame, DatesFollowTheBaseYear)
{
    SEqp e = MakeEqp(1, "Tiger", 1, 2);
    EXPECT_EQ(e.GetAvailRange(), "1939-09 > 1945-05");
    // The stored year 39 is an offset from the base year. A five-digit base also widens the
    // output, so 1939 gets a leading zero.
    theSettings.BaseYear = 10000;
    EXPECT_EQ(e.GetAvailDate(), "10039-09");
    EXPECT_EQ(FormatYearMonth(1939, 9), "01939-09");
}

TEST_F(SEqpGame, PlayerTestNeedsALoadedGame)
{
    SEqp e;
    EXPECT_FALSE(e.IsOfPlayer(0, TRUE)); // no game link at all
    FakeGameLink game;
    game.loaded = FALSE;
    EXPECT_FALSE(e.IsOfPlayer(0, TRUE));
    game.loaded = TRUE;
    EXPECT_TRUE(e.IsOfPlayer(0, TRUE));
    e.Country = 4;
    EXPECT_FALSE(e.IsOfPlayer(1, FALSE));
    game.countries[1][3] = 4;
    EXPECT_TRUE(e.IsOfPlayer(1, FALSE));
    // From here the nation lists replace the game's country table, so the entry that matched a
    // moment ago no longer counts.
    NationsLoaded = TRUE;
    EXPECT_FALSE(e.IsOfPlayer(1, FALSE));
    NationPlayerLists[1].push_back(4);
    EXPECT_TRUE(e.IsOfPlayer(1, FALSE));
}

TEST_F(SEqpGame, DescriptionsTakeCountriesFromTheLookedUpFile)
{
    EFile other;
    other.texts.countryCount = 3;
    std::strcpy(other.texts.countries[2], "Elsewhere");
    ASSERT_TRUE(other.SetSize(3));
    other.entries[1] = MakeEqp(1, "Tiger", 2, 2);
    // GetEqp also points LookupTexts at the texts of the file it searched, and the descriptions
    // take the country name from there. A null pointer is set back to CurrentTexts by the next
    // description.
    SEqp* e = other.GetEqp(1);
    EXPECT_EQ(LookupTexts, &other.texts);
    EXPECT_EQ(e->GetDescription(), "E:00001  Tiger -  TK Elsewhere");
    EXPECT_EQ(e->GetDescriptionDated(), "1939-09 > 1945-05 * E:00001  Tiger -  TK Elsewhere");
    LookupTexts = nullptr;
    EXPECT_EQ(e->GetDescription(), "E:00001  Tiger -  TK ");
    EXPECT_EQ(LookupTexts, CurrentTexts);
}

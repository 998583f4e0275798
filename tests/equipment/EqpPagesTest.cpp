#include "EqpDialogsFixture.h"

#include "equipment/EqpPages.h"
#include "equipment/EqpViewData.h"
#include "tests/support/TempDir.h"

#include <cmath>
#include <cstring>

namespace {

constexpr uint64_t B(int bit)
{
    return uint64_t{1} << bit;
}

// An entry of a class with these special bits, the intercept range and bit 46 set.
SEqp WithBits(int cls, uint64_t bits, int air = 0)
{
    SEqp e = MakeEqp(1, "X", 1, cls);
    e.Air = static_cast<uint8_t>(air);
    EqpSetSpecialBits(e, bits);
    return e;
}

} // namespace

using EqpPages = EqpDialogsTest;

TEST_F(EqpPages, SpecialClicksFollowTheRulesAndKeepBitsWithoutBox)
{
    constexpr uint64_t keep = B(46) | (uint64_t{2} << 61); // "NoAttach" and intercept range 2
    struct Case {
        const char* what;
        int cls;
        uint64_t before;
        int click;      // the box's bit, toggled on the page
        uint64_t after; // the entry's bits without `keep`
    };
    const Case cases[] = {
        {"CAN Air Atk on a FlaK stays clear", 5, 0, 15, 0},
        {"CAN Air Atk on an Air Defense stays clear", 10, 0, 15, 0},
        {"CAN Air Atk clears Can't Air Atk", 2, B(6), 15, B(15)},
        {"Can't Air Atk clears CAN Air Atk", 2, B(15), 6, B(6)},
        {"AD Support on a Fighter stays clear", 11, 0, 45, 0},
        {"AD Support on a tank", 2, 0, 45, B(45)},
        {"Bridge", 2, B(40), 3, B(3) | B(40)},
        {"Bridge on a FlaK that has CAN Air Atk drops it", 5, B(15), 3, B(3)},
        {"Supply unit", 2, 0, 52, B(52)},
        {"Drop mines off clears AirDropMines", 11, B(0) | B(49), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SEqp e = WithBits(c.cls, c.before | keep, c.cls == 11);
        SEqpSpecialPage page;
        page.Load(e);
        page.boxes ^= B(c.click);
        const BOOL changed = page.Click(e, c.click, 0);
        EXPECT_EQ(EqpSpecialBits(e) & ~keep, c.after);
        EXPECT_EQ(EqpSpecialBits(e) & keep, keep) << "bits without a box survive";
        EXPECT_EQ(e.GetInterceptRange(), 2);
        EXPECT_EQ(changed, (c.before & ~keep) != c.after);
    }
}

TEST_F(EqpPages, SpecialPageShowsWithoutWritingAndBulkModeWritesNothing)
{
    // A ground unit's stored "AirDropMines" shows disabled and clear; only an edit clears it.
    SEqp ground = WithBits(2, B(0) | B(49));
    SEqpSpecialPage page;
    page.Load(ground);
    EXPECT_FALSE(page.airDropMinesOn);
    EXPECT_FALSE(page.boxes & B(49));
    EXPECT_TRUE(ground.HasSpecial(kSpAirLandMiner));
    page.boxes ^= B(kSpCantHardAtk);
    EXPECT_TRUE(page.Click(ground, kSpCantHardAtk, 0));
    EXPECT_FALSE(ground.HasSpecial(kSpAirLandMiner));

    SEqp air = WithBits(11, B(0) | B(49), 1);
    page.Load(air);
    EXPECT_TRUE(page.airDropMinesOn);
    EXPECT_TRUE(page.boxes & B(49));
    EXPECT_TRUE(page.airBoxesOn);
    page.Load(WithBits(5, 0));
    EXPECT_FALSE(page.airBoxesOn);

    // Both air boxes stored: the page shows "Can't Air Atk" clear.
    page.Load(WithBits(2, B(6) | B(15)));
    EXPECT_EQ(page.boxes, B(15));

    SEqp bulk = WithBits(2, 0);
    page.Load(bulk);
    page.boxes |= B(3);
    EXPECT_FALSE(page.Click(bulk, 3, 1));
    EXPECT_EQ(EqpSpecialBits(bulk), 0u);
}

TEST_F(EqpPages, TransportRowsFollowClassAndFlags)
{
    auto& e = theFileEQP.entries;
    auto rows = [](int code) {
        const SEqpTransportRows r = EqpTransportRows(theFileEQP, code, TRUE);
        return std::vector<int>(r.row, r.row + 5);
    };
    // A tank: every row disabled until "Rail Transported".
    EXPECT_EQ(rows(1), std::vector<int>({0, 0, 0, 0, 0}));
    SEqpTransportPage page;
    page.Load(e[1]);
    page.railTp = TRUE;
    EXPECT_TRUE(page.StoreFlags(e[1], 0));
    EXPECT_EQ(rows(1), std::vector<int>({0, 0, 0, 1, 0}));
    EXPECT_FALSE(page.StoreFlags(e[1], 0));
    // Entry 0, a file that may not be edited, a code outside the file.
    e[0].Class = 7;
    EXPECT_EQ(rows(0), std::vector<int>({0, 0, 0, 0, 0}));
    EXPECT_FALSE(EqpTransportRows(theFileEQP, 3, FALSE).row[kTpGround]);
    EXPECT_EQ(rows(99), std::vector<int>({0, 0, 0, 0, 0}));
    // Truck, train and ship rows by class.
    EXPECT_EQ(rows(3), std::vector<int>({1, 0, 0, 0, 0}));
    EXPECT_EQ(rows(4), std::vector<int>({0, 0, 0, 1, 0}));
    EXPECT_EQ(rows(5), std::vector<int>({0, 0, 1, 0, 0}));

    // Weights: bulk mode writes nothing, other bits of the flags word are kept.
    e[2].TransportFlags = 0x0100;
    page.Load(e[2]);
    page.helo = 0x81;
    page.ground = 0x8001;
    EXPECT_FALSE(page.StoreWeights(e[2], 1));
    EXPECT_TRUE(page.StoreWeights(e[2], 0));
    EXPECT_EQ(e[2].HtpW, 0x81);
    EXPECT_EQ(e[2].GtpW, 0x8001);
    page.heloTp = TRUE;
    EXPECT_TRUE(page.StoreFlags(e[2], 0));
    EXPECT_EQ(e[2].TransportFlags, 0x0110);
}

TEST_F(EqpPages, HeloLinkListsMatchingEntriesBothWays)
{
    auto& e = theFileEQP.entries;
    e[6] = MakeEqp(6, "Helo", 1, 15);
    e[6].HtpW = 0x02;
    e[2].TransportFlags = kTrHelo; // Italy: not of the helo's country
    e[7].TransportFlags = kTrHelo; // weight 0 matches any
    e[8].TransportFlags = kTrHelo;
    e[8].HtpW = 0x02;
    e[9].TransportFlags = kTrHelo;
    e[9].HtpW = 0x04; // no shared bit
    EXPECT_EQ(EqpTransportMatches(theFileEQP, 6, kTpHelo), std::vector<uint16_t>({7, 8}));
    EXPECT_EQ(EqpTransportMatches(theFileEQP, 8, kTpHelo), std::vector<uint16_t>({6}));
    EXPECT_EQ(EqpTransportMatches(theFileEQP, 9, kTpHelo), std::vector<uint16_t>());
    // Neither a helo transport nor helo transported: nothing.
    EXPECT_EQ(EqpTransportMatches(theFileEQP, 1, kTpHelo), std::vector<uint16_t>());
}

TEST_F(EqpPages, SoundNamesAndCombos)
{
    tktest::TempDir dir;
    dir.Write("names.txt", "1001: Tank engine\nabc: x\n0: nothing\n2001 no colon\n\n3001:\tBig\tboom  \n"
                           "1002:   Last line");
    dir.Write("game/SFX/1001.mp3", "x");
    dir.Write("game/SFX/1002.mp3", "x");
    dir.Write("game/SFX/1003.mp3", "x");
    dir.Write("game/SFX/2001.mp3", "x");
    BOOL opened = FALSE;
    const auto names = ReadSoundNames((dir / "names.txt"), &opened);
    EXPECT_TRUE(opened);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names.at(1001), CString("Tank engine"));
    EXPECT_EQ(names.at(3001), CString("Big boom"));
    EXPECT_EQ(names.at(1002), CString("Last line")) << "a last line without line end is read";

    const CString game = (dir / "game/");
    auto texts = [](const std::vector<SEqpSoundEntry>& v) {
        std::vector<std::string> out;
        for (const auto& s : v)
            out.push_back(s.text.GetString());
        return out;
    };
    EXPECT_EQ(
        texts(EqpSoundEntries(game, 1, names, TRUE)),
        std::vector<std::string>({"0   None", "1001  Tank engine", "1002  Last line", "1003.mp3  ---"}));
    const auto none = ReadSoundNames((dir / "missing.txt"), &opened);
    EXPECT_FALSE(opened);
    const auto attack = EqpSoundEntries(game, 2, none, FALSE);
    EXPECT_EQ(texts(attack), std::vector<std::string>({"0   None", "2001.mp3  ---"}));
    EXPECT_EQ(attack[1].number, 2001);

    SEqp s = MakeEqp(1, "X", 1, 2);
    s.movMel = 1001;
    EXPECT_FALSE(EqpSetSound(s, 0, 2500)) << "an attack number as move sound is refused";
    EXPECT_FALSE(EqpSetSound(s, 0, 0)) << "\"0   None\" changes nothing";
    EXPECT_EQ(s.movMel, 1001);
    EXPECT_TRUE(EqpSetSound(s, 0, 1500));
    EXPECT_EQ(s.movMel, 1500);
    EXPECT_TRUE(EqpSetSound(s, 2, 3999));
    EXPECT_FALSE(EqpSetSound(s, 2, 4000));
    EXPECT_EQ(EqpSound(s, 2), 3999);
}

TEST_F(EqpPages, AttachmentsKeepUnusedBitsAndDefaults)
{
    SEqp e = MakeEqp(1, "X", 1, 11);
    e.Attachs = 0x8001;
    EXPECT_TRUE(EqpSetAttachs(e, 0xFFFF, 0));
    EXPECT_EQ(e.Attachs, 0x9FFF);
    EXPECT_FALSE(EqpSetAttachs(e, 0xFFFF, 0));
    EXPECT_FALSE(EqpSetAttachs(e, 0, 1));
    EXPECT_TRUE(EqpSetAttachs(e, 0, 0));
    EXPECT_EQ(e.Attachs, 0x8001);
    e.Air = 1;
    EqpDefaultAttachs(&e);
    EXPECT_EQ(e.Attachs, 0x1AB6);
}

TEST_F(EqpPages, PowerRarityAndCostFromRarity)
{
    SEqp e = MakeEqp(1, "X", 1, 2);
    e.Range = 2;
    e.MovRange = 3;
    e.Ini = 1;
    e.SA = 4;
    e.HA = 2;
    e.AA = 0;
    e.GD = 5;
    e.AD = 3;
    e.Target = 1;
    e.Cost = 20;
    EXPECT_DOUBLE_EQ(EqpPower(e), 76.0);
    EXPECT_NEAR(EqpRarity(e), 5.263, 0.001);
    EXPECT_EQ(EqpCostFromRarity(10.0, e), 336);

    auto& items = theFileEQP.entries;
    items[1] = e;
    CEqpFieldEdits edits(theFileEQP);
    CString error;
    EXPECT_TRUE(edits.EditRarity(1, 10.0, &error));
    EXPECT_EQ(items[1].Cost, 28);
    EXPECT_FALSE(edits.EditRarity(1, 10.0, &error)) << "the same cost writes nothing";
    // A cost the cost word cannot hold, or no rarity at all, is refused and nothing stored.
    for (double bad : {1e9, -1.0, std::nan("")}) {
        error.Empty();
        EXPECT_FALSE(edits.EditRarity(1, bad, &error));
        EXPECT_FALSE(error.IsEmpty());
        EXPECT_EQ(items[1].Cost, 28);
    }

    // The box's rounded text read back is no new rarity: no cost word of the Part's example item
    // moves when its text is taken again (193 of 1..400 did), nor for the weak item's 99.9.
    for (const SEqp& model : {e, MakeEqp(1, "X", 1, 2)})
        for (int cost = 1; cost <= 400; ++cost) {
            items[1] = model;
            items[1].Cost = static_cast<uint16_t>(cost);
            const CString shown = EqpRarityText(items[1]);
            ASSERT_FALSE(edits.EditRarityText(1, shown, &error)) << cost << " \"" << shown << "\"";
            ASSERT_FALSE(edits.EditRarityText(1, CString(" ") + shown + " ", &error)) << cost;
            ASSERT_EQ(items[1].Cost, cost) << shown;
        }
    // Another text is a rarity, or refused when it is no number.
    items[1] = e;
    EXPECT_TRUE(edits.EditRarityText(1, "10", &error));
    EXPECT_EQ(items[1].Cost, 28);
    for (const char* bad : {"", "abc", "5,2", "1o0"}) {
        error.Empty();
        EXPECT_FALSE(edits.EditRarityText(1, bad, &error)) << bad;
        EXPECT_EQ(error, "Please enter a number (use a dot for decimals).") << bad;
        EXPECT_EQ(items[1].Cost, 28);
    }

    SEqp none = e;
    none.Cost = 0;
    EXPECT_EQ(EqpRarity(none), 0.0);
    SEqp weak = MakeEqp(1, "X", 1, 2);
    weak.Cost = 5;
    EXPECT_DOUBLE_EQ(EqpRarity(weak), 99.9);

    EXPECT_EQ(EqpNamesText(65535), CString("Names: 65535 Ok"));
    EXPECT_EQ(EqpNamesText(65536), CString("Names: 65536 Err!"));
}

// An item without power (no range, attack or defence yet) shows rarity 99.9; no rarity typed
// there can give it a cost, so the cost it has stays instead of becoming 0.
TEST_F(EqpPages, ARarityTypedForAnItemWithoutPowerKeepsItsCost)
{
    auto& items = theFileEQP.entries;
    CEqpFieldEdits edits(theFileEQP);
    for (const char* typed : {"50", "5.5", "0.1"}) {
        SCOPED_TRACE(typed);
        items[1] = MakeEqp(1, "X", 1, 2);
        items[1].Cost = 20;
        ASSERT_EQ(EqpRarityText(items[1]), CString("99.9"));
        CString error;
        edits.EditRarityText(1, typed, &error);
        EXPECT_EQ(items[1].Cost, 20);
    }
}

// The rarity box prices an item from its statistics. A new item has no cost yet: a rarity typed
// for it must give it the cost that rarity means or say why it cannot. An item too weak for a
// power (rarity shown 99.9) has no cost to take from a rarity: its cost stays, with a word.
// Silently keeping 0, or silently writing 0 over a cost, drops what was typed.
TEST_F(EqpPages, ARarityTypedForAnItemWithoutAPowerOrCostPricesItOrSaysWhy)
{
    SEqp example = MakeEqp(1, "X", 1, 2); // the usual example item: power 76 once it has a cost
    example.Range = 2;
    example.MovRange = 3;
    example.Ini = 1;
    example.SA = 4;
    example.HA = 2;
    example.GD = 5;
    example.AD = 3;
    example.Target = 1;
    example.Cost = 0;
    SEqp weak = MakeEqp(1, "X", 1, 2);
    weak.Cost = 20; // 240 prestige, shown rarity 99.9
    const struct {
        const char* what;
        SEqp item;
        int soundCost; // the cost word a rarity of 10 may give; -1: none, the old one stays
    } rows[] = {{"not priced yet", example, 28}, {"too weak for a power", weak, -1}};
    CEqpFieldEdits edits(theFileEQP);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        theFileEQP.entries[1] = row.item;
        CString error;
        const BOOL changed = edits.EditRarityText(1, "10", &error);
        const int cost = theFileEQP.entries[1].Cost;
        if (row.soundCost >= 0)
            EXPECT_TRUE((changed && cost == row.soundCost) || (!error.IsEmpty() && cost == row.item.Cost))
                << "rarity 10 typed: cost word " << cost << ", message \"" << error.GetString() << "\"";
        else
            EXPECT_TRUE(!changed && cost == row.item.Cost && !error.IsEmpty())
                << "rarity 10 typed: cost word " << cost << ", message \"" << error.GetString() << "\"";
    }
}

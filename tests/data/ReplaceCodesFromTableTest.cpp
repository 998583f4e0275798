#include "ScenarioFixture.h"
#include "UnitGameFixture.h"
#include "data/tagEqpTbl.h"

#include <string>

using namespace unitfix;

namespace {

class ReplaceCodesFromTableTest : public UnitGameTest {
protected:
    void SetUp() override
    {
        UnitGameTest::SetUp();
        UndefinedCodeAction = kUndefinedCodeKeep;
    }
    void TearDown() override
    {
        UndefinedCodeAction = kUndefinedCodeAsk;
        UnitGameTest::TearDown();
    }
    CString Table(const char* text)
    {
        dir.Write("table.txt", text);
        return Folder() + "table.txt";
    }
};

struct LineCase {
    const char* line;
    bool counts;
    int source = 0, srcTransport = 0, destination = 0, destTransport = 0;
};

} // namespace

TEST(tagEqpTbl, Lines)
{
    const LineCase cases[] = {
        {"120 347", true, 120, -1, 347, -1},
        {"120-15 347-16", true, 120, 15, 347, 16},
        {"120 -> 347", true, 120, 0, 347, -1},
        {"12\t-3\t30", true, 12, 3, 30, -1},
        {"7 => 8 -", true, 7, -1, 8, 0},
        // No destination digits, or a text before them: no entry (code 0 would take away the
        // units' equipment, a number of the text would give them another item).
        {"99", false},
        {"12,", false},
        {"12 ; note", false},
        {"12 Pz 38(t)", false},
        {"12-7,", false},
        {"12 , 40 -3", true, 12, -1, 40, 3},
        {"12-7,40", true, 12, 7, 40, -1},
        {"65535,2", true, 65535, -1, 2, -1},
        {"70000 5", false}, // no code: never the entry of 65535
        {"5 70000", false},
        {"5-70000 6", false},
        {"-4,5", false}, // a sign is no code (it read as source 0, transport 4)
        {"+4,5", false},
        {"   6,    5  D: Tiger", true, 6, -1, 5, -1},
        {"0 5", false},
        {"* 120 347", false},
        {"old new", false},
        {"", false},
    };
    for (const auto& c : cases) {
        tagEqpTbl e;
        ASSERT_EQ(ParseCodeTableLine(c.line, e), c.counts) << c.line;
        if (!c.counts)
            continue;
        EXPECT_EQ(static_cast<uint16_t>(e.source), c.source) << c.line;
        EXPECT_EQ(e.srcTransport, c.srcTransport) << c.line;
        EXPECT_EQ(e.destination, c.destination) << c.line;
        EXPECT_EQ(e.destTransport, c.destTransport) << c.line;
    }
}

TEST_F(ReplaceCodesFromTableTest, ReadsTheTable)
{
    EqpCodeMap map;
    // A later line for the same code wins; the last line counts without a line end.
    ASSERT_TRUE(game->ReadCodeTable(Table("* old -> new\n5 9\n6 10\n5 11\n0 3\n8 12"), map));
    ASSERT_EQ(map.size(), 3u);
    EXPECT_EQ(map.at(5).destination, 11);
    EXPECT_EQ(map.at(6).destination, 10);
    EXPECT_EQ(map.at(8).destination, 12);

    // Lines with a sign or a code past 65535 are skipped (and named in the log).
    ASSERT_TRUE(game->ReadCodeTable(Table("-4,5\n70000,1\n65535,2\n"), map));
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.begin()->first, 65535);
    EXPECT_EQ(map.begin()->second.destination, 2);

    // A line without its destination is skipped; the other lines still count.
    ASSERT_TRUE(game->ReadCodeTable(Table("12\n13 ; kept as it was\n14,7\n"), map));
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.at(14).destination, 7);

    EXPECT_FALSE(game->ReadCodeTable(Table("0 5\n* nothing\n"), map));
    EXPECT_TRUE(map.empty());
    EXPECT_TRUE(ui.boxes.empty());

    EXPECT_FALSE(game->ReadCodeTable(Folder() + "missing.txt", map));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "[" + Folder() + "missing.txt] Not found");
}

TEST_F(ReplaceCodesFromTableTest, FixtureScenario)
{
    CScenFile g;
    tktest::BuildScenario(g);
    const int changed = g.ReplaceCodesFromTable(Table("* conversion\n"
                                                      "101 201\n"
                                                      "102-300 202-310\n"
                                                      "103-5 203\n"
                                                      "104 104\n"
                                                      "400 401\n"));
    EXPECT_EQ(changed, 5);
    struct Expect {
        int unit, eqp, appearance, transport, carrier, nameIndex;
    };
    const Expect expected[] = {
        {1, 201, 201, 0, 0, g.units[1].nameIndex}, // own name kept
        {2, 202, 202, 310, 0, 202},
        {3, 203, 203, 0, 0, 203}, // expected transport 5, had 301: removed
        {4, 104, 104, 0, 0, g.units[4].nameIndex},
        {6, 106, 106, 0, 0, 106},
        {7, 107, 107, 0, 401, 107},
        {8, 108, 108, 0, 401, 108},
        {12, 112, 112, 0, 0, 112},
    };
    for (const auto& e : expected) {
        const CUnit& u = g.units[e.unit];
        EXPECT_EQ(u.eqpCode, e.eqp) << e.unit;
        EXPECT_EQ(u.appearanceCode, e.appearance) << e.unit;
        EXPECT_EQ(u.transportCode, e.transport) << e.unit;
        EXPECT_EQ(u.carrierCode, e.carrier) << e.unit;
        EXPECT_EQ(u.nameIndex, e.nameIndex) << e.unit;
    }
    EXPECT_EQ(g.NameEntry(g.units[1].nameIndex), "1st Panzer");
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ReplaceCodesFromTableTest, CodesFollowTheirLines)
{
    struct Case {
        const char* table;
        int eqp, appearance, transport, carrier;
        int wantEqp, wantAppearance, wantTransport, wantCarrier;
    };
    const Case cases[] = {
        {"5 9\n", 5, 5, 0, 0, 9, 9, 0, 0},
        {"40 41\n", 3, 40, 0, 40, 3, 41, 0, 41},
        {"12-3 30-4\n", 12, 12, 3, 0, 30, 30, 4, 0},
        {"12-3 30-4\n", 12, 3, 3, 0, 30, 4, 4, 0},   // the appearance follows the transport
        {"12-3 30-4\n", 12, 12, 7, 0, 30, 30, 4, 0}, // the line's transport comes first
        {"12-3 30-4\n", 12, 12, 0, 0, 30, 30, 4, 0},
        {"12-3 30\n", 12, 12, 7, 0, 30, 30, 0, 0}, // not the expected transport: removed
        {"12-3 30\n", 12, 12, 3, 0, 30, 30, 3, 0},
        {"12 30\n7 8\n", 12, 7, 7, 0, 30, 8, 8, 0}, // the transport's own line
        // Tables whose new codes are other lines' old codes: the appearance is converted
        // once, by the field it showed before.
        {"3 4\n4 5\n", 3, 3, 4, 0, 4, 4, 5, 0}, // an item inserted at 3
        {"4 3\n3 2\n", 4, 4, 0, 3, 3, 3, 0, 2}, // codes moved down
        {"3 4\n4 5\n", 3, 4, 4, 0, 4, 5, 5, 0}, // shown as its transport, which moves on
    };
    for (const auto& c : cases) {
        game->unitCount = 0;
        const int n = game->Add(c.eqp);
        CUnit& u = game->units[n];
        u.appearanceCode = static_cast<uint16_t>(c.appearance);
        u.transportCode = static_cast<uint16_t>(c.transport);
        u.carrierCode = static_cast<uint16_t>(c.carrier);
        EXPECT_EQ(game->ReplaceCodesFromTable(Table(c.table)), 1) << c.table << c.transport;
        EXPECT_EQ(u.eqpCode, c.wantEqp) << c.table << c.transport;
        EXPECT_EQ(u.appearanceCode, c.wantAppearance) << c.table << c.transport;
        EXPECT_EQ(u.transportCode, c.wantTransport) << c.table << c.transport;
        EXPECT_EQ(u.carrierCode, c.wantCarrier) << c.table << c.transport;
    }
    // The new code's entry is cached.
    game->unitCount = 0;
    const int n = game->Add(kTiger);
    EXPECT_EQ(game->ReplaceCodesFromTable(Table("1 2\n")), 1);
    EXPECT_EQ(game->units[n].CachedEqp(kEqpKindEquipment), &theFileEQP.entries[kBf109]);
    EXPECT_EQ(game->units[n].nameIndex, kBf109);
}

TEST_F(ReplaceCodesFromTableTest, UndefinedCodesAskOnce)
{
    UndefinedCodeAction = kUndefinedCodeAsk;
    const int a = game->Add(5);
    const int b = game->Add(6);
    const int c = game->Add(7);
    game->units[c].transportCode = 8;
    ui.boxAnswers.push_back(IDYES);
    EXPECT_EQ(game->ReplaceCodesFromTable(Table("5 9\n")), 3);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "  Found a unit with equipment code not defined on the table.       \n"
                                "  and maybe there are many undefined, so I will not ask you again  \n\n"
                                "  You can define what to do by clicking :                      \n"
                                "      YES * Replace codes not found on the table with 0        \n"
                                "       NO * Do not change any code not found on table          \n\n"
                                "  This will apply to any code as for transport or appearance   \n");
    EXPECT_EQ(UndefinedCodeAction, kUndefinedCodeToZero);
    EXPECT_EQ(game->units[a].eqpCode, 9);
    EXPECT_EQ(game->units[b].eqpCode, 0);
    EXPECT_EQ(game->units[c].eqpCode, 0);
    EXPECT_EQ(game->units[c].transportCode, 0);

    // Answered No: unlisted codes stay, and the answer is kept too.
    UndefinedCodeAction = kUndefinedCodeAsk;
    game->units[b].eqpCode = 6;
    ui.boxes.clear();
    ui.boxAnswers.push_back(IDNO);
    EXPECT_EQ(game->ReplaceCodesFromTable(Table("9 5\n")), 1);
    EXPECT_EQ(game->ReplaceCodesFromTable(Table("5 9\n")), 1);
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(game->units[b].eqpCode, 6);
}

TEST_F(ReplaceCodesFromTableTest, EmptyOrMissingTableChangesNothing)
{
    const int n = game->Add(5);
    EXPECT_EQ(game->ReplaceCodesFromTable(Table("0 5\n")), 0);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(game->ReplaceCodesFromTable(Folder() + "none.txt"), 0);
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(game->units[n].eqpCode, 5);
}

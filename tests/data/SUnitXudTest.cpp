#include "data/SUnitXud.h"
#include "UnitGameFixture.h"
#include "platform/base/Clipboard.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>

using namespace unitfix;

namespace {

// The in-process clipboard with failures on request.
class TestClipboard final : public plat::CMemClipboard {
public:
    bool failOpen = false;
    bool failEmpty = false;
    bool failSet = false;
    bool Open() override { return !failOpen && CMemClipboard::Open(); }
    bool Empty() override { return !failEmpty && CMemClipboard::Empty(); }
    bool SetData(UINT format, const std::vector<uint8_t>& block) override
    {
        if (failSet) {
            m_lastError = 8;
            return false;
        }
        return CMemClipboard::SetData(format, block);
    }
    // Another program's block under the unit format.
    void Put(std::vector<uint8_t> block) { m_blocks[RegisterFormat("TClip_Ud")] = std::move(block); }
};

class SUnitXudTest : public UnitGameTest {
protected:
    void SetUp() override
    {
        UnitGameTest::SetUp();
        m_prev = plat::SetClipboard(&clip);
        UnitClipFormat = 0;
    }
    void TearDown() override
    {
        plat::SetClipboard(m_prev);
        UnitClipFormat = 0;
        UnitGameTest::TearDown();
    }
    int Paste(int deploy = 1, int y = 0, int x = 0, BOOL noPlaceCheck = FALSE)
    {
        EXPECT_TRUE(clip.Open());
        const int n = game->PasteUnitFromClipboard(deploy, y, x, noPlaceCheck);
        EXPECT_FALSE(clip.IsOpen());
        return n;
    }

    TestClipboard clip;
    plat::IClipboard* m_prev = nullptr;
};

} // namespace

TEST_F(SUnitXudTest, RecordOfANamedUnit)
{
    const int n = game->Add(kGrenadier);
    CUnit& u = game->units[n];
    u.transportCode = kOpel;
    u.ammo = 17;
    const std::string longName(70, 'n');
    game->AddUnitName(longName.c_str(), &u);

    const SUnitXud rec(n);
    uint8_t image[kUnitImageSize];
    u.GetImage(image);
    EXPECT_EQ(std::memcmp(rec.Bytes(), image, kUnitImageSize), 0);
    // 64 characters and no terminating zero: the marker follows at once.
    EXPECT_EQ(std::string(rec.name, 64), longName.substr(0, 64));
    EXPECT_EQ(rec.marker, ' ');
    EXPECT_TRUE(rec.HasName());
    EXPECT_EQ(rec.GetName(), CString(longName.substr(0, 64).c_str()));

    EXPECT_EQ(rec.GetCode(kEqpKindEquipment), kGrenadier);
    EXPECT_EQ(rec.GetCode(kEqpKindTransport), kOpel);
    EXPECT_EQ(rec.GetCode(kEqpKindCarrier), kGrenadier); // appearance
    EXPECT_EQ(rec.GetCode(9), kEqpCount + 1);
    CString text;
    rec.GetEqpName(text, kEqpKindTransport);
    EXPECT_EQ(text, "Opel");
    rec.GetClassAbbrev(text, kEqpKindEquipment);
    EXPECT_EQ(text, CString(EqpClassAbbrev[1]));
    rec.GetClassAbbrev(text, 9);
    EXPECT_EQ(text, "Err");
    EXPECT_EQ(rec.GetClass(kEqpKindEquipment), 1);
    EXPECT_EQ(rec.GetClass(9), 0);

    // Without an own name the name field stays zero.
    const SUnitXud plain(game->Add(kTiger));
    EXPECT_FALSE(plain.HasName());
    EXPECT_EQ(std::string(plain.name, 64), std::string(64, '\0'));
}

TEST_F(SUnitXudTest, CopyingUnit0DoesNothing)
{
    game->Add(kTiger);
    game->CopyUnitToClipboard(0);
    EXPECT_EQ(UnitClipFormat, 0u);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(SUnitXudTest, PasteGivesTheNextNumbers)
{
    game->Add(kTiger, 0);
    game->Add(kTiger, 1);
    const int src = game->Add(kGrenadier, 0, 6, 7);
    CUnit& s = game->units[src];
    s.strength = 8;
    s.fuel = 12;
    s.ammo = 9;
    s.experience = 250;
    s.flagsA |= kUnitA_MustSurvive;
    s.playerNumber = 2;
    game->units[1].playerNumber = 1;
    game->AddUnitName("Grossdeutschland", &s);

    game->CopyUnitToClipboard(src);
    EXPECT_NE(UnitClipFormat, 0u);
    EXPECT_FALSE(clip.IsOpen());
    ASSERT_TRUE(ui.boxes.empty());

    const int first = Paste(1, 0, 0);
    ASSERT_EQ(first, 4);
    const CUnit& u = game->units[first];
    EXPECT_EQ(u.unitNumber, 4);
    EXPECT_EQ(u.playerNumber, 3);
    EXPECT_EQ(u.strength, 8);
    EXPECT_EQ(u.fuel, 12);
    EXPECT_EQ(u.ammo, 9);
    EXPECT_EQ(u.experience, 250);
    EXPECT_TRUE(u.flagsA & kUnitA_MustSurvive);
    EXPECT_EQ(u.deploy, kDeployHQ);
    EXPECT_EQ(u.x, 0);
    EXPECT_EQ(u.y, 0);
    EXPECT_EQ(u.CachedEqp(kEqpKindEquipment), &theFileEQP.entries[kGrenadier]);

    // The clipboard still holds the unit: a second paste, and the name gets a second entry.
    const int second = Paste(1, 0, 0);
    ASSERT_EQ(second, 5);
    EXPECT_EQ(game->units[second].playerNumber, 4);
    const int a = game->units[first].nameIndex;
    const int b = game->units[second].nameIndex;
    EXPECT_NE(a, b);
    EXPECT_EQ(game->NameEntry(a), "Grossdeutschland");
    EXPECT_EQ(game->NameEntry(b), "Grossdeutschland");
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(SUnitXudTest, PastedUnitWithoutNameShowsItsEquipment)
{
    const int src = game->Add(kTiger);
    game->units[src].nameIndex = 5; // stale index without the own-name bit
    game->CopyUnitToClipboard(src);
    const int n = Paste(2, 3, 4);
    ASSERT_GT(n, 0);
    EXPECT_EQ(game->units[n].nameIndex, kTiger);
    EXPECT_FALSE(game->units[n].HasCustomName());
    EXPECT_EQ(game->units[n].x, 4);
    EXPECT_EQ(game->units[n].y, 3);
    EXPECT_EQ(game->units[n].deploy, kDeployDeployed);
}

// A unit names records of its own game: the unit it follows and its leader record. Pasted into
// the game it was copied from, it keeps them where they still hold; pasted into another game, or
// into a game loaded since the copy, it keeps neither: there they would name whatever that game
// holds under the numbers (another leader, with its own skills and name).
TEST_F(SUnitXudTest, PasteKeepsTheLinksOfItsOwnGameOnly)
{
    const int followed = game->Add(kTiger, 0);
    const int src = game->Add(kGrenadier, 0);
    CUnit& s = game->units[src];
    s.aiFollowUnit = static_cast<uint16_t>(followed);
    s.leader = 3;
    s.leaderSkill2 = 2;
    s.hangar[0] = static_cast<uint16_t>(followed);
    s.hangarCount = 1;
    s.carrierLink = static_cast<uint16_t>(followed);
    game->CopyUnitToClipboard(src);
    s.leader = 0; // the source gave its leader up: record 3 is free in this game

    const int same = Paste();
    ASSERT_GT(same, 0);
    EXPECT_EQ(game->units[same].aiFollowUnit, followed);
    EXPECT_EQ(game->units[same].leader, 3);
    EXPECT_EQ(game->units[same].hangarCount, 0);
    EXPECT_EQ(game->units[same].carrierLink, 0);

    struct Case {
        const char* what;
        std::function<CGame&()> target;
    };
    std::unique_ptr<unitfix::Game> other;
    const Case cases[] = {
        {"another game",
         [&]() -> CGame& {
             other = std::make_unique<unitfix::Game>();
             other->Add(kTiger, 0);
             other->Add(kTiger, 0);
             return *other;
         }},
        {"the same object after a new game was loaded into it",
         [&]() -> CGame& {
             game->ClearUnits(-1);
             game->Add(kTiger, 0);
             game->Add(kTiger, 0);
             return *game;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGame& target = c.target();
        EXPECT_TRUE(clip.Open());
        const int n = target.PasteUnitFromClipboard(1, 0, 0, FALSE);
        ASSERT_EQ(n, 3);
        const CUnit& u = target.units[n];
        EXPECT_EQ(u.aiFollowUnit, 0);
        EXPECT_EQ(u.leader, 0);
        EXPECT_EQ(u.hangarCount, 0);
        EXPECT_EQ(u.hangar[0], 0);
        EXPECT_EQ(u.carrierLink, 0);
        EXPECT_EQ(u.eqpCode, kGrenadier);
        other.reset();
    }
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(SUnitXudTest, PasteRefusals)
{
    const int src = game->Add(kTiger, 0, 2, 2);

    // No unit copied in this run: the format is unknown, even with a unit on the clipboard.
    SUnitXud foreign(src);
    clip.Put(std::vector<uint8_t>(foreign.Bytes(), foreign.Bytes() + kUnitXudSize));
    EXPECT_EQ(Paste(), -1);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Cannot read the Clipboard");

    // A block that is not 205 bytes is not a unit.
    game->CopyUnitToClipboard(src);
    for (size_t size : {size_t{0}, size_t{204}, size_t{206}, size_t{4096}}) {
        clip.Put(std::vector<uint8_t>(size, 0x41));
        ui.boxes.clear();
        EXPECT_EQ(Paste(), -1) << size;
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "Cannot read the Clipboard");
    }
    EXPECT_EQ(game->unitCount, 1);

    // Full game.
    game->CopyUnitToClipboard(src);
    ui.boxes.clear();
    game->unitCount = kMaxUnits;
    EXPECT_EQ(Paste(), -1);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Cannot append more units!");
    EXPECT_EQ(ui.boxes[0].flags & MB_ICONMASK, MB_ICONERROR);
    game->unitCount = 1;

    // Deployed onto a hex held by a unit it cannot stack with.
    ui.boxes.clear();
    EXPECT_EQ(Paste(2, 2, 2), -1);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Already used by other unit on same space");
    EXPECT_EQ(game->unitCount, 1);
    // Unless placement is not checked.
    EXPECT_EQ(Paste(2, 2, 2, TRUE), 2);
}

TEST_F(SUnitXudTest, PlayerLimitIsAskedOnce)
{
    const int src = game->Add(kTiger, 0);
    game->CopyUnitToClipboard(src);
    game->unitsPerPlayer = 2;

    // Exactly at the limit: only the append asks.
    game->player[0].unitCount = 2;
    ui.boxAnswers.push_back(IDNO);
    EXPECT_EQ(Paste(), -1);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "This player has already 2 >2 units\nDo you really want to add more units ?");

    // Above it the paste asks first.
    ui.boxes.clear();
    game->player[0].unitCount = 3;
    ui.boxAnswers.push_back(IDNO);
    EXPECT_EQ(Paste(), -1);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text,
              "This player has already 3 > 2 units\nDo you really want to add more units ?");
    EXPECT_EQ(game->unitCount, 1);
}

TEST_F(SUnitXudTest, CopyFailuresAreShownAndTheClipboardClosed)
{
    const int src = game->Add(kTiger);
    clip.failOpen = true;
    game->CopyUnitToClipboard(src);
    clip.failOpen = false;
    clip.failEmpty = true;
    game->CopyUnitToClipboard(src);
    EXPECT_FALSE(clip.IsOpen());
    clip.failEmpty = false;
    clip.failSet = true;
    game->CopyUnitToClipboard(src);
    EXPECT_FALSE(clip.IsOpen());
    ASSERT_EQ(ui.boxes.size(), 3u);
    EXPECT_EQ(ui.boxes[0].text, "Cannot open the Clipboard");
    EXPECT_EQ(ui.boxes[0].flags, MB_OK);
    EXPECT_EQ(ui.boxes[1].text, "Cannot empty the Clipboard");
    EXPECT_EQ(ui.boxes[2].text, "Unable to set Clipboard data\nError code:8");
    EXPECT_EQ(ui.boxes[2].flags & MB_ICONMASK, MB_ICONERROR);
}

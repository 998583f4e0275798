/*
 * Tests the logic behind the equipment view against the fixture's file of eleven items in
 * theFileEQP: filtering and sorting the list, editing fields, and moving items through files and
 * the clipboard. List tests set the filters in v.f first; FillList then builds the lines and
 * settles row and current. Edit tests compare an item's 384 bytes before and after, so a stray
 * write shows up as an extra offset. The tests share global state: theFileEQP,
 * theSettings.BaseYear, BaseValuesMode, theGame and the installed clipboard. Message boxes are
 * counted in ui.boxes, and an answer must be queued in ui.boxAnswers before the call that asks for
 * it.
 */
#include "EqpDialogsFixture.h"

#include "core/TextFormat.h"
#include "data/EqpDateText.h"
#include "data/FileGAM.h"
#include "equipment/EqpItemCommands.h"
#include "equipment/EqpItemFile.h"
#include "equipment/EqpUnitReplace.h"
#include "equipment/EqpViewData.h"
#include "platform/base/Clipboard.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <strings.h>

namespace {

// Returns the entry indices of the shown lines in ascending order, so that a filter test doesn't
// depend on how the view sorts its rows.
std::vector<int> Codes(const CEqpViewData& v)
{
    std::vector<int> out;
    for (const SEqpListLine& l : v.lines)
        out.push_back(l.code);
    std::sort(out.begin(), out.end());
    return out;
}

// Returns the offsets, in ascending order, at which two 384-byte records differ. An empty result
// means the records are identical, which is how the tests below prove that a refused call wrote
// nothing.
std::vector<int> Diff(const SEqp& a, const SEqp& b)
{
    std::vector<int> out;
    for (int i = 0; i < 384; ++i)
        if (a.Bytes()[i] != b.Bytes()[i])
            out.push_back(i);
    return out;
}

} // namespace

using EqpView = EqpDialogsTest;

TEST_F(EqpView, FilterSettingsGiveTheirCodes)
{
    auto& e = theFileEQP.entries;
    // The movement filter counts from one: the stored method 3 is found below with the filter
    // value 4.
    e[2].MovMethod = 3;
    // A non-zero usage counter makes item 3 the one that sort kind 19 keeps and sort kind 20
    // drops.
    e[3].UsedCount = 2;
    e[5].TransportFlags |= kTrAirborne;
    struct Case {
        const char* what;
        std::function<void(SEqpViewFilters&)> set;
        std::vector<int> codes;
    };
    // Several cases are complements over the same eleven items. For example, availAt 1941-06 drops
    // item 6, which the expiry case shows has run out by 1940-12, and item 9, which the availFrom
    // case shows comes in 1940 or later.
    const Case cases[] = {
        {"none", [](SEqpViewFilters&) {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"country", [](SEqpViewFilters& f) { f.country = 2; }, {1, 3, 5, 6, 7, 8, 9}},
        {"class", [](SEqpViewFilters& f) { f.cls = 7; }, {3}},
        {"movement", [](SEqpViewFilters& f) { f.movement = 4; }, {2}},
        {"no buy", [](SEqpViewFilters& f) { f.noBuy = TRUE; }, {7}},
        {"available at", [](SEqpViewFilters& f) { f.availAt = "1941-06"; }, {0, 1, 2, 3, 4, 5, 7, 8, 10}},
        {"available from", [](SEqpViewFilters& f) { f.availFrom = "1940-00"; }, {9}},
        {"expiring until", [](SEqpViewFilters& f) { f.expireTo = "1940-12"; }, {6}},
        {"fronts", [](SEqpViewFilters& f) { f.fronts = 0x1; }, {0, 1, 2, 3, 4, 5, 6, 7, 9, 10}},
        {"exact fronts",
         [](SEqpViewFilters& f) {
             // An exact match on 0x4 leaves item 8 alone, the same item that the plain test for
             // front 0x1 leaves out.
             f.fronts = 0x4;
             f.exactFronts = TRUE;
         },
         {8}},
        {"without any attribute", [](SEqpViewFilters& f) { f.special = 1; }, {0, 1, 2, 3, 4, 5, 6, 8, 9, 10}},
        {"without any attribute, having special cleared",
         [](SEqpViewFilters& f) {
             // With havingSpecial FALSE the choice is turned round: the ten items without an
             // attribute give way to item 7, the one that has some.
             f.special = 1;
             f.havingSpecial = FALSE;
         },
         {7}},
        {"can't buy attribute", [](SEqpViewFilters& f) { f.special = 2 + kSpCantBuy; }, {7}},
        {"name search", [](SEqpViewFilters& f) { f.nameSearch = "an"; }, {1, 6}},
        {"valid country", [](SEqpViewFilters& f) { f.validCountry = TRUE; }, {1, 2, 3, 5, 6, 7, 8, 9}},
        {"flagged as used", [](SEqpViewFilters& f) { f.sortKind = 19; }, {3}},
        {"not flagged", [](SEqpViewFilters& f) { f.sortKind = 20; }, {0, 1, 2, 4, 5, 6, 7, 8, 9, 10}},
        {"airborne", [](SEqpViewFilters& f) { f.airborne = TRUE; }, {5}},
        {"country list",
         [](SEqpViewFilters& f) {
             // The list holds stored country numbers, while the single country filter counts from
             // one. So 2 here picks item 2, which the single filter with the value 2 leaves out.
             f.countryList = TRUE;
             f.countries = {2, 0};
         },
         {0, 2, 4, 10}},
        {"class list",
         [](SEqpViewFilters& f) {
             // Class numbers have no such shift: 7 finds item 3 both here and in the single class
             // filter.
             f.classList = TRUE;
             f.classes = {7, 8};
         },
         {3, 4}},
    };
    for (const Case& c : cases) {
        // A new view for each case keeps the filters of one case from adding to those of the next.
        CEqpViewData v(theFileEQP);
        c.set(v.f);
        v.FillList();
        EXPECT_EQ(Codes(v), c.codes) << c.what;
        // The total stays 11 whatever the filter, since it counts the file's entries, entry 0
        // included, and not the lines.
        EXPECT_EQ(v.ShownText(), FormatStr(" Shown: %d / 11", static_cast<int>(c.codes.size()))) << c.what;
    }
    // Filtered by the sort key of a class: only that class.
    CEqpViewData v(theFileEQP);
    v.f.sortKind = 13;
    v.f.bySortKey = TRUE;
    // The key is taken from item 3, whose class is 7, so the filter should leave nothing but items
    // of class 7.
    v.f.sortKey = theFileEQP.GetEqpModeValue(3, 13, 0);
    v.f.sortKey.TrimRight(" ");
    v.FillList();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(v.lines.empty());
    for (const SEqpListLine& l : v.lines)
        EXPECT_EQ(theFileEQP.entries[l.code].Class, 7);
}

// The list is in strcasecmp order, stable: names alike for more than 16 characters but for case,
// lines alike but for case, short names, and letters outside ASCII.
TEST_F(EqpView, ListOrderIsCaselessAndStable)
{
    // The first 16 characters, "Panzer IV Ausf. ", are alike but for case in four of the names, so
    // a comparison that stopped there would leave them in index order. The bytes C9 and E9 are the
    // same letter in two cases in Latin-1, yet strcasecmp in the C locale treats them as
    // different.
    const char* const names[] = {"Panzer IV Ausf. H long",
                                 "PANZER IV AUSF. h Long",
                                 "panzer iv ausf. G",
                                 "Tiger",
                                 "tiger",
                                 "\xC9lan",
                                 "\xE9lan",
                                 "A",
                                 "a",
                                 "",
                                 "Panzer IV Ausf. H lonG"};
    for (int i = 0; i < 11; ++i)
        theFileEQP.entries[i].SetName(names[i]);
    for (int kind : {0, 1, 2, 3, 12, 13, 21}) {
        CEqpViewData v(theFileEQP);
        v.f.sortKind = kind;
        v.FillList();
        std::vector<SEqpListLine> expected;
        // The expected lines are added in index order, so the stable sort leaves lines that
        // compare equal, such as "Tiger" and "tiger", with the lower index first.
        for (int i = 0; i < theFileEQP.count; ++i)
            expected.push_back({theFileEQP.GetEqpListText(i, kind, 0), i});
        std::stable_sort(expected.begin(), expected.end(), [](const SEqpListLine& a, const SEqpListLine& b) {
            return strcasecmp(a.text.GetString(), b.text.GetString()) < 0;
        });
        // The loop below indexes both vectors with one counter, so a difference in size has to end
        // the test here.
        ASSERT_EQ(v.lines.size(), expected.size()) << kind;
        for (size_t r = 0; r < expected.size(); ++r) {
            EXPECT_EQ(v.lines[r].code, expected[r].code) << "kind " << kind << " row " << r;
            EXPECT_EQ(v.lines[r].text, expected[r].text) << "kind " << kind << " row " << r;
        }
    }
}

TEST_F(EqpView, CurrentEntryFollowsTheList)
{
    CEqpViewData v(theFileEQP);
    // Item 9 isn't available in 1941-06, so the filter takes the current entry out of the list.
    // FillList then falls back to the first row and makes that row's item current.
    v.current = 9;
    v.f.availAt = "1941-06";
    v.FillList();
    EXPECT_EQ(v.row, 0);
    EXPECT_EQ(v.current, v.lines[0].code);
    // Item 5 passes the filter, so it stays current and row moves to wherever its line was sorted.
    v.current = 5;
    v.FillList();
    EXPECT_EQ(v.lines[static_cast<size_t>(v.row)].code, 5);
    // Takes the class and country of the current item 5 as the new filters. The country comes out
    // as 2 because that filter counts from one.
    v.FilterOnCurrent();
    EXPECT_EQ(v.f.cls, 20);
    EXPECT_EQ(v.f.country, 2);
    v.f.Clear();
    EXPECT_EQ(v.f.country, 0);
    EXPECT_TRUE(v.f.availAt.IsEmpty());
    // A short year is completed to four digits with month 00, and "=" in the second field repeats
    // the first date in its completed form.
    v.f.availFrom = "39";
    v.f.availTo = "=";
    v.NormalizeDates();
    EXPECT_EQ(v.f.availFrom, "1939-00");
    EXPECT_EQ(v.f.availTo, "1939-00");
}

TEST_F(EqpView, EachEditChangesExactlyItsBytes)
{
    struct Case {
        const char* what;
        std::function<BOOL(CEqpFieldEdits&, CString*)> edit;
        std::vector<int> bytes;
    };
    const Case cases[] = {
        {"cost 100", [](CEqpFieldEdits& f, CString* err) { return f.EditStat(1, 1110, 100, err); }, {138}},
        {"soft attack", [](CEqpFieldEdits& f, CString* err) { return f.EditStat(1, 1107, 12, err); }, {156}},
        {"movement method", [](CEqpFieldEdits& f, CString*) { return f.EditCombo(1, 1132, 3); }, {145}},
        {"last country", [](CEqpFieldEdits& f, CString*) { return f.EditCombo(1, 1128, 5); }, {130}},
        {"month", [](CEqpFieldEdits& f, CString*) { return f.EditCombo(1, 1127, 12); }, {154}},
        {"year", [](CEqpFieldEdits& f, CString* err) { return f.EditYear(1, 1112, 1940, err); }, {153}},
        {"factions", [](CEqpFieldEdits& f, CString*) { return f.EditMask(1, 2462, 0x100); }, {181}},
        {"icon",
         [](CEqpFieldEdits& f, CString*) { return f.EditIcon(1, 2, "abcdefgh"); },
         {220, 221, 222, 223, 224, 225}},
    };
    for (const Case& c : cases) {
        const SEqp before = theFileEQP.entries[1];
        CEqpFieldEdits f(theFileEQP);
        CString err;
        EXPECT_TRUE(c.edit(f, &err)) << c.what;
        EXPECT_TRUE(err.IsEmpty()) << c.what;
        EXPECT_EQ(Diff(before, theFileEQP.entries[1]), c.bytes) << c.what;
        // The comparison has to use the stored form. Typing 100 again gives 8 again, and
        // "abcdefgh" gives "ABCDEF" again, so neither counts as a change.
        EXPECT_FALSE(c.edit(f, &err)) << c.what << ": the same value writes nothing";
        // Puts the item back so that the offsets of the next case are measured from the same
        // starting bytes.
        theFileEQP.entries[1] = before;
    }
    CEqpFieldEdits f(theFileEQP);
    ASSERT_TRUE(f.EditStat(1, 1110, 100, nullptr));
    EXPECT_EQ(theFileEQP.entries[1].Cost, 8);
    // The division drops the remainder, so a typed 100 reads back as 96.
    EXPECT_EQ(theFileEQP.entries[1].Cost * 12, 96);
    ASSERT_TRUE(f.EditCombo(1, 1128, 5));
    // The last row of the country list is stored as 255 and not as its row number 5.
    EXPECT_EQ(theFileEQP.entries[1].Country, 255);
    EXPECT_STREQ(theFileEQP.entries[1].DesertIcon, "");
    EXPECT_TRUE(f.EditIcon(1, 2, "abcdefgh"));
    EXPECT_STREQ(theFileEQP.entries[1].DesertIcon, "ABCDEF");

    // Refused: the entry keeps its value.
    const SEqp before = theFileEQP.entries[1];
    CString err;
    // The stat is a single byte, so 255 is the largest value accepted.
    EXPECT_FALSE(f.EditStat(1, 1107, 300, &err));
    EXPECT_EQ(err, "Please enter an integer between 0 and 255.");
    // The largest cost that fits is 65535 * 12 = 786420; this is one more.
    EXPECT_FALSE(f.EditStat(1, 1110, 786421, &err));
    EXPECT_FALSE(f.EditStat(1, 1110, -12, &err));
    // A year is stored as one byte counted from the base year 1900, which allows 1900 to 2155. The
    // two years tried lie just outside that range.
    EXPECT_FALSE(f.EditYear(1, 1115, 1899, &err));
    EXPECT_FALSE(f.EditYear(1, 1115, 2156, &err));
    // A combo row of -1 means that nothing is selected, and it must not be stored as a number.
    EXPECT_FALSE(f.EditCombo(1, 1129, -1));
    EXPECT_TRUE(Diff(before, theFileEQP.entries[1]).empty());
    // A code at the count names no entry; nothing is written (entry 0 stays).
    const SEqp zero = theFileEQP.entries[0];
    EXPECT_FALSE(f.EditStat(11, 1107, 5, &err));
    EXPECT_FALSE(f.EditName(11, "X", nullptr));
    EXPECT_TRUE(Diff(zero, theFileEQP.entries[0]).empty());
    EXPECT_EQ(theFileEQP.GetEqpListText(11, 0, 0), "Err");
}

TEST_F(EqpView, EntryZeroSwitches)
{
    CEqpFieldEdits f(theFileEQP);
    BOOL changed = FALSE;
    // Sets the base year to 1900 explicitly, so the date read next has a known starting point.
    ASSERT_TRUE(f.EditName(0, "New EQP created on 1.1.2026 VERSION:0 BYEAR:1900", &changed));
    EXPECT_EQ(theSettings.BaseYear, 1900);
    const CString before = theFileEQP.entries[1].GetAvailDate();
    // Changing the base year leaves the items' year bytes alone, so their dates move with it. Item
    // 1 holds 39: 1900 + 39 reads as 1939, and 1939 + 39 as 1978.
    ASSERT_TRUE(f.EditName(0, "New EQP created on 1.1.2026 VERSION:0 BYEAR:1939", &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(theSettings.BaseYear, 1939);
    EXPECT_EQ(before, "1939-09");
    EXPECT_EQ(theFileEQP.entries[1].GetAvailDate(), "1978-09");
    // A name without a BYEAR entry brings back the default base year of 1900.
    ASSERT_TRUE(f.EditName(0, "plain", &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(theSettings.BaseYear, 1900);
    EXPECT_FALSE(BaseValuesMode);
    ASSERT_TRUE(f.EditName(0, "plain SPBASE", &changed));
    EXPECT_TRUE(changed);
    EXPECT_TRUE(BaseValuesMode);
    // Other entries' names switch nothing.
    ASSERT_TRUE(f.EditName(1, "BYEAR 1950", &changed));
    // The flag was TRUE from the call before, so EditName must write it even when nothing was
    // switched.
    EXPECT_FALSE(changed);
    EXPECT_EQ(theSettings.BaseYear, 1900);
    // The base strength shows and is written only with "SPBASE".
    SEqpMiscValues m;
    m.Load(theFileEQP.entries[2]);
    m.baseStrength = 14;
    // BaseValuesMode is still TRUE from the "SPBASE" name above; without it Store would leave the
    // base strength alone.
    EXPECT_TRUE(m.Store(theFileEQP.entries[2], 0, nullptr));
    EXPECT_EQ(theFileEQP.entries[2].BaseStrength, 14);
    m.baseStrength = 0;
    EXPECT_FALSE(m.Store(theFileEQP.entries[2], 0, nullptr));
    // With the switch off, the new value 20 is ignored and Store reports that nothing was written.
    BaseValuesMode = FALSE;
    m.baseStrength = 20;
    EXPECT_FALSE(m.Store(theFileEQP.entries[2], 0, nullptr));
}

// The base year is an unsigned 16-bit setting: a far-future setting such as "BYEAR:40000" gives
// five-digit years in the view, the list and the date filters alike.
TEST_F(EqpView, BaseYearAboveTheSignedRangeGivesFiveDigitDates)
{
    CEqpFieldEdits f(theFileEQP);
    BOOL changed = FALSE;
    ASSERT_TRUE(f.EditName(0, "Far future BYEAR:40000", &changed));
    // The cast through uint16_t matters: read as a signed 16-bit number, 40000 would be -25536.
    EXPECT_EQ(static_cast<int>(static_cast<uint16_t>(theSettings.BaseYear)), 40000);
    // Item 1: offsets 39 (September) and 45 (May).
    EXPECT_EQ(EqpAvailDateText(1), "40039-09");
    EXPECT_EQ(EqpExpireDateText(1), "40045-05");
    CString typed = "40039-09";
    NormalizeYearMonthText(typed, FALSE, CString());
    EXPECT_EQ(typed, "40039-09");
    // The availability filter finds the item from its own date.
    CEqpViewData v(theFileEQP);
    // Both limits are the item's own date, so the filter has to include its end points.
    v.f.availFrom = "40039-09";
    v.f.availTo = "40039-09";
    v.FillList();
    const std::vector<int> codes = Codes(v);
    // Looks for item 1 alone, since other items may share its date.
    EXPECT_NE(std::find(codes.begin(), codes.end(), 1), codes.end());
}

TEST_F(EqpView, MiscPage)
{
    // Works on a copy, so the file's own item 1 keeps its class for the comparison further down.
    SEqp fighter = theFileEQP.entries[1];
    fighter.Class = 11;
    fighter.AA = 5;
    fighter.Ammo = 5;
    BOOL noMissions = FALSE, missions = FALSE;
    EqpMissionBoxes(fighter, TRUE, &noMissions, &missions);
    EXPECT_TRUE(noMissions && missions);
    // Marking the item as having no air missions leaves the first box and removes the second.
    fighter.AirMissions = kAmNone;
    EqpMissionBoxes(fighter, TRUE, &noMissions, &missions);
    EXPECT_TRUE(noMissions);
    EXPECT_FALSE(missions);
    // Both flags must be written on each call: noMissions is still TRUE from the call before and
    // has to come back FALSE for an item that gets no boxes.
    EqpMissionBoxes(theFileEQP.entries[1], TRUE, &noMissions, &missions);
    EXPECT_FALSE(noMissions || missions);
    EqpMissionBoxes(fighter, FALSE, &noMissions, &missions);
    EXPECT_FALSE(noMissions || missions);

    SEqp tank = theFileEQP.entries[1];
    SEqpMiscValues m;
    m.Load(tank);
    EXPECT_EQ(m.interceptRange, 0);
    // Two limits at once: nine hangars are cut to 6, and the intercept range is ignored because
    // this item isn't a fighter. Byte 250 is therefore the one difference.
    m.hangars = 9;
    m.interceptRange = 2;
    const SEqp before = tank;
    EXPECT_TRUE(m.Store(tank, 0, nullptr));
    EXPECT_EQ(tank.HangarCap, 6);
    EXPECT_EQ(tank.GetInterceptRange(), 0);
    EXPECT_EQ(Diff(before, tank), std::vector<int>{250});
    // For the fighter the range is stored, but cut from 7 to 3.
    m.interceptRange = 7;
    EXPECT_TRUE(m.Store(fighter, 0, nullptr));
    EXPECT_EQ(fighter.GetInterceptRange(), 3);
    // Bulk-change mode writes nothing; out-of-range counts are refused.
    SEqp other = theFileEQP.entries[2];
    const SEqp otherBefore = other;
    m.Load(other);
    m.hangars = 4;
    EXPECT_FALSE(m.Store(other, 1, nullptr));
    // Too many hangars are cut to the limit, as above, but a negative count is refused with a
    // message.
    m.hangars = -1;
    CString err;
    EXPECT_FALSE(m.Store(other, 0, &err));
    EXPECT_FALSE(err.IsEmpty());
    // The hangar count is made valid again so that the refusal can come from maxUnits alone, where
    // 256 is out of range.
    m.hangars = 0;
    m.maxUnits = 256;
    EXPECT_FALSE(m.Store(other, 0, &err));
    EXPECT_TRUE(Diff(otherBefore, other).empty());
}

TEST_F(EqpView, ItemFilesAndClipboard)
{
    // The code is padded to four digits, and characters that would disturb a file name or its
    // extension are dropped.
    EXPECT_EQ(EqxFileName("/e/", 7, "A/B.C,D"), "/e/[0007]ABCD.EQX");
    // Leading blanks are removed before the name is cut to 24 characters, so they don't use up any
    // of its length.
    EXPECT_EQ(EqxFileName("", 12, "  Very long name of an item, more than 24"),
              "[0012]Very long name of an ite.EQX");
    auto& e = theFileEQP.entries;
    // The two counters differ so that the check after the restore can tell the slot's own value
    // from the one in the file.
    e[7].UsedCount = 4;
    e[3].UsedCount = 1;
    const CString file = dir / "[0007]NoBuy.EQX";
    ASSERT_TRUE(SaveEqxFile(theFileEQP, 7, file));
    EXPECT_EQ(tktest::ReadFileBytes(file).size(), 384u);
    ASSERT_TRUE(RestoreEqxFile(theFileEQP, 3, file));
    // The restored record takes the e-code of the slot it goes into, not the 7 it was saved with.
    EXPECT_EQ(e[3].ECode, 3);
    EXPECT_STREQ(e[3].Denomination, "NoBuy");
    EXPECT_EQ(e[3].UsedCount, 1) << "the usage counter is the slot's own";

    // A file that is no whole item is refused and the entry kept.
    const SEqp before = e[4];
    // One file is too short and the other a single byte too long, so the size has to be exactly
    // 384.
    for (const std::string& bytes : {std::string(200, 'x'), std::string(385, '\0')}) {
        dir.Write("bad.EQX", bytes);
        const size_t boxes = ui.boxes.size();
        EXPECT_FALSE(RestoreEqxFile(theFileEQP, 4, dir / "bad.EQX"));
        EXPECT_EQ(ui.boxes.size(), boxes + 1);
        EXPECT_TRUE(Diff(before, e[4]).empty());
    }
    // A class without a name is an item of the file all the same (the load keeps it).
    std::vector<uint8_t> block = EqpBlock(e[1]);
    block[136] = 24;
    EXPECT_TRUE(CheckEqpBlock(block).IsEmpty());
    block = EqpBlock(e[1]);
    // Fills the 128 bytes in front of the e-code with letters, which leaves no zero there to end
    // the name, and the block is refused.
    std::memset(block.data(), 'A', 128);
    EXPECT_FALSE(CheckEqpBlock(block).IsEmpty());
    EXPECT_FALSE(RestoreEqxFile(theFileEQP, 4, dir / "missing.EQX"));

    // An in-memory clipboard keeps the test away from the system's. It is a local object, so the
    // previous clipboard has to be put back before the function ends.
    plat::CMemClipboard clipboard;
    plat::IClipboard* prev = plat::SetClipboard(&clipboard);
    RegisterEqpClipboardFormat();
    EXPECT_FALSE(HasEqpOnClipboard());
    EXPECT_FALSE(PasteEqpFromClipboard(theFileEQP, 4));
    ASSERT_TRUE(CopyEqpToClipboard(theFileEQP, 2));
    EXPECT_TRUE(HasEqpOnClipboard());
    ASSERT_TRUE(PasteEqpFromClipboard(theFileEQP, 4));
    EXPECT_EQ(e[4].ECode, 4);
    EXPECT_STREQ(e[4].Denomination, "Fiat");
    // Offset 128 is the e-code. The rest of the record matches the source item, while the pasted
    // item keeps the code of its own slot.
    EXPECT_EQ(Diff(e[2], e[4]), (std::vector<int>{128}));
    // Pastes the name alone: item 5 becomes "Fiat" but keeps its class 20.
    ASSERT_TRUE(PasteEqpNameFromClipboard(theFileEQP, 5));
    EXPECT_STREQ(e[5].Denomination, "Fiat");
    EXPECT_EQ(e[5].Class, 20);

    // Entry 0 describes the file (its name carries the base year): a paste, a pasted name or a
    // restored item is refused with a message and the entry kept.
    const SEqp zero = e[0];
    // Counted afresh here, so that the three refusals below must add exactly three messages.
    const size_t boxes = ui.boxes.size();
    EXPECT_FALSE(PasteEqpFromClipboard(theFileEQP, 0));
    EXPECT_FALSE(PasteEqpNameFromClipboard(theFileEQP, 0));
    EXPECT_FALSE(RestoreEqxFile(theFileEQP, 0, file));
    EXPECT_EQ(ui.boxes.size(), boxes + 3);
    EXPECT_TRUE(Diff(zero, e[0]).empty());
    plat::SetClipboard(prev);
}

// An item copied in one e-file and pasted into another keeps its dates: the year bytes count
// from each file's own base year (entry 0's "BYEAR"), which loading the second file changes.
// The same holds for an item saved to an .EQX file and restored in the other e-file.
TEST_F(EqpView, PastedItemKeepsItsDatesInAnEFileOfAnotherBaseYear)
{
    std::vector<SEqp> a = {MakeEqp(0, "A BYEAR:1920", 0, 0), MakeEqp(1, "Panzer", 1, 2)};
    // In the second file, whose base year is 1900, the same date needs the byte 39. Copying the 19
    // unchanged would turn 1939 into 1919.
    a[1].YearAvail = 19; // 1939
    a[1].YearExpired = 25; // 1945
    std::vector<SEqp> b = {MakeEqp(0, "B", 0, 0), MakeEqp(1, "Other", 1, 2)};
    dir.Write("A.xeqp", XeqpBytes(a));
    dir.Write("B.xeqp", XeqpBytes(b));
    // The names come from the text beside each file.
    dir.Write("A.txt", "A BYEAR:1920\nPanzer\n");
    dir.Write("B.txt", "B\nOther\n");
    plat::CMemClipboard clipboard;
    plat::IClipboard* prev = plat::SetClipboard(&clipboard);
    RegisterEqpClipboardFormat();
    const CString eqx = dir / "Panzer.EQX";

    const struct {
        const char* what;
        // The first function takes item 1 out of file A and the second puts it into file B, so
        // both ways go through the same checks.
        std::function<BOOL()> take, put;
    } ways[] = {
        {"clipboard", [&] { return CopyEqpToClipboard(theFileEQP, 1); },
         [&] { return PasteEqpFromClipboard(theFileEQP, 1); }},
        {"item file", [&] { return SaveEqxFile(theFileEQP, 1, eqx); },
         [&] { return RestoreEqxFile(theFileEQP, 1, eqx); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        // Loading A again also brings its base year 1920 back, which the previous round replaced
        // with B's 1900.
        ASSERT_TRUE(theFileEQP.Load(dir / "A.xeqp"));
        ASSERT_EQ(theSettings.BaseYear, 1920);
        // The texts must be read while A is loaded, because they are worked out from the base year
        // in force.
        const CString avail = EqpAvailDateText(1);
        const CString expire = EqpExpireDateText(1);
        ASSERT_EQ(avail, "1939-09");
        ASSERT_TRUE(way.take());

        ASSERT_TRUE(theFileEQP.Load(dir / "B.xeqp"));
        ASSERT_EQ(theSettings.BaseYear, 1900);
        ASSERT_TRUE(way.put());
        EXPECT_STREQ(theFileEQP.entries[1].Denomination, "Panzer");
        EXPECT_EQ(EqpAvailDateText(1), avail);
        EXPECT_EQ(EqpExpireDateText(1), expire);
    }

    // An item file that names no base year (its working words as a record lies in memory)
    // counts from the e-file's own.
    ASSERT_TRUE(theFileEQP.Load(dir / "A.xeqp"));
    SEqp plain = theFileEQP.entries[1];
    // The byte must come back unchanged. If the file were wrongly taken to count from 1900, 41
    // would mean 1941 and be stored as 21 under the base year 1920.
    plain.YearAvail = 41;
    const std::vector<uint8_t> bytes = EqpBlock(plain);
    dir.Write("plain.EQX", std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(RestoreEqxFile(theFileEQP, 1, dir / "plain.EQX"));
    EXPECT_EQ(theFileEQP.entries[1].YearAvail, 41);
    plat::SetClipboard(prev);
}

TEST_F(EqpView, Tooltips)
{
    SEqp e = theFileEQP.entries[1];
    // Four names of eight bytes each, padded with zeros. It takes memcpy with the full length,
    // because a string copy would stop at the first zero.
    std::memcpy(e.IconNames, "A\0\0\0\0\0\0\0B\0\0\0\0\0\0\0C\0\0\0\0\0\0\0D\0\0\0\0\0\0\0", 32);
    EXPECT_EQ(EqpViewTooltip(1373, FALSE, &e), "A , B , C , D");
    // Without an item there are no icon names to show, so a general hint appears instead.
    EXPECT_EQ(EqpViewTooltip(1373, FALSE, nullptr), "Click to select another icon");
    EXPECT_EQ(EqpViewTooltip(1108, FALSE, nullptr), "Air attack");
    // The second argument changes the wording for the same control, here from air to naval attack.
    EXPECT_EQ(EqpViewTooltip(1108, TRUE, nullptr), "Naval attack");
    EXPECT_EQ(EqpViewTooltip(1099, TRUE, nullptr), "Artillery Attack");
    EXPECT_EQ(EqpViewTooltip(1096, TRUE, nullptr), "Ground defense");
    // An unknown control number gives an empty text.
    EXPECT_EQ(EqpViewTooltip(4242, FALSE, nullptr), "");
}

TEST_F(EqpView, EnteredFromTheUnitsViewStartsOnTheUnitsEquipment)
{
    theGame.Reset();
    theGame.units = theUnitArray;
    theGame.loaded = 1;
    // The game has a single unit, number 1, which carries item 5.
    CUnit& u = theGame.units[1];
    u.Clear();
    u.eqpCode = 5;
    u.appearanceCode = 5;
    u.country = 1;
    u.flagsB = kUnitB_Valid;
    theGame.unitCount = 1;
    EXPECT_EQ(EqpReplacementUnit(4, 1, 0), 1);
    EXPECT_EQ(EqpReplacementUnit(5, 1, 0), 0);
    EXPECT_EQ(EqpReplacementUnit(3, 1, 1), 0);
    // Unit 2 lies beyond the unit count of 1, and the answer 0 means that there is no unit to
    // replace.
    EXPECT_EQ(EqpReplacementUnit(4, 2, 0), 0);

    CEqpViewData v(theFileEQP);
    // Compares just the 27 characters of the fixed text, not what follows them.
    EXPECT_EQ(StartOnUnit(v, 1).Left(27), "Dbl.Click to replace UNIT: ");
    EXPECT_EQ(v.f.cls, 20);
    // The unit's country is 1 and the filter counts from one, hence 2.
    EXPECT_EQ(v.f.country, 2);
    // StartOnUnit sets the filters; the highlighted row is known once the list has been filled.
    v.FillList();
    ASSERT_FALSE(v.lines.empty());
    EXPECT_EQ(v.lines[static_cast<size_t>(v.row)].code, 5);
    EXPECT_EQ(StartOnUnit(v, 0), "No UNIT to replace using Dbl.Click");

    // The user answers No, so the call fails and the unit keeps item 5.
    ui.boxAnswers.push_back(IDNO);
    EXPECT_FALSE(ReplaceUnitEquipment(1, 3));
    EXPECT_EQ(u.eqpCode, 5);
    ui.boxAnswers.push_back(IDYES);
    EXPECT_TRUE(ReplaceUnitEquipment(1, 2)); // an Italian item for a German unit: the reminder
    EXPECT_EQ(u.eqpCode, 2);
    EXPECT_EQ(u.appearanceCode, 2);
    EXPECT_EQ(ui.boxes.back().text, "Remember to check if unit's country is OK after changing");
    // The unit already has item 2, so there is nothing to replace, and no answer is queued for a
    // question.
    EXPECT_FALSE(ReplaceUnitEquipment(1, 2));
    // The valid codes are 0 to 10; 11 equals the count and names no item.
    EXPECT_FALSE(ReplaceUnitEquipment(1, 11));
    theGame.Reset();
}

// An item the program copies or writes to an .EQX file comes back through Paste and Restore,
// whatever its bytes: the "Delete" button keeps the deleted item on the clipboard for that, and
// "Save item" reports "Saved as". Items whose class has no name in the class table (the
// wrong-data report lists them) are still items of the file.
TEST_F(EqpView, AnItemCopiedOrSavedComesBackThroughPasteOrRestore)
{
    auto& e = theFileEQP.entries;
    e[6].Class = 30;
    // Keeps the odd item as it was before the copy, to compare with what the paste produces.
    const SEqp odd = e[6];
    plat::CMemClipboard clipboard;
    plat::IClipboard* prev = plat::SetClipboard(&clipboard);
    RegisterEqpClipboardFormat();
    ASSERT_TRUE(CopyEqpToClipboard(theFileEQP, 6));
    EXPECT_TRUE(PasteEqpFromClipboard(theFileEQP, 8));
    EXPECT_EQ(Diff(odd, e[8]), (std::vector<int>{128})) << "only the e-code differs after a paste";
    plat::SetClipboard(prev);

    const CString file = dir / "odd.EQX";
    ASSERT_TRUE(SaveEqxFile(theFileEQP, 6, file));
    EXPECT_TRUE(RestoreEqxFile(theFileEQP, 9, file)) << "a file saved by the program is refused on restore";
    EXPECT_EQ(e[9].Class, 30);
}

// Two items can have the same list line: a deleted item leaves the later e-codes as they were,
// and a clone appended after it gets its index as e-code, the e-code of the last item. The list
// must still highlight the item shown, and an edit of it must not take the other's line.
TEST_F(EqpView, TwoItemsWithTheSameLineEachKeepTheirOwnRow)
{
    ASSERT_TRUE(EqpDelete(theFileEQP, 5, nullptr));
    // The file is down to ten items, but the last one keeps the e-code it had before the deletion.
    const int last = theFileEQP.count - 1; // e-code 10 at index 9
    const SEqp model = theFileEQP.entries[last];
    ASSERT_TRUE(EqpAppend(theFileEQP, 1, &model, nullptr));
    // The clone lands at index 10 and takes 10 as its e-code, which the item at index 9 already
    // has.
    const int clone = theFileEQP.count - 1;
    ASSERT_EQ(theFileEQP.entries[clone].ECode, theFileEQP.entries[last].ECode);

    for (int sortKind : {1, 6, 13}) {
        // Starting from both twins in turn matters: a search for the row by its text would find
        // the same line for both and be right for one of them at most.
        for (int current : {last, clone}) {
            CEqpViewData v(theFileEQP);
            v.f.sortKind = sortKind;
            v.current = current;
            v.FillList();
            ASSERT_FALSE(v.lines.empty());
            EXPECT_EQ(v.lines[static_cast<size_t>(v.row)].code, v.current)
                << "sort " << sortKind << ": the highlighted row is another item than the one shown";
            // Renewing the line of the current item must replace its own row. If it replaced the
            // twin's, one index would be listed twice and the other not at all, which the two
            // counts would show.
            v.RefreshListLine();
            const std::vector<int> codes = Codes(v);
            EXPECT_EQ(std::count(codes.begin(), codes.end(), last), 1) << "sort " << sortKind;
            EXPECT_EQ(std::count(codes.begin(), codes.end(), clone), 1) << "sort " << sortKind;
        }
    }
}

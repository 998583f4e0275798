/*
 * Checks the equipment tools on small e-files: copying a record between two files, the filtered
 * match list, moving items between slots, the multi-country mask and the reading of typed dates.
 * The tests change theFileEQP in memory and read the outcome back from its entries, from the boxes
 * collected in ui and from returned texts. Steps within a test build on each other, so a record,
 * filter or setting changed early still holds further down, and their order matters.
 */
#include "EqpDialogsFixture.h"

#include "data/EqpDateText.h"
#include "equipment/EqpDual.h"
#include "equipment/EqpFilters.h"
#include "equipment/EqpMatchList.h"
#include "equipment/EqpMover.h"

#include <cstring>
#include <set>

namespace {

// Returns the offsets at which two records differ. An empty set therefore means that the first 384
// bytes are identical, which is how the tests prove that a refused action wrote nothing.
std::set<int> DiffBytes(const SEqp& a, const SEqp& b)
{
    std::set<int> out;
    for (int i = 0; i < 384; ++i)
        if (a.Bytes()[i] != b.Bytes()[i])
            out.insert(i);
    return out;
}

std::vector<int> Codes(const std::vector<SEqpListLine>& lines)
{
    std::vector<int> out;
    for (const SEqpListLine& l : lines)
        out.push_back(l.code);
    return out;
}

} // namespace

using EqpTools = EqpDialogsTest;

TEST_F(EqpTools, DualCopyWithNoToAllQuestionsWritesOnlyTheListedBytes)
{
    EFile other;
    ASSERT_TRUE(other.SetSize(3));
    SEqp src;
    // One recognisable value in the whole source makes a copied byte stand out in the target.
    // ECode is then set back to the slot's own number.
    std::memset(static_cast<void*>(&src), 0xA5, sizeof src);
    src.ECode = 2;
    other.entries[2] = src;
    const SEqp before = theFileEQP.entries[1];
    CEqpDual dual(&other, 2, &theFileEQP, 1, 2);
    int asked = 0;
    dual.Update2([&](const char*) {
        ++asked;
        return FALSE;
    });
    dual.Update2([&](const char*) {
        ++asked;
        return FALSE;
    });
    dual.Update1([&](const char*) { return TRUE; }); // not allowed by mode 2
    // Counts the questions of both Update2 runs together. Update1's callback does not count, so
    // its refusal shows in Result and in the unchanged AA below.
    EXPECT_EQ(asked, 8);
    EXPECT_EQ(dual.Result(), 2);
    std::set<int> expected;
    // 32 offsets with gaps: 149, 151, 160, 161 and 170 to 183 must stay as they were when the
    // questions are answered with No.
    for (int b : {138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 150, 152, 153, 154, 155,
                  156, 157, 158, 159, 162, 163, 164, 165, 166, 167, 168, 169, 184, 185, 186, 187})
        expected.insert(b);
    // Bytes that happen to hold 0xA5 already do not show.
    std::set<int> got = DiffBytes(before, theFileEQP.entries[1]);
    for (int b : got)
        EXPECT_TRUE(expected.count(b)) << b;
    // The loop proves only that nothing outside the list changed. With equal sizes as well, the
    // two sets are the same, so no listed byte was left out.
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_EQ(other.entries[2].AA, 0xA5); // #1 untouched

    // Yes to "Copy also icon ?" copies the whole 8-byte name.
    std::memcpy(other.entries[2].DefIcon, "ABCDEF\0\0", 8);
    // The old name fills all 8 bytes. A string copy would stop after the first zero and leave the
    // final 'S', which the 8-byte compare would catch.
    std::memcpy(theFileEQP.entries[1].DefIcon, "XYZWVUTS", 8);
    dual.Update2([](const char* q) { return std::strcmp(q, "Copy also icon ?") == 0 ? TRUE : FALSE; });
    EXPECT_EQ(std::memcmp(theFileEQP.entries[1].DefIcon, "ABCDEF\0\0", 8), 0);

    CEqpDual missing(nullptr, 1, &theFileEQP, 1, 3);
    EXPECT_EQ(missing.Result(), 3);
    // A locked current file allows no copy.
    theSettings.OptionsHigh |= kOptHiLockEquip;
    // Mode 3 is asked for but 0 is kept. The lock has to be set before the object is built, as
    // mode is read with no call in between.
    CEqpDual locked(&other, 2, &theFileEQP, 1, 3);
    EXPECT_EQ(locked.mode, 0);
    EXPECT_EQ(locked.Result(), 0);
}

// The importer's and the conversion table's side-by-side dialog: entry 0 (the e-file's description
// with its base year), or an item past the end that stands for it, is no copy's target on
// either side.
TEST_F(EqpTools, DualCopyRefusesEntryZeroOnEitherSide)
{
    EFile other;
    ASSERT_TRUE(other.SetSize(3));
    other.entries[1] = MakeEqp(1, "Other", 1, 2);
    other.entries[1].SA = 77;
    struct Case {
        const char* what;
        // side picks the record to be written: 1 runs Update1 onto item1, 2 runs Update2 onto
        // item2.
        int item1, item2, side;
    } cases[] = {{"onto #1's entry 0", 0, 1, 1}, {"onto #2's entry 0", 1, 0, 2}, {"onto #2 past its end", 1, 40, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Copies by value, taken anew for each case, to compare with after the attempt.
        const SEqp zero1 = other.entries[0], zero2 = theFileEQP.entries[0];
        CEqpDual dual(&other, k.item1, &theFileEQP, k.item2, 3);
        int asked = 0;
        auto ask = [&asked](const char*) {
            ++asked;
            return TRUE;
        };
        // Emptied for each case, so that the size of 1 below counts this refusal alone.
        ui.boxes.clear();
        k.side == 1 ? dual.Update1(ask) : dual.Update2(ask);
        // The refusal comes before the first question, so even a callback that would answer Yes to
        // everything is not reached.
        EXPECT_EQ(asked, 0);
        EXPECT_EQ(dual.Result(), 0);
        EXPECT_TRUE(DiffBytes(zero1, other.entries[0]).empty());
        EXPECT_TRUE(DiffBytes(zero2, theFileEQP.entries[0]).empty());
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes.back().text, CString("Item 0 describes the e-file and cannot be replaced."));
    }
    // Onto another item the copy goes on.
    CEqpDual dual(&other, 1, &theFileEQP, 2, 3);
    dual.Update2([](const char*) { return FALSE; });
    EXPECT_EQ(theFileEQP.entries[2].SA, 77);
}

// Each side counts its dates from its own entry 0's base year: the copy keeps the calendar years.
TEST_F(EqpTools, DualCopyKeepsTheYearsOfFilesOfOtherBaseYears)
{
    EFile other;
    ASSERT_TRUE(other.SetSize(2));
    // The base year is read from the name of entry 0, so it must be set before the copy.
    other.entries[0].SetName("Other BYEAR:1920");
    other.entries[1] = MakeEqp(1, "Other", 1, 2);
    other.entries[1].YearAvail = 19;
    other.entries[1].YearExpired = 25;
    CEqpDual dual(&other, 1, &theFileEQP, 2, 3);
    dual.Update2([](const char*) { return FALSE; });
    // 19 counted from 1920 is 1939, which is 39 in a file counting from 1900; likewise 25 is 1945
    // and becomes 45.
    EXPECT_EQ(theFileEQP.entries[2].YearAvail, 39);
    EXPECT_EQ(theFileEQP.entries[2].YearExpired, 45);
    theFileEQP.entries[2].YearAvail = 41;
    dual.Update1([](const char*) { return FALSE; });
    // The way back subtracts: 1900 + 41 = 1941, and 1941 - 1920 = 21. The 41 was written after
    // dual was built, so Update1 reads the record at the time of the call.
    EXPECT_EQ(other.entries[1].YearAvail, 21);
    EXPECT_EQ(other.entries[1].YearExpired, 25);
}

TEST_F(EqpTools, DualSideTexts)
{
    SEqp& e = theFileEQP.entries[3];
    e.TransportFlags = 9;
    e.GtpW = 0x0101;
    const SEqpDualSide d = EqpDualSide(theFileEQP, e);
    EXPECT_EQ(d.header, "E:3 - Truck  [" + e.GetClassAbbrev() + "  Germany]");
    EXPECT_EQ(d.transportKind, "9");
    // Bits are written lowest first: 0x0101 has bits 0 and 8 set, which gives a 1 at the first and
    // the ninth place.
    EXPECT_EQ(d.weightBits, "1000000010000000");
    EXPECT_EQ(d.weightHigh, "1000 0000");
}

TEST_F(EqpTools, MatchListFiltersAndCaptions)
{
    const std::vector<uint16_t> codes = {1, 2, 3, 5, 8};
    SEqp ref = theFileEQP.entries[1];
    ref.HangarW = 0x0003;
    CEqpMatchList m(codes, 0, &ref, 5);
    m.Fill();
    EXPECT_EQ(m.CountText(), "5 items");
    // 0x0003 sets bits 0 and 1, shown lowest first in groups of four.
    EXPECT_EQ(m.Caption(), "Panzer [5 items]  Weight: 1100 0000 0000 0000");
    EXPECT_NE(m.TransportText(theFileEQP.entries[1]).Find(" Hang: "), -1);
    m.excludeTransports = TRUE;
    m.Fill();
    EXPECT_EQ(Codes(m.lines).size(), 3u);
    m.excludeTransports = FALSE;
    m.fronts = 0x1;
    m.Fill();
    EXPECT_EQ(m.lines.size(), 4u); // FrontX shares no front
    // ignore lifts the fronts filter without resetting it: fronts is still 0x1, yet all five items
    // return.
    m.ignore = TRUE;
    EXPECT_FALSE(m.CanEditFrontsFactions());
    m.Fill();
    EXPECT_EQ(m.lines.size(), 5u);
    // ignore is still on here, so it does not lift the country filter, nor the date filter set
    // below.
    m.countryIndex = 2;
    m.Fill();
    EXPECT_EQ(Codes(m.lines), std::vector<int>{2});
    m.countryIndex = 0;
    m.SetDate("1950");
    // A bare year gets month 00, as a lower bound does in the typed dates test.
    EXPECT_EQ(m.date, "1950-00");
    m.Fill();
    EXPECT_TRUE(m.lines.empty());
    EXPECT_EQ(m.CountText(), "0 items");

    // Without codes or a reference item the list still has to give a caption and a count.
    CEqpMatchList none({}, 0, nullptr, 0);
    none.Fill();
    EXPECT_EQ(none.Caption(), "Showing 0 items");
    EXPECT_EQ(none.CountText(), "0 items");
    EXPECT_FALSE(none.CanEditFrontsFactions());
    EXPECT_EQ(m.FromText(theFileEQP.entries[1]), "From:  Sep , 1939");
    theFileEQP.entries[1].MonthExpired = 0;
    EXPECT_EQ(m.UntilText(theFileEQP.entries[1]), "Until:  0 , 1945");
}

TEST_F(EqpTools, MoverCandidatesAndActions)
{
    CEqpMover mover(theFileEQP, 10);
    mover.Fill();
    EXPECT_TRUE(mover.lines.empty()); // the only empty slot is the source
    CEqpMover m2(theFileEQP, 1);
    m2.Fill();
    EXPECT_EQ(Codes(m2.lines), std::vector<int>{10});
    // Nine lines fit slots 1 to 10 without the source, slot 1.
    m2.onlyEmpty = FALSE;
    m2.Fill();
    EXPECT_EQ(m2.lines.size(), 9u);
    for (const SEqpListLine& l : m2.lines)
        EXPECT_NE(l.code, 1);
    m2.viewCountry = 3;
    m2.viewClass = 0;
    m2.onlyEmpty = TRUE;
    // Must run before Fill. Slot 2 is in use, so finding it although onlyEmpty was just set shows
    // that the view's filters replace the empty-only choice.
    m2.TakeViewFilters();
    m2.Fill();
    EXPECT_EQ(Codes(m2.lines), std::vector<int>{2});

    const SEqp s = theFileEQP.entries[1];
    const SEqp d = theFileEQP.entries[2];
    // Two swaps must restore both records byte for byte. The third then leaves them exchanged,
    // with each ECode staying with its slot and not with the data.
    ASSERT_TRUE(ApplyEqpMove(theFileEQP, 1, 2, kEqpSwap));
    ASSERT_TRUE(ApplyEqpMove(theFileEQP, 1, 2, kEqpSwap));
    EXPECT_TRUE(DiffBytes(s, theFileEQP.entries[1]).empty());
    EXPECT_TRUE(DiffBytes(d, theFileEQP.entries[2]).empty());
    ASSERT_TRUE(ApplyEqpMove(theFileEQP, 1, 2, kEqpSwap));
    EXPECT_STREQ(theFileEQP.entries[1].Denomination, "Fiat");
    EXPECT_EQ(theFileEQP.entries[1].ECode, 1);
    EXPECT_EQ(theFileEQP.entries[2].ECode, 2);
    EXPECT_EQ(theFileEQP.modified, 1);

    ASSERT_TRUE(ApplyEqpMove(theFileEQP, 3, 10, kEqpCopy));
    EXPECT_STREQ(theFileEQP.entries[10].Denomination, "Truck");
    EXPECT_EQ(theFileEQP.entries[10].ECode, 10);
    EXPECT_STREQ(theFileEQP.entries[3].Denomination, "Truck");

    // Slot 6 was in use and is overwritten. The source is left as an empty slot named "NO" with
    // class 0, but keeps its own code 5.
    ASSERT_TRUE(ApplyEqpMove(theFileEQP, 5, 6, kEqpMove));
    EXPECT_STREQ(theFileEQP.entries[6].Denomination, "Ship");
    EXPECT_EQ(theFileEQP.entries[6].ECode, 6);
    EXPECT_STREQ(theFileEQP.entries[5].Denomination, "NO");
    EXPECT_EQ(theFileEQP.entries[5].ECode, 5);
    EXPECT_EQ(theFileEQP.entries[5].Class, 0);

    // Refused are a slot onto itself, a negative slot and slot 11, one past the last slot, 10.
    EXPECT_FALSE(ApplyEqpMove(theFileEQP, 5, 5, kEqpCopy));
    EXPECT_FALSE(ApplyEqpMove(theFileEQP, 5, -1, kEqpCopy));
    EXPECT_FALSE(ApplyEqpMove(theFileEQP, 5, 11, kEqpCopy));

    // Entry 0 describes the file (base year, switches): never a source nor a destination.
    const SEqp zero = theFileEQP.entries[0];
    const SEqp seven = theFileEQP.entries[7];
    for (int action : {kEqpMove, kEqpSwap, kEqpCopy}) {
        ui.boxes.clear();
        EXPECT_FALSE(ApplyEqpMove(theFileEQP, 0, 7, action)) << action;
        EXPECT_FALSE(ApplyEqpMove(theFileEQP, 7, 0, action)) << action;
        // Two boxes for two calls: each refusal tells the user once.
        EXPECT_EQ(ui.boxes.size(), 2u) << action;
    }
    EXPECT_TRUE(DiffBytes(zero, theFileEQP.entries[0]).empty());
    EXPECT_TRUE(DiffBytes(seven, theFileEQP.entries[7]).empty());
}

TEST_F(EqpTools, MultiCountryMask)
{
    CEqpNac nac(theFileEQP, 2);
    EXPECT_EQ(nac.own, 2);
    EXPECT_FALSE(nac.CanClear());
    EXPECT_FALSE(nac.Store()); // an empty mask stays 0: the own bit is not added
    EXPECT_EQ(theFileEQP.entries[2].CountryMask, 0u);
    nac.checks[4] = TRUE;
    // Store returns whether the record changed: FALSE above for 0 onto 0, TRUE here. Ticking 4
    // also adds the own country 2, so the mask becomes 16 + 4 = 20.
    EXPECT_TRUE(nac.Store());
    EXPECT_EQ(theFileEQP.entries[2].CountryMask, (1u << 4) | (1u << 2));
    CEqpNac again(theFileEQP, 2);
    EXPECT_TRUE(again.CanClear());
    // "Clear as Multicountry" only unchecks the boxes: the record changes when they are stored.
    again.Clear();
    // CanClear looks at the boxes, not at the record, whose mask is still set at this point.
    EXPECT_FALSE(again.CanClear());
    EXPECT_EQ(theFileEQP.entries[2].CountryMask, (1u << 4) | (1u << 2));
    EXPECT_TRUE(again.Store());
    EXPECT_EQ(theFileEQP.entries[2].CountryMask, 0u);
    EXPECT_EQ(again.Label(0), "No Country");
    EXPECT_EQ(again.Label(3), "3  France");
    EXPECT_EQ(again.Label(9), "");
    EXPECT_EQ(NacCheckId(26), 1558);
    // The ids are not one run: from box 26 to 27 they jump by 3, so 26's id plus one would be
    // wrong. From 27 to 31 they go up by one a box.
    EXPECT_EQ(NacCheckId(27), 1561);
    EXPECT_EQ(NacCheckId(31), 1565);
    theFileEQP.entries[2].Country = 40;
    EXPECT_FALSE(CEqpNac(theFileEQP, 2).Usable());
    EXPECT_EQ(NacFilterCountText(3), "3 countries selected");
    EXPECT_EQ(NacFilterLines(theFileEQP).size(), 5u);
    EXPECT_EQ(ClassFilterLines(theFileEQP).size(), 24u);
}

TEST_F(EqpTools, TypedDatesBecomeYearMonth)
{
    struct Case {
        const char* typed;
        // Chooses the month for a bare year: 00 for a lower bound, 12 for an upper one. "1941-"
        // has a separator and gets 00 even as an upper bound.
        BOOL upper;
        // The text that "=" stands for. If it is empty, the result is empty too; an empty typed
        // text does not fall back on it.
        const char* sameAs;
        const char* result;
    };
    // Short years count from the base year, so "41" is 1941 and "-5", with no year at all, is
    // month 5 of 1900. A month above 12 becomes 00.
    const Case cases[] = {
        {"1941", FALSE, "", "1941-00"},
        {"1941", TRUE, "", "1941-12"},
        {"194106", FALSE, "", "1941-06"},
        {"1941-6", TRUE, "", "1941-06"},
        {"1941-", TRUE, "", "1941-00"},
        {"41", FALSE, "", "1941-00"},
        {"41", TRUE, "", "1941-12"},
        {"-5", FALSE, "", "1900-05"},
        {"1941-13", FALSE, "", "1941-00"},
        {"=", TRUE, "1939-09", "1939-09"},
        {"=", TRUE, "", ""},
        {"", TRUE, "1939-09", ""},
    };
    for (const Case& c : cases) {
        CString t = c.typed;
        NormalizeYearMonthText(t, c.upper, c.sameAs);
        EXPECT_EQ(t, c.result) << c.typed;
    }
    // With a five-digit base year the year takes five digits: "100031" splits into 10003 and month
    // 1, where "194106" above split after four.
    theSettings.BaseYear = 10000;
    CString t = "100031";
    NormalizeYearMonthText(t, FALSE, "");
    EXPECT_EQ(t, "10003-01");
    // Set back because the expiry text below needs it: 1900 + 45 = 1945.
    theSettings.BaseYear = 1900;
    theFileEQP.entries[1].YearExpired = 45;
    theFileEQP.entries[1].MonthExpired = 0;
    // Month 0 in an expiry date reads as the end of that year. An item past the end gives an empty
    // text.
    EXPECT_EQ(EqpExpireDateText(1), "1945-12");
    EXPECT_EQ(EqpExpireDateText(11), "");
}

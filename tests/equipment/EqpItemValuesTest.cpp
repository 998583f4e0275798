/*
 * Exercises the item dialog's state without opening a dialog. Load takes an item record into the
 * plain values of `now`, a test edits them there, Check tells whether they fit the record and
 * Store writes them back, returning whether anything changed. The tests compare whole records byte
 * by byte, so an edit that disturbs a neighbouring field shows up as well as one that is lost.
 * Entry 0 is special: storing its name also sets the global base year and base-strength switch.
 */
#include "EqpDialogsFixture.h"

#include "equipment/EqpItemValues.h"

#include <cstring>

namespace {

// The byte offsets at which two records differ.
std::vector<int> Diff(const SEqp& a, const SEqp& b)
{
    std::vector<int> out;
    // Offsets come out in ascending order, so the result can be compared directly with a written
    // list. Only the first 384 bytes are looked at.
    for (int i = 0; i < 384; ++i)
        if (a.Bytes()[i] != b.Bytes()[i])
            out.push_back(i);
    return out;
}

} // namespace

using EqpItemDialog = EqpDialogsTest;

TEST_F(EqpItemDialog, UntouchedSaveChangesNothing)
{
    // A reference, not a copy: Store works on the file's own entry here, and the counter checked
    // at the end must stay 0 as well.
    SEqp& e = theFileEQP.entries[1];
    // Sets bits 5-15 too, which the pool boxes do not own; a save has to carry them through
    // unchanged.
    e.TransportFlags = 0xFFE0 | kTrRail;
    // 255 is how a record stores "no country". The 7 must come back as 7 and not be turned into
    // 255 merely because the dialog was saved.
    for (auto [country, cls] : {std::pair{1, 2}, std::pair{255, 30}, std::pair{7, 2}}) {
        e.Country = static_cast<uint8_t>(country);
        e.Class = static_cast<uint8_t>(cls);
        e.MovMethod = 17;
        const SEqp before = e;
        SEqpDlgState st;
        st.Load(e, theFileEQP.texts.countryCount, 0);
        EXPECT_TRUE(st.now.Check(nullptr).IsEmpty());
        EXPECT_FALSE(st.Store(e, theFileEQP)) << country;
        EXPECT_TRUE(Diff(before, e).empty()) << country;
    }
    EXPECT_EQ(theFileEQP.modified, 0);
}

// A new name for entry 0 of the current e-file (its description) is read for its base year and
// base-strength switch at once, as the view's name edit reads it: the dates shown now are those
// of the next load.
TEST_F(EqpItemDialog, ANewDescriptionOfEntryZeroSetsItsSwitches)
{
    SEqp& zero = theFileEQP.entries[0];
    zero.SetName("My efile BYEAR:1920 SPBASE");
    // Both switches start opposite to what the new name asks for: 1920 has to become 1900, and the
    // mode has to go off because the new name lacks SPBASE.
    theSettings.BaseYear = 1920;
    BaseValuesMode = TRUE;
    SEqpDlgState st;
    st.Load(zero, theFileEQP.texts.countryCount, 0);
    st.now.name = "My efile BYEAR:1900";
    EXPECT_TRUE(st.Store(zero, theFileEQP));
    EXPECT_EQ(theSettings.BaseYear, 1900);
    EXPECT_FALSE(BaseValuesMode);
    // Another item's name that reads like a description sets nothing.
    SEqp& one = theFileEQP.entries[1];
    st.Load(one, theFileEQP.texts.countryCount, 0);
    // If this name were read, the year would become 1950 and the mode TRUE, so both checks below
    // would notice.
    st.now.name = "Tank BYEAR:1950 SPBASE";
    EXPECT_TRUE(st.Store(one, theFileEQP));
    EXPECT_EQ(theSettings.BaseYear, 1900);
    EXPECT_FALSE(BaseValuesMode);
    // A failed EXPECT does not end the test, so the global is put back here whatever happened
    // above.
    BaseValuesMode = FALSE;
}

TEST_F(EqpItemDialog, EachEditStoresItsBytes)
{
    struct Case {
        const char* what;
        void (*edit)(SEqpDlgValues&);
        // Exactly the offsets that must differ after Store, ascending as Diff gives them. A byte
        // whose new value equals its old one must not be listed.
        std::vector<int> bytes;
        void (*check)(const SEqp&);
    };
    const Case cases[] = {
        {"cost 100 stores 8",
         [](SEqpDlgValues& v) { v.stats[0] = 100; },
         {138},
         [](const SEqp& e) {
             // Cost is kept in units of 12: 100 / 12 is 8 with 4 left over, and the remainder is
             // lost, so 96 comes back.
             EXPECT_EQ(e.Cost, 8);
             EXPECT_EQ(e.Cost * 12, 96);
         }},
        {"hangars 9 store 6",
         [](SEqpDlgValues& v) { v.hangars = 9; },
         {250},
         [](const SEqp& e) { EXPECT_EQ(e.HangarCap, 6); }},
        {"no country stores 255",
         [](SEqpDlgValues& v) { v.country = 5; },
         {130},
         [](const SEqp& e) { EXPECT_EQ(e.Country, 255); }},
        {"pool bits keep bits 5-15",
         [](SEqpDlgValues& v) { v.pool = kTrAir | kTrHelo; },
         {166},
         [](const SEqp& e) { EXPECT_EQ(e.TransportFlags, 0xFFE0 | kTrAir | kTrHelo); }},
        {"icon cut to 6, as the view and the icon tables store it",
         [](SEqpDlgValues& v) { v.icon = "LONGNAME"; },
         {204, 205, 206, 207, 208, 209},
         [](const SEqp& e) { EXPECT_EQ(std::memcmp(e.DefIcon, "LONGNA\0\0", 8), 0); }},
        {"a six-letter icon whole",
         [](SEqpDlgValues& v) { v.icon = "TIGER2"; },
         {204, 205, 206, 207, 208, 209},
         [](const SEqp& e) { EXPECT_EQ(std::memcmp(e.DefIcon, "TIGER2\0\0", 8), 0); }},
        {"year 1950",
         [](SEqpDlgValues& v) { v.fromYear = 1950; },
         {153},
         [](const SEqp& e) { EXPECT_EQ(e.YearAvail, 50); }},
        {"fronts",
         [](SEqpDlgValues& v) { v.fronts = 0x01000000; },
         {179},
         [](const SEqp& e) { EXPECT_EQ(e.Fronts, 0x01000000u); }},
        {"class", [](SEqpDlgValues& v) { v.cls = 4; }, {136}, [](const SEqp& e) { EXPECT_EQ(e.Class, 4); }},
        {"name",
         [](SEqpDlgValues& v) { v.name = "Tiger"; },
         {0, 1, 2, 3, 4, 5},
         [](const SEqp& e) { EXPECT_STREQ(e.Denomination, "Tiger"); }},
    };
    for (const Case& c : cases) {
        // Each case edits its own copy, so no case sees the bytes stored by an earlier one.
        SEqp e = theFileEQP.entries[1];
        e.TransportFlags = 0xFFE0 | kTrRail;
        e.HangarCap = 2;
        // "ICO" differs from both test icons in each of the first six places, so all of offsets
        // 204 to 209 must show up in Diff.
        std::memcpy(e.DefIcon, "ICO\0\0\0\0\0", 8);
        const SEqp before = e;
        SEqpDlgState st;
        st.Load(e, theFileEQP.texts.countryCount, 0);
        c.edit(st.now);
        EXPECT_TRUE(st.now.Check(nullptr).IsEmpty()) << c.what;
        EXPECT_TRUE(st.Store(e, theFileEQP)) << c.what;
        EXPECT_EQ(Diff(before, e), c.bytes) << c.what;
        c.check(e);
    }
}

TEST_F(EqpItemDialog, EachWeightBoxOwnsOneBit)
{
    for (int bit = 0; bit < 16; ++bit) {
        SEqp e = theFileEQP.entries[1];
        e.GtpW = 0;
        e.HangarW = 0;
        SEqpDlgState st;
        st.Load(e, 5, 0);
        st.now.groundWeight = static_cast<uint16_t>(1u << bit);
        // The carrier word gets the mirrored bit: for bit 0 the words are 0x0001 and 0x8000. The
        // two bits never coincide, so swapped words would fail.
        st.now.carrierWeight = static_cast<uint16_t>(1u << (15 - bit));
        ASSERT_TRUE(st.Store(e, theFileEQP));
        EXPECT_EQ(e.GtpW, 1u << bit);
        EXPECT_EQ(e.HangarW, 1u << (15 - bit));
    }
}

TEST_F(EqpItemDialog, ValuesTheRecordCannotHoldAreRefused)
{
    SEqpDlgState st;
    st.Load(theFileEQP.entries[1], 5, 0);
    struct Case {
        void (*edit)(SEqpDlgValues&);
        int id;
    };
    // A year is stored as its distance from 1900 in one byte, so 1899 and 2156 fall just outside.
    // Each case also names the control whose id Check must report.
    const Case cases[] = {
        {[](SEqpDlgValues& v) { v.fromYear = 1899; }, IDC_EQD_FROM_YEAR},
        {[](SEqpDlgValues& v) { v.untilYear = 1900 + 256; }, IDC_EQD_UNTIL_YEAR},
        {[](SEqpDlgValues& v) { v.stats[3] = 300; }, 1105},
        {[](SEqpDlgValues& v) { v.stats[0] = -12; }, 1110},
        {[](SEqpDlgValues& v) { v.hangars = -1; }, IDC_EQD_HANGARS},
    };
    for (const Case& c : cases) {
        // Starts again from the loaded values, so the edit under test is the only one Check can
        // object to.
        SEqpDlgValues v = st.now;
        c.edit(v);
        int id = 0;
        EXPECT_FALSE(v.Check(&id).IsEmpty());
        EXPECT_EQ(id, c.id);
    }
    SEqpDlgValues v = st.now;
    // The last year that fits: 2155 - 1900 = 255.
    v.untilYear = 1900 + 255;
    EXPECT_TRUE(v.Check(nullptr).IsEmpty());
}

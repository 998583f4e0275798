/*
 * Drives the equipment picker's list without its window. A request carries the start code and the
 * filters; CEqpPickerList takes it, Start prepares the list, Fill builds the lines, and OkAnswer
 * gives the code for the selected line. AskUnitEquipment and AskEqpCode sit above that and hand a
 * request to whichever picker function is installed. The tests share global state, namely the
 * e-file, the option bits, the stored sort index and the installed picker, so several of them
 * restore what they change.
 */
#include "EqpDialogsFixture.h"

#include "core/CAppState.h"
#include "data/CGameUnits.h"
#include "data/ScnSummary.h"
#include "equipment/EqpPickerList.h"
#include "equipment/EqpShown.h"

namespace {

// Keeps the order of the lines, which depends on the sort; callers that only care about membership
// sort the result first.
std::vector<int> Codes(const CEqpPickerList& list)
{
    std::vector<int> out;
    for (const SEqpListLine& l : list.lines)
        out.push_back(l.code);
    return out;
}

int g_pickerCalls = 0;
SEqpPickRequest g_lastRequest;
// Stands in for the picker dialog and records what it was asked. Its answer 7 differs from the
// start codes 4 and 5 used below, so the returned code tells whether the picker was consulted.
int AnswerSeven(const SEqpPickRequest& r)
{
    ++g_pickerCalls;
    g_lastRequest = r;
    return 7;
}

} // namespace

using EqpPicker = EqpDialogsTest;

TEST_F(EqpPicker, FiltersGiveTheirCodeLists)
{
    ScnSummary window;
    window.windowStart = "1939-01";
    window.windowEnd = "1939-12";
    struct Case {
        const char* what;
        int countryIndex, classIndex;
        BOOL allTransports, allCountries, matchingWeight, purchasable, selFilter;
        const ScnSummary* proto;
        std::vector<int> codes;
    };
    // The cases vary a few filters around the first one. Turning SelFilter off adds 2, 4 and 10,
    // yet 6 to 9 stay out because they are held back by the purchasable filter. In the last case
    // country index 0 lifts the country filter while class 2 still applies, and item 8 is listed
    // although purchasable is set.
    const Case cases[] = {
        {"purchasable, dated, on the player's fronts",
         2,
         0,
         FALSE,
         FALSE,
         FALSE,
         TRUE,
         TRUE,
         nullptr,
         {1, 3, 5}},
        {"class", 2, 2, FALSE, FALSE, FALSE, TRUE, TRUE, nullptr, {1}},
        {"all transports", 2, 20, TRUE, FALSE, FALSE, TRUE, TRUE, nullptr, {5}},
        {"all transports of all countries", 2, 20, TRUE, TRUE, FALSE, TRUE, TRUE, nullptr, {4, 5}},
        {"matching weight", 2, 0, FALSE, FALSE, TRUE, TRUE, TRUE, nullptr, {3}},
        {"SelFilter off lists every country",
         2,
         0,
         FALSE,
         FALSE,
         FALSE,
         TRUE,
         FALSE,
         nullptr,
         {1, 2, 3, 4, 5, 10}},
        {"prototype window", 2, 0, FALSE, FALSE, FALSE, TRUE, TRUE, &window, {1, 3, 5}},
        {"not only purchasable", 2, 0, FALSE, FALSE, FALSE, FALSE, TRUE, nullptr, {1, 3, 5, 6, 7, 8, 9}},
        {"no filter", 0, 2, FALSE, FALSE, FALSE, TRUE, TRUE, nullptr, {1, 2, 8}},
    };
    for (const Case& c : cases) {
        SEqpPickRequest r;
        r.code = 1;
        r.countryIndex = c.countryIndex;
        r.classIndex = c.classIndex;
        r.allTransports = c.allTransports;
        r.allCountries = c.allCountries;
        r.matchingWeight = c.matchingWeight;
        r.onlyPurchasable = c.purchasable;
        r.date = "1941-06";
        // The request holds a pointer, so the window is declared outside the loop and outlives
        // each list that uses it.
        r.protoWindow = c.proto;
        // The option is a global bit, so it is written both ways in each round; otherwise the one
        // case that clears it would affect those after it.
        if (c.selFilter)
            theSettings.OptionsLow |= kOptSelFilter;
        else
            theSettings.OptionsLow &= ~kOptSelFilter;
        CEqpPickerList list(r);
        list.sortIndex = 0;
        list.Start();
        list.Fill();
        EXPECT_EQ(Sorted(Codes(list)), c.codes) << c.what;
    }
    CEqpPickerList::FilterTouched();
    EXPECT_TRUE(theSettings.OptionsLow & kOptSelFilter);
}

TEST_F(EqpPicker, StartSelectionTitleAndAnswers)
{
    // The request takes its country and class presets from the start item, here entry 5.
    SEqpPickRequest r = EqpCodeRequest(nullptr, 5, 0, nullptr);
    EXPECT_EQ(r.countryIndex, 2);
    EXPECT_EQ(r.classIndex, 20);
    r.date = "1941-06";
    CEqpPickerList list(r);
    list.sortIndex = 1; // by name: the start code's line is found wherever the sort puts it
    list.Start();
    list.Fill();
    EXPECT_EQ(list.SelectedCode(), 5);
    EXPECT_EQ(list.title, "Select Equipment code for E:00005 (Germany) * Date: 1941-06");
    EXPECT_EQ(list.OkAnswer(), 5);

    // A transport or embarkment pick offers " - None" first, which answers 0.
    for (int kind : {1, 2}) {
        // Kind 1 asks for a transport and kind 2 for an embarkment; kind 1 presets the
        // matching-weight filter and kind 2 the all-transports one, as checked after the loop.
        CEqpPickerList t(EqpCodeRequest(nullptr, 3, kind, nullptr));
        t.sortIndex = 0;
        t.Start();
        t.Fill();
        ASSERT_FALSE(t.lines.empty());
        EXPECT_EQ(t.lines[0].text, " - None");
        t.Select(0);
        EXPECT_EQ(t.OkAnswer(), 0);
    }
    EXPECT_EQ(EqpCodeRequest(nullptr, 3, 1, nullptr).title, "Select Transport");
    EXPECT_TRUE(EqpCodeRequest(nullptr, 3, 2, nullptr).allTransports);
    EXPECT_TRUE(EqpCodeRequest(nullptr, 3, 1, nullptr).matchingWeight);

    // An empty list answers the start code.
    SEqpPickRequest none = r;
    // No item passes with this class, so there is no line to answer for and OK must hand back the
    // start code 5 rather than 0.
    none.classIndex = 23;
    CEqpPickerList empty(none);
    empty.Start();
    empty.Fill();
    EXPECT_TRUE(empty.lines.empty());
    EXPECT_EQ(empty.OkAnswer(), 5);
}

// A unit holds the slot of its item. An e-file may hold an item whose own e-code field differs
// from its slot (an item copied in from another file, shown "<>Idx" in the view's list): the
// picker's lines still carry the slots, so the start item's line is selected and OK gives the
// slot of the line chosen, never the number in the field, which is some other item's slot.
TEST_F(EqpPicker, LinesCarryTheItemsSlotNotItsEcodeField)
{
    // Slots 3 and 5 name each other in their fields, so a picker that read the field would return
    // a listed but wrong item.
    theFileEQP.entries[3].ECode = 5;
    theFileEQP.entries[5].ECode = 3;
    theFileEQP.entries[1].ECode = 900;
    SEqpPickRequest r = EqpCodeRequest(nullptr, 3, 0, nullptr);
    r.date = "1941-06";
    // Drops the class preset so that all three altered items are listed together.
    r.classIndex = 0;
    CEqpPickerList list(r);
    list.sortIndex = 1;
    list.Start();
    list.Fill();
    EXPECT_EQ(Sorted(Codes(list)), (std::vector<int>{1, 3, 5}));
    // Stops the test here if nothing is selected, since the next line uses the selection as an
    // index.
    ASSERT_GE(list.selection, 0);
    EXPECT_NE(list.lines[static_cast<size_t>(list.selection)].text.Find(theFileEQP.entries[3].Denomination), -1);
    EXPECT_EQ(list.OkAnswer(), 3);
    for (size_t i = 0; i < list.lines.size(); ++i) {
        list.Select(static_cast<int>(i));
        const int slot = list.OkAnswer();
        ASSERT_TRUE(slot >= 1 && slot < theFileEQP.count) << slot;
        EXPECT_NE(list.lines[i].text.Find(theFileEQP.entries[slot].Denomination), -1) << list.lines[i].text;
    }
}

TEST_F(EqpPicker, ItemWithoutCountryStartsWithoutCountryFilter)
{
    theFileEQP.entries[2].Country = 255;
    // 256 is what a country byte of 255 gives when one is added for the list index. Start must
    // turn each index outside the list into 0, which means no country filter.
    for (int bad : {256, 6, -3}) {
        SEqpPickRequest r = EqpCodeRequest(nullptr, 2, 0, nullptr);
        r.countryIndex = bad;
        CEqpPickerList list(r);
        list.Start();
        EXPECT_EQ(list.req.countryIndex, 0) << bad;
    }
    tktest::ScriptedUiHost ui;
    SEqpPickRequest r = EqpCodeRequest(nullptr, 2, 0, nullptr);
    r.date = "1941-06";
    CEqpPickerList list(r);
    list.Start();
    list.Fill();
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_FALSE(list.lines.empty());
}

TEST_F(EqpPicker, UnitPickerPresetsAndRefusals)
{
    const EqpPickerFn prev = InstallEqpPicker(AnswerSeven);
    g_pickerCalls = 0;
    CUnit& u = theUnitArray[3];
    u.Clear();
    u.eqpCode = 1;
    u.country = 2;
    u.player = 1;
    // Unit 0 and a null unit both count as no unit: the given code comes back and the picker is
    // not called.
    EXPECT_EQ(AskUnitEquipment(5, &theUnitArray[0], 0, nullptr), 5);
    EXPECT_EQ(AskUnitEquipment(5, nullptr, 0, nullptr), 5);
    EXPECT_EQ(g_pickerCalls, 0);
    // The opener's anchor (the button pressed) reaches the picker, which opens under it.
    int button = 0;
    // Only the address matters. It does not point at a window, so the code on the way to the
    // picker may pass it along but not use it.
    wxWindow* const anchor = reinterpret_cast<wxWindow*>(&button);
    EXPECT_EQ(AskUnitEquipment(5, &u, 1, anchor), 7);
    EXPECT_EQ(g_lastRequest.anchor, anchor);
    // The unit's country byte 2 becomes list index 3, because index 0 is taken by "no country
    // filter".
    EXPECT_EQ(g_lastRequest.countryIndex, 3);
    EXPECT_EQ(g_lastRequest.player, 1);
    EXPECT_EQ(g_lastRequest.reference, &theFileEQP.entries[1]);
    EXPECT_EQ(g_lastRequest.classIndex, 7);
    // A bad player byte is told and leaves the unit's code as it was.
    tktest::ScriptedUiHost ui;
    u.player = 4;
    EXPECT_EQ(AskUnitEquipment(5, &u, 0, nullptr), 5);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Error : bad player:4");
    // Still the one call from before: the bad player was refused ahead of the picker.
    EXPECT_EQ(g_pickerCalls, 1);
    EXPECT_EQ(AskEqpCode(nullptr, 4, 1, anchor, nullptr), 7);
    EXPECT_EQ(g_lastRequest.anchor, anchor);
    EXPECT_EQ(g_lastRequest.kind, 1);
    // Without a picker the code stays.
    InstallEqpPicker(nullptr);
    EXPECT_EQ(AskEqpCode(nullptr, 4, 0, nullptr, nullptr), 4);
    InstallEqpPicker(prev);
    u.Clear();
}

TEST_F(EqpPicker, SortIndexOutlivesThePicker)
{
    // The sort index lives in the profile settings, so the old value is read first and written
    // back at the end.
    const int before = theAppState.GetProfileInt("Settings", "AskEqpSort", 3);
    StorePickerSort(6);
    EXPECT_EQ(LoadPickerSort(), 6);
    CEqpPickerList list(EqpCodeRequest(nullptr, 1, 0, nullptr));
    list.Start();
    EXPECT_EQ(list.sortIndex, 6);
    StorePickerSort(before);
}

TEST_F(EqpPicker, TransportBlockAndNameTables)
{
    SEqp item = theFileEQP.entries[3];
    item.TransportFlags = kTrAir | kTrNaval;
    // Weights print lowest bit first, so 0x03 reads 1100 0000. The reference's 0x04 shares no bit
    // with it, hence "(No)"; the naval weight of 0 matches anything, hence "(Ok)".
    item.AtpW = 0x03;
    SEqp ref = theFileEQP.entries[1];
    ref.AtpW = 0x04;
    EXPECT_EQ(EqpTransportText(item, &ref, TRUE, FALSE), "Ground\t 1000 0000\r\n      \t 0000 0000\r\n"
                                                         " Air   \t 1100 0000 (No)\r\n"
                                                         " Naval \t 0000 0000 (Ok)\r\n");
    // Bits 0 and 15 are set, so the first and the last digit of the 16 are 1. The 28 characters
    // compared are the whole hangar line with its line end.
    item.HangarW = 0x8001;
    EXPECT_EQ(EqpTransportText(item, nullptr, FALSE, TRUE).Right(28), " Hang: 1000 0000 0000 0001\r\n");
    // A number the name table has no entry for is shown as the number itself.
    EXPECT_EQ(EqpTargetName(9), "9");
    EXPECT_EQ(EqpLayerName(2), "2");
    EXPECT_EQ(EqpMoveMethodName(16), "16");
    EXPECT_EQ(EqpTransportKindName(17), "17");
}

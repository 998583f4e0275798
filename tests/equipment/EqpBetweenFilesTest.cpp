// Items carried from one equipment file into another keep their meaning: each file counts its
// dates from the base year its entry 0 names, so a copy is read in the target file as the same
// month and year; edits made to the comparer's second file are not dropped by a reload; and the
// slot mover leaves the usage counters with the slots the scenarios refer to.
#include "EqpDialogsFixture.h"

#include "data/FileGAM.h"
#include "equipment/EqpCompare.h"
#include "equipment/EqpDual.h"
#include "equipment/EqpEntryZero.h"
#include "equipment/EqpExport.h"
#include "equipment/EqpMover.h"
#include "equipment/EqpPickerList.h"

#include <string>

namespace {

class EqpBetweenFilesTest : public EqpDialogsTest {
protected:
    void SetUp() override
    {
        EqpDialogsTest::SetUp();
        theFileEQP.path = Folder() + "equip.xeqp";
        theFileEQP.loaded = 1;
        // The current file counts from 1920 (its entry 0 says so), the other file from 1900.
        theFileEQP.entries[0].SetName("Zero BYEAR:1920");
        m_baseYear = theSettings.BaseYear;
        theSettings.BaseYear = 1920;
        std::vector<SEqp> other = {MakeEqp(0, "Other BYEAR:1900", 0, 0), MakeEqp(1, "Sherman", 4, 2)};
        other[1].YearAvail = 42; // 1942
        other[1].YearExpired = 45;
        dir.Write("other.xeqp", XeqpBytes(other));
        dir.Write("other.txt", "Other BYEAR:1900\nSherman\n");
        std::vector<SEqp> third = {MakeEqp(0, "Third BYEAR:1900", 0, 0), MakeEqp(1, "Matilda", 4, 2)};
        dir.Write("third.xeqp", XeqpBytes(third));
        dir.Write("third.txt", "Third BYEAR:1900\nMatilda\n");
    }
    void TearDown() override
    {
        theGame.Reset();
        theSettings.BaseYear = m_baseYear;
        EqpDialogsTest::TearDown();
    }
    int16_t m_baseYear = 1900;
    // The year an item's availability names in its own file.
    static int AvailYear(const EFile& f, int item) { return EqpFileBaseYear(f) + f.entries[item].YearAvail; }
    static int ExpiryYear(const EFile& f, int item) { return EqpFileBaseYear(f) + f.entries[item].YearExpired; }
    static int RowOf(const std::vector<SEqpLine>& list, int code)
    {
        for (size_t r = 0; r < list.size(); ++r)
            if (list[r].code == code)
                return static_cast<int>(r);
        return -1;
    }
};

// "Add item #2" and "Add item #1" append a copy to the other panel's file: like "Update with"
// and the import, the copy must keep its dates when the two files count from different years,
// and it starts with no usage counter (no scenario unit names the new slot).
TEST_F(EqpBetweenFilesTest, ComparerAppendsKeepTheItemsDates)
{
    CEqpCompare c(theFileEQP);
    c.Open(6, 3); // OldTank: 1956 .. 1958 in the current file
    ASSERT_TRUE(c.LoadFile2(Folder() + "other.xeqp"));
    ASSERT_EQ(EqpFileBaseYear(c.file2), 1900);
    c.Select2(RowOf(c.list2, 1));
    c.Select1(RowOf(c.list1, 6));
    ASSERT_EQ(c.Item2(), 1);
    ASSERT_EQ(c.Item1(), 6);

    struct Case {
        const char* what;
        BOOL (CEqpCompare::*add)();
        EFile& from;
        int item;
        EFile& to;
    } cases[] = {{"Sherman of e-file #2 into the current file", &CEqpCompare::AddItem2, c.file2, 1, c.file1},
                 {"OldTank of the current file into e-file #2", &CEqpCompare::AddItem1, c.file1, 6, c.file2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const int avail = AvailYear(k.from, k.item), expiry = ExpiryYear(k.from, k.item);
        k.from.entries[k.item].UsedCount = 3; // flagged as used by three units
        ASSERT_TRUE((c.*k.add)());
        const int added = k.to.count - 1;
        EXPECT_EQ(AvailYear(k.to, added), avail);
        EXPECT_EQ(ExpiryYear(k.to, added), expiry);
        EXPECT_EQ(k.to.entries[added].UsedCount, 0);
        EXPECT_EQ(k.from.entries[k.item].UsedCount, 3);
    }
}

// The link "2nd E-File" replaces e-file #2. When #2 holds changes that were never saved, the
// user is asked, as closing the dialog asks; Cancel keeps the edited file in panel #2.
TEST_F(EqpBetweenFilesTest, ComparerReloadOfAnEditedSecondFileAsksFirst)
{
    CEqpCompare c(theFileEQP);
    c.Open(1, 3);
    ASSERT_TRUE(c.LoadFile2(Folder() + "other.xeqp"));
    c.Select2(RowOf(c.list2, 1));
    theFileEQP.entries[1].SA = 99;
    c.Select1(RowOf(c.list1, 1));
    c.Update2([](const char*) { return FALSE; });
    ASSERT_EQ(c.file2.entries[1].SA, 99);
    ASSERT_TRUE(c.file2.modified);

    ui.boxes.clear();
    ui.boxAnswers.push_back(IDCANCEL);
    c.LoadFile2(Folder() + "third.xeqp");
    EXPECT_FALSE(ui.boxes.empty()) << "e-file #2 was replaced without a question";
    EXPECT_EQ(c.file2.path, Folder() + "other.xeqp");
    ASSERT_GE(c.file2.count, 2);
    EXPECT_EQ(c.file2.entries[1].SA, 99) << "the edit of e-file #2 was dropped";
    EXPECT_TRUE(c.file2.modified);
}

// An item appended to a loaded e-file #2 changes it as "Update with #1 data" does: "Save E-File
// #2" is then offered, so the user need not close the dialog to keep the item.
TEST_F(EqpBetweenFilesTest, ComparerAppendToSecondFileOffersItsSave)
{
    CEqpCompare c(theFileEQP);
    c.Open(1, 3);
    ASSERT_TRUE(c.LoadFile2(Folder() + "other.xeqp"));
    ASSERT_FALSE(c.CanSave2());
    ASSERT_TRUE(c.AddItem1());
    ASSERT_TRUE(c.file2.modified);
    EXPECT_TRUE(c.CanSave2());
}

// The new file's dates are read with the base year its entry 0 names. The units kind's
// description ("Created from ...") names none, so the new file would count from 1900 and every
// exported date would move by the current file's 20 years.
TEST_F(EqpBetweenFilesTest, ExportedFileReadsTheSameDates)
{
    theGame.Reset();
    theGame.units = theUnitArray;
    theGame.loaded = 1;
    theGame.saveType = kSaveScenario;
    theGame.path = Folder() + "SCENARIO/Kursk.xscn";
    CUnit& u = theGame.units[1];
    u.Clear();
    u.unitNumber = 1;
    u.eqpCode = 6;
    theGame.unitCount = 1;

    static const std::string longText(200, 'x');
    const char* const kLong = longText.c_str();
    const struct {
        const char* what;
        int kind;
        const char* typed; // a description the user typed, or null for the dialog's own
    } cases[] = {{"items used by units", CEqpExport::kUsedByUnits, nullptr},
                 {"all items, description typed", CEqpExport::kAllItems, "My selection"},
                 {"a typed description naming its own base year", CEqpExport::kAllItems, "Mine BYEAR:1930"},
                 {"a description longer than entry 0's name holds", CEqpExport::kAllItems, kLong}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        CEqpExport x(theFileEQP, &theGame, k.kind);
        x.Start("16.12.2026", 0, 0);
        if (k.typed)
            x.description = k.typed;
        x.writeLog = FALSE;
        ASSERT_TRUE(x.Add(6));
        ui.boxAnswers.clear();
        for (int i = 0; i < 8; ++i)
            ui.boxAnswers.push_back(IDYES);
        ASSERT_EQ(x.Write(), 1);
        EFile back(0);
        ASSERT_TRUE(back.Load(x.path, 0));
        ASSERT_EQ(back.count, 2);
        EXPECT_EQ(AvailYear(back, 1), 1920 + 36) << back.entries[0].Denomination;
        EXPECT_EQ(ExpiryYear(back, 1), 1920 + 38);
    }
}

// The usage counters ("Used:" lines, the "unused items" filter) count the units and scenarios
// that refer to a slot. Moving, swapping or copying records leaves those references on their
// slots, so the counters stay with the slots too, as the import's replacement keeps them.
TEST_F(EqpBetweenFilesTest, SlotMoverLeavesUsageCountersOnTheirSlots)
{
    const struct {
        const char* what;
        int action;
    } cases[] = {{"Move", kEqpMove}, {"Swap", kEqpSwap}, {"Copy", kEqpCopy}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        theFileEQP.entries[1].UsedCount = 5; // Panzer: used by five units
        theFileEQP.entries[10].UsedCount = 0; // Empty: used by none
        ASSERT_TRUE(ApplyEqpMove(theFileEQP, 1, 10, k.action));
        EXPECT_EQ(theFileEQP.entries[1].UsedCount, 5);
        EXPECT_EQ(theFileEQP.entries[10].UsedCount, 0);
        // Put the records back for the next action.
        theFileEQP.entries[1] = MakeEqp(1, "Panzer", 1, 2);
        theFileEQP.entries[10] = MakeEqp(10, "Empty", 0, 0);
        std::memset(theFileEQP.entries[10].DefIcon, 0, sizeof theFileEQP.entries[10].DefIcon);
    }
}

// Asked about its unsaved changes before another file replaces it, e-file #2 is saved on Yes (the
// new file is loaded only when that save went through) and dropped on No.
TEST_F(EqpBetweenFilesTest, ComparerReloadAnswersSaveOrDropTheSecondFilesChanges)
{
    const struct {
        const char* what;
        const char* panel2;       // the path e-file #2 is known by
        std::vector<int> answers; // "Save changes ?", then any "Replace?"
        bool saved;               // other.xeqp on disk holds the edit
        bool replaced;            // panel #2 holds third.xeqp
    } cases[] = {
        {"Yes saves, then loads", "other.xeqp", {IDYES}, true, true},
        {"No drops the changes and loads", "other.xeqp", {IDNO}, false, true},
        {"Yes, but the save is not let through", "other.eqp", {IDYES, IDNO}, false, false},
    };
    const std::string otherBytes = dir.Read("other.xeqp");
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        dir.Write("other.xeqp", otherBytes);
        CEqpCompare c(theFileEQP);
        c.Open(1, 3);
        ASSERT_TRUE(c.LoadFile2(Folder() + "other.xeqp"));
        c.file2.path = Folder() + k.panel2;
        c.Select2(RowOf(c.list2, 1));
        theFileEQP.entries[1].SA = 99;
        c.Select1(RowOf(c.list1, 1));
        c.Update2([](const char*) { return FALSE; });
        ASSERT_TRUE(c.file2.modified);

        ui.boxAnswers.assign(k.answers.begin(), k.answers.end());
        EXPECT_EQ(c.LoadFile2(Folder() + "third.xeqp") != FALSE, k.replaced);
        EXPECT_TRUE(ui.boxAnswers.empty());
        EFile disk(0);
        ASSERT_TRUE(disk.Load(Folder() + "other.xeqp", 0));
        EXPECT_EQ(disk.entries[1].SA == 99, k.saved);
        if (k.replaced) {
            EXPECT_EQ(c.file2.path, Folder() + "third.xeqp");
            EXPECT_FALSE(c.file2.modified);
        } else {
            EXPECT_EQ(c.file2.path, Folder() + k.panel2);
            EXPECT_EQ(c.file2.entries[1].SA, 99);
            EXPECT_TRUE(c.file2.modified);
        }
    }
}

// What the editor shows and compares of another file's item counts from that file's base year:
// the side texts of the two-item view, and the picker's "Only if purchasable" date test.
TEST_F(EqpBetweenFilesTest, AnotherFilesDatesAreShownAndComparedInItsOwnYears)
{
    EFile other(0);
    ASSERT_TRUE(other.Load(Folder() + "other.xeqp", 0));
    ASSERT_EQ(EqpFileBaseYear(other), 1900);
    const SEqp& sherman = other.entries[1]; // 1942 .. 1945
    EXPECT_EQ(EqpDualSide(other, sherman).validity.str().substr(0, 4), "1942")
        << EqpDualSide(other, sherman).validity.str();
    EXPECT_EQ(EqpDualSide(theFileEQP, theFileEQP.entries[6]).validity.str().substr(0, 4), "1956");

    const struct {
        const char* date;
        bool listed;
    } dates[] = {{"1943-06", true}, {"1963-06", false}};
    for (const auto& d : dates) {
        SCOPED_TRACE(d.date);
        SEqpPickRequest r;
        r.efile = &other;
        r.code = 1;
        r.countryIndex = 0;
        r.onlyPurchasable = TRUE;
        r.date = d.date;
        CEqpPickerList list(r);
        list.sortIndex = 0;
        list.Start();
        list.Fill();
        bool listed = false;
        for (const SEqpListLine& l : list.lines)
            listed = listed || l.code == 1;
        EXPECT_EQ(listed, d.listed);
    }
}

} // namespace

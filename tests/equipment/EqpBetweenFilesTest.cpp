// Items carried from one equipment file into another keep their meaning: each file counts its
// dates from the base year its entry 0 names, so a copy is read in the target file as the same
// month and year; edits made to the comparer's second file are not dropped by a reload; and the
// slot mover leaves the usage counters with the slots the scenarios refer to.
#include "EqpDialogsFixture.h"

#include "data/FileGAM.h"
#include "equipment/EqpCompare.h"
#include "equipment/EqpEntryZero.h"
#include "equipment/EqpExport.h"
#include "equipment/EqpMover.h"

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
// and the import, the copy must keep its dates when the two files count from different years.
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
        ASSERT_TRUE((c.*k.add)());
        const int added = k.to.count - 1;
        EXPECT_EQ(AvailYear(k.to, added), avail);
        EXPECT_EQ(ExpiryYear(k.to, added), expiry);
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

    const struct {
        const char* what;
        int kind;
        const char* typed; // a description the user typed, or null for the dialog's own
    } cases[] = {{"items used by units", CEqpExport::kUsedByUnits, nullptr},
                 {"all items, description typed", CEqpExport::kAllItems, "My selection"}};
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

} // namespace

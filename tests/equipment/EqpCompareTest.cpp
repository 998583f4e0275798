// The e-file comparer: the copy of one item's data onto another, the panels' filters, the shared
// panel #2 and what reaches the second file and its save.
#include "EqpDialogsFixture.h"

#include "equipment/EqpCompare.h"

#include <string>

namespace {

class EqpCompareTest : public EqpDialogsTest {
protected:
    void SetUp() override
    {
        EqpDialogsTest::SetUp();
        theFileEQP.path = Folder() + "equip.xeqp";
        theFileEQP.loaded = 1;
        std::vector<SEqp> second = {MakeEqp(0, "TwoZero", 0, 0), MakeEqp(1, "Sherman", 4, 2),
                                    MakeEqp(2, "Spitfire", 4, 9)};
        second[1].CountryMask = 1u << 1;
        dir.Write("second.xeqp", XeqpBytes(second));
        dir.Write("second.txt", "TwoZero\nSherman\nSpitfire\n");
    }
    static std::vector<int> Codes(const std::vector<SEqpLine>& lines)
    {
        std::vector<int> out;
        for (const auto& l : lines)
            out.push_back(l.code);
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(EqpCompareTest, UpdateWithNoToEveryQuestionChangesExactlyTheListedBytes)
{
    SEqp source, target;
    for (int i = 0; i < 384; ++i) {
        source.Bytes()[i] = static_cast<uint8_t>(i * 7 + 1);
        target.Bytes()[i] = static_cast<uint8_t>(i * 7 + 2);
    }
    SEqp before = target;
    std::vector<std::string> asked;
    CopyCompareData(target, source, [&](const char* q) {
        asked.push_back(q);
        return FALSE;
    });
    EXPECT_EQ(asked, (std::vector<std::string>{"Copy also equipment name ?", "Copy also equipment class ?",
                                               "Copy also equipment country ?", "Copy also icons ?"}));
    std::vector<int> changed;
    for (int i = 0; i < 384; ++i)
        if (target.Bytes()[i] != before.Bytes()[i]) {
            EXPECT_EQ(target.Bytes()[i], source.Bytes()[i]) << i;
            changed.push_back(i);
        }
    std::vector<int> expected = {138, 139};
    for (int b : {140, 141, 142, 143, 144, 145, 146, 147, 148, 150, 152, 153, 154, 155, 156,
                  157, 158, 159, 162, 163, 164, 165, 166, 167, 176, 177, 178, 179, 180, 181,
                  182, 183, 192, 193, 198, 199, 200, 201, 202, 203, 248, 249, 250})
        expected.push_back(b);
    for (int b = 168; b < 174; ++b)
        expected.push_back(b);
    for (int b = 184; b < 192; ++b)
        expected.push_back(b);
    for (int b = 236; b < 248; ++b)
        expected.push_back(b);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(changed, expected);

    // Yes to all adds the name, class, country and the four whole icon fields.
    SEqp t2 = before;
    std::memcpy(t2.DefIcon, "XYZWVUTS", 8);
    std::memcpy(source.DefIcon, "ABCDEF\0\0", 8);
    CopyCompareData(t2, source, [](const char*) { return TRUE; });
    EXPECT_EQ(std::string(t2.DefIcon, 8), std::string("ABCDEF\0\0", 8));
    EXPECT_EQ(0, std::memcmp(t2.Denomination, source.Denomination, 128));
    EXPECT_EQ(t2.Class, source.Class);
    EXPECT_EQ(t2.Country, source.Country);
    EXPECT_EQ(t2.ECode, before.ECode);
    EXPECT_EQ(t2.CountryMask, before.CountryMask);
    EXPECT_EQ(0, std::memcmp(t2.CustomName, before.CustomName, 128));
}

TEST_F(EqpCompareTest, SharedPanelTwoOffersNothingThatWouldWriteTheCurrentFile)
{
    CEqpCompare c(theFileEQP);
    c.Open(6, 3);
    EXPECT_TRUE(c.Shared());
    EXPECT_EQ(c.item1, 6);
    EXPECT_EQ(c.list1[static_cast<size_t>(c.row1)].code, 6);
    EXPECT_FALSE(c.CanUpdate2());
    EXPECT_FALSE(c.CanAdd1());
    EXPECT_FALSE(c.CanSave2());
    EXPECT_TRUE(c.CanUpdate1());
    EXPECT_TRUE(c.CanClose());

    // "Add item #2" appends a copy to the current file; the shared view follows its new table.
    ASSERT_TRUE(c.AddItem2());
    EXPECT_EQ(theFileEQP.count, 12);
    EXPECT_EQ(c.file2.entries, theFileEQP.entries);
    EXPECT_EQ(c.file2.count, 12);
    EXPECT_STREQ(theFileEQP.entries[11].Denomination, "OldTank");
    EXPECT_EQ(theFileEQP.entries[11].ECode, 11);
    EXPECT_TRUE(theFileEQP.modified);
    EXPECT_FALSE(c.AddItem1());
}

TEST_F(EqpCompareTest, SecondFileFiltersUpdatesAppendsSaveAndClose)
{
    CEqpCompare c(theFileEQP);
    c.Open(1, 3);
    ASSERT_TRUE(c.LoadFile2(Folder() + "second.xeqp"));
    EXPECT_FALSE(c.Shared());
    EXPECT_EQ(c.file2.count, 3);
    EXPECT_TRUE(c.CanUpdate2());
    EXPECT_FALSE(c.CanSave2());

    // Country 1 (filter 2): panel #1 also counts the mask, panel #2 only the own country.
    theFileEQP.entries[3].CountryMask = 1u << 4;
    c.file2.texts.CopyFrom(theFileEQP.texts);
    c.country1 = 5;
    c.country2 = 5;
    c.FillList1();
    c.FillList2();
    EXPECT_EQ(Codes(c.list1), (std::vector<int>{3}));
    EXPECT_EQ(Codes(c.list2), (std::vector<int>{1, 2}));
    c.country1 = 2;
    c.country2 = 2;
    c.FillList1();
    c.FillList2();
    EXPECT_EQ(Codes(c.list2), (std::vector<int>{})); // Sherman belongs to 1 through its mask only
    // Item 3 has a mask now, which names its countries in place of its own byte.
    EXPECT_EQ(Codes(c.list1), (std::vector<int>{1, 5, 6, 7, 8, 9}));
    c.country1 = c.country2 = 0;
    c.class2 = 1;
    EXPECT_FALSE(c.CanStep());
    c.class2 = 0;
    c.FillList1();
    c.FillList2();

    // #1 onto #2: only e-file #2 changes and can be saved.
    c.Select1(0);
    int item1 = c.Item1();
    for (size_t r = 0; r < c.list2.size(); ++r)
        if (c.list2[r].code == 1)
            c.Select2(static_cast<int>(r));
    theFileEQP.entries[item1].SA = 99;
    theFileEQP.modified = 0;
    c.Update2([](const char*) { return FALSE; });
    EXPECT_EQ(c.file2.entries[1].SA, 99);
    EXPECT_STREQ(c.file2.entries[1].Denomination, "Sherman");
    EXPECT_FALSE(theFileEQP.modified);
    EXPECT_TRUE(c.CanSave2());

    ASSERT_TRUE(c.AddItem1());
    EXPECT_EQ(c.file2.count, 4);
    EXPECT_EQ(c.file2.entries[3].ECode, 3);

    // Cancel in the close question keeps the dialog; Save writes e-file #2 only.
    std::string currentBefore = dir.Read("second.xeqp");
    ui.boxAnswers.push_back(IDCANCEL);
    EXPECT_FALSE(c.CanClose());
    EXPECT_TRUE(c.Save2());
    EXPECT_EQ(ui.boxes.back().text, Folder() + "second.xeqp \n has been saved to disk \n");
    EXPECT_FALSE(c.CanSave2());
    EXPECT_FALSE(theFileEQP.modified);
    EFile back(0);
    ASSERT_TRUE(back.Load(Folder() + "second.xeqp", 0));
    EXPECT_EQ(back.count, 4);
    EXPECT_EQ(back.entries[1].SA, 99);
    EXPECT_NE(dir.Read("second.xeqp"), currentBefore);
    EXPECT_TRUE(c.CanClose());
    EXPECT_FALSE(c.Save2());
    EXPECT_EQ(ui.boxes.back().text,
              Folder() + "second.xeqp\n has not been changed \n no need to save to disk \n");
}

TEST_F(EqpCompareTest, StepButtonsAndTheFourThousandQuestion)
{
    CEqpCompare c(theFileEQP);
    c.Open(0, 3);
    ASSERT_TRUE(c.LoadFile2(Folder() + "second.xeqp"));
    const int last1 = static_cast<int>(c.list1.size()) - 1;
    c.Step(3);
    EXPECT_EQ(c.row1, last1);
    EXPECT_EQ(c.row2, 2);
    c.Step(2);
    EXPECT_EQ(c.row1, last1);
    c.Step(0);
    EXPECT_EQ(c.row1, 0);
    c.Step(1);
    EXPECT_EQ(c.row1, 0);
    EXPECT_EQ(c.row2, 0);

    // Past 4000 items the user is asked unless the current file was loaded this run.
    ASSERT_TRUE(c.file2.SetSize(4000));
    WORD flags = theSettings.RunFlags;
    theSettings.RunFlags &= ~kRunEFileLoaded;
    ui.boxAnswers.push_back(IDNO);
    EXPECT_FALSE(c.AddItem1());
    EXPECT_EQ(c.file2.count, 4000);
    theSettings.RunFlags |= kRunEFileLoaded;
    EXPECT_TRUE(c.AddItem1());
    EXPECT_EQ(c.file2.count, 4001);
    theSettings.RunFlags = flags;
}

// An e-file's count is 16 bits: an append into either panel's file stops at 65,535 items with a
// message, before the 4000-item question is asked, and the count does not wrap.
TEST_F(EqpCompareTest, AppendsStopAtTheLargestCountAnEFileCanHold)
{
    CEqpCompare c(theFileEQP);
    c.Open(0, 3);
    ASSERT_TRUE(c.LoadFile2(Folder() + "second.xeqp"));
    const WORD flags = theSettings.RunFlags;
    theSettings.RunFlags &= ~kRunEFileLoaded;
    const struct {
        const char* what;
        EFile& to;
        BOOL (CEqpCompare::*add)();
    } cases[] = {{"#1 into e-file #2", c.file2, &CEqpCompare::AddItem1},
                 {"#2 into the current e-file", c.file1, &CEqpCompare::AddItem2}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_TRUE(k.to.SetSize(0xFFFF - 1));
        // The last item that fits: the 4000-item question, answered Yes.
        ui.boxAnswers.push_back(IDYES);
        size_t shown = ui.boxes.size();
        EXPECT_TRUE((c.*k.add)());
        ASSERT_EQ(ui.boxes.size(), shown + 1);
        EXPECT_EQ(ui.boxes.back().text,
                  CString("No more than 4000 items can be managed\nin the game even with "
                          "2.x !\nthis would go over that limit\nare you sure you want to "
                          "continue ?"));
        ASSERT_EQ(k.to.count, 0xFFFF);
        EXPECT_EQ(k.to.entries[0xFFFE].ECode, 0xFFFE);
        // One more: refused with a message, no question.
        shown = ui.boxes.size();
        EXPECT_FALSE((c.*k.add)());
        EXPECT_EQ(k.to.count, 0xFFFF);
        ASSERT_EQ(ui.boxes.size(), shown + 1);
        EXPECT_EQ(ui.boxes.back().text,
                  k.to.path + "\nalready holds 65535 items, as many as an equipment file can hold.");
    }
    EXPECT_TRUE(ui.boxAnswers.empty());
    theSettings.RunFlags = flags;
}

// Saving e-file #2 writes the set its path is saved as: a Panzer General 2 file "EQUIP97.eqp" is
// saved as "EQUIP.xeqp" beside it. That set is never the current e-file's (whether panel #2 holds
// a converted file of its folder or a second copy of the current e-file itself), and another
// existing file is replaced only after a Yes; the closing question's Yes goes the same way.
TEST_F(EqpCompareTest, SavingEFileTwoNeverWritesOverTheCurrentEFileAndAsksBeforeReplacing)
{
    const std::string current = XeqpBytes({MakeEqp(0, "Mine", 0, 0), MakeEqp(1, "MyTank", 1, 2)});
    const CString refusalTail = "\nis the current e-file: it is saved from the equipment view.\nE-File #2 was not saved.";
    struct Case {
        const char* what;
        const char* currentName; // the current e-file, written with `current`
        const char* panel2Path;  // path #2 (after a load from second.xeqp)
        const char* target;      // the set the save would write
        bool refused;
        int answer; // to the "Replace?" question, 0 when none is asked
        bool written;
    } cases[] = {
        {"pg2 file beside the current set", "EQUIP.xeqp", "EQUIP97.eqp", "EQUIP.xeqp", true, 0, false},
        {"the current e-file chosen for panel #2", "mine.xeqp", "mine.xeqp", "mine.xeqp", true, 0, false},
        {"pg2 file over another set, No", "mine.xeqp", "other.eqp", "other.xeqp", false, IDNO, false},
        {"pg2 file over another set, Yes", "mine.xeqp", "other.eqp", "other.xeqp", false, IDYES, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        dir.Write(k.currentName, current);
        theFileEQP.path = Folder() + k.currentName;
        for (bool closing : {false, true}) {
            SCOPED_TRACE(closing ? "closing" : "Save E-File #2");
            dir.Write("other.xeqp", "old other");
            CEqpCompare c(theFileEQP);
            c.Open(1, 3);
            ASSERT_TRUE(c.LoadFile2(Folder() + "second.xeqp"));
            c.file2.path = Folder() + k.panel2Path;
            for (size_t r = 0; r < c.list2.size(); ++r)
                if (c.list2[r].code == 1)
                    c.Select2(static_cast<int>(r));
            c.Update2([](const char*) { return FALSE; });
            ASSERT_TRUE(c.file2.modified);
            const std::string before = dir.Read(k.target);
            if (closing)
                ui.boxAnswers.push_back(IDYES); // "Save changes ?"
            if (k.answer)
                ui.boxAnswers.push_back(k.answer);
            const BOOL done = closing ? c.CanClose() : c.Save2();
            EXPECT_EQ(done != FALSE, k.written);
            EXPECT_TRUE(ui.boxAnswers.empty());
            if (k.refused) {
                EXPECT_EQ(ui.boxes.back().text, Folder() + k.target + refusalTail);
            }
            if (k.written) {
                // The message names the file written, not the .eqp it was made from.
                EXPECT_EQ(ui.boxes.back().text, Folder() + k.target + " \n has been saved to disk \n");
                EXPECT_NE(dir.Read(k.target), before);
                EFile back(0);
                ASSERT_TRUE(back.Load(Folder() + k.target, 0));
                EXPECT_EQ(back.count, 3);
            } else {
                EXPECT_EQ(dir.Read(k.target), before);
                EXPECT_TRUE(c.file2.modified);
            }
            EXPECT_EQ(dir.Read(k.currentName), current);
        }
    }
}

// Entry 0 is the e-file's description (its base year and switches): neither update button
// copies an item onto it, in either panel's file.
TEST_F(EqpCompareTest, UpdatesRefuseEntryZeroAsTheirTarget)
{
    CEqpCompare c(theFileEQP);
    c.Open(0, 3);
    ASSERT_TRUE(c.LoadFile2(Folder() + "second.xeqp"));
    auto rowOf = [](const std::vector<SEqpLine>& list, int code) {
        for (size_t r = 0; r < list.size(); ++r)
            if (list[r].code == code)
                return static_cast<int>(r);
        return -1;
    };
    const SEqp zero1 = theFileEQP.entries[0];
    const SEqp zero2 = c.file2.entries[0];
    int asked = 0;
    auto yes = [&asked](const char*) {
        ++asked;
        return TRUE;
    };
    c.Select1(rowOf(c.list1, 0));
    c.Select2(rowOf(c.list2, 1));
    ASSERT_EQ(c.Item1(), 0);
    c.Update1(yes);
    EXPECT_EQ(0, std::memcmp(theFileEQP.entries[0].Bytes(), zero1.Bytes(), sizeof(SEqp)));
    EXPECT_FALSE(theFileEQP.modified);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().text, CString("Item 0 describes the e-file and cannot be replaced."));

    c.Select1(rowOf(c.list1, 1));
    c.Select2(rowOf(c.list2, 0));
    ASSERT_EQ(c.Item2(), 0);
    ui.boxes.clear();
    c.Update2(yes);
    EXPECT_EQ(0, std::memcmp(c.file2.entries[0].Bytes(), zero2.Bytes(), sizeof(SEqp)));
    EXPECT_FALSE(c.file2.modified);
    EXPECT_FALSE(c.CanSave2());
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().text, CString("Item 0 describes the e-file and cannot be replaced."));
    EXPECT_EQ(asked, 0);

    // Any other item is still a target.
    c.Select1(rowOf(c.list1, 2));
    c.Select2(rowOf(c.list2, 1));
    c.Update1([](const char*) { return FALSE; });
    EXPECT_TRUE(theFileEQP.modified);
}

// Under "LockEquip" the current e-file of a scenario is read-only: the comparer neither copies
// onto item #1 nor appends to it, while e-file #2 stays editable.
TEST_F(EqpCompareTest, LockedCurrentEFileIsNotChangedByTheComparer)
{
    theSettings.OptionsHigh |= kOptHiLockEquip;
    theFileEQP.OpenedAsDocument = 0;
    CEqpCompare c(theFileEQP);
    c.Open(1, 3);
    ASSERT_TRUE(c.LoadFile2(Folder() + "second.xeqp"));
    c.Select2(0);
    const SEqp before = theFileEQP.entries[c.Item1()];
    EXPECT_FALSE(c.CanUpdate1());
    EXPECT_FALSE(c.CanAdd2());
    c.Update1([](const char*) { return TRUE; });
    EXPECT_FALSE(c.AddItem2());
    EXPECT_EQ(0, std::memcmp(theFileEQP.entries[c.Item1()].Bytes(), before.Bytes(), sizeof(SEqp)));
    EXPECT_EQ(theFileEQP.count, 11);
    EXPECT_FALSE(theFileEQP.modified);
    // The other direction is still open.
    EXPECT_TRUE(c.CanUpdate2());
    EXPECT_TRUE(c.AddItem1());
    // An e-file opened as the document is editable under the lock.
    theFileEQP.OpenedAsDocument = 1;
    EXPECT_TRUE(c.CanUpdate1());
    EXPECT_TRUE(c.AddItem2());
    theSettings.OptionsHigh &= ~kOptHiLockEquip;
}

// E-file #2 counts its dates from its own entry 0's base year: the copy in either direction keeps
// the calendar years, and panel #2 shows them.
TEST_F(EqpCompareTest, DatesKeepTheirYearsBetweenFilesOfOtherBaseYears)
{
    std::vector<SEqp> second = {MakeEqp(0, "Two BYEAR:1920", 0, 0), MakeEqp(1, "Sherman", 4, 2)};
    second[1].YearAvail = 19; // 1939
    second[1].YearExpired = 25;
    dir.Write("by.xeqp", XeqpBytes(second));
    dir.Write("by.txt", "Two BYEAR:1920\nSherman\n");
    theSettings.BaseYear = 1900; // the current file's entry 0 has no BYEAR
    CEqpCompare c(theFileEQP);
    c.Open(1, 3);
    ASSERT_TRUE(c.LoadFile2(Folder() + "by.xeqp"));
    for (size_t r = 0; r < c.list2.size(); ++r)
        if (c.list2[r].code == 1)
            c.Select2(static_cast<int>(r));
    ASSERT_EQ(c.Item2(), 1);
    ASSERT_EQ(c.Item1(), 1);
    EXPECT_NE(EqpComparePanel(c.file2, 1).valid.Find(", 1939 -> "), -1);

    c.Update1([](const char*) { return FALSE; });
    EXPECT_EQ(theFileEQP.entries[1].YearAvail, 39);
    EXPECT_EQ(theFileEQP.entries[1].YearExpired, 45);
    EXPECT_NE(EqpComparePanel(theFileEQP, 1).valid.Find(", 1939 -> "), -1);

    theFileEQP.entries[1].YearAvail = 41;
    c.Update2([](const char*) { return FALSE; });
    EXPECT_EQ(c.file2.entries[1].YearAvail, 21);
    EXPECT_EQ(c.file2.entries[1].YearExpired, 25);
}

// Items appended from a file of another base year keep their calendar years too, in either
// direction, as the copies of "Update" do.
TEST_F(EqpCompareTest, AppendedItemsKeepTheirYearsBetweenFilesOfOtherBaseYears)
{
    std::vector<SEqp> second = {MakeEqp(0, "Two BYEAR:1920", 0, 0), MakeEqp(1, "Sherman", 4, 2)};
    second[1].YearAvail = 19; // 1939
    second[1].YearExpired = 25; // 1945
    dir.Write("by.xeqp", XeqpBytes(second));
    dir.Write("by.txt", "Two BYEAR:1920\nSherman\n");
    theSettings.BaseYear = 1900; // the current file's entry 0 has no BYEAR
    theFileEQP.entries[1].YearAvail = 41; // 1941
    theFileEQP.entries[1].YearExpired = 44;
    CEqpCompare c(theFileEQP);
    c.Open(1, 3);
    ASSERT_TRUE(c.LoadFile2(Folder() + "by.xeqp"));
    for (size_t r = 0; r < c.list2.size(); ++r)
        if (c.list2[r].code == 1)
            c.Select2(static_cast<int>(r));
    ASSERT_EQ(c.Item2(), 1);
    ASSERT_EQ(c.Item1(), 1);

    const int end1 = theFileEQP.count;
    ASSERT_TRUE(c.AddItem2());
    ASSERT_EQ(theFileEQP.count, end1 + 1);
    EXPECT_EQ(theFileEQP.entries[end1].YearAvail, 39) << "1939 in a file counting from 1900";
    EXPECT_EQ(theFileEQP.entries[end1].YearExpired, 45);

    const int end2 = c.file2.count;
    ASSERT_TRUE(c.AddItem1());
    ASSERT_EQ(c.file2.count, end2 + 1);
    EXPECT_EQ(c.file2.entries[end2].YearAvail, 21) << "1941 in a file counting from 1920";
    EXPECT_EQ(c.file2.entries[end2].YearExpired, 24);
}

// "Add item #1" changes e-file #2 as an update does: its save is offered at once, not only by
// the question on closing.
TEST_F(EqpCompareTest, AnItemAppendedToTheSecondFileCanBeSaved)
{
    CEqpCompare c(theFileEQP);
    c.Open(1, 3);
    ASSERT_TRUE(c.LoadFile2(Folder() + "second.xeqp"));
    ASSERT_FALSE(c.CanSave2());
    ASSERT_TRUE(c.AddItem1());
    EXPECT_TRUE(c.file2.modified);
    EXPECT_TRUE(c.CanSave2());
}

// Choosing another file for panel #2 while e-file #2 holds unsaved changes asks about them as
// closing does; Cancel keeps e-file #2 and its changes.
TEST_F(EqpCompareTest, ChoosingAnotherSecondFileOverUnsavedChangesAsksFirst)
{
    std::vector<SEqp> third = {MakeEqp(0, "ThreeZero", 0, 0), MakeEqp(1, "Tiger", 1, 2)};
    dir.Write("third.xeqp", XeqpBytes(third));
    dir.Write("third.txt", "ThreeZero\nTiger\n");
    CEqpCompare c(theFileEQP);
    c.Open(1, 3);
    ASSERT_TRUE(c.LoadFile2(Folder() + "second.xeqp"));
    for (size_t r = 0; r < c.list2.size(); ++r)
        if (c.list2[r].code == 1)
            c.Select2(static_cast<int>(r));
    theFileEQP.entries[c.Item1()].SA = 99;
    c.Update2([](const char*) { return FALSE; });
    ASSERT_EQ(c.file2.entries[1].SA, 99);
    ASSERT_TRUE(c.file2.modified);

    const size_t shown = ui.boxes.size();
    ui.boxAnswers.push_back(IDCANCEL);
    c.LoadFile2(Folder() + "third.xeqp");
    ASSERT_GT(ui.boxes.size(), shown) << "e-file #2 was replaced without a question";
    EXPECT_NE(ui.boxes[shown].text.Find("IS modified"), -1) << ui.boxes[shown].text.str();
    EXPECT_EQ(c.file2.path, Folder() + "second.xeqp");
    EXPECT_EQ(c.file2.entries[1].SA, 99);
    EXPECT_TRUE(c.file2.modified);
}

} // namespace

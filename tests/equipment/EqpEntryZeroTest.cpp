// Entry 0 is the e-file's description: its name carries the base year and the base-strength
// switch the load reads. Every command that writes items in bulk, from another file, a CSV, the
// clipboard or an item file, or moves, invalidates or deletes items goes through one guard and
// leaves its 384 bytes as they were; those that answer the user say why with their message.
#include "EqpDialogsFixture.h"

#include "equipment/EqpDataCsv.h"
#include "equipment/EqpEntryZero.h"
#include "equipment/EqpGlobal.h"
#include "equipment/EqpIconTables.h"
#include "equipment/EqpImport.h"
#include "equipment/EqpItemCommands.h"
#include "equipment/EqpItemFile.h"
#include "equipment/EqpMover.h"
#include "platform/base/Clipboard.h"

#include <cstring>
#include <functional>
#include <string>

namespace {

// A description whose switch reads like a name's trailing attribute codes, as "(SPBASE)" does.
const char kDescription[] = "My efile BYEAR:1920 (SPBASE)";

} // namespace

class EqpEntryZero : public EqpDialogsTest {
protected:
    void SetUp() override
    {
        EqpDialogsTest::SetUp();
        theFileEQP.path = Folder() + "equip.xeqp";
        theFileEQP.entries[0].SetName(kDescription);
        std::vector<SEqp> src = {MakeEqp(0, "Other file BYEAR:1900", 0, 0), MakeEqp(1, "Alpha", 2, 2)};
        dir.Write("src.xeqp", XeqpBytes(src));
        dir.Write("src.txt", "Other file BYEAR:1900\nAlpha\n");
        prevClipboard = plat::SetClipboard(&clipboard);
        RegisterEqpClipboardFormat();
    }
    void TearDown() override
    {
        plat::SetClipboard(prevClipboard);
        EqpDialogsTest::TearDown();
    }

    plat::CMemClipboard clipboard;
    plat::IClipboard* prevClipboard = nullptr;
};

TEST_F(EqpEntryZero, EveryCommandThatWritesItemsLeavesItAlone)
{
    const struct {
        const char* command;
        std::function<void()> run;
        const char* message; // the last box shown; nullptr: none
    } cases[] = {
        {"invalidate",
         [] {
             CString error;
             EXPECT_FALSE(EqpInvalidate(theFileEQP, 0, &error));
             EXPECT_EQ(error, "Item 0 describes the e-file and cannot be invalidated.");
         },
         nullptr},
        {"delete",
         [] {
             CString error;
             EXPECT_FALSE(EqpDelete(theFileEQP, 0, &error));
             EXPECT_EQ(error, "Error, you cannot erase delete item 0, sorry !");
         },
         nullptr},
        {"paste",
         [] {
             ASSERT_TRUE(CopyEqpToClipboard(theFileEQP, 2));
             EXPECT_FALSE(PasteEqpFromClipboard(theFileEQP, 0));
         },
         "Item 0 describes the e-file and cannot be replaced."},
        {"paste name",
         [] {
             ASSERT_TRUE(CopyEqpToClipboard(theFileEQP, 2));
             EXPECT_FALSE(PasteEqpNameFromClipboard(theFileEQP, 0));
         },
         "Item 0 describes the e-file and cannot be replaced."},
        {"restore item",
         [this] {
             ASSERT_TRUE(SaveEqxFile(theFileEQP, 2, Folder() + "two.EQX"));
             EXPECT_FALSE(RestoreEqxFile(theFileEQP, 0, Folder() + "two.EQX"));
         },
         "Item 0 describes the e-file and cannot be replaced."},
        {"move from 0", [] { EXPECT_FALSE(ApplyEqpMove(theFileEQP, 0, 5, kEqpMove)); },
         "Item 0 describes the e-file and cannot be moved, swapped or copied."},
        {"copy onto 0", [] { EXPECT_FALSE(ApplyEqpMove(theFileEQP, 5, 0, kEqpCopy)); },
         "Item 0 describes the e-file and cannot be moved, swapped or copied."},
        {"global changes over a range typed from 0",
         [] {
             CEqpGlobalData d(theFileEQP);
             d.Start();
             d.codeFrom = 0;
             d.newName = "Renamed";
             d.emptyItem = 1;
             EXPECT_EQ(d.MakeChanges(), theFileEQP.count - 1);
         },
         nullptr},
        {"remove name codes", [] { EqpRemoveNameCodes(theFileEQP); }, nullptr},
        {"icon sets and icon replacement",
         [this] {
             dir.Write("sets.csv", "E:0;NEWICO;SNOW\n0;NEWICO\n");
             ImportIconSets(theFileEQP, Folder() + "sets.csv");
             dir.Write("replace.csv", std::string(theFileEQP.entries[0].DefIcon) + ";NEWICO\n");
             ReplaceIconsFromTable(theFileEQP, Folder() + "replace.csv");
         },
         nullptr},
        {"import actions aimed at 0",
         [this] {
             CEqpImport x(theFileEQP);
             x.Start();
             ASSERT_TRUE(x.ChooseSource(Folder() + "src.xeqp"));
             // Whatever built them: the source's 0 appended, item 1 onto 0, 0 onto 0.
             x.actions = {{"a", 0u}, {"b", 1u + (1u << 16)}, {"c", 0u + (1u << 16)}};
             EXPECT_EQ(x.Execute(), 0);
             EXPECT_EQ(theFileEQP.count, 11);
         },
         nullptr},
        {"data CSV",
         [] {
             std::string text = EqpDataCsvText(theFileEQP, {}, "nowhere/");
             text += "0 ;Other BYEAR:1900; ; 3;\n";
             SEqpDataCsvOutcome outcome;
             EXPECT_EQ(ImportEqpDataCsvText(theFileEQP, text, nullptr, &outcome), 1);
             EXPECT_TRUE(outcome.entry0Skipped);
         },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const SEqp zero = theFileEQP.entries[0];
        ui.boxes.clear();
        c.run();
        EXPECT_EQ(std::memcmp(&theFileEQP.entries[0], &zero, sizeof(SEqp)), 0) << theFileEQP.entries[0].Denomination;
        EXPECT_STREQ(theFileEQP.entries[0].Denomination, kDescription);
        if (c.message) {
            ASSERT_FALSE(ui.boxes.empty());
            EXPECT_EQ(ui.boxes.back().text, c.message);
        }
    }
    // Every other code passes.
    for (EEqpEntry0Use use :
         {EEqpEntry0Use::Invalidate, EEqpEntry0Use::Delete, EEqpEntry0Use::Insert, EEqpEntry0Use::Replace,
          EEqpEntry0Use::Move, EEqpEntry0Use::Import, EEqpEntry0Use::BulkChange, EEqpEntry0Use::DataCsv}) {
        CString message = "x";
        EXPECT_FALSE(EqpRefusesEntry0(1, use, &message));
        EXPECT_EQ(message, "x");
    }
}

// Alt+Insert on entry 0 without clone mode: the blank new item goes in front of the description,
// which would then be item 1, and the next load would find no base year and no "SPBASE".
TEST_F(EqpEntryZero, InsertLeavesTheDescriptionFirst)
{
    const SEqp zero = theFileEQP.entries[0];
    CString error;
    EqpInsert(theFileEQP, 0, FALSE, &error);
    EXPECT_EQ(std::memcmp(&theFileEQP.entries[0], &zero, sizeof(SEqp)), 0);
    EXPECT_EQ(error, "Item 0 describes the e-file: no item can be inserted in front of it.");
    EXPECT_STREQ(theFileEQP.entries[0].Denomination, kDescription);
}

// A file's base year as the load reads its entry 0, without the settings: no "BYEAR" (or no
// digits after it) counts from 1900. The year bytes of a record moved between two base years keep
// their calendar years where a byte can hold them.
TEST_F(EqpEntryZero, BaseYearOfAFileAndYearBytesMovedBetweenBaseYears)
{
    const struct {
        const char* name;
        int year;
    } names[] = {{"My efile BYEAR:1920 (SPBASE)", 1920}, {"BYEAR1850", 1850}, {"no year here", 1900},
                 {"BYEAR: none", 1900}, {"x BYEAR = 2000 y", 2000}, {"byear:1920", 1900}};
    const int16_t settings = theSettings.BaseYear;
    for (const auto& k : names) {
        SCOPED_TRACE(k.name);
        theFileEQP.entries[0].SetName(k.name);
        EXPECT_EQ(EqpFileBaseYear(theFileEQP), k.year);
    }
    EXPECT_EQ(theSettings.BaseYear, settings);
    EFile empty(0);
    EXPECT_EQ(EqpFileBaseYear(empty), 1900);

    const struct {
        int from, to, avail, expired, wantAvail, wantExpired;
    } shifts[] = {{1900, 1920, 39, 45, 19, 25}, {1920, 1900, 19, 25, 39, 45}, {1920, 1920, 7, 200, 7, 200},
                  {1900, 1920, 10, 30, 0, 10},  {1900, 1600, 0, 10, 255, 255}};
    for (const auto& k : shifts) {
        SCOPED_TRACE(testing::Message() << k.from << " -> " << k.to);
        SEqp e = theFileEQP.entries[3];
        e.YearAvail = static_cast<uint8_t>(k.avail);
        e.YearExpired = static_cast<uint8_t>(k.expired);
        const SEqp before = e;
        ShiftEqpYears(e, k.from, k.to);
        EXPECT_EQ(e.YearAvail, k.wantAvail);
        EXPECT_EQ(e.YearExpired, k.wantExpired);
        e.YearAvail = before.YearAvail;
        e.YearExpired = before.YearExpired;
        EXPECT_EQ(0, std::memcmp(e.Bytes(), before.Bytes(), sizeof(SEqp))); // nothing else moved
    }
}

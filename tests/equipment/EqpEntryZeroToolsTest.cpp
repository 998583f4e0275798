// Entry 0 of an e-file is its description: its name carries the base year ("BYEAR:1920") and
// the base-strength switch ("SPBASE"), read at every load. The tools that change many items,
// or an item named by a code in a list, leave its bytes alone.
#include "EqpDialogsFixture.h"

#include "equipment/EqpDataCsv.h"
#include "equipment/EqpGlobal.h"
#include "equipment/EqpItemCommands.h"
#include "equipment/EqpReports.h"

#include <cstring>
#include <functional>
#include <string>

namespace {

using EqpEntryZeroTools = EqpDialogsTest;

TEST_F(EqpEntryZeroTools, ToolsOverManyItemsKeepEntryZero)
{
    const struct {
        const char* tool;
        std::function<void()> run;
    } cases[] = {
        {"global changes, range typed from 0, new name",
         [] {
             CEqpGlobalData d(theFileEQP);
             d.Start();
             d.codeFrom = 0;
             d.newName = "Renamed";
             d.MakeChanges();
         }},
        {"global changes, range typed from 0, empty item",
         [] {
             CEqpGlobalData d(theFileEQP);
             d.Start();
             d.codeFrom = 0;
             d.emptyItem = 1;
             d.MakeChanges();
         }},
        {"remove name codes", [] { EqpRemoveNameCodes(theFileEQP); }},
        {"reset extended cost", [] { EqpResetExtendedCost(theFileEQP); }},
        {"check multi-country, answered Yes",
         [this] {
             ui.boxAnswers = {IDYES};
             CheckMultiCountry();
         }},
        {"sounds list with a line for entry 0",
         [this] {
             dir.Write("s.csv", "0;1500;2500;3500;a;b;c\n1;1501;2501;3501\n");
             theFileEQP.ImportSoundsList(Folder() + "s.csv");
         }},
        {"data CSV with a line for entry 0",
         [] {
             ImportEqpDataCsvText(theFileEQP, "'ECode;Denomination;CustomName\n0 ;Other BYEAR:1900; \n1 ;Pz; \n");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        // The description as a file may hold it: a switch in brackets, a cost with its extended
        // byte, two countries, sounds.
        SEqp& zero = theFileEQP.entries[0];
        zero.SetName("My efile BYEAR:1920 (SPBASE)");
        zero.Cost = 0x0107;
        zero.CountryMask = 0x6;
        zero.movMel = 1000;
        theFileEQP.entries[1].CountryMask = 0x6;
        const SEqp before = zero;
        c.run();
        EXPECT_STREQ(theFileEQP.entries[0].Denomination, before.Denomination);
        EXPECT_EQ(std::memcmp(&theFileEQP.entries[0], &before, sizeof before), 0);
    }
}

} // namespace

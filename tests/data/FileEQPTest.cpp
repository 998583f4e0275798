/*
 * Tests the equipment file the program currently works with, theFileEQP, on small files written to
 * a test folder. A load joins the binary entries with the text files beside them by position, then
 * sets globals such as the base year, the special mode and CurrentTexts; a failed load must leave
 * the loaded file and these globals alone. Other tests follow how the path is chosen from a
 * scenario, an option or a dialog, and when editing is allowed. The last one checks that pointers
 * into the entry array are renewed whenever the array changes. Since file and settings are
 * globals, the tests set the values they depend on before the call.
 */
#include "data/FileEQP.h"

#include "EqpFixture.h"
#include "data/EFilePathByName.h"
#include "data/EqpDateText.h"
#include "platform/base/FileSys.h"

#include <gtest/gtest.h>

namespace {

int g_iconLoads = 0;
// Stands in for the icon library load. Only a call with an empty name and flag 0 counts, so a load
// that passes anything else shows up as a missing count.
void CountIconLoad(const CString& name, int flag)
{
    if (name.IsEmpty() && flag == 0)
        ++g_iconLoads;
}

} // namespace

class CurrentEqpFile : public EqpTest {
protected:
    void SetUp() override
    {
        EqpTest::SetUp();
        g_iconLoads = 0;
        // Installed after the base set-up and put back before the base tear-down, so the counting
        // function does not outlive the test that uses it.
        m_prevIcons = InstallIconLibraryLoad(CountIconLoad);
    }
    void TearDown() override
    {
        InstallIconLibraryLoad(m_prevIcons);
        EqpTest::TearDown();
    }

    // An e-file folder: the text files, and EQUIP.xeqp with its .xeqa, .txt and .txt2.
    void WriteEFolder()
    {
        WriteTextFiles();
        // The third argument of MakeEqp is the country and the fourth the unit class: entry 2 has
        // country 2 and class 1, which the log below prints as "INF Italy".
        SEqp e0 = MakeEqp(0, "", 0, 0);
        SEqp e1 = MakeEqp(1, "", 3, 2);
        SEqp e2 = MakeEqp(2, "", 2, 1);
        SEqp e3 = MakeEqp(3, "", 1, 1);
        std::memset(e2.DefIcon, 0, 8);         // no icon
        std::memcpy(e3.DefIcon, "LONGNAM", 7); // 7 characters
        std::memcpy(e3.SnowIcon, "ico", 3);    // counts with "ICO" of the others
        e3.YearExpired = 38;                   // expires before it is available
        e3.BaseStrength = 8;
        dir.Write("EQUIP.xeqp", XeqpBytes({e0, e1, e2, e3}));
        // 16-bit words, low byte first: 6, the entry count 4, then one Attachs value per entry, so
        // entry 3 gets 4. The explicit length 12 keeps the zero bytes in the string.
        dir.Write("EQUIP.xeqa", std::string("\x06\x00\x04\x00\x01\x00\x02\x00\x03\x00\x04\x00", 12));
        dir.Write("EQUIP.txt", "Base BYEAR=1930 SPBASE\nPzIV\nRifles\nSchwerer Gustav\n");
        // Custom names go by line as well: the empty first line skips entry 0, "Panzer IV" goes to
        // entry 1, and the empty lines behind it add nothing to customNameCount.
        dir.Write("EQUIP.txt2", "\nPanzer IV\n\n\n");
    }

    IconLibraryLoadFn m_prevIcons = nullptr;
};

TEST_F(CurrentEqpFile, LoadGivesEntriesTextsGlobalsAndTheLogLines)
{
    WriteEFolder();
    // The file is empty: its presence in the e-file folder is enough to turn SModeActive on.
    dir.Write("SMode.cfg", "");
    theSettings.OptionsHigh |= kOptHiCheckWrongDates;
    CString path = Folder() + "EQUIP.xeqp";
    ASSERT_TRUE(theFileEQP.Load(path));

    ASSERT_EQ(theFileEQP.count, 4);
    EXPECT_EQ(theFileEQP.mode, 1);
    EXPECT_STREQ(theFileEQP.entries[1].Denomination, "PzIV");
    EXPECT_STREQ(theFileEQP.entries[1].CustomName, "Panzer IV");
    EXPECT_EQ(theFileEQP.entries[3].Attachs, 4);
    EXPECT_EQ(theFileEQP.customNameCount, 1);
    EXPECT_EQ(theFileEQP.texts.countryCount, 4);
    EXPECT_EQ(theFileEQP.texts.path, Folder() + "Nations.txt");
    EXPECT_STREQ(theFileEQP.texts.unitClasses[2], "Armour");
    EXPECT_STREQ(theFileEQP.texts.climateZones[1], "Dry lands");
    EXPECT_EQ(theSettings.MoveCost[0][0][0], 3);
    EXPECT_EQ(theSettings.BaseYear, 1930);
    EXPECT_TRUE(BaseValuesMode);
    EXPECT_TRUE(SModeActive);
    EXPECT_TRUE(theSettings.RunFlags & kRunEFileLoaded);
    EXPECT_EQ(g_iconLoads, 1);
    EXPECT_EQ(theFileEQP.IconUseMap["ICO"], 3);
    EXPECT_EQ(theFileEQP.IconUseMap["LONGNAM"], 1);
    // The sum of the denomination lengths, each with one added: 22 + 1, 4 + 1, 6 + 1 and 15 + 1,
    // together 51.
    EXPECT_EQ(theFileEQP.nameLength, 23 + 5 + 7 + 16);
    EXPECT_EQ(CurrentTexts, &theFileEQP.texts);

    std::string expected =
        "Loading  " + std::string(path) + ": No icon for E:2 - INF Italy\r\n" + "Loading " +
        std::string(path) + ": icon name [LONGNAM] lenght (7) more than 6 for E:E:3 - INF Germany\r\n" +
        "Loading  " + std::string(path) +
        ": E:00003  Schwerer Gustav [ INF Germany ] * Expires before Avail date (A:1939-09 < E:1938-05)\r\n";
    // The whole log is compared, so an extra line, another order of entries or a change in the odd
    // spacing of these messages fails the test.
    EXPECT_EQ(MainLogText(), expected);

    // Loading again leaves the same icon counts.
    ASSERT_TRUE(theFileEQP.Load(path));
    // Counts that were not cleared before the second load would be doubled to 6. The size 2 also
    // shows that "ico" has no key of its own and that the empty icon of entry 2 is not counted.
    EXPECT_EQ(theFileEQP.IconUseMap["ICO"], 3);
    EXPECT_EQ(theFileEQP.IconUseMap.size(), 2u);
}

TEST_F(CurrentEqpFile, AFailedLoadKeepsTheFileAndItsGlobals)
{
    WriteEFolder();
    ASSERT_TRUE(theFileEQP.Load(Folder() + "EQUIP.xeqp"));
    // These values differ from those EQUIP.xeqp set (1930, TRUE and the loaded flag), so a failed
    // load that applied the old file's globals again would be noticed.
    theSettings.BaseYear = 1900;
    BaseValuesMode = FALSE;
    theSettings.RunFlags = 0;
    // The header announces 2 entries, but a single byte follows it.
    dir.Write("bad.xeqp", std::string("\x06\x00\x02\x00\x01", 5));
    ui.boxes.clear();
    EXPECT_FALSE(theFileEQP.Load(Folder() + "bad.xeqp"));
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].text, "Cannot load file [" + Folder() + "bad.xeqp]");
    EXPECT_EQ(theFileEQP.path, Folder() + "EQUIP.xeqp");
    EXPECT_EQ(theFileEQP.count, 4);
    EXPECT_EQ(theSettings.BaseYear, 1900);
    EXPECT_FALSE(BaseValuesMode);
    EXPECT_EQ(theSettings.RunFlags, 0);

    // A damaged e-file in a folder of the special mode: the loaded one keeps its folder's mode.
    ASSERT_FALSE(SModeActive);
    dir.Write("B/SMode.cfg", "");
    dir.Write("B/bad.xeqp", std::string("\x06\x00\x02\x00\x01", 5));
    const CString folder = theSettings.EFileFolder;
    theSettings.EFileFolder = Folder() + "B/"; // as an open sets it to the new file's folder
    EXPECT_FALSE(theFileEQP.Load(Folder() + "B/bad.xeqp"));
    theSettings.EFileFolder = folder;
    EXPECT_FALSE(SModeActive);
    EXPECT_EQ(theFileEQP.path, Folder() + "EQUIP.xeqp");
}

TEST_F(CurrentEqpFile, BaseYearNeedsADigitAndOnlyEntryZeroCounts)
{
    WriteTextFiles();
    dir.Write("EQUIP.xeqp", XeqpBytes({MakeEqp(0, "", 0, 0), MakeEqp(1, "", 1, 1)}));
    dir.Write("EQUIP.txt", "BYEAR none\nBYEAR=1950 SPBASE\n");
    theSettings.BaseYear = 1910;
    ASSERT_TRUE(theFileEQP.Load(Folder() + "EQUIP.xeqp"));
    EXPECT_EQ(theSettings.BaseYear, 1910);
    EXPECT_FALSE(BaseValuesMode);
    // The entry stores year 39, so 1910 + 39 = 1949. Index 2 is past the two entries and gives an
    // empty text.
    EXPECT_EQ(EqpAvailDateText(1), "1949-09");
    EXPECT_EQ(EqpAvailDateText(2), "");
}

// Files opened one after another in a session: each counts its dates from its own base year,
// 1900 when its entry 0 names none, whatever the file before it used.
TEST_F(CurrentEqpFile, EachLoadTakesTheBaseYearOfItsOwnEntryZero)
{
    WriteTextFiles();
    dir.Write("EQUIP.xeqp", XeqpBytes({MakeEqp(0, "", 0, 0), MakeEqp(1, "", 1, 1)}));
    struct Case {
        const char* entryZero;
        int baseYear;
        const char* avail;
    };
    // The stored year 39 is added to the base year: 1920 + 39 = 1959. A colon or nothing at all
    // may stand between BYEAR and the digits. Both 1900 cases follow a file with another base
    // year, so a value left over from it would show.
    const Case cases[] = {
        {"Later BYEAR:1920", 1920, "1959-09"},
        {"Plain", 1900, "1939-09"},
        {"Later BYEAR1930 SPBASE", 1930, "1969-09"},
        {"", 1900, "1939-09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entryZero);
        dir.Write("EQUIP.txt", std::string(c.entryZero) + "\nTiger\n");
        ASSERT_TRUE(theFileEQP.Load(Folder() + "EQUIP.xeqp"));
        EXPECT_EQ(theSettings.BaseYear, c.baseYear);
        EXPECT_EQ(EqpAvailDateText(1), c.avail);
    }
}

TEST_F(CurrentEqpFile, LoadForAScenarioTakesTheGameFolder)
{
    WriteEFolder();
    dir.Write("SCENARIO/s.xscn", "");
    dir.Write("SCENARIO/EQUIP.xeqp", XeqpBytes({MakeEqp(0, "", 0, 0)}));
    dir.Write("SCENARIO/EQUIP.txt", "Local\n");
    CString scenario = Folder() + "SCENARIO/s.xscn";
    EXPECT_TRUE(theFileEQP.LoadForFile(scenario, TRUE));
    EXPECT_TRUE(ui.filePicks.empty());
    EXPECT_EQ(theFileEQP.path, Folder() + "EQUIP.xeqp");

    // With this option the e-file beside the scenario wins over the one in the game folder above
    // it.
    theSettings.OptionsLow |= kOptLocalEFile;
    EXPECT_TRUE(theFileEQP.LoadForFile(scenario, TRUE));
    EXPECT_EQ(theFileEQP.path, Folder() + "SCENARIO/EQUIP.xeqp");
    EXPECT_STREQ(theFileEQP.entries[0].Denomination, "Local");
}

// The e-file found for a scenario is named as the disk spells it, so that the title shows a
// file that exists and a save writes that file.
TEST_F(CurrentEqpFile, TheFileFoundForAScenarioKeepsItsOwnSpelling)
{
    WriteTextFiles();
    dir.Write("equip.xeqp", XeqpBytes({MakeEqp(0, "", 0, 0), MakeEqp(1, "", 1, 1)}));
    dir.Write("equip.txt", "Base\nOne\n");
    dir.Write("SCENARIO/s.xscn", "");
    EXPECT_EQ(EFilePathByName(Folder() + "SCENARIO/s.xscn"), Folder() + "equip.xeqp");
    EXPECT_TRUE(theFileEQP.LoadForFile(Folder() + "SCENARIO/s.xscn", TRUE));
    EXPECT_EQ(theFileEQP.path, Folder() + "equip.xeqp");
}

TEST_F(CurrentEqpFile, LoadForAFolderWithoutEquipmentAsksAndMovesTheFolder)
{
    dir.Write("G/SCENARIO/s.xscn", "");
    dir.Write("Other/mine.xeqp", XeqpBytes({MakeEqp(0, "", 0, 0)}));
    // The case differs from mine.xeqp on purpose: the text file must be found all the same.
    dir.Write("Other/MINE.txt", "Mine\n");
    CString scenario = Folder() + "G/SCENARIO/s.xscn";
    // No answer is queued for the file question, so this first try fails; the second one picks a
    // file, and EFileFolder moves to that file's folder.
    EXPECT_FALSE(theFileEQP.LoadForFile(scenario, TRUE));
    EXPECT_EQ(ui.boxes.back().text, "Error loading efile from: " + Folder() + "G/");
    ui.pickAnswers.push_back(Folder() + "Other/mine.xeqp");
    EXPECT_TRUE(theFileEQP.LoadForFile(scenario, TRUE));
    EXPECT_EQ(theSettings.EFileFolder, Folder() + "Other/");
    EXPECT_STREQ(theFileEQP.entries[0].Denomination, "Mine");
}

TEST_F(CurrentEqpFile, LoadByNameFallsBackToEquip97AndClearsOpenedAsDocument)
{
    theFileEQP.OpenedAsDocument = 1;
    ui.boxes.clear();
    theFileEQP.LoadByName(Folder() + "x.xscn");
    // The mark is cleared even though the load itself fails.
    EXPECT_EQ(theFileEQP.OpenedAsDocument, 0);
    ASSERT_EQ(ui.filePicks.size(), 1u);
    EXPECT_EQ(ui.filePicks[0].path, Folder() + "EQUIP97.eqp");
    EXPECT_EQ(ui.boxes.back().text, "Cannot load file [" + Folder() + "EQUIP97.eqp]");
}

TEST_F(CurrentEqpFile, EditingIsLockedUntilOpenedAsDocument)
{
    theSettings.OptionsHigh |= kOptHiLockEquip;
    theFileEQP.OpenedAsDocument = 0;
    EXPECT_FALSE(theFileEQP.CanEdit());
    theFileEQP.OpenedAsDocument = 1;
    EXPECT_TRUE(theFileEQP.CanEdit());
    theSettings.OptionsHigh &= static_cast<WORD>(~kOptHiLockEquip);
    theFileEQP.OpenedAsDocument = 0;
    EXPECT_TRUE(theFileEQP.CanEdit());
}

TEST_F(CurrentEqpFile, PathChoices)
{
    FakeGameLink game;
    game.gamePath = Folder() + "SCENARIO/s.xscn";
    EFile f;
    EXPECT_EQ(f.ResolvePath(""), Folder() + "EQUIP.xeqp");
    theSettings.OptionsLow |= kOptLocalEFile;
    // The given file does not exist, so the name falls back to the scenario's folder. The test
    // writes no file there either: ResolvePath returns the fallback without needing it to exist.
    EXPECT_EQ(f.ResolvePath(Folder() + "missing.xeqp"), Folder() + "SCENARIO/EQUIP.xeqp");
    f.path = "own.xeqp";
    EXPECT_EQ(f.ResolvePath(""), "own.xeqp");

    // FALSE asks for a file to save, and the suggested name gets the new extension: x.eqp becomes
    // x.xeqp.
    f.AskEFilePath(FALSE, Folder() + "x.eqp", "");
    ASSERT_EQ(ui.filePicks.size(), 1u);
    EXPECT_EQ(ui.filePicks[0].path, Folder() + "x.xeqp");
    EXPECT_EQ(ui.filePicks[0].title, "Select E-File");
    EXPECT_EQ(ui.filePicks[0].filter, "Halv equipment Files (*.XEQP)|*.xeqp|");
    EXPECT_FALSE(ui.filePicks[0].open);
}

namespace {

// A unit of the current game as far as the equipment file is concerned: one cached entry.
const SEqp* g_unitEntry = nullptr;
// Keeps a pointer into the entry array, as units do. It is valid only until the array is replaced,
// so theFileEQP has to call this again after each such change.
void CacheTheUnit()
{
    g_unitEntry = theFileEQP.GetEqpAt(1);
}

} // namespace

TEST_F(CurrentEqpFile, AReloadLeavesNoUnitInTheOldArray)
{
    WriteTextFiles();
    dir.Write("A.xeqp", XeqpBytes({MakeEqp(0, "", 0, 0), MakeEqp(1, "", 1, 1)}));
    dir.Write("A.txt", "zero\nfirst of A\n");
    dir.Write("B.xeqp", XeqpBytes({MakeEqp(0, "", 0, 0), MakeEqp(1, "", 1, 1)}));
    dir.Write("B.txt", "zero\nfirst of B\n");
    CacheUnitsEqpFn old = InstallCacheUnitsEqp(CacheTheUnit);
    ASSERT_TRUE(theFileEQP.Load(Folder() + "A.xeqp"));
    EXPECT_STREQ(g_unitEntry->Denomination, "first of A");
    ASSERT_TRUE(theFileEQP.Load(Folder() + "B.xeqp"));
    // The address is compared as well as the name: the hook must run once the new array is in
    // place, or the pointer would still lead into the freed one.
    EXPECT_EQ(g_unitEntry, &theFileEQP.entries[1]);
    EXPECT_STREQ(g_unitEntry->Denomination, "first of B");
    // Appending may move the array to new memory, so the pointer has to be fetched again here too.
    theFileEQP.AppendEqps(2, nullptr);
    EXPECT_EQ(g_unitEntry, &theFileEQP.entries[1]);
    theFileEQP.FreeEqps();
    // With no entries left, index 1 is out of range and GetEqpAt returns the blank entry, so the
    // unit still has something valid to point to.
    EXPECT_EQ(g_unitEntry, &theFileEQP.blank);
    InstallCacheUnitsEqp(old);
}

// The older game's equipment import: names from the game set's executable, the .EQP records
// turned into items, and the Nations.txt made from its interface texts.
#include "tests/data/GameFileFixture.h"

#include "core/TextFormat.h"
#include "equipment/PegImport.h"

#include <gtest/gtest.h>

namespace {

void Put(std::string& s, size_t at, const std::string& bytes)
{
    s.replace(at, bytes.size(), bytes);
}

std::string U16(int v)
{
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

std::string WithoutCr(const std::string& s)
{
    std::string out;
    for (char c : s)
        if (c != '\r')
            out += c;
    return out;
}

// A record with the class, cost and a few marks.
std::string Record(int cls, int cost, int costOverride = 0)
{
    std::string r(kPegRecordSize, '\0');
    r[2] = static_cast<char>(cls);
    r[3] = 7;  // soft attack
    r[10] = 1; // target
    r[16] = 2; // movement method
    r[17] = 5; // movement
    r[19] = static_cast<char>(cost);
    r[43] = static_cast<char>(costOverride);
    r[24] = 2;    // transport kind
    r[25] = 4;    // country
    r[26] = 0x04; // word A bit 2
    r[27] = 0x02; // word A bit 9
    r[29] = 9;    // initiative
    r[32] = 1;    // cannot be bought
    Put(r, 34, "tiger1");
    Put(r, 45, U16(5));
    return r;
}

} // namespace

class PegImportTest : public GameFileTest {
protected:
    std::string m_exe = std::string(700000, '\0');
};

TEST_F(PegImportTest, ExecutableFieldsAreReadInBothLayouts)
{
    // First layout: the year in place, the e-file name from its second place.
    Put(m_exe, 507479, U16(1996));
    Put(m_exe, 646376, "PEGICONS.DAT");
    Put(m_exe, 687820, "EQUIP97");
    Put(m_exe, 687828, "PEGGUI");
    dir.Write("peg1.exe", m_exe);
    CString efile, gui, dat;
    uint16_t year = 2000;
    ASSERT_TRUE(ReadPegGameSet(dir / "peg1.exe", efile, gui, dat, year));
    EXPECT_EQ(year, 1996);
    EXPECT_EQ(efile, "EQUIP97.eqp");
    EXPECT_EQ(gui, "PEGGUI.txt");
    EXPECT_EQ(dat, "PEGICONS.DA"); // an 11-byte field

    // Second layout: nothing at the first year's place; the shifted fields 16 bytes per step back.
    std::string exe2(700000, '\0');
    Put(exe2, 507463, U16(1939));
    Put(exe2, 646548, "MYEQP.EQP");
    Put(exe2, 687780, "GUI2");
    dir.Write("peg2.exe", exe2);
    ASSERT_TRUE(ReadPegGameSet(dir / "peg2.exe", efile, gui, dat, year));
    EXPECT_EQ(year, 1939);
    EXPECT_EQ(efile, "MYEQP.eqp");
    EXPECT_EQ(gui, "GUI2.txt");
    EXPECT_EQ(dat, "");

    // Names are bare file names; a year that no layout holds leaves the caller's.
    std::string exe3(700000, '\0');
    Put(exe3, 687772, "a\\x");
    dir.Write("peg3.exe", exe3);
    year = 2000;
    ASSERT_TRUE(ReadPegGameSet(dir / "peg3.exe", efile, gui, dat, year));
    EXPECT_EQ(year, 2000);
    EXPECT_EQ(efile.Find('\\'), -1);
    EXPECT_FALSE(ReadPegGameSet(dir / "none.exe", efile, gui, dat, year));
}

TEST_F(PegImportTest, RecordsConvertClassesCostsFlagsAndSounds)
{
    struct Case {
        int pegClass;
        BOOL convert;
        int cls, movement, target, kind;
    } cases[] = {
        {12, TRUE, 5, 13, 3, 0},  {12, FALSE, 12, 2, 1, 1}, {8, FALSE, 9, 2, 1, 0},
        {14, FALSE, 16, 2, 1, 2}, {7, FALSE, 7, 2, 1, 0},   {13, FALSE, 14, 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pegClass * 10 + c.convert);
        SEqp e;
        const std::string r = Record(c.pegClass, 120);
        ConvertPegRecord(reinterpret_cast<const uint8_t*>(r.data()), 17, c.convert, e);
        EXPECT_EQ(e.Class, c.cls);
        EXPECT_EQ(e.MovMethod, c.movement);
        EXPECT_EQ(e.Target, c.target);
        EXPECT_EQ(e.SuperClass, c.kind);
        EXPECT_EQ(e.ECode, 17);
        EXPECT_EQ(e.Cost, 100); // 1200 prestige
        // Kind 2 gives 0x12; below class 11 also rail and naval; word A bit 9 airborne.
        EXPECT_EQ(e.TransportFlags, (c.cls < 11 ? 0x12 | 0x9 : 0x12) | 0x4);
        EXPECT_EQ(e.Special1, 0x4 | 0x80);
        EXPECT_EQ(e.Ini, 9);
        EXPECT_EQ(e.YearExpired, 100);
        EXPECT_EQ(e.MonthExpired, 12);
        EXPECT_EQ(e.atkMel, 2005);
        EXPECT_EQ(e.movMel, 1000);
        EXPECT_EQ(e.dieMel, 3000);
        for (int set = 0; set < 4; ++set)
            EXPECT_EQ(e.GetIcon(set), "tiger1");
    }
    SEqp e;
    const std::string r = Record(1, 120, 33);
    ConvertPegRecord(reinterpret_cast<const uint8_t*>(r.data()), 1, FALSE, e);
    EXPECT_EQ(e.Cost, 33);
}

TEST_F(PegImportTest, ItemsTakeTheNamesTextAndACutFileReadsNothingBeyond)
{
    std::string eqp = U16(3) + Record(1, 12) + Record(2, 24) + Record(3, 36).substr(0, 40);
    dir.Write("PEG/EQUIP97.EQP", eqp);
    dir.Write("PEG/EQUIP97.TXT", "unused\r\nPanzer IV\r\nTiger"); // the last line without a line end
    ASSERT_TRUE(ImportPegEqp(theFileEQP, dir / "PEG/EQUIP97.EQP", FALSE, 1996));
    ASSERT_EQ(theFileEQP.count, 3);
    EXPECT_STREQ(theFileEQP.entries[0].Denomination, "Imported from Peg BYEAR1996");
    EXPECT_STREQ(theFileEQP.entries[1].Denomination, "Panzer IV");
    EXPECT_EQ(theFileEQP.entries[1].Class, 2);
    // The third record is cut: its item stays cleared.
    EXPECT_STREQ(theFileEQP.entries[2].Denomination, ".");
    EXPECT_EQ(theFileEQP.entries[2].Class, 0);
}

TEST_F(PegImportTest, NationsTextStopsAtReconAndIsPaddedOtherwise)
{
    std::string gui;
    for (int i = 1; i <= 20; ++i)
        gui += FormatStr("Country %d   \r\n", i).GetString();
    gui += "Recon\r\nTank\r\n";
    dir.Write("gui.txt", gui);
    const CString nations = dir / "Nations.txt";
    ui.boxAnswers.push_back(IDYES); // replace the fixture's Nations.txt
    ASSERT_TRUE(WritePegNations(dir / "gui.txt", nations));
    auto header = [this](const char* from) {
        return std::string(
            FormatStr("* Nations file created from %s\n\n* Sides ...\nAxis\nAllied\n\n* Countries "
                      "...\nAll Countries\n",
                      (dir / from).GetString())
                .GetString());
    };
    std::string expected = header("gui.txt");
    for (int i = 1; i <= 20; ++i)
        expected += FormatStr("Country %d\n", i).GetString();
    EXPECT_EQ(WithoutCr(tktest::ReadFileBytes(nations)), expected);

    dir.Write("short.txt", "Germany\nItaly");
    ui.boxAnswers.push_back(IDYES);
    ASSERT_TRUE(WritePegNations(dir / "short.txt", nations));
    const std::string text = WithoutCr(tktest::ReadFileBytes(nations));
    EXPECT_EQ(text, header("short.txt") + "Germany\nItaly\n" + std::string(29, '\n'));

    // No: the old file stays.
    ui.boxAnswers.push_back(IDNO);
    EXPECT_FALSE(WritePegNations(dir / "gui.txt", nations));
    EXPECT_EQ(WithoutCr(tktest::ReadFileBytes(nations)), text);
}

TEST_F(PegImportTest, AnInvalidCountIsRefusedBeforeNationsTxtOrTheEFileChange)
{
    LoadEFile();
    dir.Write("gui.txt", "Germany\n");
    dir.Write("PEG/EQUIP97.TXT", "a\nb\n");
    const std::string nationsBefore = tktest::ReadFileBytes(dir / "Nations.txt");
    for (int count : {0, 4001}) {
        SCOPED_TRACE(count);
        dir.Write("PEG/EQUIP97.EQP", U16(count) + Record(1, 12));
        SPegImportFiles files;
        files.eqpPath = dir / "PEG/EQUIP97.EQP";
        files.guiPath = dir / "gui.txt";
        ui.boxes.clear();
        EXPECT_FALSE(RunPegImport(files));
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "Not valid e-file\nAborting\n");
        EXPECT_EQ(tktest::ReadFileBytes(dir / "Nations.txt"), nationsBefore);
        EXPECT_EQ(theFileEQP.count, gamefile::kEqpEntries);
    }
}

TEST_F(PegImportTest, AnImportReplacesTheCurrentEFileInMemory)
{
    LoadEFile();
    // The import is offered on an e-file the user opened, with the lock of the defaults on.
    theSettings.OptionsHigh |= kOptHiLockEquip;
    theFileEQP.OpenedAsDocument = 1;
    dir.Write("PEG/EQUIP97.EQP", U16(2) + Record(12, 12) + Record(12, 24));
    dir.Write("PEG/EQUIP97.TXT", "x\nApache\n");
    SPegImportFiles files;
    files.eqpPath = dir / "PEG/EQUIP97.EQP";
    files.baseYear = 1930;
    ui.boxAnswers.push_back(IDYES); // convert helicopters
    BaseValuesMode = TRUE; // the SPBASE switch of the file before
    ASSERT_TRUE(RunPegImport(files));
    EXPECT_EQ(theFileEQP.count, 2);
    EXPECT_EQ(theFileEQP.entries[1].Class, 5);
    EXPECT_STREQ(theFileEQP.entries[0].Denomination, "Imported from Peg BYEAR1930");
    EXPECT_EQ(theFileEQP.path, dir / "EQUIP.xeqp");
    EXPECT_EQ(theFileEQP.modified, 1);
    EXPECT_EQ(theSettings.BaseYear, 1930);
    EXPECT_FALSE(BaseValuesMode);
    EXPECT_TRUE(theFileEQP.CanEdit()); // the review can change it
    // The file on disk is not touched until the user saves.
    EXPECT_NE(tktest::ReadFileBytes(dir / "EQUIP.xeqp").size(), 0u);
}

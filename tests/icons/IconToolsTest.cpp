// The icon tools without windows: description files, usage counts, the icon table's rows,
// filters, saving and orphans, the icon report's scan, list and report files, and the sharing
// list, on a small library and equipment file built in each test.
#include "IconFixture.h"

#include "core/TextFormat.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "icons/IconDescriptions.h"
#include "icons/IconReport.h"
#include "icons/IconSharing.h"
#include "icons/IconTable.h"
#include "platform/base/FileSys.h"

#include <cstdlib>
#include <cstring>

using namespace tktest;

namespace {

// The expected file of golden/; TK_UPDATE_GOLDEN=1 rewrites it from what the program wrote.
void ExpectGolden(const char* name, const std::string& actual)
{
    // The folder is a macro set by the build, so the test finds its expected files from whatever
    // directory it is started in.
    const CString path = CString(TK_ICON_GOLDEN) + "/" + name;
    // After a rewrite the comparison below reads the new file, so an update run passes. A failing
    // ASSERT here leaves this helper, not the test that called it.
    if (std::getenv("TK_UPDATE_GOLDEN")) {
        FILE* f = std::fopen(path.GetString(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(actual.data(), 1, actual.size(), f);
        std::fclose(f);
    }
    EXPECT_EQ(ReadFileBytes(path.GetString()), actual) << name;
}

// The file as written, with the text mode's CR LF read back as LF.
std::string TextOf(const CString& path)
{
    std::string s = ReadFileBytes(path);
    std::string out;
    // A CR is dropped only in front of an LF, so "a\r\nb\rc" becomes "a\nb\rc" and a stray CR
    // still shows up as a difference.
    for (size_t i = 0; i < s.size(); ++i)
        if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n'))
            out += s[i];
    return out;
}

// One equipment entry in short form. The four icon names go to the entry's icon fields 0 to 3 in
// this order, and "" leaves a field empty.
struct Entry {
    const char* name;
    int cls;
    int country;
    const char* icons[4];
};

// The icon library and the equipment file are globals shared by the whole test program, so this
// fixture closes and empties them around each test. Library(), Equipment() and Descriptions() are
// independent steps that a test calls as it needs them.
class IconTools : public IconFixture {
protected:
    void SetUp() override
    {
        // The base comes first because it stores the old folders and points the settings at the
        // temporary one.
        IconFixture::SetUp();
        m_prevLog = theSettings.LogFolder;
        theSettings.LogFolder = m_dir / "logs/";
        m_dir.Write("logs/.keep", "");
        theIconLib.Close();
    }
    void TearDown() override
    {
        // The library and the entries are released while the settings still name this test's
        // folders; the base puts the old settings back last.
        theIconLib.Close();
        theFileEQP.FreeEqps();
        theFileEQP.path.Empty();
        theSettings.LogFolder = m_prevLog;
        IconFixture::TearDown();
    }
    // EquipIcons.dat (TIGER, PANTHER) and HalvIconsLoc.dat (KV1, SHERMAN, T34) in the
    // equipment-file folder, the keep list naming TIGERX for TIGER.
    void Library()
    {
        WriteBytes("game/efile/EquipIcons.dat",
                   MakeDat({{"TIGER.SHP", NineFrameShp()}, {"PANTHER.SHP", NineFrameShp()}}));
        WriteBytes("game/efile/HalvIconsLoc.dat", MakeDat({{"KV1.SHP", NineFrameShp()},
                                                           {"SHERMAN.SHP", NineFrameShp()},
                                                           {"T34.SHP", NineFrameShp()}}));
        m_dir.Write("game/HalvIcons.keep", "TIGERX ; TIGER\n");
        // The load must find both libraries and the keep list already written. A failure ends this
        // helper only, and the calling test runs on.
        ASSERT_EQ(1, theIconLib.Load(CString(), TRUE));
        m_host.boxes.clear(); // the log of the load ("No flags loaded")
    }
    void Equipment(const std::vector<Entry>& entries)
    {
        // The entries must exist before they are filled in place below.
        ASSERT_TRUE(theFileEQP.SetSize(static_cast<int>(entries.size())));
        theFileEQP.path = "C:\\Game\\EQUIP.xeqp";
        std::strcpy(theFileEQP.texts.countries[1], "Germany");
        std::strcpy(theFileEQP.texts.countries[2], "Russia");
        // Country 0 counts too and gets no name here, so the two named countries make a count of
        // three.
        theFileEQP.texts.countryCount = 3;
        for (size_t i = 0; i < entries.size(); ++i) {
            SEqp& e = theFileEQP.entries[i];
            std::memset(e.Denomination, 0, sizeof(e.Denomination));
            std::strcpy(e.Denomination, entries[i].name);
            // The code equals the position, so "E:3" in an expected text is the fourth entry
            // passed in.
            e.ECode = static_cast<uint16_t>(i);
            e.Class = static_cast<uint8_t>(entries[i].cls);
            e.Country = static_cast<uint8_t>(entries[i].country);
            e.CountryMask = 0;
            for (int s = 0; s < 4; ++s) {
                // An icon field holds eight bytes. Clearing it and copying at most seven keeps a
                // closing zero even for "SHERMAN", which fills all seven.
                std::memset(e.IconField(s), 0, 8);
                std::strncpy(e.IconField(s), entries[i].icons[s], 7);
            }
        }
    }
    // The entries of the report and table tests.
    void TankEquipment()
    {
        // The entries cover the cases the reports tell apart: TIGER is shared, TIGERS is in
        // neither library, TIGERX is a kept name, SHERMAN has seven letters and "Nothing" has no
        // icon at all. The names and positions are repeated in the expected lists of many tests,
        // so a change here moves those.
        Equipment({
            {"Tiger I", 2, 1, {"TIGER", "TIGER", "TIGER", "TIGER"}},
            {"Tiger II", 2, 1, {"TIGER", "TIGERS", "TIGERS", ""}},
            {"Sherman", 2, 2, {"SHERMAN", "", "", ""}},
            {"Tiger X", 2, 1, {"TIGERX", "", "", ""}},
            {"Nothing", 1, 0, {"", "", "", ""}},
            {"KV-1", 2, 2, {"KV1", "", "", "KV1"}},
        });
    }
    void Descriptions()
    {
        // TIGER stands in both files with different texts to show which one wins, PANTHER has an
        // empty description, and GHOST belongs to no icon in either library.
        m_dir.Write("game/efile/EquipIcons.csv", "*ICON;DESCRIPTION;COLOR;TYPE;COUNTRY;CHASSIS;ICONSTYLE\r\n"
                                                 "TIGER.SHP;Tiger tank;grey;tank;Germany;Tiger;Heavy\r\n"
                                                 "PANTHER;;green;tank;Germany;;\r\n");
        m_dir.Write("game/efile/HalvIconsLoc.csv", "tiger;Other\n"
                                                   "KV1;Heavy tank, grey;grey;tank;Russia;KV;\n"
                                                   "GHOST;No such icon;;;;;");
    }
    CString m_prevLog;
};

TEST(IconDescriptionLines, BothFormsSplitTheirFields)
{
    // The flag chooses how ':' is read. In CSV form it can end the name but is kept inside a text,
    // so "ABC;Crew: 5" gives one text "Crew: 5"; in text form the same line gives "Crew" and "5".
    // Texts past the sixth are dropped.
    struct Case {
        const char* line;
        BOOL csv;
        BOOL taken;
        const char* name;
        std::vector<const char*> texts;
    } cases[] = {
        {"TIGER.SHP;Tiger;grey;tank;Germany;Tiger;Heavy",
         TRUE,
         TRUE,
         "TIGER",
         {"Tiger", "grey", "tank", "Germany", "Tiger", "Heavy"}},
        {"C:\\X\\tiger.shp;Tiger", TRUE, TRUE, "TIGER", {"Tiger"}},
        {"ABC;;red", TRUE, TRUE, "ABC", {"", "red"}},
        {"ABC;desc;", TRUE, TRUE, "ABC", {"desc", "", "", "", "", ""}},
        {"ABC;Crew: 5", TRUE, TRUE, "ABC", {"Crew: 5"}},
        {"ABC:Crew|x\ty", TRUE, TRUE, "ABC", {"Crew", "x", "y"}},
        {"ABC;\"a;b\"", TRUE, TRUE, "ABC", {"\"a", "b\""}},
        {"ABC;1;2;3;4;5;6;7;8", TRUE, TRUE, "ABC", {"1", "2", "3", "4", "5", "6"}},
        {"ABC;Crew: 5", FALSE, TRUE, "ABC", {"Crew", "5"}},
        {"TIGER : Tiger tank ; grey", FALSE, TRUE, "TIGER", {"Tiger tank", "grey"}},
        {"TIGER Tiger tank>grey", FALSE, TRUE, "TIGER", {"Tiger tank", "grey"}},
        {"*ICON;DESCRIPTION;COLOR;TYPE;COUNTRY;CHASSIS;ICONSTYLE", TRUE, FALSE, "", {}},
        {"*ICON;DESCRIPTION;COLOR;TYPE;COUNTRY;CHASSIS;ICONSTYLE", FALSE, FALSE, "", {}},
        {";ABC;desc", TRUE, FALSE, "", {}},
        {";ABC;desc", FALSE, FALSE, "", {}},
        {"~ABC", FALSE, FALSE, "", {}},
        {"~ABC;x", TRUE, TRUE, "~ABC", {"x"}},
        {"A", TRUE, FALSE, "", {}},
    };
    for (const Case& c : cases) {
        CString name;
        SIconCSV rec;
        EXPECT_EQ(c.taken, ParseIconDescriptionLine(c.line, c.csv, name, rec)) << c.line;
        if (!c.taken)
            continue;
        EXPECT_EQ(CString(c.name), name) << c.line;
        // Fields the line doesn't have must come out empty, not left over, so all the texts are
        // compared even when the case lists one.
        for (int i = 0; i < kIconTextCount; ++i)
            EXPECT_EQ(CString(i < static_cast<int>(c.texts.size()) ? c.texts[i] : ""), rec.texts[i])
                << c.line << " text " << i;
        // Parsing a line never supplies a usage count or mark; both must hold their starting
        // values.
        EXPECT_EQ(0, rec.count);
        EXPECT_EQ(' ', rec.mark);
    }
}

// A description typed with the reader's own separators in it stays in its column when the
// table is saved and read again; the reader knows no quoting, so they come back as ','.
TEST(IconDescriptionLines, TypedSeparatorsKeepTheColumnsOfTheSavedLine)
{
    const struct {
        const char* typed;
        const char* read;
    } cases[] = {
        {"Tiger; late", "Tiger, late"},
        {"grey|green", "grey,green"},
        {"tab\there", "tab,here"},
        {"two\nlines", "two,lines"},
        {"Crew: 5", "Crew: 5"},
    };
    for (const auto& c : cases) {
        SIconRow row;
        row.name = "TIGER.SHP";
        // The column number is added to each text, so a separator that shifted the columns would
        // bring back "... 0" where "... 1" belongs.
        for (int i = 0; i < kIconTextCount; ++i)
            row.rec.texts[i] = FormatStr("%s %d", c.typed, i);
        const CString line = IconDescriptionLine(row);
        // A line feed left in a text would end the line early and turn its rest into a separate
        // description.
        EXPECT_EQ(line.Find('\n'), -1) << line;
        CString name;
        SIconCSV rec;
        ASSERT_TRUE(ParseIconDescriptionLine(line, TRUE, name, rec)) << line;
        EXPECT_EQ(name, CString("TIGER"));
        for (int i = 0; i < kIconTextCount; ++i)
            EXPECT_EQ(rec.texts[i], FormatStr("%s %d", c.read, i)) << line;
    }
}

TEST_F(IconTools, MainLibraryDescriptionsWinAndFirstLineOfANameWins)
{
    Library();
    Descriptions();
    IconDescMap map;
    // Four names from five description lines: TIGER, PANTHER, KV1 and GHOST. The second file's
    // "tiger" meets a name already in the map and is dropped.
    EXPECT_EQ(4, LoadIconDescriptions(&map));
    EXPECT_EQ(CString("Tiger tank"), map["TIGER"].texts[0]);
    EXPECT_EQ(CString("Heavy"), map["TIGER"].texts[5]);
    EXPECT_EQ(CString(""), map["PANTHER"].texts[0]);
    EXPECT_EQ(CString("green"), map["PANTHER"].texts[1]);
    // The last line has no line end and is read whole.
    EXPECT_EQ(CString("No such icon"), map["GHOST"].texts[0]);
    EXPECT_TRUE(m_host.filePicks.empty());

    // Within one file too, the first description of a name stays.
    m_dir.Write("other.csv", "ABC;first\nabc.png;second\n");
    // The result is the size of the map, not the number of lines read: the four names from before
    // plus ABC.
    EXPECT_EQ(5, ReadIconDescriptionFile(m_dir / "other.csv", &map));
    EXPECT_EQ(CString("first"), map["ABC"].texts[0]);
}

TEST_F(IconTools, MissingSecondDescriptionFileFallsBackThenAsks)
{
    Library();
    m_dir.Write("game/efile/HalvIconsLoc.txt", "KV1 : from text\n");
    IconDescMap map;
    EXPECT_EQ(1, LoadIconDescriptions(&map));
    EXPECT_EQ(CString("from text"), map["KV1"].texts[0]);

    // Neither .csv nor .txt and no alternative file: the user is asked; Cancel reads nothing.
    std::remove((m_dir / "game/efile/HalvIconsLoc.txt").GetString());
    // This path is never written, so it can't be read as the alternative file, but the picker must
    // open on it.
    theSettings.AltTxtIcons = m_dir / "game/HalvIcons.csv";
    // The map still holds KV1 from the first load; the expected 0 means that loading starts afresh
    // and doesn't count it.
    EXPECT_EQ(0, LoadIconDescriptions(&map));
    ASSERT_EQ(1u, m_host.filePicks.size());
    EXPECT_EQ(CString("Select HalvIcons.CSV to load"), m_host.filePicks[0].title);
    EXPECT_EQ(CString("As Excel CSV |*.csv|As text |*.txt|"), m_host.filePicks[0].filter);
    EXPECT_EQ(m_dir / "game/HalvIcons.csv", m_host.filePicks[0].path);
    // The fixture neither saves nor restores this setting, so it is emptied here to keep it from
    // reaching later tests.
    theSettings.AltTxtIcons.Empty();
}

TEST_F(IconTools, UsageCountsOncePerEntryAndNormalisesKeptNames)
{
    Library();
    Equipment({
        {"One", 1, 1, {"A", "A", "A", "A"}},
        {"Two", 1, 1, {"A", "B", "A", ""}},
    });
    std::map<CString, int> counts;
    EXPECT_EQ(2, CountIconUses(&counts));
    // Entry "One" names A in four sets and counts once. Entry "Two" repeats A in its third set and
    // that repeat isn't counted either, giving A 2 and B 1.
    EXPECT_EQ((std::map<CString, int>{{"A", 2}, {"B", 1}}), counts);

    TankEquipment();
    counts.clear();
    CountIconUses(&counts);
    // TIGER gets 3 from entries 0, 1 and 3, the last through TIGERX and the keep list. TIGERS gets
    // 2 from entry 1 alone, where it fills two sets but not the first: a name equal to the first
    // set's is skipped, while a repeat among the later sets counts again.
    EXPECT_EQ((std::map<CString, int>{{"KV1", 1}, {"SHERMAN", 1}, {"TIGER", 3}, {"TIGERS", 2}}), counts);
    std::set<CString> names;
    EXPECT_EQ(4, CollectUsedIconNames(&names));
    EXPECT_EQ((std::set<CString>{"KV1", "SHERMAN", "TIGER", "TIGERS"}), names);

    theFileEQP.FreeEqps();
    counts.clear();
    EXPECT_EQ(0, CountIconUses(&counts));
}

TEST(IconArchiveHelpers, BlockCopyAndNameOrder)
{
    std::string data(60000, 'x');
    // The bytes repeat every 256, and 24,480 is no multiple of 256, so a block copied twice or out
    // of place would not match.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 7);
    FILE* src = fmemopen(data.data(), data.size(), "rb");
    char* out = nullptr;
    size_t outSize = 0;
    FILE* dst = open_memstream(&out, &outSize);
    // The copy starts at the source's current position, so the expected bytes begin at 100.
    std::fseek(src, 100, SEEK_SET);
    // 50,000 bytes: two whole blocks of 24,480 and a last one of 1,040.
    EXPECT_EQ(1040, CopyFileBlock(src, dst, 50000));
    // The memory stream's pointer and size are sure to be current only after a flush or close, so
    // it is closed before they are read. The buffer then belongs to the test, which frees it.
    std::fclose(dst);
    EXPECT_EQ(data.substr(100, 50000), std::string(out, outSize));
    std::free(out);
    std::fclose(src);

    EXPECT_EQ(0, CompareDatNames("tiger.shp", "TIGER.SHP"));
    EXPECT_LT(CompareDatNames("ABC.SHP", "abd.shp"), 0);
    EXPECT_GT(CompareDatNames("B", "a"), 0);
    EXPECT_EQ(0, CompareDatNames("ABCDEFGHIJKLMx", "abcdefghijklmY")); // 13 characters only
}

TEST_F(IconTools, TableRowsFiltersAndUsage)
{
    Library();
    Descriptions();
    TankEquipment();
    CIconTable table;
    // A row stands for an icon in one of the two libraries: two plus three. TIGERX and GHOST are
    // in neither and get no row.
    EXPECT_EQ(5, table.LoadTable());
    // With equipment loaded and both description files present nothing should be reported; a box
    // that does appear is printed as the failure.
    for (const ShownBox& b : m_host.boxes)
        ADD_FAILURE() << b.text.GetString();

    // The filter is taken by value because Prepare() is called on it, while the cases below are
    // const.
    auto names = [&](SIconTableFilter f) {
        f.Prepare();
        std::vector<CString> out;
        for (const SIconRow& r : table.FillRows(f))
            out.push_back(r.name);
        return out;
    };
    using V = std::vector<CString>;
    // Rows of both libraries are merged into one order by name, so the sources alternate.
    const V all = {"KV1", "PANTHER", "SHERMAN", "T34", "TIGER"};
    EXPECT_EQ(all, names({}));

    struct Case {
        const char* what;
        SIconTableFilter filter;
        V want;
    };
    auto desc = [](const char* d) {
        SIconTableFilter f;
        f.texts[0] = d;
        return f;
    };
    auto usage = [](const char* u) {
        SIconTableFilter f;
        f.usage = u;
        return f;
    };
    auto column = [](int i, const char* t) {
        SIconTableFilter f;
        f.texts[i] = t;
        return f;
    };
    auto source = [](int s) {
        SIconTableFilter f;
        f.source = s;
        return f;
    };
    auto name = [](const char* n) {
        SIconTableFilter f;
        f.name = n;
        return f;
    };
    // '$' joins words that must all occur, in any case, and empty words are ignored: "tank$grey"
    // fits KV1's "Heavy tank, grey" but not "Tiger tank". "{}" asks for an empty text and "!" for
    // a non-empty one. SHERMAN and T34 have no description record; their first column shows a
    // fixed notice and so counts as filled, while their other columns count as empty.
    const Case cases[] = {
        {"tank$grey", desc("tank$grey"), {"KV1"}},
        {"TANK", desc("TANK"), {"KV1", "TIGER"}},
        {"{}", desc("{}"), {"PANTHER"}},
        {"!", desc("!"), {"KV1", "SHERMAN", "T34", "TIGER"}},
        {"$$tank$", desc("$$tank$"), {"KV1", "TIGER"}},
        {">0", usage(">0"), {"KV1", "SHERMAN", "TIGER"}},
        {"0", usage("0"), {"PANTHER", "T34"}},
        {"3", usage("3"), {"TIGER"}},
        {"source 1", source(1), {"PANTHER", "TIGER"}},
        {"source 2", source(2), {"KV1", "SHERMAN", "T34"}},
        {"color grey", column(1, "grey"), {"KV1", "TIGER"}},
        {"country {}", column(3, "{}"), {"SHERMAN", "T34"}},
        {"chassis !", column(4, "!"), {"KV1", "TIGER"}},
        {"name ER", name("er"), {"PANTHER", "SHERMAN", "TIGER"}},
        {"name T3", name("T3"), {"T34"}},
        {"name {}", name("{}"), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.want, names(c.filter)) << c.what;

    SIconTableFilter none;
    // No filter keeps the five rows by name, so index 0 is KV1, 1 PANTHER, 2 SHERMAN, 3 T34 and 4
    // TIGER.
    const std::vector<SIconRow> rows = table.FillRows(none);
    ASSERT_EQ(5u, rows.size());
    EXPECT_EQ(CString("E"), rows[4].Column(1)); // TIGER, main library
    EXPECT_EQ(CString(" "), rows[0].Column(1));
    EXPECT_EQ(CString("3"), rows[4].Column(2));
    EXPECT_EQ(CString("1 [>5]"), rows[2].Column(2)); // SHERMAN: 7 characters
    EXPECT_EQ(CString("0 [>5]"), rows[1].Column(2)); // PANTHER: 7 characters too
    EXPECT_EQ(CString("0"), rows[3].Column(2));      // T34
    EXPECT_EQ(CString("0 [>5]"), IconUsedText(0, "PANTHER"));
    // Six characters get no mark although the mark reads ">5"; it appears at seven, as for
    // PANTHER.
    EXPECT_EQ(CString("2"), IconUsedText(2, "TIGERS"));
    EXPECT_EQ(CString(kNoTextFound), rows[3].Column(3));
    EXPECT_EQ(CString("Heavy"), rows[4].Column(8));
}

TEST_F(IconTools, TableWithoutEquipmentSaysSoAndCountsNothing)
{
    Library();
    Descriptions();
    CIconTable table;
    table.LoadTable();
    // The box appears once for the whole table, not once per icon, and the rows are still built.
    ASSERT_EQ(1u, m_host.boxes.size());
    EXPECT_EQ(CString("No efile is loaded, so cannot figure how many times each icon is used"),
              m_host.boxes[0].text);
    for (const SIconRow& r : table.FillRows({}))
        EXPECT_EQ(0, r.rec.count) << r.name.GetString();
}

TEST_F(IconTools, SaveWritesTheProposedLibrarysRowsAndBacksUpTheChosenFile)
{
    Library();
    Descriptions();
    TankEquipment();
    CIconTable table;
    table.LoadTable();
    // The six texts follow the column order of the description file: description, colour, type,
    // country, chassis, style.
    const CString edited[6] = {"M4 medium tank", "olive", "tank", "USA", "M4", ""};
    table.SetRowTexts("SHERMAN", edited);
    EXPECT_EQ(1, table.modified);

    // The second library lies in the equipment-file folder: its file is proposed.
    int source = 0;
    EXPECT_EQ(m_dir / "game/efile/HalvIconsLoc.csv", ProposedDescriptionFile(&source));
    EXPECT_EQ(2, source);

    const CString chosen = m_dir / "out/Mine.csv";
    m_dir.Write("out/Mine.csv", "old\n");
    // The plain backup name is taken, so the new backup has to append "bak" once more.
    m_dir.Write("out/Mine.csvbak", "older\n");
    // The answers are used in the order of the questions: save, then back up. The third box just
    // reports the result and has no queued answer.
    m_host.boxAnswers = {IDYES, IDYES};
    m_host.pickAnswers.push_back(chosen);
    // The filter is set to hide the edited row. Saving must switch it to source 2 and empty its
    // text, otherwise the three rows of the second library would not be shown.
    SIconTableFilter filter;
    filter.texts[0] = "TANK";
    filter.source = 1;
    std::vector<SIconRow> rows;
    EXPECT_EQ(1, SaveIconDescriptions(table, filter, &rows));
    EXPECT_EQ(0, table.modified);
    EXPECT_EQ(2, filter.source);
    EXPECT_TRUE(filter.texts[0].IsEmpty());
    EXPECT_EQ(3u, rows.size());
    ExpectGolden("saved_descriptions.csv", TextOf(chosen));
    // The golden comparison ignores CR, so the line ends are checked on the raw bytes: no blank
    // lines, and CR LF after the final ';'.
    EXPECT_EQ(std::string::npos, ReadFileBytes(chosen).find("\n\n"));
    EXPECT_NE(std::string::npos, ReadFileBytes(chosen).find(";\r\n"));
    // The chosen file was backed up, past the backup already there.
    EXPECT_EQ("old\n", m_dir.Read("out/Mine.csvbakbak"));
    EXPECT_EQ("older\n", m_dir.Read("out/Mine.csvbak"));
    ASSERT_EQ(3u, m_host.boxes.size());
    EXPECT_EQ(CString("Do you want to back up current file ?\n") + chosen + " ", m_host.boxes[1].text);
    EXPECT_EQ(CString("Icons descriptions saved as\n") + chosen + "\n", m_host.boxes[2].text);
    EXPECT_EQ(CString("Save file as "), m_host.filePicks[0].title);
    EXPECT_FALSE(m_host.filePicks[0].open);

    // A file that cannot be written says so, keeps the old file and the table stays modified.
    table.SetRowTexts("T34", edited);
    m_host.boxes.clear();
    // Yes to saving, No to a backup; the third box is then the error message.
    m_host.boxAnswers = {IDYES, IDNO};
    m_host.pickAnswers.push_back(m_dir / "missing/folder/X.csv");
    EXPECT_EQ(-1, SaveIconDescriptions(table, filter, &rows));
    EXPECT_EQ(1, table.modified);
    ASSERT_EQ(3u, m_host.boxes.size());
    EXPECT_EQ(CString("Error on creating [") + (m_dir / "missing/folder/X.csv") + "]", m_host.boxes[2].text);

    // No at the first question, or a cancelled file choice, stops before anything is written.
    m_host.boxAnswers = {IDNO};
    EXPECT_EQ(0, SaveIconDescriptions(table, filter, &rows));
    // No file choice is queued any more, so the picker returns as cancelled.
    m_host.boxAnswers = {IDYES};
    EXPECT_EQ(0, SaveIconDescriptions(table, filter, &rows));

    // Cancel with changes asks once; No leaves the files alone.
    m_host.boxes.clear();
    m_host.boxAnswers = {IDNO};
    // The question must name the file of the library that holds the unsaved row: T34 lies in the
    // second one.
    AskSaveIconDescriptions(table, filter, &rows);
    ASSERT_EQ(1u, m_host.boxes.size());
    EXPECT_EQ(m_dir / "game/efile/HalvIconsLoc.csv" + "\nIS modified\nSave changes ?", m_host.boxes[0].text);
}

TEST_F(IconTools, SaveWritesTheEditsOfBothLibrariesEachToItsOwnFile)
{
    Library();
    Descriptions();
    TankEquipment();
    CIconTable table;
    table.LoadTable();
    const CString tiger[6] = {"EDITED TIGER", "grey", "tank", "Germany", "Tiger", "Heavy"};
    const CString kv[6] = {"EDITED KV", "grey", "tank", "Russia", "KV", ""};
    table.SetRowTexts("TIGER", tiger); // main library
    table.SetRowTexts("KV1", kv);      // second library

    // The second library lies in the e-file folder and is proposed first; then the main one.
    m_host.boxAnswers = {IDYES, IDNO, IDOK, IDYES, IDNO, IDOK};
    m_host.pickAnswers = {m_dir / "game/efile/HalvIconsLoc.csv", m_dir / "game/efile/EquipIcons.csv"};
    SIconTableFilter filter;
    std::vector<SIconRow> rows;
    EXPECT_EQ(1, SaveIconDescriptions(table, filter, &rows));
    EXPECT_EQ(0, table.modified);
    EXPECT_EQ(0, filter.source); // both libraries written
    EXPECT_EQ(5u, rows.size());
    const std::string second = TextOf(m_dir / "game/efile/HalvIconsLoc.csv");
    const std::string main = TextOf(m_dir / "game/efile/EquipIcons.csv");
    EXPECT_NE(std::string::npos, second.find("KV1;EDITED KV;"));
    // Rows go by their library, not by whether they were edited, so neither file may pick up the
    // other's icons.
    EXPECT_EQ(std::string::npos, second.find("TIGER"));
    EXPECT_NE(std::string::npos, main.find("TIGER;EDITED TIGER;"));
    EXPECT_EQ(std::string::npos, main.find("KV1"));
    ASSERT_EQ(6u, m_host.boxes.size());
    EXPECT_NE(std::string::npos, m_host.boxes[0].text.str().find("HalvIconsLoc.csv"));
    EXPECT_NE(std::string::npos, m_host.boxes[0].text.str().find("Only icons not marked as 'E' will be included"));
    EXPECT_NE(std::string::npos, m_host.boxes[3].text.str().find("EquipIcons.csv"));
    EXPECT_NE(std::string::npos, m_host.boxes[3].text.str().find("Only icons marked as 'E' will be included"));

    // The reloaded table shows both edits.
    CIconTable again;
    again.LoadTable();
    EXPECT_EQ(CString("EDITED TIGER"), again.map["TIGER"].texts[0]);
    EXPECT_EQ(CString("EDITED KV"), again.map["KV1"].texts[0]);

    // A library whose write the user declines keeps the table modified, and closing asks
    // about that library's file.
    table.SetRowTexts("TIGER", kv);
    m_host.boxes.clear();
    m_host.boxAnswers = {IDNO};
    EXPECT_EQ(0, SaveIconDescriptions(table, filter, &rows));
    // Declining must not drop the edit: the table stays modified, and closing asks again.
    EXPECT_EQ(1, table.modified);
    m_host.boxes.clear();
    m_host.boxAnswers = {IDNO};
    AskSaveIconDescriptions(table, filter, &rows);
    ASSERT_EQ(1u, m_host.boxes.size());
    EXPECT_EQ(m_dir / "game/efile/EquipIcons.csv" + "\nIS modified\nSave changes ?", m_host.boxes[0].text);
}

TEST_F(IconTools, ProposedFileIsTheMainLibrarysWhenTheSecondLiesElsewhere)
{
    WriteBytes("game/efile/EquipIcons.dat", MakeDat({{"TIGER.SHP", NineFrameShp()}}));
    // This library lies in the game folder instead of the equipment-file folder, and that alone
    // changes which description file is proposed.
    WriteBytes("game/HalvIcons.dat", MakeDat({{"KV1.SHP", NineFrameShp()}}));
    ASSERT_EQ(1, theIconLib.Load(CString(), TRUE));
    int source = 0;
    EXPECT_EQ(m_dir / "game/efile/EquipIcons.csv", ProposedDescriptionFile(&source));
    EXPECT_EQ(1, source);
    EXPECT_EQ(CString(), BackupIconFile(m_dir / "game/efile/EquipIcons.csv")); // nothing to back up
}

TEST_F(IconTools, OrphanDescriptionsAreListedOrAllFound)
{
    Library();
    Descriptions();
    TankEquipment();
    CIconTable table;
    table.LoadTable();
    // GHOST has a description but no icon in either library. The result is the number of such
    // names, and the list is written and opened when it isn't zero.
    EXPECT_EQ(1, ReportIconOrphans(table.map));
    EXPECT_EQ("Icons without text entries\nGHOST;No such icon; ; ; ; ; \n",
              TextOf(m_dir / "logs/Icons_not_inDat.txt"));
    ASSERT_EQ(1u, m_host.opened.size());
    EXPECT_EQ(m_dir / "logs/Icons_not_inDat.txt", m_host.opened[0]);

    table.map.erase("GHOST");
    EXPECT_EQ(0, ReportIconOrphans(table.map));
    // The list written by the first call must be gone, so that an old one can't be taken for the
    // current result.
    EXPECT_FALSE(plat::FileExists(m_dir / "logs/Icons_not_inDat.txt"));
    ASSERT_FALSE(m_host.boxes.empty());
    EXPECT_EQ(CString("All items found"), m_host.boxes.back().text);
}

TEST_F(IconTools, PreselectionTakesTheGivenNameOrTheItemsIconThroughTheKeepList)
{
    Library();
    TankEquipment();
    // Item 3 stores TIGERX; the table has a row for TIGER, so the name must be translated before
    // it can be selected.
    EXPECT_EQ(CString("TIGER"), PreselectIconName(3, CString())); // TIGERX kept as TIGER
    EXPECT_EQ(CString("KV1"), PreselectIconName(3, "kv1"));
    // Code 0 stands for no item and gives nothing, even though a usable name is passed.
    EXPECT_EQ(CString(), PreselectIconName(0, "kv1")); // no code given
    EXPECT_EQ(CString(), PreselectIconName(4, CString()));
}

class IconReportTest : public IconTools {
protected:
    void SetUp() override
    {
        // The base goes first: it makes the folders Library() writes to and empties the entries
        // that TankEquipment() fills.
        IconTools::SetUp();
        Library();
        TankEquipment();
    }
    std::vector<CString> Texts() const
    {
        std::vector<CString> out;
        for (const SIconListItem& i : rep.items)
            out.push_back(i.text);
        return out;
    }
    // Sets the options anew, since the report object lives through the whole test, then builds the
    // list and catches the report in memory instead of a file.
    std::string Report(int type, int lineKind = 0, int filter = kIconAll, int onlyMissing = 0)
    {
        rep.reportType = type;
        rep.lineKind = lineKind;
        rep.filter = filter;
        rep.onlyMissing = onlyMissing;
        // The shared filter takes the sharing list, which fills the items in its own way; the
        // other filters go through the plain scan.
        if (filter == kIconShared)
            rep.SetSharingLista();
        else
            rep.Scan();
        char* buf = nullptr;
        size_t size = 0;
        FILE* f = open_memstream(&buf, &size);
        rep.WriteReport(f);
        // Closing the stream completes the buffer and its size, so it has to come before the
        // string is built.
        std::fclose(f);
        std::string s(buf, size);
        std::free(buf);
        return s;
    }
    CIconReport rep;
};

TEST_F(IconReportTest, ScanCountsEachEntrysNamesOnceAndFlagsThem)
{
    rep.Scan();
    using V = std::vector<CString>;
    // The texts are sorted as strings: the leading blank puts the entry without icons first, and
    // "TIGERS" comes before "TIGERX". TIGERX keeps a line of its own here, so TIGER counts 2, not
    // the 3 of the usage count.
    EXPECT_EQ((V{" ? E:4", "KV1", "SHERMAN", "TIGER", "TIGERS: not in Datfile", "TIGERX ==>>TIGER"}),
              Texts());
    EXPECT_EQ(2, rep.scan["TIGER"].count); // all four sets once, then once more
    // The code kept with an icon is that of the first entry using it, here entry 0.
    EXPECT_EQ(0, rep.scan["TIGER"].code);
    EXPECT_EQ(2, rep.scan["TIGERS: not in Datfile"].count);
    EXPECT_EQ(1, rep.scan["SHERMAN"].tooLong);
    EXPECT_EQ(0, rep.scan["TIGERS: not in Datfile"].tooLong);
    EXPECT_EQ(1, rep.scan["KV1"].count);
    EXPECT_EQ(CString("6 icons - 6 units"), rep.text1033);
    EXPECT_EQ(CString("Select an icon to see how many units use it in Equipment file"), rep.text1505);
    EXPECT_EQ(CString("1 empty, 1 too long, 1 missing, 1 fake"), rep.text1610);
    EXPECT_EQ(0, rep.selection);
    // An item packs the entry code into the upper 16 bits and the number of uses into the lower:
    // TIGERX is used once, by entry 3.
    EXPECT_EQ(3u * 65536u + 1u, rep.items[5].data);

    // Filters; a filter with nothing to show leaves one empty item and text 1610 as it was.
    struct Case {
        int filter;
        V want;
    } cases[] = {
        {kIconMissing, {"TIGERS: not in Datfile"}},
        {kIconFake, {"TIGERX ==>>TIGER"}},
        {kIconEmpty, {" ? E:4"}},
        {kIconTooLong, {"SHERMAN"}},
        {kIconShared, {"TIGER", "TIGERS: not in Datfile"}},
    };
    // Changing the filter and calling ShowIconList() is enough; it works on the last scan and
    // doesn't walk the entries again.
    for (const Case& c : cases) {
        rep.filter = c.filter;
        rep.ShowIconList();
        EXPECT_EQ(c.want, Texts()) << c.filter;
    }
    // TIGERS was the single missing icon, so clearing its flag leaves that filter with nothing to
    // show.
    for (stIconInfo* i : {&rep.scan["TIGERS: not in Datfile"]})
        i->missing = 0;
    rep.filter = kIconMissing;
    rep.text1610 = "kept";
    rep.ShowIconList();
    EXPECT_EQ((V{""}), Texts());
    EXPECT_EQ(0u, rep.items[0].data);
    EXPECT_EQ(-1, rep.selection);
    // The placeholder is an item in the list but must not count as one, so the item count can't be
    // used to see whether the list is empty.
    EXPECT_FALSE(rep.HasItems());
    EXPECT_EQ(CString("kept"), rep.text1610);
}

TEST_F(IconReportTest, RememberedEquipmentSelectsItsIconAndSearchFindsPrefixes)
{
    rep.rememberedCode = 5; // KV1
    rep.Scan();
    EXPECT_EQ(1, rep.selection);
    // The remembered code works once. The scan selects its icon and resets the code to -1, so a
    // later scan doesn't jump back to it.
    EXPECT_EQ(-1, rep.rememberedCode);
    EXPECT_EQ(CString("Used by 1 Units"), CIconReport::UsedByText(rep.items[1]));
    EXPECT_EQ(CString("E:5  KV-1 -  TK Russia"), CIconReport::EquipmentText(rep.items[1]));
    // A new filter keeps the selected item's equipment selected when it is still listed.
    rep.selection = 3; // TIGER, code 0
    // TIGER stands at index 3 in the full list and at 0 among the shared icons; the selection
    // follows the equipment code, not the index.
    rep.filter = kIconShared;
    rep.ShowIconList();
    EXPECT_EQ(0, rep.selection);

    rep.filter = kIconAll;
    rep.ShowIconList();
    // The search ignores case and takes the first match: "TIG" stops at TIGER, index 3, while
    // "tigers" reaches index 4.
    EXPECT_EQ(4, rep.FindPrefix("tigers"));
    EXPECT_EQ(3, rep.FindPrefix("TIG"));
    EXPECT_EQ(-1, rep.FindPrefix("panther"));

    // The name to preview is cut from a list text: what follows "==>>" if that is there, otherwise
    // what stands before ':'. Trailing blanks are dropped.
    EXPECT_EQ(CString("TIGERS"), CIconReport::PreviewIconName("TIGERS: not in Datfile"));
    EXPECT_EQ(CString("TIGER"), CIconReport::PreviewIconName("TIGERX ==>>TIGER  "));
    EXPECT_EQ(CString("KV1"), CIconReport::PreviewIconName("KV1"));
    EXPECT_EQ(CString("TIGER"), CIconReport::PreviewIconName("TIGER:    E:0"));
}

TEST_F(IconReportTest, LinePerUnitAndCountryFilter)
{
    rep.lineKind = 1;
    rep.Scan();
    EXPECT_EQ(CString("TIGER:    E:0"), rep.items[3].text); // 'TIGER:', 2 blanks, '  E:0'
    // TIGER now takes two lines, for entries 0 and 1, which moves TIGERX from index 5 to 6. Its
    // label is longer than eight characters, so it gets one blank instead of padding.
    EXPECT_EQ(CString("TIGERX ==>>TIGER:   E:3"), rep.items[6].text);

    rep.lineKind = 0;
    // The filter is an index into the country choices, and the first two are no countries, so
    // country n is n + 1.
    rep.countryFilter = 3; // country 2, Russia
    rep.Scan();
    EXPECT_EQ((std::vector<CString>{"KV1", "SHERMAN"}), Texts());
    rep.countryFilter = 4; // "No Country": the country count
    rep.Scan();
    // Index 4 looks for country 3, which no entry has; entry 4 is country 0. The list falls back
    // to its empty placeholder.
    EXPECT_EQ(1u, rep.items.size());
    EXPECT_FALSE(rep.HasItems());
    const std::vector<CString> combo = CIconReport::CountryComboItems();
    EXPECT_EQ((std::vector<CString>{"No Filter", "All Countries", "1  Germany", "2  Russia", "No Country"}),
              combo);
}

TEST_F(IconReportTest, GameModeWalksTheUnits)
{
    theGame.unitCount = 3;
    // Units are numbered from 1, so three units fill places 1 to 3.
    theGame.units[1].eqpCode = 5;
    theGame.units[2].eqpCode = 5;
    theGame.units[3].eqpCode = 900; // past the entries: entry 0
    rep.mode = 3;
    rep.Scan();
    EXPECT_EQ((std::vector<CString>{"KV1", "TIGER"}), Texts());
    // The count is of units here: two of them use entry 5, though that is one equipment entry.
    EXPECT_EQ(2, rep.scan["KV1"].count);
    EXPECT_EQ(CString("2 icons - 3 units"), rep.text1033);
    EXPECT_EQ(CString("Select an icon to see how many units use it in Game file"), rep.text1505);
    // The fixture doesn't reset the game data, so the unit count is put back here.
    theGame.unitCount = 0;
}

TEST_F(IconReportTest, ReportFilesEqualTheirGoldenFiles)
{
    // Each call scans again with its own options, so the order of these checks doesn't matter.
    ExpectGolden("report_type0.log", Report(0));
    ExpectGolden("report_type1.tbl", Report(1));
    ExpectGolden("report_type2.txt", Report(2));
    ExpectGolden("report_type2_missing.txt", Report(2, 0, kIconAll, 1));
    ExpectGolden("report_shared.log", Report(0, 0, kIconShared));
    // The shared lines of type 2 are the lines its footer counts.
    ExpectGolden("report_type2_shared.txt", Report(2, 0, kIconShared));
    // One line per unit: every text holds ':', so type 1 keeps its two first lines.
    EXPECT_EQ("*List of icons compatible to import/export icons in C:\\Game\\EQUIP.xeqp\n#7\n", Report(1, 1));
}

TEST_F(IconReportTest, ReportCommandAsksForTheFileWritesAndShowsIt)
{
    rep.Scan();
    // Cancelled file choice: the dialog stays.
    EXPECT_FALSE(rep.RunReport());
    ASSERT_EQ(1u, m_host.filePicks.size());
    // The proposed name is built from the equipment file's name, EQUIP.xeqp, and placed in the log
    // folder.
    EXPECT_EQ(m_dir / "logs/EQUIP_ICONS.log", m_host.filePicks[0].path);
    EXPECT_EQ(CString("Save as.."), m_host.filePicks[0].title);
    EXPECT_EQ(CString("LOG Files |*.log;*.txt;*.csv;*.html;*.htm|"), m_host.filePicks[0].filter);

    m_host.pickAnswers.push_back(m_dir / "logs/icons.log");
    EXPECT_TRUE(rep.RunReport());
    // The same golden file serves the report written to memory and the one on disk, once CR LF is
    // read as LF.
    ExpectGolden("report_type0.log", TextOf(m_dir / "logs/icons.log"));
    ASSERT_EQ(1u, m_host.opened.size());
    EXPECT_EQ(m_dir / "logs/icons.log", m_host.opened[0]);

    // An unwritable file: nothing shown, the dialog stays.
    m_host.pickAnswers.push_back(m_dir / "nowhere/x/icons.log");
    EXPECT_FALSE(rep.RunReport());
    // Still the one file opened by the successful report before.
    EXPECT_EQ(1u, m_host.opened.size());
}

TEST_F(IconReportTest, SharingListKeepsOnlyLabelsOfEightCharacters)
{
    rep.SetSharingLista();
    using V = std::vector<CString>;
    // TIGER: entries 0 and 1; TIGERS twice in entry 1 but ".NoFound" labels are never listed.
    EXPECT_EQ((V{"TIGER:    E:0", "TIGER:    E:1"}), Texts());
    // Entry 1 in the upper half, and 2 in the lower: the icon's total uses, although the item
    // stands for a single entry.
    EXPECT_EQ(1u * 65536u + 2u, rep.items[1].data);
    EXPECT_EQ(CString("2 icons - 6 units"), rep.text1033);
}

TEST_F(IconTools, SharingLinesNameTheSetsOfEachEntry)
{
    TankEquipment();
    // Sets 0 and 3 of entry 5 now both name TIGER. It must give one line with both set names, not
    // two lines.
    std::strcpy(theFileEQP.entries[5].IconField(0), "TIGER");
    std::strcpy(theFileEQP.entries[5].IconField(3), "TIGER");
    CIconSharingList list;
    EXPECT_FALSE(list.ShowItemsForIcon(CString())); // the empty name is shown at first
    EXPECT_TRUE(list.ShowItemsForIcon("TIGER"));
    EXPECT_EQ(CString("Items using icon: TIGER"), list.Caption());
    // Entry 0 is not listed.
    EXPECT_EQ((std::vector<CString>{"E:00001 Tiger II -  TK  Germany [Default] ",
                                    "E:00005 KV-1 -  TK  Russia [Default] [Jungle] "}),
              list.lines);
    // The same icon again does not rebuild, even after the equipment changed.
    std::strcpy(theFileEQP.entries[2].IconField(0), "TIGER");
    // FALSE means the lines were left alone: the list remembers the name it last showed and
    // doesn't watch the equipment.
    EXPECT_FALSE(list.ShowItemsForIcon("TIGER"));
    EXPECT_EQ(2u, list.lines.size());
    // Names match whatever their case: an icon stored "tiger" (as the older game's files and
    // the CSV import keep it) is listed for the page's "TIGER", and the other way round.
    std::strcpy(theFileEQP.entries[3].IconField(0), "tiger");
    // The remembered name is compared with its case, so "Tiger" differs from "TIGER" and rebuilds.
    // That brings in both changes made since, entries 2 and 3.
    EXPECT_TRUE(list.ShowItemsForIcon("Tiger"));
    EXPECT_EQ((std::vector<CString>{"E:00001 Tiger II -  TK  Germany [Default] ",
                                    "E:00002 Sherman -  TK  Russia [Default] ",
                                    "E:00003 Tiger X -  TK  Germany [Default] ",
                                    "E:00005 KV-1 -  TK  Russia [Default] [Jungle] "}),
              list.lines);
    EXPECT_TRUE(list.ShowItemsForIcon("TIGER"));
    EXPECT_EQ(4u, list.lines.size());
}

} // namespace

// The map file and shape commands: the rows and columns "Add rows/cols" takes from the current
// hex, a map made tiled, the names question of an import and a .mapx that comes back equal.
#include "tests/mapview/MapViewFixture.h"

#include "mapview/MapFileCommands.h"

#include <cstring>
#include <memory>

namespace {

class MapFileCommands : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        theGame.m_MapDefined = 1;
        theGame.modified = 0;
    }
};

} // namespace

TEST_F(MapFileCommands, AddRowsColsTakesTheCurrentHexAndAnEvenColumnCount)
{
    const struct {
        int row, col;
        BOOL ok;
        int rows, cols;
        bool oddQuestion;
    } cases[] = {
        {3, 7, TRUE, 3, 6, false},  {3, 6, TRUE, 3, 6, true},    {1, 1, TRUE, 1, 0, false},
        {0, 7, FALSE, 0, 0, false}, {2, -1, FALSE, 0, 0, false},
    };
    for (const auto& c : cases) {
        const SAddRowsCols q = AddRowsColsQuestion(c.row, c.col);
        EXPECT_EQ(q.ok, c.ok) << c.row << "," << c.col;
        if (!c.ok) {
            EXPECT_NE(std::strstr(q.text, "Please select another hex"), nullptr);
            continue;
        }
        EXPECT_EQ(q.rows, c.rows);
        EXPECT_EQ(q.cols, c.cols);
        EXPECT_EQ(std::strstr(q.text, "must select an odd column") != nullptr, c.oddQuestion);
        EXPECT_NE(std::strstr(q.text, "Do you want to continue ?"), nullptr);
    }
}

TEST_F(MapFileCommands, AMapMadeTiledHasNoPictureLeft)
{
    theGame.SetPictureName("map07");
    theGame.m_Picture.fileName = "/games/MAP/map07.png";
    ASSERT_FALSE(theGame.HasNoPicture());
    MakeMapTiled(theGame);
    EXPECT_TRUE(theGame.HasNoPicture());
    EXPECT_TRUE(theGame.m_Picture.fileName.IsEmpty());
}

TEST_F(MapFileCommands, AnExportedMapxImportsBackWithTheNamesQuestion)
{
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 12; ++c) {
            SHex& h = theGame.GetCellRC(r, c);
            h.terrain = static_cast<uint8_t>((r * 12 + c) % 19);
            h.roadSides = static_cast<uint8_t>(c & 1 ? 0x09 : 0);
        }
    theGame.ClearNames();
    theGame.CGameMap::AddName("Caen");
    theGame.GetCellRC(2, 2).nameIndex = 1;
    const CString path = dir.Path() + "/exported.mapx";
    ASSERT_TRUE(theGame.SaveMapx(path));
    std::vector<SHex> saved;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 12; ++c)
            saved.push_back(theGame.GetCellRC(r, c));

    // Cancel at the names question changes nothing.
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 12; ++c)
            theGame.GetCellRC(r, c).terrain = 0;
    ui.boxAnswers.push_back(IDCANCEL);
    EXPECT_FALSE(ImportMapFileCommand(theGame, path));
    EXPECT_EQ(theGame.GetCellRC(0, 1).terrain, 0);
    EXPECT_FALSE(theGame.modified);

    // Yes: the current names are written to a file first, then the map comes back equal.
    const size_t picks = ui.filePicks.size();
    ui.boxAnswers.push_back(IDYES);
    ui.pickAnswers.push_back(dir.Path() + "/backup.txt");
    ASSERT_TRUE(ImportMapFileCommand(theGame, path));
    EXPECT_EQ(ui.filePicks.size(), picks + 1);
    EXPECT_NE(dir.Read("backup.txt").find("#Caen"), std::string::npos);
    EXPECT_TRUE(theGame.modified);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 12; ++c) {
            const SHex& h = theGame.GetCellRC(r, c);
            const SHex& want = saved[r * 12 + c];
            EXPECT_EQ(h.terrain, want.terrain) << r << "," << c;
            EXPECT_EQ(h.roadSides, want.roadSides) << r << "," << c;
            EXPECT_EQ(h.nameIndex, want.nameIndex) << r << "," << c;
        }
}

// The names an import replaces are written to a file first: when that file cannot be written,
// the names stay (the import stops), rather than being replaced with no copy left.
TEST_F(MapFileCommands, AnImportWhoseNamesBackupFailsKeepsTheNames)
{
    theGame.ClearNames();
    theGame.CGameMap::AddName("Caen");
    theGame.GetCellRC(2, 2).nameIndex = 1;
    const CString path = dir.Path() + "/other.mapx";
    ASSERT_TRUE(theGame.SaveMapx(path));

    theGame.ClearNames();
    theGame.CGameMap::AddName("Rouen");
    theGame.CGameMap::AddName("Lisieux");
    theGame.GetCellRC(4, 5).nameIndex = 2;
    theGame.modified = 0;
    ui.boxAnswers.push_back(IDYES); // import the names too
    ui.pickAnswers.push_back(dir.Path() + "/no such folder/backup.txt");
    EXPECT_FALSE(ImportMapFileCommand(theGame, path));
    ASSERT_EQ(theGame.CGameMap::GetNameListSize(), 3);
    EXPECT_EQ(theGame.CGameMap::GetName(2), CString("Lisieux")) << "the names without a copy are gone";
    EXPECT_EQ(theGame.GetCellRC(4, 5).nameIndex, 2);
    EXPECT_FALSE(theGame.modified);
}

TEST_F(MapFileCommands, AnImportOfAFileThatIsNotAMapChangesNothing)
{
    theGame.m_MapNumber = 7;
    theGame.SetPictureName("7");
    theGame.ClearNames();
    theGame.CGameMap::AddName("Caen");
    theGame.CGameMap::AddName("Bayeux");
    theGame.GetCellRC(2, 2).nameIndex = 2;
    theGame.GetCellRC(2, 2).terrain = 5;
    theGame.modified = 0;
    dir.Write("notes.mapx", std::string(10, 'n'));
    dir.Write("other.mapx", "HV-Other   and more than twelve bytes");
    dir.Write("short.map", std::string(300, '\0'));
    for (const char* file : {"notes.mapx", "other.mapx", "short.map"}) {
        SCOPED_TRACE(file);
        ui.boxes.clear();
        ui.boxAnswers = {IDNO}; // were the names question asked: keep them
        EXPECT_FALSE(ImportMapFileCommand(theGame, dir.Path() + "/" + file));
        ASSERT_EQ(ui.boxes.size(), 1u) << "one message, and no names question before it";
        EXPECT_EQ(theGame.m_MapDefined, 1);
        EXPECT_EQ(theGame.m_MapNumber, 7);
        EXPECT_EQ(theGame.GetPictureName(), CString("7"));
        EXPECT_EQ(theGame.GetNameListSize(), 3);
        EXPECT_EQ(theGame.GetCellRC(2, 2).nameIndex, 2);
        EXPECT_EQ(theGame.GetCellRC(2, 2).terrain, 5);
        EXPECT_FALSE(theGame.modified);
    }
}

// The names about to be replaced are written to a file first so that they can come back: when
// that file cannot be written, the import must not go on to replace them.
TEST_F(MapFileCommands, AnImportDoesNotReplaceNamesWhoseBackupCouldNotBeWritten)
{
    theGame.ClearNames();
    theGame.CGameMap::AddName("Rouen");
    theGame.GetCellRC(2, 2).nameIndex = 1;
    const CString path = dir.Path() + "/other.mapx";
    ASSERT_TRUE(theGame.SaveMapx(path));

    theGame.ClearNames();
    theGame.CGameMap::AddName("Caen");
    theGame.CGameMap::AddName("Bayeux");
    theGame.GetCellRC(2, 2).nameIndex = 2;
    theGame.modified = 0;
    ui.boxes.clear();
    ui.boxAnswers.push_back(IDYES); // import the names too
    ui.pickAnswers.push_back(dir.Path() + "/no-such-folder/backup.txt");
    ImportMapFileCommand(theGame, path);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(theGame.CGameMap::GetNameCount(), 3) << "names replaced without their backup";
    EXPECT_EQ(theGame.CGameMap::GetName(2), CString("Bayeux"));
    EXPECT_EQ(theGame.GetCellRC(2, 2).nameIndex, 2);
    EXPECT_FALSE(theGame.modified);
}

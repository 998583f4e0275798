// Writes a small game folder for trying the editor: the equipment file with its names, the text
// tables, a map file and one scenario that uses them. Run by the build; the folder is rebuilt
// whenever this program changes.
//
//   tk_make_sample_game <folder>
//
// <folder>/EQUIP.xeqp (+ .xeqa, .txt)     eight pieces of equipment
// <folder>/Nations.txt, TerrainEx.txt, Strings_Efile.txt, Weather.txt
// <folder>/MAP/Sample.mapx                the scenario's 16 x 12 map on its own
// <folder>/SCENARIO/Sample.xscn           two players, a dozen units, victory hexes
// <folder>/HalvIconsLoc.dat               the equipment's icons, nine facings each
// <folder>/HALVDAT/flags1.shp             26 country flags
#include "core/CSet.h"
#include "core/Paths.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "graphics/ShpCodec.h"
#include "icons/CDat2.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/ByteIO.h"
#include "platform/base/FileSys.h"
#include "data/ScenarioSideFiles.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool WriteText(const CString& path, const std::string& text)
{
    std::vector<uint8_t> bytes(text.begin(), text.end());
    return plat::WriteWholeFile(path, bytes);
}

struct SEqpRow {
    const char* name;
    uint8_t cls;
    uint8_t superClass;
    uint8_t country;
    uint16_t cost;
};

// Countries of Nations.txt: 1 Westland, 2 Ostmark (first side), 3 Nordia, 4 Sudland (second).
const SEqpRow kEquipment[] = {
    {"(none)", 0, 0, 255, 0},           {"Westland Rifles", 1, 0, 1, 8}, {"Westland Tank", 2, 0, 1, 24},
    {"Westland Fighter", 11, 1, 1, 30}, {"Nordia Infantry", 1, 0, 3, 8}, {"Nordia Armour", 2, 0, 3, 22},
    {"Nordia Artillery", 4, 0, 3, 16},  {"Nordia Bomber", 12, 1, 3, 34},
};

bool WriteEquipment(const CString& folder)
{
    const int count = static_cast<int>(sizeof kEquipment / sizeof kEquipment[0]);
    if (!theFileEQP.SetSize(count))
        return false;
    for (int i = 0; i < count; ++i) {
        SEqp& e = theFileEQP.entries[i];
        e.SetName(kEquipment[i].name);
        e.ECode = static_cast<uint16_t>(i);
        e.Class = kEquipment[i].cls;
        e.SuperClass = kEquipment[i].superClass;
        e.Country = kEquipment[i].country;
        e.Cost = kEquipment[i].cost;
        e.BaseStrength = 10;
        if (kEquipment[i].superClass == 1)
            e.Air = 1;
        // Every real entry names its icon (at most six characters), as the game's files do.
        if (i > 0)
            std::snprintf(e.IconField(0), kEqpIconChars, "ICO%03d", i);
    }
    return theFileEQP.Save(folder + "equip.xeqp") != FALSE;
}

// A sprite of frames w x h, each drawn by paint(frame, x, y) -> palette index (159 see-through).
template <class Paint> std::vector<uint8_t> MakeSprite(int frames, int w, int h, Paint paint)
{
    CByteWriter out;
    out.Bytes("1.10", 4);
    out.U32(static_cast<uint32_t>(frames));
    std::vector<std::vector<uint8_t>> rows;
    for (int f = 0; f < frames; ++f) {
        std::vector<BYTE> px(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px[static_cast<size_t>(y) * w + x] = paint(f, x, y);
        rows.push_back(EncodeShpRows(px.data(), w, h));
    }
    uint32_t offset = 8 + 8 * static_cast<uint32_t>(frames);
    for (const auto& r : rows) {
        out.U32(offset);
        out.U32(0);
        offset += 24 + static_cast<uint32_t>(r.size());
    }
    for (const auto& r : rows) {
        SShpFrameHeader head;
        head.lastRow = static_cast<int16_t>(h - 1);
        head.lastColumn = static_cast<int16_t>(w - 1);
        head.xEnd = w - 1;
        head.yEnd = h - 1;
        WriteShpFrameHeader(out, head);
        out.Bytes(r.data(), r.size());
    }
    return out.Data();
}

// The icons ICO001.. of the equipment: a body in the colour of the entry's country with a barrel
// pointing the frame's way, and 26 flags of stripes.
bool WriteIcons(const CString& folder)
{
    std::vector<SDatEntry> icons;
    const int count = static_cast<int>(sizeof kEquipment / sizeof kEquipment[0]);
    for (int i = 1; i < count; ++i) {
        const BYTE body = static_cast<BYTE>(kEquipment[i].country == 1 ? 100 : 40);
        char name[16];
        std::snprintf(name, sizeof name, "ICO%03d.SHP", i);
        icons.push_back({name, MakeSprite(9, 50, 36, [&](int f, int x, int y) -> BYTE {
                             const int dx = x - 25, dy = y - 18;
                             if (dx * dx / 2 + dy * dy <= 90 + 12 * i)
                                 return body;
                             // The barrel: frame f (from 0) points from north round to south.
                             const double a = f * 3.14159265 / 8;
                             for (int r = 0; r < 18; ++r)
                                 if (x == 25 + static_cast<int>(std::lround(r * std::sin(a))) &&
                                     y == 18 - static_cast<int>(std::lround(r * std::cos(a))))
                                     return 0;
                             return 159;
                         })});
    }
    const std::vector<uint8_t> flags = MakeSprite(26, 21, 14, [](int f, int, int y) -> BYTE {
        return static_cast<BYTE>(y < 7 ? 10 + 5 * f : 200 - 3 * f);
    });
    return plat::WriteWholeFile(folder + "HalvIconsLoc.dat", BuildDatArchive(icons)) &&
           plat::CreateFolderTree(folder + "HALVDAT") &&
           plat::WriteWholeFile(folder + "HALVDAT/flags1.shp", flags);
}

bool WriteTextTables(const CString& folder)
{
    return WriteText(folder + "Nations.txt",
                     "Westfront\nEastfront\nAll Countries\nWestland\nOstmark\nNordia\n"
                     "Sudland\n") &&
           WriteText(folder + "TerrainEx.txt", "[terrain-cost]\n#0\n@0=3\n") &&
           WriteText(folder + "Strings_Efile.txt", "[classes]\nNone\nInfantry\nTank\n") &&
           WriteText(folder + "Weather.txt", "#1 Temperate\n");
}

void BuildScenario(FileGAM& g)
{
    g.units = theUnitArray;
    g.saveType = kSaveScenario;
    g.version = 27;
    g.kind = 2;
    for (auto& p : g.player)
        p.defaultStrength = 10;
    g.player[0].country = 1;
    g.player[0].allies[0] = 2;
    g.player[0].prestige = 400;
    g.player[1].country = 3;
    g.player[1].side = 1;
    g.player[1].aiPlayer = 1;
    g.player[1].prestige = 300;
    g.CountPlayers();
    g.startYear = 41;
    g.startMonth = 5;
    g.startDay = 12;
    g.turnsPerDay = 1;
    g.latitude = 3;
    g.victoryFlags = 0x0002; // hold victory hexes
    g.victoryTurns[1] = 8;
    g.victoryTurns[2] = 12;
    g.victoryTurns[3] = 16;
    g.victoryHexes[0][1] = 3;
    g.victoryHexes[0][2] = 2;
    g.victoryHexes[0][3] = 1;
    g.baseHexPrestige = 40;
    g.planeMoveBonus = 15;
    g.title = "Sample: the river crossing";
    g.SetTiledMarker();
    g.m_Rows = 12;
    g.m_Cols = 16;
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 16; ++c)
            g.GetCellRC(r, c).terrain = static_cast<uint8_t>(c == 8 ? 5 : 1);
    int n = 0;
    auto add = [&](int code, int player, int x, int y) {
        CUnit& u = g.units[++n];
        u.Clear();
        u.eqpCode = static_cast<uint16_t>(code);
        u.appearanceCode = static_cast<uint16_t>(code);
        // A unit without a name of its own stores its equipment code as its name index.
        u.ClearName();
        u.player = static_cast<uint8_t>(player);
        u.side = g.player[player].side;
        u.country = g.player[player].country;
        u.flagsB = kUnitB_Valid;
        u.deploy = kDeployDeployed;
        u.strength = 10;
        u.x = static_cast<int16_t>(x);
        u.y = static_cast<int16_t>(y);
    };
    for (int i = 0; i < 6; ++i)
        add(1 + i % 3, 0, 1 + i % 3, 2 + i);
    for (int i = 0; i < 6; ++i)
        add(4 + i % 4, 1, 12 + i % 3, 2 + i);
    g.unitCount = static_cast<uint16_t>(n);
    g.Renumber();
    g.loaded = 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    CString folder = WithTrailingSep(argv[1]);
    theSettings.EFileFolder = folder;
    theSettings.GameFolder = folder;
    theSettings.Options2 |= kOpt2SkipOKs;
    if (!plat::CreateFolderTree(folder + "SCENARIO") || !plat::CreateFolderTree(folder + "MAP")) {
        std::fprintf(stderr, "cannot create the folders of %s\n", folder.GetString());
        return 1;
    }
    if (!WriteEquipment(folder) || !WriteTextTables(folder) || !WriteIcons(folder)) {
        std::fprintf(stderr, "cannot write the equipment file or text tables into %s\n", folder.GetString());
        return 1;
    }
    BuildScenario(theGame);
    if (!theGame.SaveMapx(folder + "MAP/Sample.mapx") || !theGame.SaveXscn(folder + "SCENARIO/Sample.xscn", FALSE) ||
        !plat::FileExists(folder + "SCENARIO/Sample.xscn") || !plat::FileExists(folder + "MAP/Sample.mapx")) {
        std::fprintf(stderr, "cannot write the sample scenario into %s\n", folder.GetString());
        return 1;
    }
    return 0;
}

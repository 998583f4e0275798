#pragma once
// A temporary game tree for the loaders and savers of the current game: an e-file folder with
// its text files and an EQUIP.xeqp of a few entries, a SCENARIO and a SAVE folder, the main log
// named inside it, a scripted UI host, and small scenarios built from field values. The
// current game and the current equipment file are emptied before and after each test.
#include "TextTablesFixture.h"
#include "core/CSet.h"
#include "core/Paths.h"
#include "data/CScenFile.h"
#include "data/EqpFileIO.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"

#include <cstring>
#include <string>
#include <vector>

namespace gamefile {

constexpr int kEqpEntries = 6; // equipment codes 0..5

// A small scenario: two players on two sides, a 12 x 10 map, n units of player 1 (first
// half) and player 2, unit 1 with an own name.
inline void BuildSmallScenario(CGame& g, int n = 4, const char* name = "alpha")
{
    g.UseOwnUnits();
    g.version = 27;
    g.kind = 2;
    std::strncpy(g.scenarioName, name, 49);
    for (auto& p : g.player)
        p.defaultStrength = 10;
    g.player[0].country = 3;
    g.player[0].side = 0;
    g.player[0].prestige = 500;
    g.player[1].country = 4;
    g.player[1].side = 1;
    g.CountPlayers();
    g.startDay = 2;
    g.startMonth = 6;
    g.startYear = 40;
    g.title = "Alpha title";
    g.m_Rows = 10;
    g.m_Cols = 12;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 12; ++c)
            g.GetCellRC(r, c).terrain = static_cast<uint8_t>(1 + (r + c) % 5);
    g.unitCount = static_cast<uint16_t>(n);
    for (int i = 1; i <= n; ++i) {
        CUnit& u = g.units[i];
        u.Clear();
        u.unitNumber = static_cast<uint16_t>(i);
        u.eqpCode = static_cast<uint16_t>(1 + (i - 1) % (kEqpEntries - 1));
        u.player = static_cast<uint8_t>(i > (n + 1) / 2 ? 1 : 0);
        u.side = u.player;
        u.country = u.player ? 4 : 3;
        u.x = static_cast<int16_t>(i);
        u.y = static_cast<int16_t>(i % 10);
        u.strength = 10;
        u.baseStrength = 10;
        u.deploy = kDeployDeployed;
        u.flagsB = kUnitB_Valid;
        u.flagsA = kUnitA_CanMove;
        u.playerNumber = static_cast<uint16_t>(u.player ? i - (n + 1) / 2 - 1 : i - 1);
        u.nameIndex = u.eqpCode;
    }
    g.AddUnitName("First Guards", &g.units[1]);
}

inline std::vector<uint8_t> ScenarioBytes(CGame& g)
{
    CByteWriter w;
    g.WriteXscnBody(w);
    return w.Data();
}

inline std::string AsString(const std::vector<uint8_t>& b)
{
    return std::string(b.begin(), b.end());
}

} // namespace gamefile

class GameFileTest : public TextTablesTest {
protected:
    void SetUp() override
    {
        TextTablesTest::SetUp();
        ResetCurrent();
        dir.Write("Nations.txt", "Axis\nAllies\nAll Countries\nGermany\nItaly\nFrance\nPoland\n");
        dir.Write("Strings_Efile.txt", "[classes]\nNone\nFoot\nArmour\n");
        CByteWriter w;
        w.U16(6);
        w.U16(gamefile::kEqpEntries);
        for (int i = 0; i < gamefile::kEqpEntries; ++i) {
            SEqp e;
            e.ECode = static_cast<uint16_t>(i);
            e.SetName(names_[i]);
            e.Country = 3;
            e.Class = static_cast<uint8_t>(i == 0 ? 0 : 1 + i % 2);
            e.BaseStrength = 10;
            std::memcpy(e.DefIcon, "ICO", 3);
            WriteEqpRecord(&w, e);
        }
        dir.Write("EQUIP.xeqp", gamefile::AsString(w.Data()));
        std::string names;
        for (const char* n : names_)
            names += std::string(n) + "\n";
        dir.Write("EQUIP.txt", names);
        dir.Write("SCENARIO/.keep", "");
        dir.Write("SAVE/.keep", "");
    }
    void TearDown() override
    {
        plat::SetAtomicCommitFailHook(nullptr);
        ResetCurrent();
        TextTablesTest::TearDown();
    }
    static void ResetCurrent()
    {
        theGame.Reset();
        theGame.quiet = 0;
        theGame.unitsPerPlayer = 0;
        theFileEQP.FreeEqps();
        theFileEQP.path.Empty();
        theFileEQP.loaded = 0;
        theFileEQP.modified = 0;
        theFileEQP.texts.SetDefaults();
        theFileEQP.texts.path.Empty();
        NationsLoaded = FALSE;
        theSettings.NameErrorCount = 0;
    }

    // Loads the folder's equipment file (for loads that skip it).
    void LoadEFile() { ASSERT_TRUE(theFileEQP.Load(dir / "EQUIP.xeqp")); }

    // The main log's text with Windows line ends read as plain ones.
    std::string LogText()
    {
        std::string t = MainLogText();
        std::string out;
        for (char c : t)
            if (c != '\r')
                out += c;
        return out;
    }

    // Writes a scenario into SCENARIO/<file> and returns its full path.
    CString WriteScenario(CGame& g, const char* file)
    {
        const std::string rel = std::string("SCENARIO/") + file;
        dir.Write(rel.c_str(), gamefile::AsString(gamefile::ScenarioBytes(g)));
        return dir / rel.c_str();
    }

    // The texts of the boxes shown so far.
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> out;
        for (const auto& b : ui.boxes)
            out.emplace_back(b.text.GetString());
        return out;
    }
    bool BoxShown(const std::string& text) const
    {
        for (const auto& b : ui.boxes)
            if (text == b.text.GetString())
                return true;
        return false;
    }

    // Stands in for a full disk on every commit while set.
    static bool FailEveryCommit(const CString&) { return true; }

    static constexpr const char* names_[gamefile::kEqpEntries] = {"None", "Rifles", "Tanks",
                                                                  "Guns", "Trucks", "Planes"};
};

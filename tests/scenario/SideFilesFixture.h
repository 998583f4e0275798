#pragma once
// A temporary e-file folder with its SCENARIO and log folders, the settings pointed at it, a
// scripted UI host, the scenario editor's side files installed into the game data, and the
// current game emptied and named "alpha" before each test.
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "data/FileGAM.h"
#include "data/GameLinks.h"
#include "data/ScenarioSideFiles.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

class SideFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_eFolder = theSettings.EFileFolder;
        m_logFolder = theSettings.LogFolder;
        m_options2 = theSettings.Options2;
        theSettings.EFileFolder = dir.Path() + "/";
        theSettings.LogFolder = dir.Path() + "/logs/";
        theSettings.Options2 &= ~static_cast<DWORD>(kOpt2SkipOKs);
        dir.Write("SCENARIO/.keep", "");
        dir.Write("logs/.keep", "");
        theMainLog.SetName("test");
        ResetStores();
        theGame.Reset();
        SetScenarioName("alpha");
    }
    void TearDown() override
    {
        theMainLog.Close(FALSE);
        theGame.Reset();
        ResetStores();
        theSettings.EFileFolder = m_eFolder;
        theSettings.LogFolder = m_logFolder;
        theSettings.Options2 = m_options2;
    }

    static void ResetStores()
    {
        for (CString& m : theTurnMessages)
            m.Empty();
        theTurnMessagesModified = 0;
        theTriggerMessages.assign(1, CString("None"));
    }
    static void SetScenarioName(const char* name)
    {
        std::memset(theGame.scenarioName, 0, sizeof theGame.scenarioName);
        std::strncpy(theGame.scenarioName, name, sizeof theGame.scenarioName - 1);
    }
    // A file of the SCENARIO folder, by name and extension.
    CString ScenarioFile(const char* name) const { return dir / (std::string("SCENARIO/") + name).c_str(); }
    // A small scenario written by the game's own writer into the SCENARIO folder: two players,
    // June 6th 1944, a 6 x 6 map drawn with tiles, one unit; the current game is emptied after.
    CString WriteSmallScenario(const char* name) const
    {
        FileGAM& g = theGame;
        g.units = theUnitArray;
        g.saveType = kSaveScenario;
        g.version = 27;
        g.kind = 2;
        for (auto& p : g.player)
            p.defaultStrength = 10;
        g.player[0].country = 3;
        g.player[1].country = 4;
        g.player[1].side = 1;
        g.CountPlayers();
        g.startYear = 44;
        g.startMonth = 6;
        g.startDay = 6;
        g.turnsPerDay = 1;
        g.title = "Overlord";
        g.SetTiledMarker(); // a map drawn with tiles, as the loader marks it
        g.m_Rows = 6;
        g.m_Cols = 6;
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c)
                g.GetCellRC(r, c).terrain = 1;
        CUnit& u = g.units[1];
        u.Clear();
        u.eqpCode = 1;
        u.flagsB = kUnitB_Valid;
        u.x = 2;
        u.y = 3;
        g.unitCount = 1;
        g.Renumber();
        g.loaded = 1;
        const CString file = ScenarioFile(name);
        EXPECT_TRUE(g.SaveXscn(file, FALSE));
        g.Reset();
        return file;
    }
    std::string ReadScenarioFile(const char* name) const { return tktest::ReadFileBytes(ScenarioFile(name)); }
    void WriteScenarioFile(const char* name, const std::string& bytes) const
    {
        dir.Write((std::string("SCENARIO/") + name).c_str(), bytes);
    }
    // The main log's lines so far.
    std::string MainLogText()
    {
        const CString name = theMainLog.GetFileName();
        theMainLog.Close(FALSE);
        std::string text = tktest::ReadFileBytes(name);
        theMainLog.SetPath(name, FALSE);
        std::string out;
        for (char c : text)
            if (c != '\r')
                out += c;
        return out;
    }
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> out;
        for (const auto& b : ui.boxes)
            out.emplace_back(b.text.GetString());
        return out;
    }
    // n lines, each with a Windows line end.
    static std::string CrLfLines(const std::vector<std::string>& lines)
    {
        std::string s;
        for (const auto& l : lines)
            s += l + "\r\n";
        return s;
    }

    tktest::TempDir dir;
    tktest::ScriptedUiHost ui;

private:
    CString m_eFolder, m_logFolder;
    DWORD m_options2 = 0;
};

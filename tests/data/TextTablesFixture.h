#pragma once
// A test fixture for the game text tables: a temporary e-file folder, the settings folders
// pointed at it, the main log named inside it, a scripted UI host, and the program-wide tables
// (names, movement costs) saved and put back afterwards.
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "data/GameTexts.h"
#include "data/SNacInfo.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

class TextTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memcpy(m_cost, theSettings.MoveCost, sizeof(m_cost));
        std::memcpy(m_terrain, TerrainTypeNames, sizeof(m_terrain));
        std::memcpy(m_moves, MoveMethodNames, sizeof(m_moves));
        std::memcpy(m_targets, TargetTypeNames, sizeof(m_targets));
        std::memcpy(m_transports, TransportKindNames, sizeof(m_transports));
        std::memcpy(m_spaces, SpaceNames, sizeof(m_spaces));
        m_eFolder = theSettings.EFileFolder;
        m_gameFolder = theSettings.GameFolder;
        m_logFolder = theSettings.LogFolder;
        m_baseYear = theSettings.BaseYear;
        m_options2 = theSettings.Options2;
        m_optionsHigh = theSettings.OptionsHigh;
        m_optionsLow = theSettings.OptionsLow;
        theSettings.EFileFolder = Folder();
        theSettings.GameFolder = Folder();
        theSettings.LogFolder = Folder() + "logs/";
        dir.Write("logs/.keep", "");
        theMainLog.SetName("test");
    }
    void TearDown() override
    {
        theMainLog.Close(FALSE);
        std::memcpy(theSettings.MoveCost, m_cost, sizeof(m_cost));
        std::memcpy(TerrainTypeNames, m_terrain, sizeof(m_terrain));
        std::memcpy(MoveMethodNames, m_moves, sizeof(m_moves));
        std::memcpy(TargetTypeNames, m_targets, sizeof(m_targets));
        std::memcpy(TransportKindNames, m_transports, sizeof(m_transports));
        std::memcpy(SpaceNames, m_spaces, sizeof(m_spaces));
        theSettings.EFileFolder = m_eFolder;
        theSettings.GameFolder = m_gameFolder;
        theSettings.LogFolder = m_logFolder;
        theSettings.BaseYear = m_baseYear;
        theSettings.Options2 = m_options2;
        theSettings.OptionsHigh = m_optionsHigh;
        theSettings.OptionsLow = m_optionsLow;
        for (auto& l : NationPlayerLists)
            l.clear();
        NationsLoaded = FALSE;
        for (auto& r : NacInfo)
            r = SNacInfo();
    }

    // The e-file folder with its trailing separator.
    CString Folder() const { return dir.Path() + "/"; }
    // What the main log holds so far (the log is closed for reading and named again).
    std::string MainLogText()
    {
        CString name = theMainLog.GetFileName();
        theMainLog.Close(FALSE);
        std::string text = tktest::ReadFileBytes(name);
        theMainLog.SetPath(name, FALSE);
        return text;
    }

    tktest::TempDir dir;
    tktest::ScriptedUiHost ui;

private:
    int32_t m_cost[kTerrainTypes][kMoveMethods][kGroundConditions];
    char m_terrain[kTerrainNameCount][64];
    char m_moves[kMoveMethodNameCount][20];
    char m_targets[kTargetTypeNameCount][16];
    char m_transports[kTransportKindNameCount][35];
    char m_spaces[kSpaceNameCount][20];
    CString m_eFolder, m_gameFolder, m_logFolder;
    int16_t m_baseYear = 1900;
    DWORD m_options2 = 0;
    WORD m_optionsHigh = 0;
    WORD m_optionsLow = 0;
};

#pragma once
// A game folder holding two campaigns of one SCENARIO folder that share files, and an older
// game's .cam beside the first:
//   camp1.xcam  intro camp1; slot Alpha (map rome, intro alphaintro, brief a_brief, music m1,
//               video v1, outcome texts shout and own_out, outcome video ov), slot Common,
//               slot scen00; victory video win
//   camp2.xcam  intro camp2; slot Common with the outcome text shout
//   camp1.cam   one slot scen00
// with the files they name, the videos in SMACK, the music in SOUND and the picture MAP/rome.png.
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "data/FileCAM.h"
#include "data/FileGAM.h"
#include "platform/base/FileSys.h"
#include "tests/support/Pg2Fixtures.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

class CamHousekeepingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = theSettings;
        theSettings.EFileFolder = dir.Path() + "/";
        theSettings.GameFolder = dir.Path() + "/";
        theSettings.LogFolder = dir.Path() + "/logs/";
        theSettings.Options2 |= kOpt2SkipOKs;
        theCampaign.loaded = 0;
        theCampaign.path.Empty();
        theGame.loaded = 0;
        theGame.path.Empty();
    }
    void TearDown() override
    {
        theSettings = saved;
        theCampaign.loaded = 0;
        theGame.loaded = 0;
        theGame.path.Empty();
        theMainLog.SetPath(CString(), FALSE);
    }
    static void Put(char* field, const char* text)
    {
        std::memset(field, 0, 20);
        std::strncpy(field, text, 19);
    }
    CString Scn(const char* name) const { return dir / (std::string("SCENARIO/") + name).c_str(); }
    // An .xscn whose map and intro name fields hold the names given.
    void WriteScenario(const char* file, const char* map, const char* intro) const
    {
        std::string bytes(300, '\0');
        std::memcpy(&bytes[67], map, std::strlen(map));
        std::memcpy(&bytes[107], intro, std::strlen(intro));
        dir.Write((std::string("SCENARIO/") + file).c_str(), bytes);
    }
    void WriteFolder()
    {
        for (const char* f :
             {"SCENARIO/camp1.txt", "SCENARIO/camp2.txt", "SCENARIO/Alpha.tmsg", "SCENARIO/alphaintro.txt",
              "SCENARIO/a_brief.txt", "SCENARIO/shout.txt", "SCENARIO/own_out.txt", "SCENARIO/Common.cfg",
              "SMACK/win.avi", "SMACK/v1.avi", "SMACK/ov.avi", "SOUND/m1.ogg", "MAP/rome.png"})
            dir.Write(f, std::string("data of ") + f);
        WriteScenario("Alpha.xscn", "rome", "alphaintro");
        WriteScenario("Common.xscn", "", "");
        WriteScenario("scen00.xscn", "", "");
        {
            FileCAM c;
            c.scenarioCount = 3;
            Put(c.introName, "camp1");
            Put(c.victoryMovie, "win");
            Put(c.defeatMovie, "lose");
            SCamScenario& a = c.scenario[0];
            Put(a.name, "Alpha");
            Put(a.text, "a_brief");
            Put(a.music, "m1");
            Put(a.video, "v1");
            Put(a.outcome[0].text, "shout");
            Put(a.outcome[1].text, "own_out");
            Put(a.outcome[2].video, "ov");
            Put(c.scenario[1].name, "Common");
            Put(c.scenario[2].name, "scen00");
            EXPECT_TRUE(c.Save(Scn("camp1.xcam"), TRUE));
        }
        {
            FileCAM c;
            c.scenarioCount = 1;
            Put(c.introName, "camp2");
            Put(c.scenario[0].name, "Common");
            Put(c.scenario[0].outcome[3].text, "shout");
            EXPECT_TRUE(c.Save(Scn("camp2.xcam"), TRUE));
        }
        const auto cam = tktest::pg2::CamBytes(1);
        dir.Write("SCENARIO/camp1.cam", std::string(cam.begin(), cam.end()));
        plat::ForgetFolderListings();
    }

    tktest::ScriptedUiHost ui;
    tktest::TempDir dir;
    CSet saved;
};

#pragma once
// A campaign folder in a temporary e-file folder: the settings pointed at it, a scripted UI
// host, and a small campaign of four slots written there: "alpha" (an .xscn exists), "bravo"
// (only an older .scn), "charlie" (no file) and the choice slot "delta.xsch". Spare bytes and
// the option bits the view does not show carry values of their own, so that a test sees any
// byte the view should not touch.
#include "core/CSet.h"
#include "data/FileCAM.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

class CampaignTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = theSettings;
        theSettings.EFileFolder = dir.Path() + "/";
        theSettings.GameFolder = dir.Path() + "/";
        theSettings.LogFolder = dir.Path() + "/logs/";
        theSettings.Options2 |= kOpt2SkipOKs;
        dir.Write("logs/.keep", "");
        dir.Write("SCENARIO/alpha.xscn", std::string(900, '\0'));
        dir.Write("SCENARIO/bravo.scn", std::string(4, '\0'));
        dir.Write("SCENARIO/intro.txt", "Road east\n");
        ResetCampaign(theCampaign);
    }
    void TearDown() override
    {
        ResetCampaign(theCampaign);
        theSettings = saved;
    }
    static void ResetCampaign(FileCAM& c)
    {
        c.Reset();
        c.path.Empty();
        c.loaded = c.modified = 0;
    }
    static void Put(char* field, const char* text) { std::strcpy(field, text); }

    // The fixture campaign saved as SCENARIO/camp.xcam and loaded into theCampaign.
    CString WriteCampaign()
    {
        FileCAM c;
        c.scenarioCount = 4;
        c.startPrestige = 500;
        Put(c.victoryMovie, "win");
        Put(c.defeatMovie, "lose");
        Put(c.introName, "intro");
        c.country = 3;
        c.aiVersion = 1;
        const char* names[4] = {"alpha", "bravo", "charlie", "delta.xsch"};
        for (int i = 0; i < 4; ++i) {
            SCamScenario& e = c.scenario[i];
            Put(e.name, names[i]);
            e.prestigeCap = static_cast<uint16_t>(1000 + i);
            e.aiPrestige = 40;
            e.playerPrestige = 300;
            e.aiPrestigeCap = 80;
            Put(e.video, "vid");
            Put(e.music, "mus");
            Put(e.text, "txt");
            for (int k = 0; k < 4; ++k) {
                e.outcome[k].prestige = static_cast<int16_t>(-10 * k);
                Put(e.outcome[k].video, "ov");
                Put(e.outcome[k].text, "ot");
                e.branch[k].next = static_cast<uint16_t>(k == 3 ? 255 : i + 1);
                std::memset(e.branch[k].carried6, 0x5A, sizeof e.branch[k].carried6);
            }
            // Bits 7 and 10..13 are the game's own; the view leaves them.
            e.options = (1u << 7) | (1u << 10) | (1u << 13) | (1u << 1);
            std::memset(e.carried536, 0x11, sizeof e.carried536);
            std::memset(e.carried544, 0x22, sizeof e.carried544);
            std::memset(e.carried567, 0x33, sizeof e.carried567);
            e.hqCoreFace = 2;
        }
        c.scenario[3].options |= kCamOptChoice;
        const CString path = dir / "SCENARIO/camp.xcam";
        EXPECT_TRUE(c.Save(path, TRUE));
        CString p = path;
        EXPECT_TRUE(theCampaign.Load(p, TRUE));
        return path;
    }
    // The bytes of the campaign saved now.
    std::string SavedBytes()
    {
        const CString p = dir / "SCENARIO/check.xcam";
        FileCAM copy;
        std::memcpy(static_cast<SCamfile*>(&copy), static_cast<SCamfile*>(&theCampaign), sizeof(SCamfile));
        copy.titleText = theCampaign.titleText;
        EXPECT_TRUE(copy.Save(p, TRUE));
        return tktest::ReadFileBytes(p.GetString());
    }
    // The offsets where two files differ.
    static std::vector<size_t> Diff(const std::string& a, const std::string& b)
    {
        std::vector<size_t> out;
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            if (a[i] != b[i])
                out.push_back(i);
        return out;
    }

    tktest::ScriptedUiHost ui;
    tktest::TempDir dir;
    CSet saved;
};

// The file offset of a slot's byte.
constexpr size_t SlotByte(int slot, size_t offset)
{
    return 46 + 636 * static_cast<size_t>(slot) + offset;
}

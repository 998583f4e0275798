#pragma once
// The program's frame on a copy of the sample game (TK_SAMPLE_GAME, set by the suite's CTest
// entry): its scenario, its equipment file (a second copy of it under "second", for the commands
// that read two) and a campaign of two slots, both the sample scenario. With UseGameFolderPicks,
// a file chooser is answered with a file of the game folder its filter names, and a save chooser
// with a new name in an "out" folder, so the dialogs a command shows after its chooser are
// reached too; boxes get the scripted host's default answers.
#include "app/AppGlobals.h"
#include "app/CAppDoc.h"
#include "app/DocObjects.h"
#include "app/ViewKinds.h"
#include "core/CSet.h"
#include "data/FileCAM.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "tests/scenario/SideFilesFixture.h"
#include "tests/support/gui/FrameFixture.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace tktest {

class SampleGameFrame : public FrameTest<SideFilesTest> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        InstallProgramServices();
        theSettings.Options2 |= kOpt2SkipOKs;
        theSettings.OptionsHigh &= ~kOptHiLockEquip;
        theSettings.GameFolder = theSettings.EFileFolder;
        ResetObjects();
        const char* sample = std::getenv("TK_SAMPLE_GAME");
        ASSERT_NE(sample, nullptr) << "TK_SAMPLE_GAME not set";
        std::filesystem::copy(sample, dir.Path().GetString(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        scenario = ScenarioFile("Sample.xscn");
        efile = dir / "equip.xeqp";
        ASSERT_TRUE(std::filesystem::exists(scenario.GetString()));
        ASSERT_TRUE(std::filesystem::exists(efile.GetString()));
        // Two slots, both the sample scenario, the first leading to the second.
        FileCAM c;
        c.scenarioCount = 2;
        std::strcpy(c.introName, "intro");
        for (int i = 0; i < 2; ++i) {
            std::strcpy(c.scenario[i].name, "Sample");
            c.scenario[i].prestigeCap = 100 + i;
            c.scenario[i].aiPrestige = 40 + i;
            c.scenario[i].branch[0].next = static_cast<uint16_t>(i + 1 < 2 ? i + 1 : 254);
        }
        campaign = ScenarioFile("Ops.xcam");
        ASSERT_TRUE(c.Save(campaign, TRUE));
        std::filesystem::create_directories(std::string(dir.Path().GetString()) + "/second");
        std::filesystem::copy_file(efile.GetString(), std::string(dir.Path().GetString()) + "/second/equip.xeqp");
        OpenFrame();
    }
    void TearDown() override
    {
        ui.picker = nullptr;
        CloseFrame();
        ResetObjects();
        FrameTest::TearDown();
    }
    static void ResetObjects()
    {
        theCampaign.Reset();
        theCampaign.path.Empty();
        theCampaign.loaded = theCampaign.modified = 0;
        theFileEQP.FreeEqps();
        theFileEQP.path.Empty();
        theFileEQP.modified = 0;
    }
    // The view's own file opened again when a command closed or replaced it.
    void EnsureFilesOf(int kind)
    {
        if (!theGame.loaded) {
            ASSERT_TRUE(doc->OpenFile(scenario));
            Pump();
        }
        if (kind == kViewCampaign && !theCampaign.loaded) {
            ASSERT_TRUE(doc->OpenFile(campaign));
            Pump();
        }
        if (kind == kViewEquipment && theFileEQP.count == 0) {
            ASSERT_TRUE(doc->OpenFile(efile));
            Pump();
        }
    }
    // File choosers answered from the game folder (see above).
    void UseGameFolderPicks()
    {
        const std::string folder = dir.Path().GetString();
        ui.picker = [folder, saved = 0](const plat::FilePickRequest& req) mutable {
            std::vector<std::string> exts; // lower case, without the dot
            const std::string filter = req.filter.GetString();
            for (size_t at = filter.find("*."); at != std::string::npos; at = filter.find("*.", at + 2)) {
                std::string ext;
                for (size_t i = at + 2; i < filter.size() && std::isalnum(static_cast<unsigned char>(filter[i])); ++i)
                    ext += static_cast<char>(std::tolower(static_cast<unsigned char>(filter[i])));
                if (!ext.empty())
                    exts.push_back(ext);
            }
            if (!req.defExt.IsEmpty())
                exts.insert(exts.begin(), std::string(req.defExt.GetString()));
            if (exts.empty())
                return CString();
            namespace fs = std::filesystem;
            if (!req.open) {
                fs::create_directories(folder + "/out");
                return CString((folder + "/out/walk" + std::to_string(++saved) + "." + exts.front()).c_str());
            }
            for (const std::string& ext : exts) {
                if (ext == "xeqp")
                    return CString((folder + "/second/equip.xeqp").c_str());
                for (const char* sub : {"", "/SCENARIO"})
                    for (const auto& e : fs::directory_iterator(folder + sub)) {
                        std::string name = e.path().extension().string();
                        for (char& ch : name)
                            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                        if (e.is_regular_file() && name == "." + ext)
                            return CString(e.path().string().c_str());
                    }
            }
            return CString();
        };
    }

    CString scenario, efile, campaign;
};

} // namespace tktest

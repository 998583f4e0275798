#pragma once
// A small game tree for the file checker: a game folder (which is also the e-file folder) with
// SCENARIO, MAP, SMACK and SOUND folders and a log folder, campaigns and scenarios written from
// field values, the settings pointed at it and a scripted UI host. The repository address is
// kept in a settings store of the test's own.
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/RepoState.h"
#include "data/FileCAM.h"
#include "platform/base/ByteIO.h"
#include "platform/base/FileSys.h"
#include "platform/base/ProfileStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace checkertest {

// An .xscn as the checker reads it: the header line, a data block with the map picture name at
// byte 67 and the map file name at 87, empty map and unit sections and a names section with
// the title.
inline std::string XscnBytes(const char* picture, const char* mapFile, const char* title)
{
    std::string b = "Halvard 0027-2";
    b.resize(14 + 1057, '\0');
    std::memcpy(&b[67], picture, std::strlen(picture));
    std::memcpy(&b[87], mapFile, std::strlen(mapFile));
    b += "<M:0010>";
    b += std::string(4, '\0'); // rows and columns, count 0
    b += "<U:0027>";
    b += std::string(2, '\0');
    b += "<N:0001>";
    const uint16_t n = static_cast<uint16_t>(std::strlen(title));
    b += static_cast<char>(n & 0xFF);
    b += static_cast<char>(n >> 8);
    b += title;
    b += std::string(4, '\0');
    return b;
}

// A choice file: its picture name at byte 4.
inline std::string XschBytes(const char* picture)
{
    std::string b(128, '\0');
    std::memcpy(&b[4], picture, std::strlen(picture));
    return b;
}

// The older game's scenario: its map file's name at 11210.
inline std::string ScnBytes(const char* mapFile)
{
    std::string b(11350, '\0');
    std::memcpy(&b[11210], mapFile, std::strlen(mapFile));
    return b;
}

// The older game's map file (12,610 bytes) of a picture number.
inline std::string Pg2MapBytes(uint16_t number)
{
    std::string b(12610, '\0');
    b[0] = static_cast<char>(number & 0xFF);
    b[1] = static_cast<char>(number >> 8);
    b[2] = 45;
    b[4] = 40;
    return b;
}

inline const char* kPngBytes = "\x89PNG\r\n\x1a\n0000";

struct SlotSpec {
    const char* name;
    const char* music = "";
    const char* text = "";
    const char* video = "";
    bool choice = false;
};

class CheckerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = theSettings;
        savedState = RepoInternetState;
        plat::SetProfileStorePath((tmp / "profile.ini").GetString());
        game = tmp.Path() + "/game/";
        theSettings.GameFolder = game;
        theSettings.EFileFolder = game;
        theSettings.MapFilesFolder.Empty();
        theSettings.LogFolder = tmp.Path() + "/logs/";
        theSettings.Options2 = 0;
        for (const char* d : {"game/SCENARIO/x", "game/MAP/x", "game/SMACK/x", "game/SOUND/x", "logs/x"})
            tmp.Write(d, "");
        RepoInternetState = -1;
        plat::ForgetFolderListings();
    }
    void TearDown() override
    {
        theMainLog.Close(FALSE);
        theSettings = saved;
        RepoInternetState = savedState;
        plat::SetProfileStorePath(nullptr);
    }
    CString Scen() const { return game + "SCENARIO/"; }
    void Put(const CString& rel, const std::string& bytes) const
    {
        tmp.Write(("game/" + rel).GetString(), bytes);
        plat::ForgetFolderListings();
    }
    // Writes SCENARIO/<file> with these slots (each with outcome blocks left empty).
    void WriteCampaign(const char* file, const char* intro, const char* win, const char* loss,
                       std::initializer_list<SlotSpec> slots) const
    {
        FileCAM cam;
        cam.scenarioCount = static_cast<uint16_t>(slots.size());
        std::strncpy(cam.introName, intro, 19);
        std::strncpy(cam.victoryMovie, win, 19);
        std::strncpy(cam.defeatMovie, loss, 19);
        int k = 0;
        for (const SlotSpec& s : slots) {
            SCamScenario& e = cam.scenario[k++];
            std::strncpy(e.name, s.name, 19);
            std::strncpy(e.music, s.music, 19);
            std::strncpy(e.text, s.text, 19);
            std::strncpy(e.video, s.video, 19);
            if (s.choice)
                e.options |= kCamOptChoice;
        }
        CByteWriter out;
        WriteXcamData(out, &cam);
        const auto& d = out.Data();
        Put(CString("SCENARIO/") + file, std::string(d.begin(), d.end()));
    }
    // Puts a raw name into slot k of a written .xcam, as a damaged or hostile file holds it.
    void PatchSlotName(const char* file, int k, const char* raw) const
    {
        std::string b = tmp.Read((CString("game/SCENARIO/") + file).GetString());
        const size_t at = 46 + static_cast<size_t>(k) * 636 + 8;
        std::memset(&b[at], 0, 20);
        std::memcpy(&b[at], raw, std::strlen(raw));
        Put(CString("SCENARIO/") + file, b);
    }

    tktest::TempDir tmp;
    tktest::ScriptedUiHost ui;
    CString game;
    CSet saved;
    int savedState = -1;
};

} // namespace checkertest

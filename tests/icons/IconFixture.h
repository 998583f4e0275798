#pragma once
// A game folder and an equipment-file folder in a temporary folder, the settings pointed at
// them, and a fresh keep list and flag bits, for the icon-library tests.
#include "core/CSet.h"
#include "icons/CDat2.h"
#include "icons/CFakefile.h"
#include "tests/support/IconArchive.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace tktest {

class IconFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_prevGame = theSettings.GameFolder;
        m_prevEFile = theSettings.EFileFolder;
        m_prevOptions = theSettings.OptionsLow;
        m_prevRun = theSettings.RunFlags;
        theSettings.GameFolder = m_dir / "game/";
        theSettings.EFileFolder = m_dir / "game/efile/";
        m_dir.Write("game/efile/.keep", "");
        theIconKeep = CFakefile();
    }
    void TearDown() override
    {
        theSettings.GameFolder = m_prevGame;
        theSettings.EFileFolder = m_prevEFile;
        theSettings.OptionsLow = m_prevOptions;
        theSettings.RunFlags = m_prevRun;
        theIconKeep = CFakefile();
    }
    void WriteBytes(const char* rel, const std::vector<uint8_t>& bytes) { m_dir.Write(rel, AsString(bytes)); }

    TempDir m_dir;
    ScriptedUiHost m_host;
    CString m_prevGame, m_prevEFile;
    WORD m_prevOptions = 0, m_prevRun = 0;
};

// Nine frames 20 x 10, frame f (1..9) filled with index 10 + f and index 200 at column 1 of
// the top row, so that the frame and its mirroring can be told from its pixels.
inline std::vector<uint8_t> NineFrameShp(int width = 20, int height = 10, int frames = 9)
{
    std::vector<ShpFrame> v;
    for (int f = 1; f <= frames; ++f)
        v.push_back(SolidShpFrame(width, height, static_cast<uint8_t>(10 + f), 1, 0, 200));
    return MakeShp(v);
}

} // namespace tktest

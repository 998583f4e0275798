// The document as the program's document host: title, modified flag, debug prefix.
#include "app/CAppDoc.h"
#include "app/AppGlobals.h"
#include "app/LoadState.h"
#include "app/SwitchView.h"
#include "core/CSet.h"
#include "data/FileZrv.h"
#include "data/GameLinks.h"

#include <gtest/gtest.h>

namespace {

// Tests write this directly; the document sees the values through Query at its next UpdateTitle.
// SetUp resets it, so no flag leaks into the following test.
SLoadState g_state;
SLoadState Query()
{
    return g_state;
}

// Keeps just the latest title, since the tests compare final text; the count serves the test that
// only needs to know an update arrived.
struct TitleRecorder : plat::ITitleSink {
    CString last;
    int count = 0;
    void OnDocumentTitle(const CString& t) override
    {
        last = t;
        ++count;
    }
};

class CAppDocTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_state = SLoadState{};
        // The returned query is kept so TearDown can put it back for tests outside this fixture.
        previous = InstallLoadStateQuery(&Query);
        theViewKind = 1;
        savedHigh = theSettings.OptionsHigh;
        // Cleared so the expected titles start without "DBG * " whatever the bit was before;
        // TearDown restores the saved word.
        theSettings.OptionsHigh &= static_cast<WORD>(~kOptHiDebugTitle);
        doc.SetTitleSink(&titles);
    }
    void TearDown() override
    {
        InstallLoadStateQuery(previous);
        theSettings.OptionsHigh = savedHigh;
        theViewKind = 1;
    }
    LoadStateQuery previous = nullptr;
    WORD savedHigh = 0;
    CAppDoc doc;
    TitleRecorder titles;
};

TEST_F(CAppDocTest, IsTheDocumentHostWhileItLives)
{
    EXPECT_EQ(GetDocHost(), &doc);
    EXPECT_EQ(theDoc, &doc);
    {
        // Construction takes over the host role, and destruction at the closing brace has to hand
        // it back to the outer document.
        CAppDoc second;
        EXPECT_EQ(GetDocHost(), &second);
    }
    EXPECT_EQ(GetDocHost(), &doc);
}

TEST_F(CAppDocTest, TitleFollowsViewAndDebugBit)
{
    doc.UpdateTitle();
    EXPECT_EQ(titles.last, "Version 5.0.73.8 1 Jan 2024  - BROWSER  ");
    theViewKind = 3;
    doc.UpdateTitle();
    EXPECT_EQ(titles.last, "Version 5.0.73.8 1 Jan 2024 - SUMMARY - File: ");
    // XOR flips the bit: SetUp left it clear, so this sets it and the prefix appears, and the
    // second flip clears it again.
    theSettings.OptionsHigh ^= kOptHiDebugTitle;
    doc.UpdateTitle();
    EXPECT_EQ(titles.last, "DBG * Version 5.0.73.8 1 Jan 2024 - SUMMARY - File: ");
    theSettings.OptionsHigh ^= kOptHiDebugTitle; // Alt+F5 twice gives the first title back
    doc.UpdateTitle();
    EXPECT_EQ(titles.last, "Version 5.0.73.8 1 Jan 2024 - SUMMARY - File: ");
    doc.SetTitle("ignored");
    EXPECT_EQ(titles.last, "Version 5.0.73.8 1 Jan 2024 - SUMMARY - File: ");
}

TEST_F(CAppDocTest, ModifiedFlagIsRecomputedFromTheLoadedObjects)
{
    theViewKind = 4;
    g_state.gameLoaded = true;
    g_state.gameModified = true;
    g_state.csvSave = true;
    g_state.campaignModified = true;
    doc.UpdateTitle();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(titles.last, "Version 5.0.73.8 1 Jan 2024 - UNITS - File:  <Modif: CSV CAM> ");
    g_state.gameModified = false;
    g_state.campaignModified = false;
    // Set by hand against the state: with both modified fields false, UpdateTitle must drop it
    // again, although gameLoaded and csvSave are still true.
    doc.SetModifiedFlag(TRUE);
    doc.UpdateTitle();
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(CAppDocTest, FileEditsReachTheDocument)
{
    FileZrv file;
    file.SetModified(1);
    EXPECT_GE(titles.count, 1);
}

} // namespace

namespace {

TEST_F(CAppDocTest, GameToolsReachTheViewsFilledFlags)
{
    int units = 1;
    // The current view is 1, so the flag of view 4 counts as another view's and is zeroed.
    RegisterFilledFlag(4, &units);
    theViewKind = 1;
    InvalidateOtherViews(FALSE);
    EXPECT_EQ(units, 0);
    // The registered pointer refers to a local, so it is withdrawn before units goes out of scope;
    // a later invalidation would otherwise write to a dead stack slot.
    RegisterFilledFlag(4, nullptr);
}

} // namespace

#include "app/LoadedObjects.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"

namespace {

TEST(LoadedObjects, FollowTheCurrentGameAndEquipmentFile)
{
    SLoadState none = QueryLoadedObjects();
    EXPECT_FALSE(none.gameLoaded);
    EXPECT_FALSE(none.efileLoaded);
    theGame.loaded = 1;
    theGame.saveType = kSaveCsv;
    theGame.campaign = 1;
    theFileEQP.loaded = 1;
    theFileEQP.modified = 1;
    SLoadState s = QueryLoadedObjects();
    EXPECT_TRUE(s.gameLoaded);
    EXPECT_TRUE(s.csvSave);
    EXPECT_FALSE(s.scenario);
    EXPECT_TRUE(s.dossierByte);
    EXPECT_TRUE(s.efileLoaded);
    EXPECT_TRUE(s.efileModified);
    // There is no fixture here, so the globals are put back by hand for the tests that follow.
    theGame.loaded = 0;
    theGame.saveType = kSaveNone;
    theGame.campaign = 0;
    theFileEQP.loaded = 0;
    theFileEQP.modified = 0;
}

} // namespace

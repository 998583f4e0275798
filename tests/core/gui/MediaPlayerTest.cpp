// The player on GStreamer under a virtual display with no sound card, judged by the control's
// reports and positions: a converted .wav loads with a length, plays to its finished report and
// its end; a second sound stops the first; a text file named .mp3 does not load. Movies play
// in a child window of the main window, cut and centred, and end on Esc but not on a click
// held down from before they started.
#include "core/CSet.h"
#include "core/MediaPlayback.h"
#include "core/ui/CWxMediaPlayer.h"
#include "core/ui/DShow.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/mediactrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>

namespace {

// Runs the program's events until pred holds, looking every 10 ms; false after timeoutMs.
bool RunUntil(const std::function<bool()>& pred, int timeoutMs)
{
    if (pred())
        return true;
    wxGUIEventLoop loop;
    int waited = 0;
    wxTimer tick;
    tick.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        waited += 10;
        if (pred() || waited >= timeoutMs)
            loop.ScheduleExit();
    });
    tick.Start(10);
    loop.Run();
    return pred();
}

class MediaPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = theSettings;
        theSettings.GameFolder = dir.Path() + "/";
        theSettings.EFileFolder = dir.Path() + "/";
        previous = InstallMediaPlayer(&player);
    }
    void TearDown() override
    {
        player.CloseSound();
        InstallMediaPlayer(previous);
        theSettings = saved;
        DShow::SetObserver(nullptr);
    }
    CString Wav(const char* name, int ms)
    {
        const std::string mus = std::string(name) + ".mus";
        dir.Write(mus.c_str(), tktest::MusSamples(ms));
        const CString wav = dir / (std::string(name) + ".wav").c_str();
        EXPECT_TRUE(ConvertMusToWav(dir / mus.c_str(), wav, TRUE));
        return wav;
    }

    tktest::TempDir dir;
    tktest::ScriptedUiHost ui;
    CWxMediaPlayer player;
    IMediaPlayer* previous = nullptr;
    CSet saved;
};

TEST_F(MediaPlayerTest, ASoundPlaysToItsEndAndASecondSoundStopsTheFirst)
{
    const CString shortWav = Wav("short", 300);
    ASSERT_TRUE(PlayMediaFile(shortWav, TRUE)) << "the .wav did not play to its end";
    ASSERT_FALSE(player.History().empty());
    const SSoundRecord first = player.History().back();
    EXPECT_GT(first.length, 0);
    EXPECT_NEAR(first.length, 300, 30);
    EXPECT_GE(first.finishedEvents, 1);
    EXPECT_GE(first.playEvents, 1);
    // It ran to its end: where the control stood when the stream ended.
    EXPECT_GE(first.positionAtStop, first.length - 60);

    // A long sound started without waiting is still playing when the next one starts.
    const CString longWav = Wav("long", 4000);
    ASSERT_TRUE(PlayMediaFile(longWav, FALSE));
    ASSERT_NE(player.GetSoundCtrl(), nullptr);
    const auto playing = [&] {
        wxMediaCtrl* c = player.GetSoundCtrl();
        return c && c->GetState() == wxMEDIASTATE_PLAYING && c->Tell() > 0;
    };
    ASSERT_TRUE(RunUntil(playing, 10000));
    ASSERT_TRUE(PlayMediaFile(shortWav, TRUE));
    const auto& history = player.History();
    ASSERT_GE(history.size(), 2u);
    const SSoundRecord& stopped = history[history.size() - 2];
    EXPECT_EQ(stopped.path.CompareNoCase(longWav), 0) << stopped.path.GetString();
    EXPECT_TRUE(stopped.closed);
    EXPECT_GT(stopped.positionAtClose, 0);
    EXPECT_LT(stopped.positionAtClose, stopped.length);
    EXPECT_EQ(stopped.finishedEvents, 0);
    EXPECT_GE(history.back().finishedEvents, 1);

    // CloseMciSound stops a sound in the middle; the player tells while it plays (the tool bar's
    // stop button is enabled by it).
    ASSERT_TRUE(PlayMediaFile(longWav, FALSE));
    ASSERT_TRUE(RunUntil(playing, 10000));
    EXPECT_TRUE(IsSoundPlaying());
    CloseMciSound();
    EXPECT_FALSE(IsSoundPlaying());
    EXPECT_TRUE(player.History().back().closed);
    EXPECT_EQ(player.History().back().finishedEvents, 0);
}

TEST_F(MediaPlayerTest, TextNamedMp3AndMissingFilesDoNotPlay)
{
    dir.Write("notes.mp3", "These are not sounds.\nJust words in a file with the wrong name.\n");
    EXPECT_FALSE(PlayMediaFile(dir / "notes.mp3", TRUE));
    ASSERT_FALSE(player.History().empty());
    EXPECT_EQ(player.History().back().length, 0);
    EXPECT_FALSE(PlayMediaFile(dir / "missing.wav", FALSE));
    EXPECT_TRUE(ui.boxes.empty()) << "sound failures show nothing";
}

class MoviePlayerTest : public MediaPlayerTest {
protected:
    void SetUp() override
    {
        MediaPlayerTest::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "movie owner", wxPoint(20, 20), wxDefaultSize);
        frame->SetClientSize(300, 240);
        wxTheApp->SetTopWindow(frame);
        frame->Show();
        RunUntil([&] { return frame->IsShownOnScreen(); }, 5000);
    }
    void TearDown() override
    {
        wxTheApp->SetTopWindow(nullptr);
        frame->Destroy();
        RunUntil([] { return false; }, 20);
        MediaPlayerTest::TearDown();
    }
    int MovieChildren() const
    {
        int n = 0;
        for (wxWindow* child : frame->GetChildren())
            if (child->GetName() == "tk-movie")
                ++n;
        return n;
    }
    wxFrame* frame = nullptr;
};

TEST_F(MoviePlayerTest, AMovieIsCutCentredAndEndsOnEscButNotOnAClickHeldFromBefore)
{
    // 400 x 300 pictures in a 300 x 240 client area: cut to 236 x 176, 32 pixels in; two
    // frames of 15 s each, so only the user ends it.
    dir.Write("SMACK/intro.avi", tktest::MakeAvi(400, 300, 2, 15000));
    const wxSize client = frame->GetClientSize();
    wxUIActionSimulator sim;
    const wxPoint centre = frame->ClientToScreen(wxPoint(client.x / 2, client.y / 2));
    sim.MouseMove(centre);
    RunUntil([] { return false; }, 50);
    sim.MouseDown(wxMOUSE_BTN_LEFT); // held when the movie starts
    ASSERT_TRUE(RunUntil([] { return wxGetMouseState().LeftIsDown(); }, 5000));

    wxRect placed, shown;
    wxWindow* parent = nullptr;
    bool runningBeforeArmed = false, stillRunningWhenArmed = false;
    DShow::EEnd end = DShow::EEnd::None;
    DShow::SetObserver([&](DShow& p, DShow::EStep step) {
        switch (step) {
        case DShow::EStep::Running:
            placed = p.m_placed;
            if (wxMediaCtrl* v = p.VideoWindow()) {
                shown = v->GetRect();
                parent = v->GetParent();
                runningBeforeArmed = v->IsShown();
            }
            sim.MouseUp(wxMOUSE_BTN_LEFT); // letting go of the held button must not end it
            break;
        case DShow::EStep::Armed:
            stillRunningWhenArmed = p.m_end == DShow::EEnd::None && p.m_playing;
            sim.KeyDown(WXK_ESCAPE);
            break;
        case DShow::EStep::Ended: end = p.m_end; break;
        }
    });
    EXPECT_TRUE(PlayAvi("intro", nullptr)) << (ui.boxes.empty() ? "" : ui.boxes[0].text.GetString());
    sim.KeyUp(WXK_ESCAPE);
    RunUntil([] { return !wxGetKeyState(WXK_ESCAPE); }, 5000);

    EXPECT_TRUE(runningBeforeArmed);
    EXPECT_EQ(parent, frame);
    EXPECT_EQ(placed, wxRect(32, 32, 236, 176));
    EXPECT_EQ(shown, placed);
    EXPECT_TRUE(stillRunningWhenArmed) << "the held click ended the movie";
    EXPECT_EQ(end, DShow::EEnd::Esc);
    EXPECT_EQ(MovieChildren(), 0) << "the movie's window outlived it";
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(MoviePlayerTest, AShortMovieEndsByItselfAndADamagedOneIsReported)
{
    dir.Write("clip.avi", tktest::MakeAvi(64, 48, 2, 100));
    DShow::EEnd end = DShow::EEnd::None;
    wxSize native;
    DShow::SetObserver([&](DShow& p, DShow::EStep step) {
        if (step == DShow::EStep::Ended) {
            end = p.m_end;
            native = p.m_native;
        }
    });
    EXPECT_TRUE(PlayAvi(dir / "clip.avi", nullptr));
    EXPECT_EQ(end, DShow::EEnd::Completion);
    EXPECT_EQ(native, wxSize(64, 48));
    EXPECT_EQ(MovieChildren(), 0);

    dir.Write("broken.avi", "RIFF....AVI junk that is no movie");
    EXPECT_FALSE(PlayAvi(dir / "broken.avi", nullptr));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, kMovieErrBuilding);
    EXPECT_EQ(MovieChildren(), 0);
}

} // namespace

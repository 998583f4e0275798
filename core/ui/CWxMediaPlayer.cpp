/*
 * Plays one sound at a time through a hidden wxMediaCtrl and keeps a short history of what the
 * control reported. PlaySound closes the old sound, makes sure of a control, loads, waits for a
 * length and starts. Control events are booked on the newest record while m_active is set. A
 * waiting call runs a nested event loop, which the finished report, CloseSound or the loss of the
 * control ends.
 */
#include "core/ui/CWxMediaPlayer.h"

#include "core/ui/DShow.h"
#include "platform/base/FileSys.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/mediactrl.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <chrono>
#include <memory>

namespace {

std::unique_ptr<CWxMediaPlayer> g_wxPlayer;
// The player that was installed before ours, put back by RemoveWxMediaPlayer.
IMediaPlayer* g_previousPlayer = nullptr;

constexpr size_t kHistoryMax = 8;
// While waiting for a sound: how often the control is looked at, and how long it may stand
// stopped without its finished report before the wait gives up (a stream that broke).
constexpr int kWaitTickMs = 200;
// Ten ticks of 200 ms: about two seconds stopped in a row.
constexpr int kStoppedTicksMax = 10;

// The reports the control has queued, handled now (with whatever else is queued).
void ProcessCtrlEvents(wxMediaCtrl*)
{
    if (wxTheApp)
        wxTheApp->ProcessPendingEvents();
}

} // namespace

// The resolved path has to be valid UTF-8; FromUTF8 gives an empty string for anything else.
wxString MediaOsPath(const CString& path)
{
    return wxString::FromUTF8(plat::ResolvePath(path).c_str());
}

// Polls about every 10 ms and blocks the calling thread meanwhile. The length is read before the
// deadline is checked, so there is at least one look; zero and negative lengths count as not known
// yet.
long WaitForMediaLength(wxMediaCtrl* ctrl)
{
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::milliseconds(kMediaLengthWaitMs);
    for (;;) {
        const wxFileOffset length = ctrl->Length();
        if (length > 0)
            return static_cast<long>(length);
        if (Clock::now() >= until)
            return 0;
        wxMilliSleep(10);
    }
}

wxSize CMediaCtrl::VideoSize() const
{
    return m_imp ? m_imp->GetVideoSize() : wxSize(0, 0);
}

CWxMediaPlayer::CWxMediaPlayer() = default;

CWxMediaPlayer::~CWxMediaPlayer()
{
    DestroyCtrl();
}

// Null unless a sound is active, so reports arriving outside a sound's life are dropped.
SSoundRecord* CWxMediaPlayer::Current()
{
    return m_active && !m_history.empty() ? &m_history.back() : nullptr;
}

// Keeps the control only while its parent is still the wanted one; otherwise it is rebuilt, for
// instance once a main window exists.
bool CWxMediaPlayer::EnsureCtrl()
{
    // The main window when there is one; before it exists (the settings dialog of the first
    // start) a hidden window of our own, which goes with the sound.
    wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (top && top->IsBeingDeleted())
        top = nullptr;
    // With no main window set, GetTopWindow can return our own hidden frame, which must not pass
    // for one.
    if (top && top == m_ownHost)
        top = nullptr;
    wxWindow* parent = top ? top : static_cast<wxWindow*>(m_ownHost);
    if (m_ctrl && parent && m_parent.get() == parent)
        return true;
    // This may delete the frame parent points to; the branch below then sets parent anew.
    DestroyCtrl();
    if (!top) {
        m_ownHost = new wxFrame(nullptr, wxID_ANY, "sound", wxDefaultPosition, wxSize(16, 16));
        parent = m_ownHost;
    }
    auto* ctrl = new wxMediaCtrl();
    ctrl->Hide();
    wxLogNull quiet; // failures are results here, never boxes
    if (!ctrl->Create(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(1, 1), 0, wxEmptyString,
                      wxDefaultValidator, "tk-sound")) {
        // m_ctrl does not hold the control yet, so DestroyCtrl would not delete it.
        delete ctrl;
        DestroyCtrl();
        return false;
    }
    ctrl->Bind(wxEVT_MEDIA_PLAY, &CWxMediaPlayer::OnPlay, this);
    ctrl->Bind(wxEVT_MEDIA_STOP, &CWxMediaPlayer::OnStop, this);
    ctrl->Bind(wxEVT_MEDIA_FINISHED, &CWxMediaPlayer::OnFinished, this);
    m_ctrl = ctrl;
    m_parent = parent;
    return true;
}

// Unbinds first, so that deleting the control cannot report into this object, and deletes the
// control before the frame that is its parent. Both weak references may already be null if the
// main window took the control with it.
void CWxMediaPlayer::DestroyCtrl()
{
    if (wxMediaCtrl* ctrl = m_ctrl.get()) {
        ctrl->Unbind(wxEVT_MEDIA_PLAY, &CWxMediaPlayer::OnPlay, this);
        ctrl->Unbind(wxEVT_MEDIA_STOP, &CWxMediaPlayer::OnStop, this);
        ctrl->Unbind(wxEVT_MEDIA_FINISHED, &CWxMediaPlayer::OnFinished, this);
        delete ctrl;
    }
    m_ctrl = nullptr;
    m_parent = nullptr;
    if (m_ownHost) {
        delete m_ownHost;
        m_ownHost = nullptr;
    }
    m_active = false;
    ExitWait();
}

void CWxMediaPlayer::OnPlay(wxMediaEvent&)
{
    if (SSoundRecord* r = Current())
        ++r->playEvents;
}

void CWxMediaPlayer::OnStop(wxMediaEvent& e)
{
    e.Skip();
    if (SSoundRecord* r = Current()) {
        ++r->stopEvents;
        if (m_ctrl)
            r->positionAtStop = static_cast<long>(m_ctrl->Tell());
    }
}

// The count must rise before the loop ends, because PlaySound reads it for its result.
void CWxMediaPlayer::OnFinished(wxMediaEvent&)
{
    if (SSoundRecord* r = Current())
        ++r->finishedEvents;
    ExitWait();
}

void CWxMediaPlayer::ExitWait()
{
    if (m_waitLoop && m_waitLoop->IsRunning())
        m_waitLoop->ScheduleExit();
}

// Reads state and position before Stop changes them, and clears m_active only after the queued
// reports were handled, so that they still reach this sound's record.
void CWxMediaPlayer::CloseSound()
{
    wxMediaCtrl* ctrl = m_ctrl.get();
    if (ctrl && m_active) {
        SSoundRecord* r = Current();
        const wxMediaState state = ctrl->GetState();
        if (r && state == wxMEDIASTATE_PLAYING) {
            r->closed = true;
            r->positionAtClose = static_cast<long>(ctrl->Tell());
        }
        {
            wxLogNull quiet;
            ctrl->Stop();
        }
        // Reports the control queued for this sound are this sound's, not the next one's.
        ProcessCtrlEvents(ctrl);
    }
    m_active = false;
    ExitWait();
    // A window of our own goes with its sound, so that nothing hidden outlives it.
    if (m_ownHost)
        DestroyCtrl();
}

BOOL CWxMediaPlayer::IsPlaying() const
{
    wxMediaCtrl* ctrl = m_ctrl.get();
    return ctrl && m_active && ctrl->GetState() == wxMEDIASTATE_PLAYING ? TRUE : FALSE;
}

BOOL CWxMediaPlayer::PlaySound(const CString& path, BOOL wait)
{
    CloseSound();
    if (path.IsEmpty() || !EnsureCtrl())
        return FALSE;
    wxMediaCtrl* ctrl = m_ctrl.get();
    SSoundRecord record;
    record.path = path;
    bool loaded;
    {
        wxLogNull quiet;
        loaded = ctrl->Load(MediaOsPath(path));
    }
    if (loaded)
        record.length = WaitForMediaLength(ctrl);
    // m_active is still false here, so these reports are counted on no record.
    ProcessCtrlEvents(ctrl); // the load's own reports
    // Failed loads are recorded too, with length 0.
    m_history.push_back(record);
    while (m_history.size() > kHistoryMax)
        m_history.pop_front();
    if (!loaded || record.length <= 0)
        return FALSE;
    // Set before Play, so that the play report finds its record.
    m_active = true;
    bool started;
    {
        wxLogNull quiet;
        started = ctrl->Play();
    }
    if (!started) {
        m_active = false;
        return FALSE;
    }
    if (!wait)
        return TRUE;

    // Runs the program's events until the sound reports its end.
    wxGUIEventLoop loop;
    // Waits can nest: the outer loop is remembered here and restored after Run.
    wxGUIEventLoop* outer = std::exchange(m_waitLoop, &loop);
    int stoppedTicks = 0;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxMediaCtrl* c = m_ctrl.get();
        if (!c || !m_active) {
            loop.ScheduleExit();
            return;
        }
        // One tick found playing resets the count, so only an unbroken stop ends the wait.
        stoppedTicks = c->GetState() == wxMEDIASTATE_PLAYING ? 0 : stoppedTicks + 1;
        if (stoppedTicks >= kStoppedTicksMax)
            loop.ScheduleExit();
    });
    watch.Start(kWaitTickMs);
    loop.Run();
    watch.Stop();
    m_waitLoop = outer;
    // Closing the sound clears m_active, so a wait cut short that way returns FALSE.
    SSoundRecord* r = Current();
    return r && r->finishedEvents > 0 ? TRUE : FALSE;
}

// owner must be a wxWindow pointer passed as void*, since it is cast straight back.
BOOL CWxMediaPlayer::PlayMovie(const CString& path, void* owner)
{
    DShow player;
    return player.Play(path, static_cast<wxWindow*>(owner));
}

// A second call does nothing; otherwise g_previousPlayer would come to hold our own player.
void InstallWxMediaPlayer()
{
    if (g_wxPlayer)
        return;
    g_wxPlayer = std::make_unique<CWxMediaPlayer>();
    g_previousPlayer = InstallMediaPlayer(g_wxPlayer.get());
}

void RemoveWxMediaPlayer()
{
    if (!g_wxPlayer)
        return;
    // The previous player goes back in before ours is destroyed, so the installed pointer never
    // dangles.
    InstallMediaPlayer(g_previousPlayer);
    g_previousPlayer = nullptr;
    g_wxPlayer.reset();
}

CWxMediaPlayer* GetWxMediaPlayer()
{
    return g_wxPlayer.get();
}

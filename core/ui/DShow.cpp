#include "core/ui/DShow.h"

#include "core/MediaPlayback.h"
#include "core/MsgBox.h"
#include "core/ui/CWxMediaPlayer.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/mediactrl.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <utility>

namespace {

DShow::Observer g_observer;

// The wait for the end looks at the mouse, Esc and the movie this often.
constexpr int kTickMs = 5;
// A movie that stands stopped this many ticks without its end report broke off.
constexpr int kStoppedTicksMax = 400;

bool ButtonsOrEscDown()
{
    const wxMouseState mouse = wxGetMouseState();
    return mouse.LeftIsDown() || mouse.RightIsDown() || wxGetKeyState(WXK_ESCAPE);
}

bool IsEndingInput(const wxEvent& e, bool* esc)
{
    const wxEventType t = e.GetEventType();
    if (t == wxEVT_LEFT_DOWN || t == wxEVT_RIGHT_DOWN || t == wxEVT_LEFT_DCLICK || t == wxEVT_RIGHT_DCLICK) {
        *esc = false;
        return true;
    }
    if (t == wxEVT_KEY_DOWN || t == wxEVT_CHAR_HOOK) {
        *esc = static_cast<const wxKeyEvent&>(e).GetKeyCode() == WXK_ESCAPE;
        return *esc;
    }
    return false;
}

// Mouse buttons and keys; not the commands and reports that controls send, the movie's own
// among them.
bool IsUserInput(const wxEvent& e)
{
    const wxEventType t = e.GetEventType();
    if (t == wxEVT_MOTION || t == wxEVT_ENTER_WINDOW || t == wxEVT_LEAVE_WINDOW)
        return false;
    return dynamic_cast<const wxMouseEvent*>(&e) || dynamic_cast<const wxKeyEvent*>(&e);
}

} // namespace

DShow::DShow() = default;

DShow::~DShow()
{
    Release();
}

DShow::Observer DShow::SetObserver(Observer observer)
{
    return std::exchange(g_observer, std::move(observer));
}

void DShow::Init(wxWindow* owner)
{
    m_owner = owner;
    m_playing = 0;
    m_initialised = 1;
}

void DShow::Notify(EStep step)
{
    if (g_observer)
        g_observer(*this, step);
}

BOOL DShow::Stop()
{
    m_playing = 0;
    wxMediaCtrl* video = m_video.get();
    if (!video)
        return FALSE;
    wxLogNull quiet;
    return video->Stop() ? TRUE : FALSE;
}

void DShow::Release()
{
    Stop();
    if (m_filtering) {
        wxEvtHandler::RemoveFilter(this);
        m_filtering = false;
    }
    if (wxMediaCtrl* video = m_video.get()) {
        video->Hide();
        delete video; // the pipeline goes with it
    }
    m_video = nullptr;
}

int DShow::FilterEvent(wxEvent& event)
{
    if (!m_playing || !IsUserInput(event))
        return Event_Skip;
    bool esc = false;
    if (m_armed && IsEndingInput(event, &esc))
        End(esc ? EEnd::Esc : EEnd::Click);
    // Nothing the user does while the movie runs reaches the windows below it.
    return Event_Processed;
}

void DShow::End(EEnd why)
{
    if (m_end == EEnd::None)
        m_end = why;
    if (m_loop && m_loop->IsRunning())
        m_loop->ScheduleExit();
}

void DShow::OnTick()
{
    wxMediaCtrl* video = m_video.get();
    if (!video) {
        End(EEnd::Broken);
        return;
    }
    if (!m_runningTold) {
        m_runningTold = true;
        Notify(EStep::Running);
    }
    if (!m_armed) {
        // The click or key that started the movie must be let go first.
        if (!ButtonsOrEscDown()) {
            m_armed = true;
            Notify(EStep::Armed);
        }
    } else {
        const wxMouseState mouse = wxGetMouseState();
        if (wxGetKeyState(WXK_ESCAPE))
            End(EEnd::Esc);
        else if (mouse.LeftIsDown() || mouse.RightIsDown())
            End(EEnd::Click);
    }
    m_stoppedTicks = video->GetState() == wxMEDIASTATE_PLAYING ? 0 : m_stoppedTicks + 1;
    if (m_stoppedTicks >= kStoppedTicksMax)
        End(EEnd::Broken);
}

BOOL DShow::Play(const CString& path, wxWindow* owner)
{
    if (!m_initialised) {
        if (!owner && wxTheApp)
            owner = wxTheApp->GetTopWindow();
        Init(owner);
    }
    m_end = EEnd::None;
    m_armed = false;
    m_runningTold = false;
    m_runTries = 0;
    if (!m_owner) {
        MsgNotice("%s", kMovieErrCreating);
        return FALSE;
    }

    // The window is made at its final place's centre and shown before the movie loads, so the
    // video sink draws into it from the first frame instead of opening a window of its own.
    const wxSize client = m_owner->GetClientSize();
    CMediaCtrl* video = new CMediaCtrl();
    {
        wxLogNull quiet;
        if (!video->Create(m_owner, wxID_ANY, wxEmptyString, wxPoint(client.x / 2, client.y / 2),
                           wxSize(1, 1), 0, wxEmptyString, wxDefaultValidator, "tk-movie")) {
            delete video;
            MsgNotice("%s", kMovieErrCreating);
            return FALSE;
        }
    }
    m_video = video;
    video->Bind(wxEVT_MEDIA_FINISHED, [this](wxMediaEvent&) { End(EEnd::Completion); });

    bool loaded;
    {
        wxLogNull quiet;
        loaded = video->Load(MediaOsPath(path));
    }
    if (!loaded || WaitForMediaLength(video) <= 0) {
        MsgNotice("%s", kMovieErrBuilding);
        Release();
        return FALSE;
    }
    // The movie's own size from its header; the control learns it too late (or never) to place
    // its window.
    const CSize own = ReadAviFrameSize(path);
    m_native = own.cx > 0 ? wxSize(own.cx, own.cy) : static_cast<CMediaCtrl*>(video)->VideoSize();

    const CRect place = MovieWindowRect(CRect(0, 0, client.x, client.y), CSize(m_native.x, m_native.y));
    m_placed = wxRect(place.left, place.top, place.Width(), place.Height());
    video->SetSize(m_placed);
    if (video->GetRect() != m_placed) {
        MsgNotice("%s", kMovieErrPosition);
        Release();
        return FALSE;
    }
    video->Raise();

    bool running = false;
    for (m_runTries = 1; m_runTries <= kMovieRunTries; ++m_runTries) {
        {
            wxLogNull quiet;
            running = video->Play();
        }
        if (running || m_runTries == kMovieRunTries)
            break;
        wxMilliSleep(kMovieRunRetryMs);
    }
    if (!running) {
        MsgNotice("%s", kMovieErrRunning);
        Release();
        return FALSE;
    }

    m_playing = 1;
    wxEvtHandler::AddFilter(this);
    m_filtering = true;
    wxGUIEventLoop loop;
    m_loop = &loop;
    m_stoppedTicks = 0;
    wxTimer tick;
    tick.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTick(); });
    tick.Start(kTickMs);
    loop.Run();
    tick.Stop();
    m_loop = nullptr;
    // Input queued while the movie ended goes to the filter, not to the windows below.
    if (wxEventLoopBase* active = wxEventLoopBase::GetActive()) {
        active->YieldFor(wxEVT_CATEGORY_USER_INPUT);
    } else {
        wxGUIEventLoop drain;
        wxEventLoopActivator activate(&drain);
        drain.YieldFor(wxEVT_CATEGORY_USER_INPUT);
    }
    Notify(EStep::Ended);
    Release();
    return TRUE;
}

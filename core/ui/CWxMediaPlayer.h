#pragma once
// The program's player on wxMediaCtrl (GStreamer): one sound at a time in a hidden control, and
// movies through DShow. A sound plays in a control of the main window (or, before there is one,
// of a hidden window of its own that goes with the sound); a new sound stops the one playing.
// A medium that loads with length 0 did not load.
#include "core/MediaPlayback.h"
#include "platform/base/CString.h"

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/mediactrl.h>
#include <wx/weakref.h>

#include <deque>

class wxMediaEvent;
class wxFrame;
class wxGUIEventLoop;
class wxWindow;

// What happened to one sound, as the control reported it.
struct SSoundRecord {
    CString path;
    long length = 0; // milliseconds, as loaded
    int playEvents = 0;
    int stopEvents = 0;
    int finishedEvents = 0;
    long positionAtStop = -1; // where the control stood when it reported the stop
    bool closed = false;      // stopped by the next sound or CloseSound
    long positionAtClose = -1;
};

class CWxMediaPlayer : public IMediaPlayer, public wxEvtHandler {
public:
    CWxMediaPlayer();
    ~CWxMediaPlayer() override;

    BOOL PlaySound(const CString& path, BOOL wait) override;
    void CloseSound() override;
    BOOL IsPlaying() const override;
    BOOL PlayMovie(const CString& path, void* owner) override;

    // The current sound's control (null when none was made) and the last sounds, oldest first.
    wxMediaCtrl* GetSoundCtrl() const { return m_ctrl.get(); }
    const std::deque<SSoundRecord>& History() const { return m_history; }

private:
    bool EnsureCtrl();
    void DestroyCtrl();
    SSoundRecord* Current();
    void OnPlay(wxMediaEvent& e);
    void OnStop(wxMediaEvent& e);
    void OnFinished(wxMediaEvent& e);
    void ExitWait();

    wxWeakRef<wxMediaCtrl> m_ctrl;
    wxWeakRef<wxWindow> m_parent;
    wxFrame* m_ownHost = nullptr; // a hidden window of our own while no main window exists
    wxGUIEventLoop* m_waitLoop = nullptr;
    bool m_active = false; // the current record still belongs to the control
    std::deque<SSoundRecord> m_history;
};

// Installs the player on wxMediaCtrl for the program (the frame calls this at start-up) and
// removes it at exit.
void InstallWxMediaPlayer();
void RemoveWxMediaPlayer();
CWxMediaPlayer* GetWxMediaPlayer();

// How long a medium may take to tell its length: loading runs on the player's own thread and
// the length comes once the stream was read, which on a busy machine takes a while.
constexpr int kMediaLengthWaitMs = 3000;
// Waits (without dispatching events) until the control knows its medium's length; 0 when it
// never does.
long WaitForMediaLength(wxMediaCtrl* ctrl);
// The media control with the video's own size as its player reports it (its best size is cut
// to its minimum and cached).
class CMediaCtrl : public wxMediaCtrl {
public:
    wxSize VideoSize() const;
};
// The OS path of a program path, as GStreamer opens it.
wxString MediaOsPath(const CString& path);

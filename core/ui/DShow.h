#pragma once
// The movie player: a modal movie in a child window of its owner (the main window unless told
// otherwise), at the movie's own size cut to the owner's client area less 64 pixels a side,
// centred. It ends when the movie does, on a mouse click made after it started, or on Esc; the
// click or key that ends it goes no further. A click held down when the movie starts does not
// end it. One player lives for one movie: idle, loaded, running, released; its window is
// destroyed before Play returns.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/gdicmn.h>
#include <wx/weakref.h>

#include <functional>

class wxGUIEventLoop;
class wxMediaCtrl;
class wxMediaEvent;
class wxTimer;
class wxWindow;

class DShow : public wxEventFilter {
public:
    enum class EEnd { None, Completion, Click, Esc, Broken };
    // The steps an observer is told of: the movie runs in its window; the buttons and Esc held
    // at the start were released, so the user may now end it; it ended.
    enum class EStep { Running, Armed, Ended };
    using Observer = std::function<void(DShow& player, EStep step)>;

    DShow();
    ~DShow() override;

    void Init(wxWindow* owner);
    // Loads and plays path (a program path) and returns when it ends; failures are shown as
    // notices and leave nothing behind.
    BOOL Play(const CString& path, wxWindow* owner);
    BOOL Stop();
    void Release();

    // Watches every movie (tests); returns the previous observer.
    static Observer SetObserver(Observer observer);

    // The movie's window while it runs, its place in the owner, its own size, and what ended it.
    wxMediaCtrl* VideoWindow() const { return m_video.get(); }
    wxWindow* Owner() const { return m_owner; }
    wxRect m_placed;
    wxSize m_native;
    EEnd m_end = EEnd::None;
    int m_runTries = 0;

    int m_playing = 0;
    int m_initialised = 0;

protected:
    int FilterEvent(wxEvent& event) override;

private:
    void End(EEnd why);
    void OnTick();
    void Notify(EStep step);

    wxWeakRef<wxMediaCtrl> m_video;
    wxWindow* m_owner = nullptr;
    wxGUIEventLoop* m_loop = nullptr;
    bool m_armed = false;
    bool m_runningTold = false;
    bool m_filtering = false;
    int m_stoppedTicks = 0;
};

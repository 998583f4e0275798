#pragma once
// Rectangles and state bits the main frame keeps for the tool windows, and the arithmetic of
// the status-pane progress bar.
#include "platform/base/CString.h"
#include "platform/base/Geom.h"
#include "platform/base/WinTypes.h"

// The window-state field of the settings' run-time word.
enum : WORD {
    kWindowStateUnknown = 0x0000,
    kWindowStateMinimised = 0x0008,
    kWindowStateNormal = 0x0010,
    kWindowStateMaximised = 0x0018,
};
void SetWindowStateField(WORD& runFlags, WORD state);
WORD GetWindowStateField(WORD runFlags);

// The window rectangle that tool windows place themselves against: the frame's outer rectangle
// (or the work area when maximised) shrunk by the margins of a size change or of a move.
CRect ShrinkAfterSize(const CRect& r); // left + 4, top + 8, right - 6, bottom - 8
CRect ShrinkAfterMove(const CRect& r); // left + 6, top + 4, right - 4, bottom - 8

// Where the progress control goes in its pane: after the message (its width plus twice a border
// of two blanks), then size percent of what is left, inset by a tenth of the height.
CRect ProgressBarRect(const CRect& pane, const CString& message, int textWidth, int spaceWidth, int size);

// The busy indicator: the message followed by a run of dots that grows by one per step, from 1
// to 21 and then back to 1. The dot counter is shared by every bar; stepCount is the bar's own.
CString ProgressStepText(const CString& text, const CString& baseMessage, int& stepCount);

// Who maximised the window: the map view's full-size picture maximises it for itself and puts it
// back afterwards, but never un-maximises a window the user maximised.
class CMapMaximise {
public:
    // The map view wants the window maximised; TRUE when it is to be maximised now.
    bool Maximise(bool maximised)
    {
        if (maximised)
            return false;
        m_byMap = true;
        return true;
    }
    // The map view is done with the window; TRUE when it is to be restored now.
    bool Restore(bool maximised)
    {
        const bool mine = m_byMap && maximised;
        m_byMap = false;
        return mine;
    }

private:
    bool m_byMap = false;
};

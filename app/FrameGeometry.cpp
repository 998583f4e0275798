#include "FrameGeometry.h"

#include "core/CSet.h"

#include <cstring>

void SetWindowStateField(WORD& runFlags, WORD state)
{
    runFlags = static_cast<WORD>((runFlags & ~kRunWindowStateMask) | (state & kRunWindowStateMask));
}

WORD GetWindowStateField(WORD runFlags)
{
    return static_cast<WORD>(runFlags & kRunWindowStateMask);
}

CRect ShrinkAfterSize(const CRect& r)
{
    return CRect(r.left + 4, r.top + 8, r.right - 6, r.bottom - 8);
}

CRect ShrinkAfterMove(const CRect& r)
{
    return CRect(r.left + 6, r.top + 4, r.right - 4, r.bottom - 8);
}

CRect ProgressBarRect(const CRect& pane, const CString& message, int textWidth, int spaceWidth, int size)
{
    int border = 2 * spaceWidth;
    CRect rect = pane;
    if (!message.IsEmpty())
        rect.left += textWidth + 2 * border;
    rect.left += (rect.right - rect.left) * (100 - size) / 100;
    if (rect.right < rect.left)
        rect.right = rect.left;
    int inset = (rect.bottom - rect.top) / 10;
    rect.top += inset;
    rect.bottom -= inset;
    return rect;
}

namespace {
// Shared by all bars: the counter of the last dot written and the dots themselves.
int g_dotCounter = 0;
char g_dots[22] = {};
} // namespace

CString ProgressStepText(const CString& text, const CString& baseMessage, int& stepCount)
{
    if (stepCount != 0)
        ++g_dotCounter;
    else
        g_dotCounter = 21;
    if (g_dotCounter > 20) {
        // Only the first twenty places are cleared; the last one keeps its dot, which shows
        // again once the run has grown back to it.
        std::memset(g_dots, 0, 20);
        g_dotCounter = 0;
    }
    g_dots[g_dotCounter] = '.';
    CString out = text.IsEmpty() ? baseMessage : text;
    out += g_dots;
    ++stepCount;
    return out;
}

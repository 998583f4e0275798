/*
 * Creates a progress bar through a replaceable factory and escapes text for HTML. The factory has
 * to be installed before a CCheckerBar is constructed, because the constructor asks for it once.
 */
#include "checker/CheckerStatus.h"

#include <utility>

namespace {
CheckerBarFactory g_factory = nullptr;
}

CheckerBarFactory InstallCheckerBar(CheckerBarFactory factory)
{
    // Hands back the former factory, so a caller can restore it later.
    return std::exchange(g_factory, factory);
}

CCheckerBar::CCheckerBar(const char* text, int size, int max)
{
    if (g_factory)
        m_bar = g_factory(text, size, max);
}

CString HtmlEscape(const CString& text)
{
    CString out;
    for (char c : text.str()) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

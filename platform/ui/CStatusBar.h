#pragma once
// The frame's status bar: panes of a fixed width or one that stretches, each with its text.
#include "platform/base/CString.h"
#include "platform/base/Geom.h"
#include "platform/base/WinTypes.h"

#include <wx/statusbr.h>

#include <vector>

namespace plat {

enum : UINT {
    SBPS_NORMAL = 0x0000,
    SBPS_NOBORDERS = 0x0100,
    SBPS_POPOUT = 0x0200,
    SBPS_STRETCH = 0x0800,
};

class CStatusBar : public wxStatusBar {
public:
    CStatusBar() = default;
    BOOL Create(wxWindow* parent, int id);

    // count separator panes (no indicators).
    BOOL SetIndicators(int count);
    int GetCount() const { return static_cast<int>(m_styles.size()); }
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    void GetPaneInfo(int index, UINT& style, int& width) const;
    BOOL SetPaneText(int index, const char* text, BOOL update = TRUE);
    CString GetPaneText(int index) const;
    void GetItemRect(int index, CRect& rect) const;

private:
    void ApplyWidths();
    std::vector<UINT> m_styles;
    std::vector<int> m_widths;
};

} // namespace plat

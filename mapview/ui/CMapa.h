#pragma once
// "# Map": one map picture (PNG, JPG, BMP, GIF, SHP or S16), fitted to the window or at real
// size with scroll bars; another picture can be loaded and the shown one saved in another
// format. The arithmetic is MapaLayout's and MapaScroll's.
#include "graphics/CDibPic.h"
#include "mapview/MapPictureTools.h"
#include "platform/ui/CDialog.h"

#include <wx/gdicmn.h>

class wxPanel;
class wxScrollBar;

class CMapa : public plat::CDialog {
public:
    enum : int { ID_LOAD = 1597, ID_SAVE_AS = 1595, ID_ZOOM = 32940 };

    explicit CMapa(wxWindow* parent = nullptr);

    CString m_fileName; // a full path, or a pattern that starts with the file dialog
    int m_fit = 1;
    wxSize m_initialSize = wxDefaultSize; // the window's size before it is maximised
    CDibPic m_picture;
    int m_xOff = 0, m_yOff = 0;

    // The menu's commands (the tests call them as the menu does); each item is enabled only
    // when it has something to act on.
    bool IsMenuItemEnabled(int id) const;
    wxWindow* MenuItem(int id) const;
    void OnLoadPicture();
    void OnSaveAs();
    void OnZoom();
    // One scroll action of a bar (horizontal or vertical).
    void OnScroll(bool horizontal, EMapaScroll code, int thumb);
    const SMapaLayout& Layout_() const { return m_layout; }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    void DoLayout();
    void SetCaption();
    void Paint();

    wxPanel* m_view = nullptr;
    wxScrollBar* m_hbar = nullptr;
    wxScrollBar* m_vbar = nullptr;
    wxWindow* m_loadButton = nullptr;
    wxWindow* m_saveButton = nullptr;
    wxWindow* m_zoomButton = nullptr;
    SMapaLayout m_layout;
    bool m_failed = false;
};

// The viewer of the program's "Show Map Picture" command: the game folder's MAP pictures.
void ShowMapPictureViewer();
// The viewer on one picture (an empty path starts with the file dialog), fitted to its window,
// first shown at width x height.
void ShowMapPictureFile(const CString& path, int width, int height);
// Installs the viewer and the batch converter as the frame's map picture tools.
void InstallMapPictureTools();

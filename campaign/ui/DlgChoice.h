#pragma once
// "Scenario choice editor" (dialog 544): a choice pseudo-scenario's choices on its map picture,
// placed with the mouse and edited beside it. The decisions are DlgChoiceData's.
#include "campaign/DlgChoiceData.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CImageList.h"

#include <wx/bitmap.h>

class wxDC;
class wxListBox;

class DlgChoice : public plat::CDialog {
public:
    enum : UINT { IDD = 544 };
    explicit DlgChoice(wxWindow* parent = nullptr);

    DlgChoiceData& Data() { return m_data; }
    // An edit left (its kill focus): the field's change goes into the current choice.
    void OnFieldLeft(int id);
    // The map frame's mouse, in the frame's own coordinates.
    void OnMapMouseMove(int x, int y);
    void OnMapClick(int x, int y);
    wxWindow* MapFrame() const { return m_map; }
    // What the map frame shows: the picture, then the choices' flags and the selection's
    // outline, clipped to the area.
    void PaintMap(wxDC& dc);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void ShowMembers();
    void OnPaintMap();
    void Run(void (DlgChoiceData::*handler)());

    DlgChoiceData m_data;
    wxListBox* m_list = nullptr;
    wxWindow* m_map = nullptr;
    plat::CImageList m_marks;
    wxBitmap m_shown;
    int m_shownGeneration = -1;
    int m_shownRepaint = -1;
};

// Installs the editor for the campaign view's "Edit Choice scenario".
void InstallChoiceEditorDialog();

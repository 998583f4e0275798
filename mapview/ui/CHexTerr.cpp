#include "mapview/ui/CHexTerr.h"

#include "core/CSet.h"
#include "data/GameTexts.h"
#include "platform/base/FileSys.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include <cstdio>

int TerrainCheckId(int terrain)
{
    return terrain == 18 ? 1684 : 1664 + terrain;
}

CHexTerr::CHexTerr(uint8_t* filter, int* labels, wxWindow* parent)
    : plat::CDialog(334, parent, "Terrain Types"), m_filter(filter), m_labelsOut(labels)
{
    if (labels)
        m_labels = *labels;
}

void CHexTerr::BuildControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    // The side picture: built-in bitmap 416 unless the interface folder gives its own (that of
    // the e-file folder when it holds one, else the game folder's), read as every interface
    // picture is: PNG or BMP by its name, its size checked before decoding, never a box.
    CString base = theSettings.EFileFolder;
    if (!plat::FileExists(base + "TESSELKIT_UI/imaTerrMenu.png") &&
        !plat::FileExists(base + "TESSELKIT_UI/imaTerrMenu.bmp"))
        base = theSettings.GameFolder;
    top->Add(CreateResourcePicture(this, 3152, 416), 0, wxALL, 6);
    m_side.LoadControlImageFile(this, 3152, "imaTerrMenu", 416, base + "TESSELKIT_UI/");
    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 2, 12);
    for (int t = 0; t < 19; ++t)
        grid->Add(new wxCheckBox(this, TerrainCheckId(t), wxString::Format("%02d", t)));
    right->Add(grid, 0, wxALL, 6);
    right->Add(new wxCheckBox(this, 1997, "Show Labels when possible"), 0, wxALL, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* all = new wxButton(this, 1682, "Set &All");
    auto* none = new wxButton(this, 1683, "&Reaset All");
    auto* water = new wxButton(this, 3010, "Set Water");
    buttons->Add(all);
    buttons->Add(none, 0, wxLEFT, 4);
    buttons->Add(water, 0, wxLEFT, 4);
    right->Add(buttons, 0, wxALL, 6);
    auto* ok = new wxBoxSizer(wxHORIZONTAL);
    ok->Add(new wxButton(this, wxID_OK, "OK"));
    ok->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxLEFT, 4);
    right->Add(ok, 0, wxALIGN_RIGHT | wxALL, 6);
    top->Add(right, 1, wxEXPAND);
    SetSizerAndFit(top);
    all->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSetAll(); });
    none->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnResetAll(); });
    water->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSetWater(); });
}

BOOL CHexTerr::OnInitDialog()
{
    plat::CDialog::OnInitDialog();
    if (!m_filter)
        return TRUE;
    for (int t = 0; t < 19; ++t) {
        m_checks[t] = m_filter[t] ? 1 : 0;
        char text[96];
        std::snprintf(text, sizeof text, "%02d %s", t, TerrainTypeNames[t]);
        if (wxWindow* w = FindWindow(TerrainCheckId(t)))
            w->SetLabel(plat::ToWx(CString(text)));
    }
    Fit();
    UpdateData(FALSE);
    return TRUE;
}

void CHexTerr::DoDataExchange(plat::CDataExchange* pDX)
{
    for (int t = 0; t < 19; ++t)
        plat::DDX_Check(pDX, TerrainCheckId(t), m_checks[t]);
    plat::DDX_Check(pDX, 1997, m_labels);
}

// The buttons set the 19 terrain boxes only: what the user ticked elsewhere in the dialog (the
// labels box) is read first so that showing the boxes again keeps it.
void CHexTerr::OnSetAll()
{
    UpdateData(TRUE);
    SetAllTerrain(m_checks);
    UpdateData(FALSE);
}

void CHexTerr::OnResetAll()
{
    UpdateData(TRUE);
    ResetAllTerrain(m_checks);
    UpdateData(FALSE);
}

void CHexTerr::OnSetWater()
{
    UpdateData(TRUE);
    SetWaterTerrain(m_checks);
    UpdateData(FALSE);
}

void CHexTerr::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_filter) {
        for (int t = 0; t < 19; ++t)
            m_filter[t] = m_checks[t] ? 1 : 0;
        if (m_labelsOut)
            *m_labelsOut = m_labels;
    }
    EndDialog(IDOK);
}

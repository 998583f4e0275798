#pragma once
// "Create tiled map from bitmap template  (pix color =  map's terrain )": the template picture,
// the pixel the map starts at and the terrain types to leave out. The fields and rules are
// SImportMapTemplate's.
#include "mapview/MapTemplate.h"
#include "platform/ui/CDialog.h"

#include <array>

class CDlgImportMapTemplate : public plat::CDialog {
public:
    explicit CDlgImportMapTemplate(wxWindow* parent = nullptr);

    SImportMapTemplate m_data;
    std::array<uint8_t, 19> m_result{}; // the exclusion flags taken by OK

    // The file button: asks for a template and takes it when it is fit.
    void OnGetFile();
    // What OK does: TRUE (the flags taken, the path remembered) when a template is loaded.
    BOOL Accept();

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;

private:
    void ClampRange();
    void ShowFields();
    void PaintPreview();
};

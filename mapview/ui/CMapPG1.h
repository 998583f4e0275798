#pragma once
// "Create map from PG / AG scenario": picks the Panzer General set file or the Allied General
// scenario file a map is imported from, shows its size and proposes the output name and map
// number. The decisions are CMapPG1Data's; the dialog moves them to and from its controls.
#include "mapview/OldMapImport.h"
#include "platform/ui/CDialog.h"

class wxListCtrl;

class CMapPG1 : public plat::CDialog {
public:
    explicit CMapPG1(wxWindow* parent = nullptr);

    CMapPG1Data m_data;
    int m_index = 0; // the selected source

    // What OK does: TRUE when the chosen source exists (the folder is remembered then).
    BOOL Accept();
    // A source picked in the list, as a click does.
    void SelectSource(int index);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;

private:
    void FillSources();
    void FillMapFiles();
    void ShowTexts();
    void OnDataFolder();
    void OnOutputFolder();

    wxListCtrl* m_sources = nullptr;
    wxListCtrl* m_maps = nullptr;
    bool m_filling = false;
};

#pragma once
// "Check Scenarios" (dialog 249) over CListaData: the scenarios of an equipment-file folder
// with their intro, map picture and music checked, a picture of the selected one, the report
// and the choice of a scenario to load.
#include "platform/base/Geom.h"
#include "platform/ui/CDialog.h"
#include "scenario/ScnInfo.h"

class CStaticPic;
class wxListBox;

class CListaWnd : public plat::CDialog {
public:
    enum : UINT {
        IDD = 249,
        IDC_LIST = 1376,
        IDC_FOLDER = 1377,
        IDC_PICK_FOLDER = 1378,
        IDC_SORT_TITLE = 2233,
        IDC_SORT_FILE = 1152,
        IDC_SHOWN = 1801,
        IDC_HIDDEN = 2241,
        IDC_SHOW_MAP = 2950,
        IDC_CSV = 1384,
        IDC_MISSING_ONLY = 1385,
        IDC_REPORT = 3,
        IDC_EDIT_INTRO = 1215,
        IDC_ITEMS = 1136,
        IDC_TITLE = 1826,
        IDC_FILE = 1827,
        IDC_MAP = 1596,
        IDC_INTRO = 1010,
        IDC_FOLDER_LINE = 1019,
        IDC_SHOW = 1018,
        IDC_PICTURE = 1936,
    };
    explicit CListaWnd(wxWindow* parent = nullptr);

    CListaData m_data;
    int m_selected = -1;

    // What the controls' events do (the tests call them as the events do).
    void Rescan();
    void FillList();
    void ShowSelected();
    void OnSelChange();
    void OnOptionChanged();
    void OnPickFolder();
    void OnFolderLeft();
    void OnReport();
    void OnEditIntro();
    void OnLoad();
    // The picture shown (hidden when none could be loaded).
    BOOL ShowPicture(const CString& path);
    CStaticPic* Picture() const { return m_picture; }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;

private:
    std::vector<CListaData::SItem> m_items;
    CStaticPic* m_picture = nullptr;
    CRect m_frame;
    bool m_frameTaken = false;
};

// The document's "List SCN files" command: the dialog, then the chosen file opened (after the
// save question of the loaded game).
void RunCheckScenarios();

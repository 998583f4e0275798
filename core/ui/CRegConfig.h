#pragma once
// "Settings, Folders and Files" (dialog 231): the game, e-file and log folders, the two
// description files, the option check boxes, the storage switch between the per-user settings
// file and a local INI file, "Make it" for a new e-file folder, and sound and video tests. A
// thin window over CRegConfigData, which decides what every button and OK does.
#include "core/CRegConfigData.h"
#include "platform/ui/CDialog.h"

class wxComboBox;
class wxScrolledWindow;

class CRegConfig : public plat::CDialog {
public:
    enum : UINT {
        IDD = 231,
        IDC_USE_REGISTRY = 2297,
        IDC_USE_LOCAL_INI = 2296,
        IDC_GAME_FOLDER = 1312,
        IDC_SELECT_GAME_FOLDER = 1319,
        IDC_EFILE_FOLDER = 2391,
        IDC_NEW_EFILE = 2393,
        IDC_MAKE_EFILE = 2392,
        IDC_SOUND_TEXT = 1321,
        IDC_SELECT_SOUND_TEXT = 1330,
        IDC_ICON_TEXT = 1323,
        IDC_SELECT_ICON_TEXT = 1335,
        IDC_LOG_FOLDER = 2791,
        IDC_SELECT_LOG_FOLDER = 1924,
        IDC_LAST_OPEN = 1419,
        IDC_EQP_LOADED = 1377,
        IDC_TEXT_LOADED = 1378,
        IDC_DAT_LOADED = 1379,
        IDC_SCROLL_STEP = 1728,
        IDC_TEST_SOUNDS = 1332,
        IDC_TEST_VIDEOS = 2941,
        IDC_HOME_PAGE = 1887,
        IDC_CONTACT_MAIL = 1888,
        IDC_REPO_ADDRESS = 2615,
        IDC_SEARCH_PAGE = 2616,
    };

    explicit CRegConfig(wxWindow* parent = nullptr);

    CRegConfigData m_data;

    // The handlers, as the controls call them (tests call them too).
    void OnSelectGameFolder();
    void OnSelectLogFolder();
    void OnSelectSoundText();
    void OnSelectIconText();
    void OnMakeEFileFolder();
    void OnUseRegistry();
    void OnUseLocalIni();
    void OnTestSounds();
    void OnTestVideos();
    void OnOK() override;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnCancel() override;

private:
    void FillCombo();
    // The controls into the members; false when a value was refused (its message shown).
    bool ReadControls();
    void ShowControls();

    wxScrolledWindow* m_form = nullptr;
    wxComboBox* m_combo = nullptr;
};

// Runs the dialog modally without a parent (the settings command and the first start).
void RunSettingsDialog();

#pragma once
// "CFG file settings" (dialog 557): the variables the rules file sets on the left, the ones it
// may still set on the right, the value and help of the selected one. What each button does to
// the lists and the file is DlgCfgFile's; this window shows its state.
#include "platform/ui/CDialog.h"
#include "scenario/DlgCfgFile.h"

class wxListBox;
class wxTextCtrl;
class wxStaticText;

class CCfgFileDialog : public plat::CDialog {
public:
    enum : UINT {
        IDD = 557,
        IDC_PATH = 1025,
        IDC_CURRENT = 2773,
        IDC_AVAILABLE = 2774,
        IDC_ADD = 2966,
        IDC_ADD_NEW = 3019,
        IDC_REMOVE = 1924,
        IDC_VALUE = 2295,
        IDC_HELP = 2001,
        IDC_AVAILABLE_HELP = 2967,
        IDC_ATTACH_HELP1 = 2657,
        IDC_ATTACH_HELP2 = 3020,
    };

    explicit CCfgFileDialog(wxWindow* parent = nullptr);

    DlgCfgFile m_cfg;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void ShowState();
    void ReadValueBox();
    void OnAdd();
    void OnAddNew();
    void OnRemove();

    wxListBox* m_current = nullptr;
    wxListBox* m_available = nullptr;
    wxTextCtrl* m_value = nullptr;
    wxStaticText* m_help = nullptr;
    wxStaticText* m_availableHelp = nullptr;
    wxStaticText* m_attach1 = nullptr;
    wxStaticText* m_attach2 = nullptr;
    wxStaticText* m_path = nullptr;
};

// Runs the editor on a file with a caption, modally.
void RunCfgFileEditor(const CString& caption, const CString& path);

#pragma once
// The fronts and factions windows: dialog 515 shows the two masks of one country as lists of
// the named bits set (modal in every mode, modeless for the equipment view), dialog 516 edits
// one mask bit by bit, dialog 364 shows a country's information text. The decisions are those
// of DlgFronts and DlgFrontEdit.
#include "platform/ui/CDialog.h"
#include "scenario/DlgFronts.h"

#include <functional>

class DlgFrontsWnd : public plat::CDialog {
public:
    enum : UINT {
        IDD = 515,
        IDC_FRONTS_MASK = 2317,
        IDC_FACTIONS_MASK = 2353,
        IDC_FRONTS_LIST = 2354,
        IDC_FACTIONS_LIST = 2355,
        IDC_EDIT_FRONTS = 1924,
        IDC_EDIT_FACTIONS = 2356,
        IDC_PLAYER = 1168,
        IDC_COUNTRY = 1046,
        IDC_INFO = 1192,
    };
    explicit DlgFrontsWnd(wxWindow* parent = nullptr);
    ~DlgFrontsWnd() override;

    DlgFronts m_fronts;
    // Run after OK stored the masks into an equipment item (mode 1), so the opener can show the
    // item again.
    std::function<void()> m_afterStore;
    // Whether the last OK wrote a mask (a look closed with OK writes nothing).
    BOOL m_wrote = FALSE;

    // Modeless for the equipment view (mode 1): holder receives the window and is cleared when
    // the window goes. FALSE when the window cannot be made or holder is empty.
    BOOL CreateModeless(wxWindow** holder);
    // The equipment view's selection moved.
    void ShowItem(int item);
    // Fills the lists, the info button and the title from the decisions.
    void Refresh();
    // The bit editor on one mask, run as its "Edit..." buttons run it (tests pass a runner).
    void EditMask(BOOL fronts);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnMaskTyped(int id);
    wxWindow** m_holder = nullptr;
    bool m_following = false; // the view shows an item this window stored on its way to another
};

class DlgFrontEditWnd : public plat::CDialog {
public:
    enum : UINT { IDD = 516, IDC_VALUE = 2317, IDC_INFO = 1192 };
    explicit DlgFrontEditWnd(wxWindow* parent = nullptr);

    DlgFrontEdit m_edit;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;

private:
    void ShowChecks();
};

class DlgInfoWnd : public plat::CDialog {
public:
    enum : UINT { IDD = 364, IDC_TEXT = 1858 };
    DlgInfoWnd(const CString& title, const CString& body, wxWindow* parent = nullptr);

protected:
    void BuildControls() override;

private:
    CString m_body;
};


// The fronts dialog the equipment windows open through their hook: mode 1 edits the item `code`
// of efile (OK stores into it), mode 2 edits the masks given for that item, mode 3 edits masks
// given for a country chosen in the dialog (filters). TRUE on OK, with the masks in fronts and
// factions. Modes 2 and 3 change no file.
BOOL RunEqpFrontsDialog(int mode, EFile* efile, int code, int country, uint32_t& fronts, uint32_t& factions);

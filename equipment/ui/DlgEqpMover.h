#pragma once
// "Change slot item" (dialog 502): choose the slot an item moves, swaps or copies to. The
// candidates are CEqpMover's; the opener carries the action out (ApplyEqpMove).
#include "equipment/EqpMover.h"
#include "equipment/ui/EqpUi.h"
#include "platform/ui/CDialog.h"

class wxListBox;

class DlgEqpMover : public plat::CDialog {
public:
    enum : int {
        IDD = 502,
        IDC_ITEM = 1085,
        IDC_LIST = 1804,
        IDC_COUNTRY = 1046,
        IDC_CLASS = 1129,
        IDC_ONLY_EMPTY = 1120,
        IDC_VIEW_FILTER = 1709,
        IDC_MOVE = 2220,
        IDC_SWAP = 2221,
        IDC_COPY = 1748,
        IDC_SOURCE_ICON = 1366,
        IDC_DEST_ICON = 1367,
    };

    DlgEqpMover(EFile& efile, int source, wxWindow* parent = nullptr);

    CEqpMover m_mover;
    int m_action = kEqpMoveNone;
    int m_destination = -1;

    void Refill();
    void End(int action);
    wxListBox* List() const;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;

private:
    void ShowIcons();
    CEqpIconBox* m_source = nullptr;
    CEqpIconBox* m_dest = nullptr;
};

// The equipment view's "Change slot item": the dialog on the source with the view's filters,
// then the chosen action. TRUE when the file changed.
BOOL RunEqpMover(int source, int viewCountry, int viewClass);

#pragma once
// The medals and casualties window (dialog 380, "Unit's Medals and Casualties"): modeless, one at
// a time, following the units view's current unit. It keeps itself in the frame's table of
// modeless windows, which the view switch closes when another view is shown, and clears that
// slot when its window goes.
#include "platform/ui/CDialog.h"
#include "units/CMedalsData.h"

class CMedals : public plat::CDialog {
public:
    CMedals();
    ~CMedals() override;

    enum : int {
        IDD = 380,
        IDC_MEDALS = 1365,
    };
    static const int kSlotIds[5];
    static const int kTitleIds[5];
    static const int kKillIds[8];

    // Creates the window beside the frame's corner, fills the medal list and shows the unit.
    BOOL CreateModeless();
    // Shows the units view's current unit.
    void ShowUnit();
    // An edit lost the focus: the values go back when they are valid and differ.
    void OnEditLeft(int id);

    SMedalsShown m_shown;

protected:
    void BuildControls() override;
    void OnCancel() override;

private:
    void ShowValues();
};

// The open medals window, or null.
CMedals* TheMedalsWindow();
// Opens the window when none is open (the units view's button).
void OpenMedalsWindow();

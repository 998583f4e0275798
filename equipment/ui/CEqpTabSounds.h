#pragma once
// The "Sounds" page of the equipment sheet (dialog 520): the move, attack and die sounds of an
// entry chosen among the game's SFX files, and playing them.
#include "equipment/EqpPages.h"
#include "equipment/EqpTabs.h"

#include <wx/panel.h>

#include <vector>

class CEqpTabSounds : public wxPanel, public CEqpTabs {
public:
    enum : int {
        IDD = 520,
        IDC_MOVE_COMBO = 1525,
        IDC_ATTACK_COMBO = 1526,
        IDC_DIE_COMBO = 1527,
        IDC_MOVE = 1528,
        IDC_ATTACK = 1529,
        IDC_DIE = 1530,
        IDC_PLAY_MOVE = 1371,
        IDC_PLAY_ATTACK = 1370,
        IDC_PLAY_DIE = 1372,
        IDC_EDIT_TEXT = 1531,
        IDC_PLAYING = 2537,
    };

    explicit CEqpTabSounds(wxWindow* parent);

    void FillPage(int code) override;
    void OnSetActive();
    // Leaving the page stores numbers still being typed.
    void OnKillActive();
    void FillSoundCombos();
    // Rows 0 move, 1 attack, 2 die.
    void OnComboSelected(int row);
    void OnNumberKillFocus(int row);
    void OnPlay(int row);

    int m_numbers[3] = {1000, 2000, 3000};

private:
    std::vector<SEqpSoundEntry> m_entries[3];
};

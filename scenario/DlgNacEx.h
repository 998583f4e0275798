#pragma once
// The decisions of the nations panel (dialog 636): which nations (countries) each player holds,
// with each nation's prestige, purchase cap and leaders, moving nations between the players and
// the neutral pool of player 4, and the sides, AI control and attitude of the players and the
// scenario's AI version. Everything it edits lives in the current game and the nation records
// (NacInfo, NationPlayerLists); the nations side file is written with the scenario.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <functional>
#include <utility>
#include <vector>

class DlgNacEx {
public:
    // What the panel calls after each change it makes (the summary view marks the game then).
    std::function<void()> onModified;

    // --- members bound to the controls ---
    int otherPlayer = 0; // 1256: 0 P2, 1 P3, 2 P4
    int side1 = 0;       // 1255
    int sideOther = 0;   // 1257
    int aiCheck = 0;     // 2516
    int attitude = -1;   // 1264
    int target = 0;      // 3146 / 3147: 0 player 1, 1 the other player
    int prestige = 0;    // 2586
    int buy = 0;         // 3148
    int aiVersion = 0;   // 1356
    int lastList = 0;    // 0 none clicked yet, 1 left, 2 right
    int lastRow[2] = {-1, -1};
    int selectedNation = 0;
    int selectedPlayer = 0; // 0..3: the player whose list the selected nation was clicked in

    // Fixed items.
    static std::vector<CString> AiVersionItems();
    static std::vector<CString> OtherPlayerItems();
    static std::vector<CString> AttitudeItems();
    std::vector<CString> Side1Items() const;
    std::vector<CString> SideOtherItems() const;

    // Building: the lists from the game when player 1 has none and none were read or built for
    // this game yet, the first row of the left list selected, the player controls loaded.
    void Fill();
    // The nation list of a player 0..3 (player 4's is the neutral pool).
    static std::vector<int>& List(int player);
    int OtherPlayerIndex() const { return otherPlayer + 1; }
    // One row of a list: id, country, player, prestige, purchase cap.
    struct SRow {
        CString text[5];
    };
    std::vector<SRow> Rows(int player) const;
    // The "Add Country" items: "0 none", then each nation of the pool with its id.
    std::vector<std::pair<CString, int>> AddItems() const;
    CString LeadersText() const;
    CString SelectedText() const;
    BOOL TargetEnabled() const { return otherPlayer != 2; }
    CString TargetText() const;

    void LoadPlayerControls();
    // After a change of a player control (the controls read first); TRUE when written.
    BOOL StorePlayerControls();
    void OnOtherPlayer(int item);
    // A row of list 1 (left) or 2 (right) was clicked.
    void OnRowClick(int list, int row);
    // The prestige or purchase-cap box was left (the boxes read first); TRUE when written.
    BOOL OnBoxesLeft();
    // "Add Country": item of the AddItems list; TRUE when a nation moved.
    BOOL OnAddCountry(int item);
    // Right click on a row; TRUE when the nation went to the pool ("Cannot remove neutral" for
    // player 4's list).
    BOOL OnRemove(int list, int row);
    // The row of the list to select after a fill (-1 none).
    int SelectRow(int list) const { return lastRow[list - 1]; }

private:
    int ListPlayer(int list) const { return list == 1 ? 0 : OtherPlayerIndex(); }
    void SelectNation(int list, int row);
    void Changed();
};

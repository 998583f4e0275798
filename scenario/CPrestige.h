#pragma once
// Prestige: the turn prestige dialog (dialog 188) edits, player by player, the prestige each
// player gets at turns 1 to 40 (the 40th serves every later turn), the base prestige of the
// hexes that pay every turn and, in a saved game, the current prestige and modifier. The
// calculator (dialog 312) changes nothing: it adds up the turn prestige until each victory
// level and the prestige a player can win by taking enemy hexes.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

class CGame;
class FileGAM;

constexpr int kPrestigeTurns = 40;

// Turn prestige for hexes: the base times the cells of the grid the player (0..3) owns that pay
// turn prestige and are not marked as giving none.
int HexTurnPrestige(const CGame& game, int player, int base);

class CPrestige {
public:
    explicit CPrestige(FileGAM& game);

    // --- boxes ---
    int turns[kPrestigeTurns] = {};
    int global = 0;
    int current = 0;  // saved games
    int modifier = 0; // saved games
    int base = 0;
    int hexTurn = 0; // shown only

    int player = 0;       // being edited, 0..3
    BOOL changed = FALSE; // once set, stays set

    BOOL IsScenario() const;
    // "Player %d  [%s]" or "Not set".
    std::vector<CString> PlayerItems() const;
    // The widths the boxes store into: turn values, prestige and modifier 16 bits, the base a
    // byte. FALSE for another control.
    static BOOL FieldRange(int id, int& low, int& high);

    void Open(int chosen);
    void Load();
    // Compares the boxes with the stored values; when anything differs now or did earlier,
    // writes them all.
    void Store();
    // "&Set Global Prestige to -> ": FALSE when the user said No to a value below 1.
    BOOL OnSetGlobal();
    void OnPlayer(int chosen);
    void OnBaseLeft();
    // The calculator's modifier for the player being edited.
    int CalcModifier() const;

private:
    FileGAM& m_game;
};

// What the calculator shows.
struct SPresCalcResult {
    int untilBV = 0, untilV = 0, untilTV = 0;
    int victoryCount = 0, victoryPrestige = 0;
    int supplyCount = 0, supplyPrestige = 0;
    int airfieldCount = 0, airfieldPrestige = 0;
    int restCount = 0, restPrestige = 0;
    int noPrestigeCount = 0, avoided = 0;
    int total = 0;
    int withModifiers = 0;
    // Port, Airfield, Rest of terrain by VH, SH, VH + SH, Rest of owned (2538..2549 as shown).
    int table[3][4] = {};
    CString totalCaption;
};

SPresCalcResult EvaluatePrestige(const CGame& game, int player, int modifier, int base);

class CPresCalc {
public:
    const CGame* Game = nullptr; // none: the current game
    int player = 0;
    int TestModifier = 100;
    int TestBasePrestige = 40;
    SPresCalcResult result;

    std::vector<CString> PlayerItems() const;
    // Opening: the base from the game, the player held to 0..3, the evaluation.
    void Open();
    void Evaluate();
    const CGame& GameRef() const;
};

// The control ids of the 40 turn boxes of dialog 188.
extern const int kTurnPrestigeIds[kPrestigeTurns];
// The standard table's control ids, [terrain][column].
extern const int kPresCalcTableIds[3][4];

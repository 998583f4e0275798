#pragma once
// The campaign dossier of a saved game of a campaign (dialog 187): the campaign file it belongs
// to, the campaign slot being played, the prototype chance, per player the general's name,
// prestige modifier, battles and the units lost and killed by class, the scenarios played so
// far and the chosen player's army values. The decisions of the dialog; the window moves the
// members to and from its controls.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

class FileGAM;

constexpr int kDossierClasses = 16;
// The longest campaign file name (with its extension) a saved game holds.
constexpr int kCampaignNameChars = 19;

class CDossier {
public:
    explicit CDossier(FileGAM& game);

    // --- boxes ---
    CString campaignFile;                       // 1008
    CString campaignTitle;                      // 1010
    CString scenarioText;                       // 1009
    static constexpr int kNoSlot = -1;          // the game holds no slot: the box is empty
    int slot = 0;                               // 1861
    CString generalName;                        // 1021
    int protoChance = 0;                        // 1730
    int modifier = 0;                           // 1227
    int armyAux = 0, armyCore = 0, armyCap = 0; // 2316, 1810, 1808
    int battles[4] = {};                        // 1133, 1135, 1137, 1141
    int totalBattles = 0;                       // 1145
    int average = 0;                            // 1865
    int losses[kDossierClasses] = {};
    int kills[kDossierClasses] = {};
    int player = 0; // 1168
    BOOL changed = FALSE;

    struct SRow {
        CString played, scenario, result, score, proto;
    };
    std::vector<SRow> rows;

    // FALSE in nations mode or for a scenario: the dialog shows no data and stores nothing.
    BOOL HasData() const { return m_hasData; }
    std::vector<CString> PlayerItems() const;
    // The widths the boxes store into (losses, kills, battles, modifier and chance 16 bits, the
    // slot a campaign slot 0..99). FALSE for another control.
    static BOOL FieldRange(int id, int& low, int& high);

    void Open();
    void LoadPlayer();
    void BuildList();
    // Another player chosen: the boxes of the player left are kept for OK, and shown again when
    // that player is chosen again.
    void OnPlayer(int chosen);
    // The slot box was left: written at once when it differs (an empty box, kNoSlot, keeps
    // the stored word).
    void OnSlotLeft();
    // "Change Cam file...": TRUE when another campaign was loaded.
    BOOL OnChangeCamFile();
    // OK: the boxes of every player shown stored, for each player whose boxes differ.
    void OnOK();

private:
    void ShowCampaign();
    // The boxes of the chosen player kept, until OK, for when the player is chosen again.
    void KeepPlayer();
    struct SKept {
        bool kept = false;
        CString generalName;
        int modifier = 0;
        int battles[4] = {};
        int losses[kDossierClasses] = {};
        int kills[kDossierClasses] = {};
    };
    SKept m_kept[4]; // by player
    int m_keptProto = -1; // the prototype chance box (one for the game) once a player was left
    FileGAM& m_game;
    BOOL m_hasData = FALSE;
};

// The control ids of the "LOSSES" and "KILLED" rows, by unit class.
extern const int kDossierLossIds[kDossierClasses];
extern const int kDossierKillIds[kDossierClasses];

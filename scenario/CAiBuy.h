#pragma once
// The custom purchase list of the loaded scenario (<e-file folder>SCENARIO\<name>.buy4), and the
// older per-player lists it replaces (<name>.buy for player 1, <name>.ai for player 2), with the
// state the purchase-list dialog edits: each defined player's list of equipment codes with the
// filters of its page, and the AI buy-system $Vars shared by all computer players.
//
// Everything here works without a window: the dialog shows `entries` and calls these members
// from its handlers; questions and errors go through the message boxes of core/.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

constexpr int kBuyPlayers = 4;
constexpr int kBuyMoveMethods = 15;
constexpr int kBuySortModes = 6;

// The AI buy-system variables ("$Vars"), one record for all computer players.
struct SBuyVars {
    int enabled = 0;
    int firstBuyTurn = 1;
    int turnStep = 1;
    int minPrestige = 0;
    int refitShare = 70;
    int newAirShare = 50;
    int pickMethod = 0;
    int pickRange = 0;
    CString classCaps;
    CString aggressive = "2, 1, 9, 5 ,1, 4, 2, 3 ";
    CString defensive;
};

// One player page: its lists and filters.
struct CBuyTabPlayer {
    int player = -1;
    std::vector<uint16_t> full;     // the player's codes, in insertion order, duplicates kept
    std::vector<uint16_t> filtered; // the codes of `full` that pass the filters: shown and saved
    // Class switches by class (1..7, 9..13, 16..19, 21..23 have one; class 7 is "Ground
    // transport"); the other entries are unused and stay on.
    std::array<bool, 24> classOn;
    std::array<bool, kBuyMoveMethods> moveOn;
    bool excludeNaval = true;
    bool checkFrontsFactions = true;
    int country = 0; // 0 "Any country", 1 "All Countries" (country 0), n+1 country n
    CString moveCond;
    CString costCond;

    CBuyTabPlayer()
    {
        classOn.fill(true);
        moveOn.fill(true);
    }
};

// Classes that only the game's pool hands out: never bought, never saved in a list.
bool IsPoolTransportClass(int cls);
// Whether the class has a switch on the player page.
bool HasBuyClassSwitch(int cls);
// The class names of the $Vars page's list ("%02d = %s", classes 1..23).
extern const char* const kBuyClassNames[23];
// The sort modes' names, in combo order.
extern const char* const kBuySortNames[kBuySortModes];

// The player pages' hint and the setting ("DisableMsgBuy4") that turns it off.
extern const char* const kBuyHintOpening;
extern const char* const kBuyHintShowAgain;
extern const char* const kBuyHintSkip;

class CAiBuy {
public:
    CAiBuy();

    // Takes the players, labels and file paths from the loaded game. FALSE when no game is
    // loaded (nothing is set up then).
    BOOL Init();

    // The file rules.
    BOOL ReadBuyFile(CString path, int player);
    // FALSE when the file could not be written (reported; state and changed flag unchanged) or
    // when there was nothing to write.
    BOOL WriteBuyFile(CString path);
    BOOL LoadInitialLists(CString buy4Path);

    // The list.
    int RefillAllLists();
    void RefillList(int player, BOOL resetBox);
    int ResetToDefaultItems(int player);
    BOOL MatchesPlayer(int player, int code) const;
    CString BuildItemText(int player, int code) const;
    void ClearAllLists();
    // Sum of the defined players' full lists.
    int TotalItems() const;
    // Codes of the full lists that the filters never let through (pool transports).
    int CountPoolTransports() const;

    // Page operations; each sets the changed flag when it changes what would be saved.
    // page: the player of the active page, -1 for the $Vars page.
    void SetActivePage(int player);
    int ActivePage() const { return m_active; }
    void SetSortMode(int mode);
    void FiltersChanged(int player); // a switch, the country or a condition changed
    void SetExcludeNaval(int player, bool on);
    void ResetPlayer(int player); // "Reset to default items"
    void RemoveSelected(int player, int selection);
    void ClearPlayer(int player);
    // Adds a picked code; FALSE (with the notice) when the player may not buy it.
    BOOL AddPicked(int player, int code);
    // "Pick item to add": the installed equipment picker (data/EqpPicker.h), preset to the
    // selected entry (else the player's first item), its class and the player's first country,
    // then AddPicked. FALSE when nothing was added (no picker, cancelled, the start item chosen
    // again, or refused).
    BOOL PickItem(int player, int selection);
    // The hint, offered once per opening on the first player page shown unless the setting
    // turned it off; Yes turns it off.
    void OfferHint();
    // " ? ": the hint with the question that turns it on or off.
    void HintButton();
    void VarsChanged() { changed = 1; }

    // The dialog's buttons, with their questions. Each returns TRUE when it wrote the file.
    [[nodiscard]] BOOL SaveToFile();           // "Save To File"
    BOOL CloseAsk();             // "Close"
    BOOL ImportOld();            // "Import File/s": FALSE also when nothing was imported
    BOOL LoadFile(CString path); // "Load File" after the file was chosen

    // The counter text ("%d / %d items will be saved") for the active page.
    CString CounterText() const;

    std::array<CBuyTabPlayer, kBuyPlayers> pages;
    std::array<bool, kBuyPlayers> defined{};
    std::array<CString, kBuyPlayers> labels;
    int definedCount = 0;
    SBuyVars vars;
    int sortMode = 0;
    int changed = 0;
    int hintPending = 1;
    CString outputPath, buy4Path, buyPath, aiPath;
    bool buyExists = false, aiExists = false;
    // Set when the last write could not create or complete the file (it was reported).
    bool writeFailed = false;
    CString inputLabel, outputLabel;
    CString caption;
    // The list box: entry texts kept sorted, with their codes.
    std::vector<std::pair<CString, uint16_t>> entries;

private:
    void AddEntry(const CString& text, uint16_t code);
    BOOL WriteAndAskPoolTransports(const CString& path);
    bool MayBuy(int player, int code) const;
    int m_active = -1;
};

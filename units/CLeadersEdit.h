#pragma once
// What the "Leaders" dialog (class Leaders) decides: the texts of its lists and choices, which
// leader it shows, and what each button and choice writes into the current game's leader table.
// Every store goes straight into the game (nothing is undone on close). The dialog copies the
// selections into the members below before each handler and shows the members afterwards.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

class FileGAM;
struct SLeader;

class CLeadersEdit {
public:
    explicit CLeadersEdit(FileGAM& game);
    CLeadersEdit();

    // Dialog start: the choices, the player list, the table and the leader on show.
    void Init() { FillChoices(); }

    void FillChoices();
    void FillTable();
    void ShowLeader();
    void StoreLeader();

    // Handlers; the selections (m_classSel, m_ownSel, m_nameSel, m_leader, m_allowAny) hold
    // what the controls show when they run.
    void OnPrevLeader();
    void OnNextLeader();
    void OnChoiceChanged(); // the class, own or name choice
    void OnTableSelect(int leader);
    void OnPlayerChanged(int player);
    void OnAllowAny();
    void OnRemove();

    // Attribute of a selection of the class choice, and the reverse (as the choice is filled).
    int ClassAttrOfSel(int sel) const;
    int SelOfClassAttr(int attr) const;

    // Caller's values.
    int m_player = 0; // 0..3
    int m_leader = 0; // 0..14
    int m_classSel = -1;
    int m_ownSel = -1;
    int m_nameSel = -1;
    int m_allowAny = 0;
    // Values of the leader on show.
    int m_useCount = 0;
    int m_ownAttr = 0;
    int m_classAttr = 0;
    int m_modified = 0; // 1 once any leader record was written or a leader removed

    // What the controls show.
    std::vector<CString> m_classItems;  // 1001
    std::vector<CString> m_ownItems;    // 1000
    std::vector<CString> m_nameItems;   // 1006
    std::vector<CString> m_playerItems; // 1168
    std::vector<CString> m_tableLines;  // 1003
    std::vector<CString> m_usedLines;   // 2932
    int m_usedSel = 0;                  // selection of 2932 (follows 1003)
    CString m_classDesc;                // 1005
    CString m_ownDesc;                  // 1004
    CString m_classNum;                 // 1725
    CString m_ownNum;                   // 1726

private:
    SLeader& Record();
    SLeader& Record(int player, int leader);
    bool ShowsAttributes(const SLeader& rec) const;
    // What ShowLeader put in the three choices: a store writes only the choices changed since.
    int m_shownClassAttr = 0;
    int m_shownOwnAttr = 0;
    int m_shownNameSel = -1;
    CString TableLine(int leader) const;
    void MarkModified();

    FileGAM& m_game;
};

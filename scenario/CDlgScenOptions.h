#pragma once
// The scenario options dialog's decisions: one box per rule switch of the three rule words of
// the game, which boxes the PG2 switch turns off, and what OK writes back. The window (template
// 506) only moves these members to and from its check boxes.
#include "platform/base/WinTypes.h"

#include <cstdint>

struct SGameData;

// One switch: rule word (0 A, 1 B, 2 C), bit, control id and the box's text.
struct SScenOptionBox {
    int word;
    int bit;
    int id;
    const char* text;
};
constexpr int kScenOptionCount = 35;
extern const SScenOptionBox kScenOptionBoxes[kScenOptionCount];
constexpr int kExtendedRuleCount = 24;
extern const int kExtendedRuleIds[kExtendedRuleCount];

enum : int {
    IDC_SO_SET_PG2 = 2502,
    IDC_SO_EXT_NAVAL = 2607,
    IDC_SO_SUBS_DLOF = 2608,
};

class CDlgScenOptions {
public:
    CDlgScenOptions();

    // The view copies each bit of the game into the members before the dialog runs.
    void LoadFromGame(const SGameData& g);
    // TRUE when any member differs from its bit.
    BOOL DiffersFrom(const SGameData& g) const;
    // Writes every switch back; bits the dialog has no box for keep their values.
    void StoreToGame(SGameData& g) const;

    // What the window does when it opens: in PG2 mode the extended rules are cleared (all but
    // "Subs don't require DLOF ") and disabled; otherwise the subs box follows the naval box.
    void OnInitDialog();
    void EnableExtendedRules(BOOL enable);
    // Clicks, after the window read its boxes into the members.
    void OnSetModePg2();
    void OnExtendedNaval();

    int& Member(int id);
    int Member(int id) const;
    BOOL IsEnabled(int id) const;

    int value[kScenOptionCount] = {};

private:
    BOOL m_enabled[kScenOptionCount];
};

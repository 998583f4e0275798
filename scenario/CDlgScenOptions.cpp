/*
 * Maps scenario option checkboxes to single bits in three option words of the game data, through
 * one table that gives each box its word, bit, control id and label. LoadFromGame copies the bits
 * into `value`, the handlers adjust values and enabled states, and DiffersFrom and StoreToGame
 * compare or write them back. OnInitDialog works on `value`, so loading has to come first. Enabled
 * states only affect the controls: storing writes disabled boxes too.
 */
#include "scenario/CDlgScenOptions.h"

#include "data/SGameData.h"

// Each row is word, bit, control id, label. Word 0 is options1, 1 is options3 and 2 is options4.
// Rows can be reordered freely because lookups go by id, but a changed word or bit alters which
// stored option the box stands for.
const SScenOptionBox kScenOptionBoxes[kScenOptionCount] = {
    {0, 0, 1709, "Default experience for new units && prototypes"},
    {0, 1, 1710, "Use current / basic strenght as defined (so no reset current to basic)"},
    {0, 2, 1711, "Use Fuel as defined (so no reset when load)"},
    {0, 3, 1712, "Use Ammo as defined (so no reset when load)"},
    {0, 4, 1713, "Avoid paratroop deployment on ocean hexes using air transport"},
    {0, 5, 1714, "No prototypes "},
    {0, 6, 1715, "Play custom music during Scenario File"},
    {0, 7, 1716, "Allow setting default unit's strenght for each player (also when getting prototypes)"},
    {0, 8, 1717, "Allow custom time frame in range between 1 and 12 months for valid prototypes"},
    {0, 9, 1718, "Allow Typed VH"},
    {1, 0, 2502, "Set Mode PG2"},
    {1, 1, 2249, "Allow to BLOW Bridges, Ports, Airfields && Cities "},
    {1, 2, 2250, "Allow to REPAIR blown hexes"},
    {1, 3, 2251, "Allow to BUILD Pontoons, Ports, Airfields && Forts"},
    {1, 8, 1118, "Allow barrage fire (indirect fire)"},
    {1, 9, 1119, "DD,CV and LC can fire as FlaKs"},
    {1, 10, 1120, "True range 0 (cannot fire to surrounding hexes)"},
    {1, 11, 1121, "True spotting 0 (cannot spot surrounding hexes)"},
    {1, 12, 1122, "Line of fire is blocked also at range >2 by Mountains, Forest and Cities"},
    {1, 13, 2331, "Friend Units ALSO block LOF (line of fire) -unles light attribute"},
    {1, 15, 2333, "Extended LOS rules (Forest,.. blocks LOS, limited Air LOS"},
    {1, 17, 2389, "Allow roads on any terrain ( impassable rivers or even ocean)"},
    {1, 18, 2334, "Air units extend ZOC (as ground units)"},
    {1, 19, 2335, "Air units can be intercepted while moving"},
    {1, 20, 1077, "Reinforces arrives when player is active (either same as PG2- at turn start)"},
    {1, 21, 2464, "Added Core behave as prototypes (ON). Default as purchased (OFF)"},
    {1, 22, 2580, "Enable Air missions"},
    {1, 24, 2573, "Enable random misdropping for airborne units"},
    {1, 25, 2897, "Ports dont behave as Supply Hexes"},
    {1, 26, 2579, "Weather can change ground condition"},
    {1, 27, 2607, "Extended naval rules"},
    {1, 28, 2643, "Purchase units cap"},
    {1, 29, 2663, "Skip first player turn"},
    {2, 0, 2898, "Ports dont allow deploying naval units"},
    {2, 1, 2608, "Subs don't require DLOF "},
};

// The rules that PG2 mode switches off. The PG2 box itself (2502) is left out, so it stays usable
// to leave the mode again. Order does not matter here.
const int kExtendedRuleIds[kExtendedRuleCount] = {2249, 2250, 2251, 1118, 1120, 1119, 1121, 1122,
                                                  2331, 2334, 2333, 2335, 1077, 2389, 2464, 2897,
                                                  2898, 2573, 2580, 2579, 2607, 2608, 2643, 2663};

namespace {

int IndexOf(int id)
{
    for (int i = 0; i < kScenOptionCount; ++i)
        if (kScenOptionBoxes[i].id == id)
            return i;
    return -1;
}

BOOL IsExtended(int id)
{
    for (int e : kExtendedRuleIds)
        if (e == id)
            return TRUE;
    return FALSE;
}

// Any word number other than 0 or 1 selects options4, matching the final branch in StoreToGame.
uint32_t WordOf(const SGameData& g, int word)
{
    return word == 0 ? g.options1 : word == 1 ? g.options3 : g.options4;
}

} // namespace

CDlgScenOptions::CDlgScenOptions()
{
    for (BOOL& e : m_enabled)
        e = TRUE;
}

int& CDlgScenOptions::Member(int id)
{
    // An id without a table row gets this shared dummy, so writing through the reference changes
    // no option.
    static int none = 0;
    const int i = IndexOf(id);
    return i < 0 ? none : value[i];
}

int CDlgScenOptions::Member(int id) const
{
    const int i = IndexOf(id);
    return i < 0 ? 0 : value[i];
}

BOOL CDlgScenOptions::IsEnabled(int id) const
{
    const int i = IndexOf(id);
    return i < 0 ? TRUE : m_enabled[i];
}

void CDlgScenOptions::LoadFromGame(const SGameData& g)
{
    for (int i = 0; i < kScenOptionCount; ++i) {
        const SScenOptionBox& b = kScenOptionBoxes[i];
        // Yields exactly 0 or 1. With options3 = 0x6, bits 1 and 2 are set, so boxes 2249 and 2250
        // become 1.
        value[i] = (WordOf(g, b.word) >> b.bit) & 1u;
    }
}

BOOL CDlgScenOptions::DiffersFrom(const SGameData& g) const
{
    for (int i = 0; i < kScenOptionCount; ++i) {
        const SScenOptionBox& b = kScenOptionBoxes[i];
        // Any nonzero value counts as checked, the same reading StoreToGame uses.
        if (static_cast<int>((WordOf(g, b.word) >> b.bit) & 1u) != (value[i] ? 1 : 0))
            return TRUE;
    }
    return FALSE;
}

void CDlgScenOptions::StoreToGame(SGameData& g) const
{
    for (int i = 0; i < kScenOptionCount; ++i) {
        const SScenOptionBox& b = kScenOptionBoxes[i];
        // Only the box's own bit changes, so bits without a row, such as 4 to 7 of options3,
        // survive. Bit 9 of word 0 gives mask 0x200; rows for word 0 must stay below bit 16
        // because the result is cast to 16 bits.
        const uint32_t mask = 1u << b.bit;
        if (b.word == 0)
            g.options1 = static_cast<uint16_t>(value[i] ? (g.options1 | mask) : (g.options1 & ~mask));
        else if (b.word == 1)
            g.options3 = value[i] ? (g.options3 | mask) : (g.options3 & ~mask);
        else
            g.options4 = value[i] ? (g.options4 | mask) : (g.options4 & ~mask);
    }
}

void CDlgScenOptions::EnableExtendedRules(BOOL enable)
{
    for (int i = 0; i < kScenOptionCount; ++i)
        if (IsExtended(kScenOptionBoxes[i].id))
            m_enabled[i] = enable ? TRUE : FALSE;
}

void CDlgScenOptions::OnInitDialog()
{
    const BOOL pg2 = Member(IDC_SO_SET_PG2) != 0;
    EnableExtendedRules(!pg2);
    if (pg2) {
        // Clears the values as well as disabling the boxes, so a later StoreToGame removes those
        // bits from the game. The submarine DLOF value is kept.
        for (int id : kExtendedRuleIds)
            if (id != IDC_SO_SUBS_DLOF)
                Member(id) = 0;
    } else {
        // Must follow EnableExtendedRules, which has just enabled this box along with the others.
        // The id needs a table row, since the index is used unchecked.
        m_enabled[IndexOf(IDC_SO_SUBS_DLOF)] = Member(IDC_SO_EXT_NAVAL) != 0;
    }
}

void CDlgScenOptions::OnSetModePg2()
{
    // Changes enabled states only; the values stay as they are, unlike in OnInitDialog.
    EnableExtendedRules(Member(IDC_SO_SET_PG2) == 0);
}

void CDlgScenOptions::OnExtendedNaval()
{
    m_enabled[IndexOf(IDC_SO_SUBS_DLOF)] = Member(IDC_SO_SET_PG2) == 0 && Member(IDC_SO_EXT_NAVAL) != 0;
}

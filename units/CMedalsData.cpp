/*
 * Lists the medal names of a game and moves a unit's medal slots and killed counters between its
 * record and the window's values. ShowMedalsOf fills an SMedalsShown and StoreMedals takes one
 * back, finding the unit by the index it holds. Both use HasMedalRecord, so slots that were shown
 * disabled are not written.
 */
#include "units/CMedalsData.h"

#include "core/TextFormat.h"
#include "data/FileGAM.h"

#include <cstring>

namespace {

// The length is bounded by the field, as a name that fills it has no terminator.
CString NameOf(const FileGAM& game, int n)
{
    const char* text = game.dossierText[n];
    return CString(text, int(strnlen(text, sizeof game.dossierText[n])));
}

BOOL HasMedalRecord(FileGAM& game, int unit)
{
    return game.IsValidIndex(unit) && game.IsCore(unit) && game.units[unit].playerNumber < kMedalRecords;
}

} // namespace

SMedalList MedalListOf(const FileGAM& game)
{
    SMedalList list;
    const int current = int16_t(game.campaignIndex);
    for (int n = 0; n < kMedalNames; ++n) {
        // Empty names, blanks, control characters and bytes of 128 or more get no line.
        if (static_cast<signed char>(game.dossierText[n][0]) <= 32)
            continue;
        if (n == current)
            list.selected = int(list.lines.size());
        list.lines.push_back(FormatStr("%02d %s", n + 1, NameOf(game, n).GetString()));
        // Skipped names make line positions and medal numbers differ, so the number is kept beside
        // each line.
        list.numbers.push_back(n);
    }
    if (list.selected < 0 && !list.lines.empty())
        list.selected = 0;
    return list;
}

CString MedalTitle(const FileGAM& game, int value)
{
    // A slot holds a scenario number up to 255, but only 50 names exist.
    return value >= 1 && value <= kMedalNames ? NameOf(game, value - 1) : CString();
}

SMedalsShown ShowMedalsOf(FileGAM& game, int unit)
{
    SMedalsShown shown;
    if (!game.IsValidIndex(unit))
        return shown;
    const CUnit& u = game.units[unit];
    shown.unit = unit;
    shown.countersEnabled = TRUE;
    if (HasMedalRecord(game, unit)) {
        shown.slotsEnabled = TRUE;
        for (int k = 0; k < 5; ++k) {
            shown.slots[k] = u.medals[k];
            shown.titles[k] = MedalTitle(game, u.medals[k]);
        }
    }
    // Window order differs from record order: the first counter shown is kills[8].
    for (int k = 0; k < 8; ++k)
        shown.kills[k] = u.kills[kMedalKillSlots[k]];
    return shown;
}

BOOL StoreMedals(FileGAM& game, const SMedalsShown& values)
{
    if (!game.IsValidIndex(values.unit))
        return FALSE;
    CUnit& u = game.units[values.unit];
    const BOOL record = HasMedalRecord(game, values.unit);
    BOOL changed = FALSE;
    // Without a medal record, differing slots do not count as a change, since they would not be
    // written.
    for (int k = 0; k < 5 && record; ++k)
        changed = changed || u.medals[k] != values.slots[k];
    for (int k = 0; k < 8; ++k)
        changed = changed || u.kills[kMedalKillSlots[k]] != values.kills[k];
    if (!changed)
        return FALSE;
    // The unit's slots and the old block are written together to stay equal; player number 7
    // starts at byte 5 * 7 = 35.
    if (record) {
        uint8_t* copy = game.oldMedals + 5 * u.playerNumber;
        for (int k = 0; k < 5; ++k)
            u.medals[k] = copy[k] = uint8_t(values.slots[k]);
    }
    for (int k = 0; k < 8; ++k)
        u.kills[kMedalKillSlots[k]] = uint16_t(values.kills[k]);
    return TRUE;
}

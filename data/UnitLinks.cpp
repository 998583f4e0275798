/*
 * Rewrites the unit numbers held in unit records after records have moved, and cuts the links of a
 * record brought in from elsewhere. A caller builds an SUnitMoves table from old to new numbers;
 * the remap functions send the nonzero links of a range of records through its Map and store the
 * results. Zero means no link, so a link that maps to 0 is gone. Each remap has to run once per
 * move, as a second pass would take new numbers for old ones.
 */
#include "data/UnitLinks.h"

#include "data/CGameUnits.h"

#include <algorithm>
#include <cstdint>

namespace {

int LastOf(const CGameUnits& units, int last)
{
    // An explicit last is capped at kMaxUnits but not at unitCount, so a range may reach past the
    // counted records.
    return last > 0 ? std::min<int>(last, kMaxUnits) : units.unitCount;
}

} // namespace

SUnitMoves SUnitMoves::Identity(int count)
{
    SUnitMoves m;
    // Record 0 has an entry too, so the table for count units holds count + 1 entries; a negative
    // count leaves just entry 0.
    m.to.resize(static_cast<size_t>(std::max(count, 0)) + 1);
    for (size_t i = 0; i < m.to.size(); ++i)
        m.to[i] = static_cast<int>(i);
    return m;
}

SUnitMoves SUnitMoves::Exchange(int count, int a, int b)
{
    SUnitMoves m = Identity(count);
    // A number outside 1..count leaves the plain identity.
    if (a > 0 && b > 0 && a <= count && b <= count)
        std::swap(m.to[static_cast<size_t>(a)], m.to[static_cast<size_t>(b)]);
    return m;
}

SUnitMoves SUnitMoves::Removal(int count, int gone)
{
    SUnitMoves m = Identity(count);
    // With count 5 and gone 3 the table becomes 0, 1, 2, 0, 3, 4.
    if (gone > 0 && gone <= count)
        for (int i = gone; i <= count; ++i)
            m.to[static_cast<size_t>(i)] = i == gone ? 0 : i - 1;
    return m;
}

int SUnitMoves::Map(int number) const
{
    if (number <= 0)
        return number;
    if (number < static_cast<int>(to.size()))
        return to[static_cast<size_t>(number)];
    return dropOthers ? 0 : number;
}

void RemapCarrierLinks(CGameUnits& units, const SUnitMoves& moves, int first, int last)
{
    if (!units.units)
        return;
    last = LastOf(units, last);
    for (int i = std::max(first, 1); i <= last; ++i) {
        CUnit& u = units.units[i];
        if (u.carrierLink == 0)
            continue;
        u.carrierLink = static_cast<uint16_t>(moves.Map(u.carrierLink));
        if (u.carrierLink == 0)
            u.flagsB &= static_cast<uint16_t>(~kUnitB_InHangar);
    }
}

void RemapHangarLists(CGameUnits& units, const SUnitMoves& moves, int first, int last)
{
    if (!units.units)
        return;
    last = LastOf(units, last);
    for (int i = std::max(first, 1); i <= last; ++i) {
        CUnit& u = units.units[i];
        bool dropped = false;
        for (uint16_t& slot : u.hangar)
            if (slot != 0) {
                slot = static_cast<uint16_t>(moves.Map(slot));
                dropped |= slot == 0;
            }
        // Without a dropped slot the order of the slots and hangarCount stay as they were.
        if (!dropped)
            continue;
        // Keep the occupied slots together at the front, as the hangar rebuild does.
        uint16_t kept[kHangarSlots] = {};
        // Slots 4, 7, 9 with unit 7 removed map to 4, 0, 8 and end as 4, 8 with a count of 2.
        int k = 0;
        for (uint16_t slot : u.hangar)
            if (slot != 0)
                kept[k++] = slot;
        std::copy(std::begin(kept), std::end(kept), std::begin(u.hangar));
        u.hangarCount = static_cast<uint8_t>(k);
    }
}

void RemapFollowLinks(CGameUnits& units, const SUnitMoves& moves, int first, int last)
{
    if (!units.units)
        return;
    last = LastOf(units, last);
    for (int i = std::max(first, 1); i <= last; ++i) {
        CUnit& u = units.units[i];
        if (u.aiFollowUnit != 0)
            u.aiFollowUnit = static_cast<uint16_t>(moves.Map(u.aiFollowUnit));
    }
}

void RemapUnitLinks(CGameUnits& units, const SUnitMoves& moves, int first, int last)
{
    RemapCarrierLinks(units, moves, first, last);
    RemapHangarLists(units, moves, first, last);
    RemapFollowLinks(units, moves, first, last);
}

void FollowEqpCodeWithNameIndex(CUnit& unit)
{
    if (!unit.HasCustomName())
        unit.nameIndex = unit.eqpCode;
}

void DetachBroughtInUnit(CGameUnits& units, int index, bool fromThisGame)
{
    if (!units.units || !units.IsValidIndex(index))
        return;
    CUnit& u = units.units[index];
    u.carrierLink = 0;
    u.flagsB &= static_cast<uint16_t>(~kUnitB_InHangar);
    std::fill(std::begin(u.hangar), std::end(u.hangar), uint16_t{0});
    u.hangarCount = 0;
    u.word124 = 0;
    if (!fromThisGame) {
        u.aiFollowUnit = 0;
        u.leader = 0;
        return;
    }
    const int follow = u.aiFollowUnit;
    if (follow != 0 && (follow == index || !units.IsValidIndex(follow) || units.units[follow].player != u.player))
        u.aiFollowUnit = 0;
    // Only the record brought in gives up its leader; the unit already holding that number keeps
    // it.
    if (u.leader != 0)
        for (int i = 1; i <= units.unitCount; ++i)
            if (i != index && units.units[i].player == u.player && units.units[i].leader == u.leader) {
                u.leader = 0;
                break;
            }
}

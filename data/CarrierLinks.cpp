/*
 * Redirects one carrier's links by taking a move table that maps numbers to themselves, changing
 * the old number's entry, and handing it to the general link remap.
 */
#include "data/CarrierLinks.h"

#include "data/CGameUnits.h"
#include "data/UnitLinks.h"

void ReplaceCarrierLinks(CGameUnits& units, int oldNumber, int newNumber)
{
    if (oldNumber <= 0 || newNumber <= 0 || !units.units)
        return;
    SUnitMoves moves = SUnitMoves::Identity(oldNumber);
    moves.to[static_cast<size_t>(oldNumber)] = newNumber;
    RemapCarrierLinks(units, moves);
}

void ReplaceCarrierLinks(int oldNumber, int newNumber)
{
    if (CGameUnits* units = GetUnitsInUse())
        ReplaceCarrierLinks(*units, oldNumber, newNumber);
}

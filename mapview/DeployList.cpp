/*
 * Keeps the list of units waiting to be deployed and turns map clicks into placements or
 * withdrawals. Fill rebuilds the lines by asking Wants about each unit, sorts them and selects
 * one; the selection then drives currentUnit and, unless sameFace is set, the face. ClickHex edits
 * the unit records and brings the list back in step, through Fill after a withdrawal and
 * RemoveCurrent after a placement. The switches are plain fields, so a new airUnits, side,
 * reinforcements or sort value reaches the lines only with the next Fill.
 */
#include "mapview/DeployList.h"

#include "core/TextFormat.h"
#include "data/CarrierHangars.h"
#include "data/FileGAM.h"
#include "data/GameLinks.h"
#include "data/SUnitFilter.h"
#include "data/UnitViewLinks.h"

#include <algorithm>
#include <cstring>

const char* const kDeploySortNames[14] = {
    "Player Unit number", "Unit Name", "Rev.Unit Name",   "Core/Aux",          "Side",
    "Equip.Code",         "Class",     "Leaders",         "Reinforce Turn",    "Stacked here",
    "M.Method",           "Target",    "Contr / Hangars", "Global Unit number"};

// The combo leaves out the units view's "Objetives" lines (mode 13), so its last entry is the
// unit-number lines of mode 14.
int DeploySortMode(int sortIndex)
{
    // A negative index falls back to mode 0; 5 stays 5 and 13 becomes 14.
    return sortIndex >= 13 ? 14 : std::max(0, sortIndex);
}

CString CDeployData::CountText() const
{
    return FormatStr("%d Units to deploy", static_cast<int>(m_lines.size()));
}

BOOL CDeployData::Wants(int n) const
{
    if (!m_game.units || n < 1 || n > m_game.unitCount)
        return FALSE;
    const CUnit& u = m_game.units[n];
    const BOOL air = m_game.IsAirUnit(n, kEqpKindCarrier) ? TRUE : FALSE;
    if (air != (airUnits ? TRUE : FALSE))
        return FALSE;
    // Unit sides count from 0 and the switch from 1, so side 2 lists the units whose own side is
    // 1.
    if (side != 0 && u.side + 1 != side)
        return FALSE;
    if (u.deploy == kDeployDeployed || !u.IsValid() || u.deploy == kDeployRetreated ||
        u.deploy == kDeployKilled)
        return FALSE;
    const BOOL reinf = u.IsReinforcement();
    // A reinforcement counts as not yet placed while both coordinates are 0. ClickHex ends its
    // wait by writing the hex and leaves its deploy state alone.
    if (reinforcements)
        return reinf && u.x == 0 && u.y == 0;
    return !reinf;
}

void CDeployData::Fill(int wanted)
{
    m_lines.clear();
    selection = -1;
    if (m_game.units)
        for (int n = 1; n <= m_game.unitCount; ++n)
            if (Wants(n)) {
                SLine line;
                m_game.GetUnitListLine(line.text, n, DeploySortMode(sort));
                line.unit = n;
                m_lines.push_back(line);
            }
    // The list box sorts its lines by text; units with equal lines keep their number order.
    std::stable_sort(m_lines.begin(), m_lines.end(),
                     [](const SLine& a, const SLine& b) { return std::strcmp(a.text, b.text) < 0; });
    SelectUnit(wanted);
}

void CDeployData::SelectUnit(int unit)
{
    selection = m_lines.empty() ? -1 : 0;
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].unit == unit) {
            selection = static_cast<int>(i);
            break;
        }
    currentUnit = selection >= 0 ? m_lines[selection].unit : 0;
    if (!sameFace)
        TakeFaceFromCurrent();
}

void CDeployData::SelectLine(int index)
{
    if (index < 0 || index >= static_cast<int>(m_lines.size()))
        return;
    selection = index;
    currentUnit = m_lines[index].unit;
    if (!sameFace)
        TakeFaceFromCurrent();
}

void CDeployData::RemoveCurrent()
{
    if (selection < 0 || selection >= static_cast<int>(m_lines.size()))
        return;
    // The index stays and so points at the following line. With three lines and selection 2, two
    // remain and selection drops to 1; when the only line goes, selection is -1, currentUnit 0 and
    // the face keeps its value.
    m_lines.erase(m_lines.begin() + selection);
    if (selection >= static_cast<int>(m_lines.size()))
        selection = static_cast<int>(m_lines.size()) - 1;
    currentUnit = selection >= 0 ? m_lines[selection].unit : 0;
    if (!sameFace)
        TakeFaceFromCurrent();
}

BOOL CDeployData::FaceNext()
{
    if (currentUnit < 1)
        return FALSE;
    face = face <= 0 ? 15 : face - 1;
    return TRUE;
}

BOOL CDeployData::FacePrev()
{
    if (currentUnit < 1)
        return FALSE;
    face = face >= 15 ? 0 : face + 1;
    return TRUE;
}

void CDeployData::OnSameFace()
{
    if (!sameFace)
        TakeFaceFromCurrent();
}

void CDeployData::TakeFaceFromCurrent()
{
    if (m_game.units && currentUnit >= 1 && currentUnit <= m_game.unitCount)
        face = m_game.units[currentUnit].face & 15;
}

void CDeployData::SetMapFilter(SUnitFilter& filter) const
{
    filter.kind = airUnits ? kFilterAir : kFilterGroundOrSea;
    filter.deploy = reinforcements ? kFilterReinforcements : kFilterDeployed;
}

CDeployData::SClick CDeployData::ClickHex(int row, int col, int shownUnit)
{
    SClick r;
    if (!m_game.loaded || !m_game.units)
        return r;
    if (shownUnit >= 1 && shownUnit <= m_game.unitCount && !reinforcements) {
        CUnit& u = m_game.units[shownUnit];
        const BOOL air = m_game.IsAirUnit(shownUnit, kEqpKindCarrier) ? TRUE : FALSE;
        if (!u.IsReinforcement() && air == (airUnits ? TRUE : FALSE)) {
            m_game.DisembarkFromSea(shownUnit);
            SetDeployWithRiders(m_game, u, kDeployHQ);
            // The unit must be back in HQ before this call, because Wants refuses a deployed one.
            // If the side switch excludes it, the first line is selected instead.
            Fill(shownUnit);
            r.tookBack = TRUE;
            r.changed = TRUE;
        }
    }
    if (!r.tookBack) {
        const int n = currentUnit;
        // Only a unit the list still waits with is placed: a number that went stale never
        // moves a unit standing elsewhere on the map.
        if (!Wants(n))
            return r;
        CUnit& u = m_game.units[n];
        // Columns go to x and rows to y. FitEmbarkToTerrain gets only the unit number, so the hex
        // has to be in the record before that call.
        u.x = static_cast<int16_t>(col);
        u.y = static_cast<int16_t>(row);
        if (!u.IsReinforcement()) {
            m_game.FitEmbarkToTerrain(n);
            // A unit waiting in the HQ aboard a carrier (the carrier stays there) leaves it for its
            // hex; a carrier takes the units aboard along.
            SetDeployWithRiders(m_game, u, kDeployDeployed);
        }
        // Has to come before RemoveCurrent, which may overwrite face with the next unit's own; n
        // likewise keeps the number that RemoveCurrent replaces in currentUnit.
        u.face = static_cast<uint8_t>(face);
        RefreshUnitIcon(n);
        RemoveCurrent();
        r.placed = n;
        r.changed = TRUE;
    }
    m_game.FileZrv::SetModified(1);
    InvalidateOtherViews(FALSE);
    return r;
}

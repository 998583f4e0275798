/*
 * Keeps a game's units in slots 1 to unitCount of a fixed array and appends, splits and removes
 * them there. A slot's index doubles as the unit's number, so both kinds of removal first remap
 * the links between units, then move the records down, clear the emptied slots and renumber. The
 * per-player counters live in the game that m_game points to and have to change along with the
 * list. Unit names sit in a separate table which the records refer to by index.
 */
#include "data/CGameUnits.h"

#include "core/MsgBox.h"
#include "core/TextScan.h"
#include "data/CGame.h"
#include "data/CarrierHangars.h"
#include "data/FileGAM.h"
#include "data/GameLinks.h"
#include "data/SNacInfo.h"
#include "data/UnitLinks.h"

#include <algorithm>
#include <cstring>

CUnit theUnitArray[kUnitSlots];

namespace {
CGameUnits* g_unitsInUse = nullptr;
} // namespace

CGameUnits* GetUnitsInUse()
{
    return g_unitsInUse ? g_unitsInUse : static_cast<CGameUnits*>(&theGame);
}

void SetUnitsInUse(CGameUnits* u)
{
    g_unitsInUse = u;
}

namespace {
uint64_t NextUnitsSerial()
{
    static uint64_t last = 0;
    return ++last;
}
} // namespace

CGameUnits::CGameUnits() : units(theUnitArray), m_serial(NextUnitsSerial())
{
}

CGameUnits::~CGameUnits() = default;

void CGameUnits::UseOwnUnits()
{
    if (m_own && units == m_own.get())
        return;
    m_own = std::make_unique<CUnit[]>(kUnitSlots);
    units = m_own.get();
}

void CGameUnits::FreeOwnUnits()
{
    // An object still on the program-wide array keeps its pointer; only a pointer into the memory
    // about to be freed is nulled.
    if (m_own && units == m_own.get())
        units = nullptr;
    m_own.reset();
}

CUnit& CGameUnits::UnitAt(int index)
{
    if (units && index >= 0 && index <= unitCount)
        return units[index];
    return theUnitArray[0];
}

void CGameUnits::EnsureNamesTable()
{
    // Entry 0 must be taken before a real name goes in, so that real names start at index 1 and
    // AddName can return 0 for no name.
    if (unitNames.empty())
        unitNames.emplace_back("No name");
}

void CGameUnits::ClearUnits(int from)
{
    if (!units)
        return;
    if (from < 0) {
        for (int i = 0; i < kUnitSlots; ++i) {
            // Map icons go with the program-wide array only: clearing slot 5 of another game must
            // not take down the icon of the current game's unit 5.
            if (units == theUnitArray)
                DeleteUnitIcon(i);
            units[i].Clear();
        }
        unitNames.clear();
        unitCount = 0;
        nameCount = 0;
        m_serial = NextUnitsSerial();
        return;
    }
    // A single record is wiped without touching unitCount or the names, so callers adjust the
    // count themselves; a slot above kMaxUnits is ignored.
    if (from <= kMaxUnits) {
        if (units == theUnitArray)
            DeleteUnitIcon(from);
        units[from].Clear();
    }
}

int CGameUnits::HighestPlayerNumber(int p, int below) const
{
    // Gaps are not reused: with player numbers 1, 2 and 5 the answer is 5 and the next unit
    // becomes 6. A player without units gives 0, so its first unit becomes 1.
    int highest = 0;
    for (int i = 1; i < below; ++i)
        if (units[i].player == p)
            highest = std::max<int>(highest, units[i].playerNumber);
    return highest;
}

int CGameUnits::AppendUnit(int p, int* overLimitAnswer)
{
    if (!units || p < 0 || p >= kPlayers)
        return -1;
    if (unitCount >= kMaxUnits) {
        MsgInfo("Cannot append unit\nThere are already %d units total\n", static_cast<int>(unitCount));
        return -1;
    }
    SPlayer& pl = m_game->player[p];
    if (pl.unitCount >= m_game->unitsPerPlayer) {
        int answer = overLimitAnswer ? *overLimitAnswer : -1;
        if (answer < 0)
            answer = MsgYesNo("This player has already %d >%d units\nDo you really want to add more units ?",
                              pl.unitCount, m_game->unitsPerPlayer)
                         ? 1
                         : 0;
        if (overLimitAnswer)
            *overLimitAnswer = answer;
        if (!answer)
            return -1;
    }
    const int n = unitCount + 1;
    unitCount = static_cast<uint16_t>(n);
    // Resets just this one record, because n is at least 1 and so never the negative value that
    // wipes the whole array.
    ClearUnits(n);
    CUnit& u = units[n];
    u.unitNumber = static_cast<uint16_t>(n);
    u.player = static_cast<uint8_t>(p);
    u.face = 0;
    u.flagsB |= kUnitB_Valid;
    u.CacheEqp();
    ++pl.hqCount;
    ++pl.unitCount; // as RemoveUnit takes one off
    InvalidateOtherViews(FALSE);
    u.playerNumber = static_cast<uint16_t>(1 + HighestPlayerNumber(p, n));
    return n;
}

void CGameUnits::SplitUnit(int unit)
{
    if (!IsValidIndex(unit))
        return;
    if (unitCount >= kMaxUnits) {
        MsgInfo("Cannot create more units\nThere are already %d units total\n", static_cast<int>(unitCount));
        return;
    }
    const int p = units[unit].player;
    if (p >= kPlayers)
        return;
    SPlayer& pl = m_game->player[p];
    if (pl.unitCount >= m_game->unitsPerPlayer &&
        !MsgYesNo("This player has already %d >%d units\nDo you really want to add more units ?",
                  pl.unitCount, m_game->unitsPerPlayer))
        return;
    const int n = unitCount + 1;
    unitCount = static_cast<uint16_t>(n);
    CUnit& src = units[unit];
    src.splitFlags |= kUnitSplit;
    units[n] = src;
    CUnit& copy = units[n];
    copy.unitNumber = static_cast<uint16_t>(n);
    // The copy is a new unit: it is in no carrier and carries no other units.
    copy.carrierLink = 0;
    copy.flagsB &= static_cast<uint16_t>(~kUnitB_InHangar);
    std::fill(std::begin(copy.hangar), std::end(copy.hangar), uint16_t{0});
    copy.hangarCount = 0;
    // The copy's half rounds down and the source keeps the rest, so the sum is unchanged: strength
    // 7 becomes 3 and 4. The base strength is shared out the same way.
    copy.strength = static_cast<uint8_t>(src.strength / 2);
    src.strength = static_cast<uint8_t>(src.strength - copy.strength);
    copy.baseStrength = static_cast<uint8_t>(src.baseStrength / 2);
    src.baseStrength = static_cast<uint8_t>(src.baseStrength - copy.baseStrength);
    ++pl.hqCount;
    ++pl.unitCount; // as RemoveUnit takes one off
    InvalidateOtherViews(FALSE);
    copy.playerNumber = static_cast<uint16_t>(1 + HighestPlayerNumber(p, n));
}

void CGameUnits::RemoveUnit(int index)
{
    if (!IsValidIndex(index))
        return;
    CUnit& gone = units[index];
    // These decrements keep the player's counters right when the last unit goes, since that path
    // skips Renumber; on the other path Renumber counts afresh. The tests against zero stop a
    // counter from going below it.
    if (gone.player < kPlayers) {
        SPlayer& pl = m_game->player[gone.player];
        if (gone.deploy == kDeployHQ && pl.hqCount > 0)
            --pl.hqCount;
        if (gone.deploy == kDeployDeployed && pl.deployedCount > 0)
            --pl.deployedCount;
        if (pl.unitCount > 0)
            --pl.unitCount;
    }
    const int oldCount = unitCount;
    const int carrier = gone.carrierLink;

    // Every link to the removed unit goes: those of the units listed in its hangar slots and
    // those of any other unit that names it as its carrier.
    gone.carrierLink = 0;
    gone.flagsB &= static_cast<uint16_t>(~kUnitB_InHangar);
    const SUnitMoves moves = SUnitMoves::Removal(oldCount, index);
    --unitCount;
    InvalidateOtherViews(FALSE);

    // The slot left empty goes through ClearUnits, which also drops its map icon.
    if (index == oldCount) {
        ::RemapUnitLinks(*this, moves, 1, oldCount - 1);
        ClearUnits(index);
    } else {
        ::RemapUnitLinks(*this, moves, 1, oldCount);
        // Going upward, each record is read before the next pass overwrites it. Removing 3 of 5
        // copies 4 to 3 and 5 to 4, then slot 5 is cleared.
        for (int i = index; i < oldCount; ++i)
            CopyUnit(i, i + 1);
        ClearUnits(oldCount);
        Renumber();
    }
    // The carrier, wherever it now stands, lists its hangar afresh.
    if (carrier > 0 && carrier != index && carrier <= oldCount)
        RebuildCarrierHangarsOf(*this, moves.Map(carrier));
}

void CGameUnits::CopyUnit(int dst, int src)
{
    // The bound is kMaxUnits and not unitCount because RemoveUnit has already lowered the count
    // when it copies the old last record down.
    if (!units || dst < 0 || dst > kMaxUnits || src < 0 || src > kMaxUnits)
        return;
    units[dst] = units[src];
    InvalidateOtherViews(FALSE);
}

void CGameUnits::Renumber()
{
    if (!units)
        return;
    for (auto& p : m_game->player) {
        p.deployedCount = 0;
        p.hqCount = 0;
        p.unitCount = 0;
    }
    // NacInfo is shared by the whole program, so only the current game may reset and refill it;
    // recounting a batch scenario would overwrite the current game's tallies.
    const bool nations = m_game->IsCurrentGame();
    if (nations)
        for (auto& n : NacInfo) {
            n.units = 0;
            n.leaders = 0;
        }
    // Holds the last number given to each player, which at the end is also that player's unit
    // total. Valid units of players 0, 1, 0 get numbers 1, 1, 2 and leave totals of 2 and 1.
    int next[kPlayers] = {};
    for (int i = 1; i <= unitCount; ++i) {
        CUnit& u = units[i];
        if (!u.IsValid())
            continue;
        u.unitNumber = static_cast<uint16_t>(i);
        if (u.player >= kPlayers)
            continue;
        u.playerNumber = static_cast<uint16_t>(++next[u.player]);
        if (nations && u.country < kNacInfoCount) {
            ++NacInfo[u.country].units;
            if (u.leader)
                ++NacInfo[u.country].leaders;
        }
        SPlayer& pl = m_game->player[u.player];
        if (u.deploy == kDeployDeployed)
            ++pl.deployedCount;
        else if (u.deploy == kDeployHQ)
            ++pl.hqCount;
    }
    for (int p = 0; p < kPlayers; ++p)
        m_game->player[p].unitCount = static_cast<uint16_t>(next[p]);
}

SUnitMoves CGameUnits::RemoveKilledUnits()
{
    if (!units)
        return SUnitMoves::Identity(0);
    const int oldCount = unitCount;
    SUnitMoves moves = SUnitMoves::Identity(oldCount);
    std::vector<int>& map = moves.to;
    int kept = 0;
    // Numbers the survivors without gaps: of four units with the second killed, the map reads 1,
    // 0, 2, 3 and kept ends at 3.
    for (int i = 1; i <= oldCount; ++i)
        map[i] = units[i].deploy == kDeployKilled ? 0 : ++kept;
    // Links to killed units go, links to kept units follow them to their new numbers.
    ::RemapUnitLinks(*this, moves, 1, oldCount);
    for (int i = 1; i <= oldCount; ++i)
        if (map[i] != 0) {
            // A unit's new number is never above its old one, so going upward no kept record is
            // overwritten before it has been moved.
            if (map[i] != i)
                units[map[i]] = units[i];
            units[map[i]].unitNumber = static_cast<uint16_t>(map[i]);
        }
    for (int i = kept + 1; i <= oldCount; ++i)
        ClearUnits(i); // the emptied slots drop their map icons too
    unitCount = static_cast<uint16_t>(kept);
    if (kept != oldCount)
        Renumber();
    return moves;
}

void CGameUnits::CountUnitsPerCountry()
{
    if (!units)
        return;
    // Adds to the tallies without zeroing them, so they must be cleared beforehand; a second run
    // alone would count each unit twice.
    for (int i = 1; i <= unitCount; ++i) {
        const CUnit& u = units[i];
        if (!u.IsValid() || u.country >= kNacInfoCount)
            continue;
        ++NacInfo[u.country].units;
        if (u.leader)
            ++NacInfo[u.country].leaders;
    }
}

BOOL CGameUnits::IsCore(int index) const
{
    if (index < 1 || !units || index > kMaxUnits)
        return 0;
    const CUnit& u = units[index];
    // With save type 1 in the current game only units of player 0 can be core, whatever the record
    // itself says.
    if (theGame.saveType == 1 && u.player != 0)
        return 0;
    return u.IsCore();
}

void CGameUnits::UnitsFollowPlayerSides()
{
    if (!m_game || !units)
        return;
    for (int i = 1; i <= unitCount && i <= kMaxUnits; ++i) {
        CUnit& u = units[i];
        if (u.player < kPlayers)
            u.side = m_game->player[u.player].side;
    }
}

int CGameUnits::GetPlayerSide(int p) const
{
    if (!m_game || !m_game->loaded || p < 0 || p >= kPlayers)
        return 0;
    return m_game->player[p].side;
}

int CGameUnits::GetUnitSide(int index) const
{
    if (!m_game || !m_game->loaded || !units || index < 0 || index > kMaxUnits)
        return 0;
    return units[index].side;
}

// ---- unit-name table ----

int CGameUnits::AddName(const CString& name)
{
    if (name.IsEmpty())
        return 0;
    EnsureNamesTable();
    int found = -1;
    // Starts at 1, so the placeholder is never matched. With "A" as the one real name, adding "B"
    // returns 2 and adding "A" again returns 1.
    for (size_t i = 1; i < unitNames.size(); ++i)
        if (unitNames[i] == name) {
            found = static_cast<int>(i);
            break;
        }
    if (found < 0) {
        unitNames.push_back(name);
        found = static_cast<int>(unitNames.size() - 1);
    }
    nameCount = static_cast<uint16_t>(unitNames.size());
    return found;
}

int CGameUnits::AddUnitName(const CString& name, CUnit* unit)
{
    if (!unit)
        return 0;
    EnsureNamesTable();
    // Unlike AddName this appends without looking for an equal entry, so two units of the same
    // name get an entry each, and renaming leaves the old entry in the table.
    unitNames.push_back(name);
    const int idx = static_cast<int>(unitNames.size() - 1);
    unit->nameIndex = static_cast<uint16_t>(idx);
    unit->flagsA |= kUnitA_Named;
    nameCount = static_cast<uint16_t>(unitNames.size());
    return idx;
}

int CGameUnits::SetUnitName(const CString& name, int index)
{
    if (!units || index < 0 || index > unitCount)
        return 0;
    return AddUnitName(name, &units[index]);
}

CString CGameUnits::NameEntry(int nameIdx) const
{
    if (nameIdx >= 0 && static_cast<size_t>(nameIdx) < unitNames.size())
        return unitNames[static_cast<size_t>(nameIdx)];
    return CString("NameError");
}

BOOL CGameUnits::UnitHasName(int index) const
{
    if (index <= 0 || !units || index > kMaxUnits)
        return 0;
    const CUnit& u = units[index];
    // The index must lie below both the stored count and the real table size, since the two are
    // kept separately. An empty entry counts as no name, so GetUnitName can fall back to the
    // equipment name.
    return u.HasCustomName() && u.nameIndex < nameCount && u.nameIndex < unitNames.size() &&
           !unitNames[u.nameIndex].IsEmpty();
}

void CGameUnits::GetUnitName(CString& out, int index, BOOL orEqpName) const
{
    out.Empty();
    if (index <= 0 || !units || index > kMaxUnits)
        return;
    if (UnitHasName(index))
        out = NameEntry(units[index].nameIndex);
    else if (orEqpName)
        units[index].GetEqpName(out, kEqpKindEquipment);
}

void CGameUnits::GetUnitNameWithIndex(CString& out, int index) const
{
    out.Empty();
    if (index <= 0 || !units || index > kMaxUnits)
        return;
    const CUnit& u = units[index];
    // Only the unit's own name test applies here, not UnitHasName, so an index past the table
    // shows as "NameError" with that index in brackets.
    if (u.HasCustomName())
        out.Format("%s [%d]", NameEntry(u.nameIndex).GetString(), u.nameIndex);
    else
        u.GetEqpName(out, kEqpKindEquipment);
}

void CGameUnits::GetUnitNameReversed(CString& out, int index) const
{
    out.Empty();
    if (index <= 0 || !units || index > kMaxUnits)
        return;
    const CUnit& u = units[index];
    if (!u.HasCustomName()) {
        u.GetEqpName(out, kEqpKindEquipment);
        return;
    }
    if (u.nameIndex >= unitNames.size()) {
        out = "NameError";
        return;
    }
    // Parts separated by '/' in reverse order: "A/B/C" gives "C/B/A".
    const CString name = unitNames[u.nameIndex].Left(2023);
    CString text;
    bool first = true;
    // Each new part goes in front of what is collected so far: "A", then "B/A", then "C/B/A".
    for (const char* part = NextToken(name, "/"); part; part = NextToken(nullptr, "/")) {
        if (first) {
            text = part;
            first = false;
        } else if (!text.IsEmpty()) {
            CString t;
            t.Format("%s/%s", part, text.GetString());
            text = t;
        } else {
            text = part;
        }
    }
    out.Format("%s [%d]", text.GetString(), u.nameIndex);
}

/*
 * Reads unit records from a file and appends chosen ones to the open game. ReadFile fills the
 * records and calls FillList, which builds the visible lines; each line keeps the index of its
 * record, so the list has to be rebuilt whenever records or filters change. Append turns list
 * positions into records and AppendOne copies each into a fresh unit. Follow links are fitted only
 * after the whole run, when every new unit number is known.
 */
#include "units/CUnitImportData.h"

#include "core/MsgBox.h"
#include "data/CGame.h"
#include "data/EFile.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "data/UnitLinks.h"
#include "units/UnitExchange.h"

#include <algorithm>
#include <cstring>

namespace {

// Gives an empty name when no texts are loaded.
CString SideName(int side)
{
    return CurrentTexts ? CurrentTexts->GetSideName(side, 6) : CString();
}

} // namespace

BOOL CUnitImportData::ReadFile(const CString& path)
{
    // Everything is read into a local vector first, so a failed read cannot damage the list on
    // show.
    std::vector<SUnitXud> read;
    if (csvMode) {
        std::vector<CString> csv;
        if (!ReadUnitsCsvLines(path, csv)) {
            MsgNotFound(path);
            return FALSE;
        }
        if (csv.empty()) {
            MsgInfo("No valid data or no units on file");
            return FALSE;
        }
        read.resize(csv.size());
        for (size_t i = 0; i < csv.size(); ++i)
            ParseUnitsCsvLine(csv[i].GetString(), read[i]);
        header.Empty();
    } else {
        CString head;
        size_t declared = 0;
        const EXudRead result = ReadXudFile(path, head, read, &declared);
        if (result == EXudRead::NotFound) {
            MsgNotFound(path);
            return FALSE;
        }
        if (result == EXudRead::NotUnitFile) {
            MsgError("[%s]\nis not a unit file", path.GetString());
            return FALSE;
        }
        // A short file is still used: with 5 units declared and 3 present, the message appears and
        // the 3 are offered.
        if (read.size() < declared)
            MsgError("[%s]\nis cut short: it holds %d of the %d units its header declares", path.GetString(),
                     int(read.size()), int(declared));
        header = head;
    }
    records = std::move(read);
    // The filters are cleared because an old choice could hide the new records. FillList must
    // follow, since the old lines index the replaced vector.
    countryFilter = 0;
    classFilter = 0;
    FillList();
    return TRUE;
}

void CUnitImportData::FillList()
{
    lines.clear();
    // A default-built record, made once, serves as the pattern for a cleared one.
    static const SUnitXud cleared;
    for (int r = 0; r < int(records.size()); ++r) {
        // A record that holds no unit (all zero, or as cleared) is never offered.
        const uint8_t* b = records[r].Bytes();
        if (std::all_of(b, b + sizeof(CUnit), [](uint8_t v) { return v == 0; }) ||
            std::memcmp(b, cleared.Bytes(), sizeof(CUnit)) == 0)
            continue;
        CUnit u;
        records[r].GetUnit(u);
        // The country filter tests the nations of the unit's equipment, not the country the unit
        // itself carries, which is the one ListLine prints.
        if (countryFilter > 0 && !u.IsEqpOfCountry(countryFilter - 1, kEqpKindEquipment))
            continue;
        if (classFilter > 0 && records[r].GetClass(kEqpKindEquipment) != classFilter)
            continue;
        lines.push_back({r, ListLine(r)});
    }
}

CString CUnitImportData::ListLine(int r) const
{
    const SUnitXud& rec = records[r];
    CUnit u;
    rec.GetUnit(u);
    CString eqpName, abbrev, text;
    rec.GetEqpName(eqpName, kEqpKindEquipment);
    rec.GetClassAbbrev(abbrev, kEqpKindEquipment);
    // A marker of zero is printed as a space, so no null character gets into the text.
    text.Format("%c%s  \"%s\" %s * E:%d %s - %s %s", rec.marker ? rec.marker : ' ',
                SideName(u.side).GetString(), rec.GetName().GetString(), u.leader ? "+L" : "",
                rec.GetCode(kEqpKindEquipment), eqpName.GetString(), abbrev.GetString(),
                CountryName(u.country).GetString());
    return text;
}

// The target number is a forecast, the player's unit count plus one, and reserves nothing: for
// player index 1 with 12 units it shows P2:13. A player outside the game shows 0 and an empty
// side.
CString CUnitImportData::MappingLine(int r) const
{
    const SUnitXud& rec = records[r];
    CUnit u;
    rec.GetUnit(u);
    CString text;
    const int p = u.player;
    const bool known = p < kPlayers;
    text.Format("P%d:%d  [%s]  \"%s\" %s   >>  P%d:%d  [%s]", p + 1, u.playerNumber,
                SideName(u.side).GetString(), rec.GetName().GetString(), u.leader ? "+L" : "", p + 1,
                known ? m_game.player[p].unitCount + 1 : 0,
                known ? SideName(m_game.player[p].side).GetString() : "");
    return text;
}

// Treats the record as a run of one, so a link to any other unit of the source game is cleared.
int CUnitImportData::AppendRecord(SUnitXud& rec)
{
    const int n = AppendOne(rec);
    if (n > 0)
        FollowWithinRun({{SourceNumber(rec), n}});
    return n;
}

int CUnitImportData::SourceNumber(const SUnitXud& rec)
{
    CUnit src;
    rec.GetUnit(src);
    return src.unitNumber;
}

void CUnitImportData::FollowWithinRun(const std::vector<std::pair<int, int>>& added)
{
    // The followed unit is given by its number in the source game: only a unit brought along in
    // the same run is known here, under its new number; any other number names a unit of this
    // game that has nothing to do with it.
    SUnitMoves moves;
    moves.dropOthers = true;
    // Builds a table from source number to new number: source 7 appended as 120 grows it to 8
    // entries with to[7] = 120 and zeros in the gaps. If a source number occurs twice, the later
    // unit takes the entry.
    for (const auto& [source, now] : added)
        if (source > 0) {
            if (source >= int(moves.to.size()))
                moves.to.resize(size_t(source) + 1, 0);
            moves.to[size_t(source)] = now;
        }
    // This needs a second loop because a unit may follow one that was appended after it.
    for (const auto& [source, now] : added)
        RemapFollowLinks(m_game, moves, now, now);
}

int CUnitImportData::AppendOne(SUnitXud& rec)
{
    CUnit src;
    rec.GetUnit(src);
    // A record of a fifth player (a hand-made table, a damaged file) has no place in the game.
    if (src.player >= kPlayers) {
        // Counted apart from other failures so that Append can tell the user; a unit that
        // AppendUnit turns down is not included.
        ++refused;
        return -1;
    }
    const int n = m_game.AppendUnit(src.player, &m_overLimitAnswer);
    if (n < 0)
        return -1;
    CUnit& u = m_game.units[n];
    // SetImage brings in the numbers of the source game, so those just assigned by this game are
    // saved before it and put back after.
    const uint16_t unitNumber = u.unitNumber;
    const uint16_t playerNumber = u.playerNumber;
    u.SetImage(rec.unit);
    u.unitNumber = unitNumber;
    u.playerNumber = playerNumber;
    u.appearanceCode = u.eqpCode;
    if (resets.status) {
        u.flagsB = uint16_t((u.flagsB | kUnitB_Valid) &
                            ~(kUnitB_CanResupply | kUnitB_Building | kUnitB_Intercepted | kUnitB_InHangar));
        u.flagsA = uint16_t(
            (u.flagsA | kUnitA_Aux | kUnitA_CanMove | kUnitA_CanFire) &
            ~(kUnitA_FreeCore | kUnitA_Resupplied | kUnitA_Moved | kUnitA_Fired | kUnitA_FireSupport));
    }
    if (resets.embark)
        u.carrierCode = 0;
    if (resets.reinforce)
        u.reinfTurn = 0;
    if (resets.deployment)
        u.deploy = kDeployHQ;
    if (resets.disband)
        u.disbandTurn = 0;
    if (resets.position) {
        u.x = 0;
        u.y = 0;
    }
    if (resets.ai) {
        u.aiFlags &= uint16_t(~(kUnitAI_Fearless | kUnitAI_NoAutoHold | kUnitAI_FollowPosition));
        // The anchored bit is kept in another flag word but is cleared together with the AI
        // settings.
        u.flagsB &= uint16_t(~kUnitB_Anchored);
        u.aiHoldTurn = 0;
        u.aiStance = 0;
        u.aiObjective = 0;
        u.aiReleaseDist = 0;
    }
    // The leader, the hangar slots and the carrier link name leaders and units of the source
    // scenario: here they would point at whatever has that number.
    u.leader = 0;
    for (uint16_t& slot : u.hangar)
        slot = 0;
    u.hangarCount = 0;
    u.word124 = 0;
    u.carrierLink = 0;

    u.flagsA |= kUnitA_New;
    u.CacheEqp();
    // The side comes from the player in this game, because the source may have had that player on
    // the other side.
    u.side = m_game.player[u.player].side;
    u.flagsB |= kUnitB_Valid;
    const SEqp* eqp = u.GetEqp(kEqpKindEquipment);
    const SEqp* transport = u.transportCode ? u.GetEqp(kEqpKindTransport) : nullptr;
    if (eqp) {
        u.ammo = FullUnitAmmo(*eqp);
        // A unit with a transport gets the transport's fuel, while its moves come from its own
        // equipment. Without an equipment entry the values of the record stay.
        u.fuel = transport ? transport->Fuel : eqp->Fuel;
        u.movesLeft = eqp->MovRange;
    }
    if (rec.HasName()) {
        m_game.SetUnitName(rec.GetName(), n);
    } else {
        CUnitsInUseScope inUse(&m_game);
        u.ClearName();
    }
    // ListLine shows this mark, so the user sees which records were already imported.
    rec.marker = '>';
    ++unitsAdded;
    lastUnit = n;
    return n;
}

int CUnitImportData::Append(const std::vector<int>& positions)
{
    int added = 0;
    int last = -1;
    // The refused count runs on over several imports, so the message needs the difference from
    // here.
    const int refusedBefore = refused;
    m_overLimitAnswer = -1; // the player's-limit question is asked once per import
    std::vector<std::pair<int, int>> run; // source number, new number of each unit appended
    // Positions outside the list are skipped. A position given twice appends two units.
    for (int pos : positions) {
        if (pos < 0 || pos >= int(lines.size()))
            continue;
        SUnitXud& rec = records[lines[pos].record];
        const int n = AppendOne(rec);
        if (n < 0)
            continue;
        run.emplace_back(SourceNumber(rec), n);
        ++added;
        last = lines[pos].record;
    }
    FollowWithinRun(run);
    if (refused > refusedBefore)
        MsgError("%d units were not imported: their player is not one of players 1 to 4",
                 refused - refusedBefore);
    if (added > 0) {
        // The wording depends on how many positions were chosen, not on how many succeeded: two
        // chosen with one added still gives the summary.
        if (positions.size() >= 2) {
            MsgInfo(" %d units added\n  Total imported %d  ", added, unitsAdded);
        } else {
            CString from, to;
            CUnit src;
            records[last].GetUnit(src);
            src.GetPurchaseLabel(from);
            m_game.units[lastUnit].GetShortLabel(to, TRUE);
            MsgInfo("  Added %s\n  as %s  \n  Total imported %d  ", from.GetString(), to.GetString(),
                    unitsAdded);
        }
        // Only the texts are renewed to show the new marks; the filter is not run again, so list
        // positions stay valid.
        for (SImportLine& l : lines)
            l.text = ListLine(l.record);
    }
    return added;
}

/*
 * Compares the units of a loaded game with the current equipment file and writes advice lines to a
 * log. CheckGameUnits sets the game pointer and dateKey, which the helpers for position, terrain,
 * nations and dates read, then hands the units to CheckUnit in player order. CheckUnit asks
 * FindReplacement and FindTransport for proposals; both scan the equipment table and rank
 * candidates with Score, where the lower value wins. CheckCampaign loads one scenario after
 * another into the same game object and runs CheckGameUnits on each. The profile methods carry the
 * options, target costs and movement condition between sessions.
 */
#include "units/CUnitCheckerData.h"

#include "data/CampSlotScenario.h"
#include "core/CAppState.h"
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/Paths.h"
#include "core/ValueExpr.h"
#include "data/EFile.h"
#include "data/FileCAM.h"
#include "data/FileGAM.h"
#include "data/SEqp.h"
#include "data/SGameData.h"
#include "data/SNacInfo.h"
#include "units/LeaderAttr.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

const char* const kAttachmentNames[13] = {
    "none selected",
    "Recon: Spot increased.",
    "Air Defense: increase AA/AD.",
    "Bridging: same than Bridge special.",
    "Antitank: increase HA.",
    "Support: increase Max Ammo.",
    "Forward Observer: Increase Attack to  guns firing adjacent targets",
    "Special Ammo: increase Dice to hit.",
    "Fast Entrench: increase base entrench.",
    "BunkerBuster: reduce defense of bunkers and avoid fortif terrain bonus.",
    "FastBuilder: Reduces time to build.",
    "FuelPods: Adds extra Fuel",
    "FastSpeed: Adds extra movement",
};

// An attachment byte names one of twelve attachments; a larger value from a damaged file is
// shown by its number.
CString AttachmentName(int a)
{
    if (a >= 0 && a <= 12)
        return kAttachmentNames[a];
    CString s;
    s.Format("unknown attachment %d", a);
    return s;
}

bool IsWater(int terrain)
{
    return terrain == 9 || terrain == 10 || terrain == 13 || terrain == 15 || terrain == 18;
}

// Both values here are also in IsWater, so a ground unit on such a hex can get the naval
// replacement line and the embark line in the same check.
bool IsSea(int terrain)
{
    return terrain == 9 || terrain == 18;
}

// The leader class attribute a unit of an equipment class should carry; -1 for classes that
// take no leader.
int ExpectedClassAttr(int cls)
{
    // Several equipment classes share one attribute, for example 12 and 13 both expect 8. Classes
    // that fall to the default make CheckUnit report any leader they carry.
    switch (cls) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 4: return 4;
    case 5: return 35;
    case 9:
    case 16:
    case 17:
    case 18:
    case 19:
    case 21:
    case 22:
    case 23: return 5;
    case 10: return 6;
    case 11: return 7;
    case 12:
    case 13: return 8;
    default: return -1;
    }
}

// Attribute 0 has no table lookup and prints as "Rand". CheckUnit accepts 0 for every class that
// may have a leader.
CString AttrCode(int attr)
{
    return attr == 0 ? CString("Rand") : CString(GetLeaderAttr(attr).code);
}

// A file without entries counts as no file, so callers need only one null test before they index
// the table.
EFile* Eqp()
{
    EFile* f = CurrentEFile();
    return f && f->HasEntries() ? f : nullptr;
}

// Year and month become one number that sorts by date and compares directly with dateKey: year
// offset 41, month 6 gives 4106.
int AvailKey(const SEqp& e)
{
    return e.YearAvail * 100 + e.MonthAvail;
}

// An expiry without a month lasts the whole year.
int ExpireKey(const SEqp& e)
{
    return e.ExpiryKey();
}

} // namespace

void CUnitCheckerData::ReadProfile()
{
    // With no stored value the default -1 turns into all ones: every option is on and storedHigh
    // is 0xFFFE0000. A stored 0 selects the built-in defaults instead, which leave three options
    // off.
    const uint32_t value = uint32_t(theAppState.GetProfileInt("Settings", "CheckUnitDefs", -1));
    storedHigh = value & ~uint32_t(kChkOptionMask);
    options = value != 0 ? (value & kChkOptionMask) : uint32_t(kChkBuiltInDefaults);
    sides[0].targetCost = theAppState.GetProfileInt("Settings", "CheckUnitCost1", 96);
    sides[1].targetCost = theAppState.GetProfileInt("Settings", "CheckUnitCost2", 96);
    moveCond = theAppState.GetProfileString("Settings", "CheckUnitCond", "<1");
}

void CUnitCheckerData::WriteProfile() const
{
    theAppState.WriteProfileInt("Settings", "CheckUnitCost1", sides[0].targetCost);
    theAppState.WriteProfileInt("Settings", "CheckUnitCost2", sides[1].targetCost);
    theAppState.WriteProfileString("Settings", "CheckUnitCond", moveCond.GetString());
    // The options are masked before the merge so that they cannot disturb the preserved upper
    // bits.
    theAppState.WriteProfileInt("Settings", "CheckUnitDefs", int(storedHigh | (options & kChkOptionMask)));
}

CString CUnitCheckerData::LogPath(const CString& checkedFile, const CString& eqpPath)
{
    // No separator is put between folder and name, so the log folder setting has to end with one.
    CString path;
    path.Format("%s%s+%s.log", theSettings.LogFolder.GetString(), SplitPath(checkedFile, 1).GetString(),
                GetFolderName(eqpPath).GetString());
    return path;
}

BOOL CUnitCheckerData::IsAvailable(const SEqp& e) const
{
    // Both ends are inclusive: an item that appears or expires in the month of dateKey is
    // available. The date checks in CheckUnit use strict comparisons to agree with this.
    return AvailKey(e) <= dateKey && ExpireKey(e) >= dateKey;
}

int CUnitCheckerData::Score(const SEqp& e, int targetCost) const
{
    // By date the score is the item's age in months, so the newest item wins: dateKey 4106 and an
    // item of 4011 give 12 + 6 - 11 = 7. Callers filter with IsAvailable first, which keeps the
    // age from going negative.
    if (Has(kChkMatchDate))
        return (dateKey / 100 - e.YearAvail) * 12 + dateKey % 100 - e.MonthAvail;
    // By cost the score is the distance from the target: Cost 9 against a target of 96 gives |108
    // - 96| = 12.
    return std::abs(e.Cost * 12 - targetCost);
}

BOOL CUnitCheckerData::IsOffGrid(const CUnit& u) const
{
    // A missing game or a zero map size falls back to the largest map, so the test still has a
    // bound. x is held against the columns and y against the rows.
    const int rows = game && game->m_Rows ? game->m_Rows : kMapMaxRows;
    const int cols = game && game->m_Cols ? game->m_Cols : kMapMaxCols;
    return u.x < 0 || u.y < 0 || u.x >= cols || u.y >= rows;
}

int CUnitCheckerData::TerrainOf(const CUnit& u) const
{
    // The -1 protects the cell lookup from bad coordinates; MoveCostAt accepts it and answers 0.
    if (!game || IsOffGrid(u))
        return -1;
    return game->GetCellRC(u.y, u.x).terrain;
}

int CUnitCheckerData::MoveCostAt(int terrain, int method) const
{
    // A cost of 0 for anything outside the table means that the "cannot enter" checks, which look
    // for 255, stay silent.
    if (terrain < 0 || terrain >= kTerrainTypes || method < 0 || method >= kMoveMethods)
        return 0;
    // The ground condition is capped at the last table column, so a larger value in the game
    // cannot index past it.
    const int ground = game ? std::min<int>(game->ground, kGroundConditions - 1) : 0;
    return theSettings.MoveCost[terrain][method][ground];
}

BOOL CUnitCheckerData::IsPlayerCountry(int p, int country) const
{
    // Countries 0 and 255 are accepted for any player, even one out of range.
    if (country == 0 || country == 255)
        return TRUE;
    if (p < 0 || p >= kPlayers || !game)
        return FALSE;
    // Loaded nation lists replace the game's own country and allies for the players they cover; a
    // country missing from the list is not looked up in the game afterwards.
    if (NationsLoaded && p < kNationPlayers) {
        const auto& list = NationPlayerLists[p];
        return std::find(list.begin(), list.end(), country) != list.end();
    }
    const SPlayer& pl = game->player[p];
    if (pl.country == country)
        return TRUE;
    for (uint8_t c : pl.allies)
        if (c == country)
            return TRUE;
    return FALSE;
}

// Walks the whole equipment table from code 1, drops items that fail a filter and keeps the one
// with the lowest Score. Code 0 is never a candidate, which leaves 0 free to mean "none".
int CUnitCheckerData::FindReplacement(const CUnit& u, int kind) const
{
    EFile* file = Eqp();
    if (!file)
        return 0;
    // Side 1 uses the second settings column; any other side value uses the first.
    const SCheckerSide& col = sides[u.side == 1 ? 1 : 0];
    const int unitClass = file->GetEqpAt(u.eqpCode)->Class;
    const int terrain = TerrainOf(u);
    int best = 0, bestScore = 65535;
    for (int code = 1; code < file->count; ++code) {
        const SEqp& e = *file->GetEqpAt(code);
        if (e.Class == 14 || e.Class == 20)
            continue;
        if (Has(kChkNoAllCountries) && file->IsEqpOfCountry(code, 0))
            continue;
        // A country chosen in the column overrides the player's nations; -1 falls back to what the
        // player may own.
        if (col.country >= 0 ? !file->IsEqpOfCountry(code, col.country) : !e.IsOfPlayer(u.player, FALSE))
            continue;
        if (!IsAvailable(e))
            continue;
        // Naval items are considered only on terrain 9. A unit off the grid has terrain -1 and so
        // gets none.
        if (terrain != 9 && e.IsNaval())
            continue;
        if (kind == 2 && (!e.IsNaval() || (navalClass >= 0 && e.Class != navalClass)))
            continue;
        if (kind == 1 && e.Class != unitClass)
            continue;
        // The column's class and method apply only to the open search. kChkAnyClass (24) and
        // kChkAnyMethod (16) lie above the limits 22 and 12, so they switch these tests off.
        if (kind == 0) {
            if (col.unitClass < 22 && col.unitClass != e.Class)
                continue;
            if (col.moveMethod < 12 && col.moveMethod != e.MovMethod)
                continue;
            if (e.HasSpecial(kSpEngineer) || e.HasSpecial(kSpBridge) || e.HasSpecial(kSpMountain))
                continue;
            if (e.TransportFlags == 3)
                continue;
        }
        const int s = Score(e, col.targetCost);
        // With <= a later code wins a tie: codes 40 and 75 with equal scores give 75.
        if (s <= bestScore) {
            bestScore = s;
            best = code;
        }
    }
    return best;
}

// Tries four passes and stops at the first hit: best score among the unit's own country, best
// score among the player's nations, then the same two groups with looser conditions. A poorer
// match from the unit's country therefore beats a better one from an ally.
int CUnitCheckerData::FindTransport(const CUnit& u, int method, CFileLog* log) const
{
    EFile* file = Eqp();
    if (!file || !u.IsGround(kEqpKindEquipment))
        return 0;
    const SCheckerSide& col = sides[u.side == 1 ? 1 : 0];
    // An equipment code past the end of the table counts as weight 0, which sets no weight limit.
    const int weight = u.eqpCode < file->count ? file->GetEqpAt(u.eqpCode)->GtpW : 0;
    std::vector<int> candidates;
    for (int code = 1; code < file->count; ++code) {
        const SEqp& e = *file->GetEqpAt(code);
        if (e.Class == 7 && IsAvailable(e))
            candidates.push_back(code);
    }
    auto methodOk = [&](const SEqp& e) { return method >= kChkAnyMethod || e.MovMethod == method; };
    // The weights are bit masks and one shared bit is enough: 2 fits 6, while 4 does not fit 3. A
    // zero on either side fits everything.
    auto weightOk = [&](const SEqp& e) { return weight == 0 || e.GtpW == 0 || (weight & e.GtpW) != 0; };
    auto countryOk = [&](int code) { return file->IsEqpOfCountry(code, u.country) != 0; };
    auto playerOk = [&](int code) { return file->GetEqpAt(code)->IsOfPlayer(u.player, FALSE) != 0; };
    auto bestOf = [&](auto usable) {
        int best = 0, bestScore = 65535;
        for (int code : candidates) {
            const SEqp& e = *file->GetEqpAt(code);
            if (!usable(code) || !methodOk(e) || !weightOk(e))
                continue;
            const int s = Score(e, col.targetCost);
            if (s <= bestScore) {
                bestScore = s;
                best = code;
            }
        }
        return best;
    };
    if (int t = bestOf(countryOk); t > 0)
        return t;
    if (int t = bestOf(playerOk); t > 0)
        return t;
    if (log)
        log->Log("Unit: P%d-%02d cannot find a suitable transport by %s, relaxing condition", u.player + 1,
                 u.playerNumber, Has(kChkMatchDate) ? "date" : "cost");
    // The relaxed pass takes the first match in code order without scoring. A unit with a weight
    // mask gives up the method condition but keeps the weight one.
    auto firstOf = [&](auto usable) {
        for (int code : candidates) {
            const SEqp& e = *file->GetEqpAt(code);
            if (usable(code) && (weight == 0 ? methodOk(e) : weightOk(e)))
                return code;
        }
        return 0;
    };
    if (int t = firstOf(countryOk); t > 0)
        return t;
    return firstOf(playerOk);
}

// Sorts a list of indexes instead of the units, so the array keeps its order and CheckUnit still
// gets real indexes. Unit indexes start at 1. The stable sort leaves units with the same player
// and number in array order.
int CUnitCheckerData::CheckGameUnits(FileGAM& g, CFileLog& log)
{
    game = &g;
    dateKey = StartYearOffset(g.startYear) * 100 + g.startMonth;
    std::vector<int> order;
    for (int i = 1; g.units && i <= g.unitCount; ++i)
        order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const CUnit& ua = g.units[a];
        const CUnit& ub = g.units[b];
        if (ua.player != ub.player)
            return ua.player < ub.player;
        return ua.playerNumber < ub.playerNumber;
    });
    int lines = 0;
    for (int i : order)
        if (playerFilter < 0 || g.units[i].player == playerFilter)
            CheckUnit(i, log, lines);
    // The pointer belongs to the caller, so it is dropped once the run ends; dateKey keeps its
    // last value.
    game = nullptr;
    return lines;
}

// The game passed in serves as a work area: each load replaces its contents and the final reset
// empties it, so it must not hold anything the caller still needs. Refused slots and files that
// fail to load are not counted.
int CUnitCheckerData::CheckCampaign(const FileCAM& cam, FileGAM& g, CFileLog& log)
{
    int checked = 0;
    for (int slot = 0; slot < cam.EntryCount(); ++slot) {
        CString path;
        const CampSlotKind kind = CampSlotFile(cam, slot, path);
        if (kind == CampSlotKind::Refused) {
            log.Write("Scenario entry [" + path + "] is not a file name of the campaign folder: passed over");
            continue;
        }
        // A missing file is passed over: the loader would ask for another one in its place.
        if ((kind != CampSlotKind::Xscn && kind != CampSlotKind::Scn) || g.LoadXscn(path, TRUE) < 0)
            continue;
        CString head;
        head.Format("* Checking Scenario: %s - %s", SplitPath(path, 1).GetString(), g.title.GetString());
        log.Write(head);
        CheckGameUnits(g, log);
        ++checked;
    }
    g.Reset();
    return checked;
}

// The checks are independent, so one unit can produce several lines. Only lines written through
// the local helper are counted; the relaxing message of FindTransport goes to the log without
// raising the number.
void CUnitCheckerData::CheckUnit(int index, CFileLog& log, int& lines)
{
    EFile* file = Eqp();
    if (!file)
        return;
    CUnit& u = game->units[index];
    const int P = u.player + 1, N = u.playerNumber;
    auto line = [&](const char* fmt, auto... args) {
        CString head, text;
        head.Format("Unit: P%d-%02d ", P, N);
        text.Format(fmt, args...);
        log.Write(head + text);
        ++lines;
    };
    auto search = [&](const char* reason, int kind) {
        const int found = FindReplacement(u, kind);
        if (found > 0)
            line("%s, might change code from %d to %d", reason, u.eqpCode, found);
        else
            line("%s, but I didn't find any suitable replacement", reason);
    };
    // A saved game keeps units that are neither on the map nor arriving; a position outside the
    // map (a damaged file, a map made smaller) is off the map too.
    const BOOL offMap =
        (!game->IsScenario() && u.deploy != kDeployDeployed && u.reinfTurn == 0) || IsOffGrid(u);
    const int terrain = offMap ? -1 : TerrainOf(u);
    const SEqp& e = *file->GetEqpAt(u.eqpCode);
    const SEqp* transport = u.transportCode ? file->GetEqpAt(u.transportCode) : nullptr;
    // The embark and disembark checks use the movement method of the appearance item, and that of
    // the unit's own equipment when no appearance is set.
    const SEqp& look = *file->GetEqpAt(u.appearanceCode ? u.appearanceCode : u.eqpCode);
    const bool wrongCountry = !IsPlayerCountry(u.player, u.country);
    const int proposed = u.player < kPlayers ? game->player[u.player].country : 0;

    if (Has(kChkCountry) && wrongCountry)
        line("change country from %d to %d", u.country, proposed);
    // For an out-of-range code the country advice is given even when the country option is off.
    // The inner test keeps it from appearing twice when the option is on.
    if (Has(kChkOutOfRange) && u.eqpCode >= file->count) {
        if (wrongCountry && !Has(kChkCountry))
            line("change country from %d to %d", u.country, proposed);
        search("Out of range e-code", 0);
    }
    if (Has(kChkTransportAlone) && (u.aiFlags & kUnitAI_SupplyOnZoc) == 0 && (e.Class == 14 || e.Class == 20))
        search("single transport", 0);
    if (Has(kChkCountry) && !e.IsOfPlayer(u.player, FALSE))
        line("wrong equipment's country");
    if (Has(kChkNavalOnLand) && e.IsNaval() && !offMap && MoveCostAt(terrain, e.MovMethod) == 255)
        search("naval unit can't enter this hex", 0);
    if (Has(kChkNotYetAvail) && AvailKey(e) > dateKey)
        search("too new unit", 1);
    if (Has(kChkExpired) && ExpireKey(e) < dateKey)
        search("obsolete unit", 1);
    if (Has(kChkNoTransportAllowed) && u.transportCode && !u.CanHaveTransport())
        line("cannot have transport, remove %d", u.transportCode);
    if (Has(kChkBadTransport) && transport && transport->Class != 7)
        line("remove bad transport %d", u.transportCode);
    if (Has(kChkBadTransport) && transport && !transport->IsOfPlayer(u.player, FALSE))
        line("remove bad country transport %d", u.transportCode);
    const bool ground = u.IsGround(kEqpKindEquipment);
    if (Has(kChkGroundToNaval) && ground && !offMap && !u.IsEmbarked() && IsWater(terrain) &&
        MoveCostAt(terrain, e.MovMethod) > 254)
        search("ground unit cannot enter this water hex", 2);
    if (Has(kChkEmbarkOnSea) && ground && !offMap && !u.IsEmbarked() && IsSea(terrain) &&
        MoveCostAt(terrain, look.MovMethod) > 254)
        line("might change to naval embarked");
    if (Has(kChkDisembarkOnLand) && u.IsSeaEmbarked() && !offMap && MoveCostAt(terrain, look.MovMethod) > 254)
        line("might change NTP, current one cannot enter this hex");
    // An empty condition turns this proposal off. Only a unit that may have a transport and has
    // none is looked at, and the condition is tested against the range of its own equipment.
    if (!moveCond.IsEmpty() && u.CanHaveTransport() && u.transportCode == 0 &&
        TestValueCond(moveCond, e.MovRange)) {
        const int t = FindTransport(u, 2, &log);
        if (t > 0)
            line("assign ground transport %d, cause movement %s", t, moveCond.GetString());
    }
    // Both masks must be set and share no bit, such as 4 against 3; a zero mask is never a
    // mismatch.
    if (Has(kChkWeight) && transport && e.GtpW != 0 && transport->GtpW != 0 &&
        (e.GtpW & transport->GtpW) == 0) {
        const int t = FindTransport(u, kChkAnyMethod, &log);
        if (t > 9)
            line("assign ground transport %d, cause didn't match weight", t);
    }
    {
        CUnitsInUseScope inUse(game);
        u.CacheEqp();
    }
    // An item without a fuel tank of its own is judged by its transport's: a gun with Fuel 0
    // behind a transport with Fuel 50 is reported as 0/50 when the unit has no fuel.
    const int reserveFuel = e.Fuel > 0 ? e.Fuel : (transport ? transport->Fuel : 0);
    if (e.Air && e.Fuel > 0 && u.fuel == 0)
        line("will crash! .. has fuel=%d/%d", u.fuel, e.Fuel);
    else if (!e.Air && u.carrierCode == 0 && u.fuel == 0 && reserveFuel > 0)
        line("has fuel=%d/%d", u.fuel, reserveFuel);
    if (e.Ammo > 0 && u.ammo == 0)
        line("has ammo= %d/%d", u.ammo / 2, e.Ammo);
    // One bar stands for 100 experience, up to five: 340 needs 3 bars and 720 needs 5.
    if (!(u.experience >= 500 && u.bars == 5) && u.bars != std::min(u.experience / 100, 5))
        line("has %d bars and %d exp.level", u.bars, u.experience);
    if (u.leader > 0) {
        const int expected = ExpectedClassAttr(e.Class);
        if (expected < 0)
            line("has leader (%s) but it should not have any", AttrCode(u.leaderSkill2).GetString());
        else if (u.leaderSkill2 != 0 && u.leaderSkill2 != expected)
            line("has wrong class leader (%s instead %s)", AttrCode(u.leaderSkill2).GetString(),
                 AttrCode(expected).GetString());
    }
    const uint8_t attach[2] = {u.attach1, u.attach2};
    for (int k = 0; k < 2; ++k) {
        const int a = attach[k];
        if (a == 0)
            continue;
        // The limit of 15 comes first so that a large byte never reaches the shift, which is
        // undefined for counts of the integer's width or more. An attachment needs its bit in the
        // item's mask, and the unit's no-attachments flag rules out all of them.
        const bool valid =
            a <= 15 && (e.Attachs & (1u << a)) != 0 && (u.aiFlags & kUnitAI_NoAttachments) == 0;
        if (!valid)
            line(k == 0 ? "has attachment: %s but it should't" : "has %s but it should't",
                 AttachmentName(a).GetString());
    }
}

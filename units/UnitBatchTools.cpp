/*
 * Walks the units from index 1 to unitCount, or a given list of indexes, and either changes them
 * in place or gathers figures for a report. The changing passes compare before they store, so
 * their result counts the units that ended up different, not the units visited. Equipment data
 * comes through two small helpers that ask for the current equipment file at every call and give
 * null or 0 when it is absent or has no entries. Two jobs run in two steps: a conversion table is
 * read and then applied, and the weight texts are collected and then written to a log.
 */
#include "units/UnitBatchTools.h"

#include "core/CFich.h"
#include "core/TextFormat.h"
#include "data/CGame.h"
#include "data/EFile.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "data/SEqp.h"
#include "data/UnitLinks.h"
#include "platform/base/AtomicFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

BOOL ReadConversionTable(const CString& path, std::map<int, int>& table)
{
    table.clear();
    CFich f;
    if (!f.OpenFile(path.GetString(), "rt", FALSE))
        return FALSE;
    char buffer[512];
    while (f.GetLine(buffer, sizeof buffer)) {
        size_t n = std::strlen(buffer);
        // Only a real line end is removed: a last line without one keeps its last digit.
        while (n > 0 && (buffer[n - 1] == '\n' || buffer[n - 1] == '\r'))
            buffer[--n] = 0;
        // A line whose first number is 0, such as a blank line or a text heading, is dropped
        // before its comma is looked for.
        if (std::atoi(buffer) == 0)
            continue;
        const char* comma = std::strchr(buffer, ',');
        if (!comma)
            continue;
        // Parsing stops at the comma, so "12,340" gives 12 and then 340. A later "12,50" changes
        // nothing, because emplace leaves an existing key alone.
        const int from = std::atoi(buffer);
        const int to = std::atoi(comma + 1);
        if (from > 0 && to > 0)
            table.emplace(from, to);
    }
    return TRUE;
}

// Each equipment code is looked up once, not followed through the table: with 10 to 20 and 20 to
// 30, equipment 10 becomes 20 and stays there. A code without an entry maps to itself, which is
// how the loop sees that nothing changed.
int ChangeEquipmentByTable(CGameUnits& units, const std::map<int, int>& table)
{
    auto newCode = [&](int code) {
        const auto it = table.find(code);
        return it == table.end() ? code : it->second;
    };
    int changed = 0;
    CUnitsInUseScope inUse(&units);
    for (int i = 1; units.units && i <= units.unitCount; ++i) {
        CUnit& u = units.units[i];
        bool any = false;
        const int e = u.eqpCode, ne = newCode(e);
        if (ne != e) {
            // The appearance moves along only while it equals the old code; a unit shown as
            // something else keeps that look.
            if (u.appearanceCode == e)
                u.appearanceCode = uint16_t(ne);
            u.eqpCode = uint16_t(ne);
            FollowEqpCodeWithNameIndex(u);
            any = true;
        }
        for (uint16_t* code : {&u.carrierCode, &u.transportCode}) {
            const int c = *code, nc = newCode(c);
            if (c == 0 || nc == c)
                continue;
            if (u.appearanceCode == c)
                u.appearanceCode = uint16_t(nc);
            *code = uint16_t(nc);
            any = true;
        }
        // Runs for every unit, changed or not, and only after all three codes have their final
        // values.
        u.CacheEqp();
        if (any)
            ++changed;
    }
    return changed;
}

namespace {

// Null when there is no equipment file or it has no entries, so callers test the result or check
// the code against EntryCount first.
const SEqp* Item(int code)
{
    EFile* file = CurrentEFile();
    return file && file->HasEntries() ? file->GetEqpAt(code) : nullptr;
}

int EntryCount()
{
    EFile* file = CurrentEFile();
    return file && file->HasEntries() ? file->count : 0;
}

} // namespace

// The unit's own equipment decides when its fuel is above 0, then the transport's: equipment with
// 0 and a transport with 50 give 50. When neither has fuel, the unit keeps its present value and
// is not counted.
int ResetUnitsFuel(CGameUnits& units)
{
    int changed = 0;
    for (int i = 1; units.units && i <= units.unitCount; ++i) {
        CUnit& u = units.units[i];
        const SEqp* e = Item(u.eqpCode);
        const SEqp* t = Item(u.transportCode);
        int fuel = u.fuel;
        if (e && e->Fuel > 0)
            fuel = e->Fuel;
        else if (t && t->Fuel > 0)
            fuel = t->Fuel;
        if (fuel != u.fuel) {
            u.fuel = uint8_t(fuel);
            ++changed;
        }
    }
    return changed;
}

int ResetUnitsAmmo(CGameUnits& units)
{
    int changed = 0;
    for (int i = 1; units.units && i <= units.unitCount; ++i) {
        CUnit& u = units.units[i];
        const SEqp* e = Item(u.eqpCode);
        // Without an equipment entry there is no full load to compute, so the unit's ammunition
        // stays as it is.
        if (!e)
            continue;
        const uint8_t ammo = FullUnitAmmo(*e);
        if (ammo != u.ammo) {
            u.ammo = ammo;
            ++changed;
        }
    }
    return changed;
}

// Bars are settled first because the strength limit is built from them. Experience 370, bars 2,
// base strength 10 and strength 8 give 3 bars, a limit of 13 and strength 13. Nothing is ever
// lowered: a unit with more bars than its experience earns keeps them.
BOOL FullStrengthUnit(CUnit& u)
{
    bool changed = false;
    const int bars = std::min(u.experience / 100, 5);
    if (u.bars < bars) {
        u.bars = uint8_t(bars);
        changed = true;
    }
    const int full = u.bars + u.baseStrength;
    // Strength 16 and above is left alone, since the cap of 15 would reduce it. With 5 bars and
    // base 12 the limit is 17, so strength rises to 15; a unit already at 15 gets here too, and
    // the inner test keeps it from being counted as changed.
    if (u.strength < full && u.strength < 16) {
        const int strength = std::min(full, 15);
        if (strength != u.strength) {
            u.strength = uint8_t(strength);
            changed = true;
        }
    }
    return changed ? TRUE : FALSE;
}

// Invalid indexes are skipped. An index given twice counts once, because the second visit finds
// nothing left to raise.
int FullStrengthUnits(CGameUnits& units, const std::vector<int>& indexes)
{
    int changed = 0;
    for (int i : indexes)
        if (units.IsValidIndex(i) && FullStrengthUnit(units.units[i]))
            ++changed;
    return changed;
}

int RefitCoreUnits(CGameUnits& units)
{
    int changed = 0;
    for (int i = 1; units.units && i <= units.unitCount; ++i)
        if ((units.units[i].flagsA & kUnitA_Aux) == 0 && FullStrengthUnit(units.units[i]))
            ++changed;
    return changed;
}

std::vector<CString> CheckTransportWeights(CGameUnits& units)
{
    std::vector<CString> texts;
    const int count = EntryCount();
    CUnitsInUseScope inUse(&units);
    for (int i = 1; units.units && i <= units.unitCount; ++i) {
        const CUnit& u = units.units[i];
        // Both codes are held below the entry count before their entries are read. Without an
        // equipment file the count is 0, so every unit is skipped here.
        if (u.transportCode == 0 || u.eqpCode >= count || u.transportCode >= count)
            continue;
        const SEqp* e = Item(u.eqpCode);
        const SEqp* t = Item(u.transportCode);
        const int w = e->GtpW, tw = t->GtpW;
        // The weights are bit masks, and one shared bit is enough: 2 and 3 match, 2 and 5 do not.
        // A mask of 0 on either side is not reported.
        if (w == 0 || tw == 0 || (w & tw) != 0)
            continue;
        CString label, text;
        units.GetUnitLabel(label, i);
        // The length is bounded by the array because the name may fill it without a terminating
        // zero.
        const CString tName(t->Denomination, int(strnlen(t->Denomination, sizeof t->Denomination)));
        text.Format("%s\ndoesn't match Transp:%s\nunit weight is: %d (%s)  * transport weight is: %d (%s)",
                    label.GetString(), tName.GetString(), w, FlagChars16(WORD(w), '1', '0').GetString(), tw,
                    FlagChars16(WORD(tw), '1', '0').GetString());
        texts.push_back(text);
    }
    return texts;
}

BOOL WriteWeightsLog(const CString& path, const std::vector<CString>& texts)
{
    plat::CAtomicFile out;
    if (!out.Open(path.GetString(), "wt"))
        return FALSE;
    std::fprintf(out.fp(), "Found %d units with wrong transport weight...\n", int(texts.size()));
    for (size_t i = 0; i < texts.size(); ++i)
        std::fprintf(out.fp(), "\nErr:%0d %s\n", int(i + 1), texts[i].GetString());
    return out.Commit() ? TRUE : FALSE;
}

// Each player with a country gets two rows. The first adds plain equipment values, the second
// multiplies them by strength: a unit of strength 8 with SA 5 adds 5 and then 40. Units, Reinf,
// Ldrs, SP and the attachment columns are the same in both rows.
BOOL WriteUnitTotals(const CString& path, CGame& game)
{
    plat::CAtomicFile out;
    if (!out.Open(path.GetString(), "wt"))
        return FALSE;
    std::fputs("Player ;Units ;Reinf ;Ldrs ;SP ;Exp ;Bars ;SA ;HA ;AA ;NA ;GD ;AD ;CD ;RDM ;attach1 ;attach2 "
               ";attach3 "
               ";attach4 ;attach5 ;attach6 ;attach7 ;attach8 ;attach9 ;attach10 ;attach11 ;attach12 \n",
               out.fp());
    for (int p = 0; p < kPlayers; ++p) {
        if (game.player[p].country == 0)
            continue;
        const CString side = CurrentTexts ? CurrentTexts->GetSideName(game.player[p].side, 6) : CString();
        for (int pass = 1; pass <= 2; ++pass) {
            std::array<long, 26> c{}; // Units .. attach12
            for (int i = 1; game.units && i <= game.unitCount; ++i) {
                const CUnit& u = game.units[i];
                if (u.player != p || !u.IsValid() || u.strength < 1)
                    continue;
                const int sp = u.strength;
                // A positive randBonus is averaged with the experience: 200 and 100 count as 150.
                const int exp = u.randBonus > 0 ? (u.experience + u.randBonus) / 2 : u.experience;
                const int k = pass == 1 ? 1 : sp;
                const SEqp* e = Item(u.eqpCode);
                static const SEqp blank;
                // A unit without an equipment entry still counts in the columns that come from the
                // unit itself.
                if (!e)
                    e = &blank;
                c[0] += 1;
                c[1] += u.reinfTurn > 0 ? 1 : 0;
                c[2] += u.leader > 0 ? 1 : 0;
                c[3] += sp;
                c[4] += k * exp;
                c[5] += k * u.bars;
                const int stats[8] = {e->SA, e->HA, e->AA, e->NA, e->GD, e->AD, e->CD, e->RDM};
                for (int s = 0; s < 8; ++s)
                    c[size_t(6 + s)] += k * stats[s];
                // Attachment 1 lands in c[14] and 12 in c[25], the last column. A unit with the
                // same attachment in both slots counts once for it.
                for (int a = 1; a <= 12; ++a)
                    if (u.attach1 == a || u.attach2 == a)
                        c[size_t(13 + a)] += 1;
            }
            CString label;
            label.Format(pass == 1 ? "P%d %s - actual stats" : "P%d %s - sp*stats", p + 1, side.GetString());
            std::fputs(label.GetString(), out.fp());
            for (long v : c)
                std::fprintf(out.fp(), ";%ld", v);
            std::fputs("\n", out.fp());
        }
    }
    return out.Commit() ? TRUE : FALSE;
}

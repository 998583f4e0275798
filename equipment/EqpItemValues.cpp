/*
 * Carries one equipment record into the values an edit dialog shows and back again. Load turns the
 * bytes into combo indexes, full years and masked bits, Check looks for the first number that
 * would not fit its field, and Store compares the edited values with the starting copy and writes
 * only those that differ. Store narrows numbers to their fields without refusing them, so Check
 * has to pass first. The id tables tie the dialog's boxes to the bits they stand for.
 */
#include "equipment/EqpItemValues.h"

#include "core/CSet.h"
#include "core/TextFormat.h"
#include "data/EFile.h"
#include "data/FileEQP.h"
#include "data/GameTexts.h"
#include "data/SEqp.h"
#include "equipment/EqpShown.h"
#include "equipment/EqpViewData.h"

#include <cstring>

// The index is the bit number. The ids have gaps (bit 7 is 2480, bit 8 is 2482), so look an id up
// here rather than adding the bit to the first one.
const int kEqdCarrierIds[16] = {2473, 2474, 2475, 2476, 2477, 2478, 2479, 2480,
                                2482, 2483, 2484, 2485, 2486, 2487, 2488, 2489};
const int kEqdGroundIds[16] = {2454, 2455, 2456, 2457, 2458, 2459, 2460, 2461,
                               2463, 2464, 2465, 2466, 2467, 2468, 2470, 2472};
// This table and the next three interleave in steps of 4: bit 3 is 2405 + 12 = 2417 for air and
// 2418 for naval.
const int kEqdAirIds[8] = {2405, 2409, 2413, 2417, 2421, 2425, 2429, 2433};
const int kEqdNavalIds[8] = {2406, 2410, 2414, 2418, 2422, 2426, 2430, 2434};
const int kEqdRailIds[8] = {2407, 2411, 2415, 2419, 2423, 2427, 2431, 2435};
const int kEqdHeloIds[8] = {2408, 2412, 2416, 2420, 2424, 2428, 2432, 2436};
const int kEqdPoolIds[5] = {2443, 2444, 2445, 2446, 2447};
const int kEqdEditIds[31] = {1,    1125, 1128, 1108, 1097, 1101, 1098, 1110, 1100, 1096, 1106,
                             1103, 1109, 1102, 1099, 1107, 1104, 1105, 1130, 1134, 1113, 1127,
                             1112, 1115, 1139, 1129, 1132, 1142, 2367, 2462, 1533};

namespace {

// The byte of a combo whose entries stand for the values 0..entries - 1; -1 (no entry shown)
// for a byte past them.
int ComboOf(int value, int entries)
{
    return value >= 0 && value < entries ? value : -1;
}

constexpr int kPool = kTrNaval | kTrAir | kTrAirborne | kTrRail | kTrHelo;

} // namespace

void SEqpDlgValues::Load(const SEqp& e, int countryCount, int set, int fileBaseYear)
{
    // A base year of 0 counts as given; only a negative one falls back to the setting in use.
    baseYear = fileBaseYear >= 0 ? fileBaseYear : theSettings.BaseYear;
    // The length is bounded by the field, since a name that fills it leaves no room for a
    // terminator.
    name = CString(e.Denomination, static_cast<int>(strnlen(e.Denomination, sizeof e.Denomination)));
    // Country k is entry k; "-- No Country" (entry n) stands for every country the texts lack.
    country = e.Country < countryCount ? e.Country : countryCount;
    cls = ComboOf(e.Class, kUnitClassCount);
    layer = ComboOf(e.Air, 2);
    movement = ComboOf(e.MovMethod, kMoveMethodNameCount);
    target = ComboOf(e.Target, kTargetTypeNameCount);
    const auto v = EqpStatValues(e);
    for (int i = 0; i < kEqpStatCount; ++i)
        stats[i] = v[static_cast<size_t>(i)];
    fronts = e.Fronts;
    factions = e.Factions;
    fromMonth = ComboOf(e.MonthAvail, 13);
    untilMonth = ComboOf(e.MonthExpired, 13);
    // The record holds an offset: byte 43 with base year 1900 shows as 1943.
    fromYear = baseYear + e.YearAvail;
    untilYear = baseYear + e.YearExpired;
    hangars = e.HangarCap;
    iconSet = set >= 0 && set < kEqpIconSets ? set : 0;
    icon = e.GetIcon(iconSet);
    carrierWeight = e.HangarW;
    groundWeight = e.GtpW;
    air = e.AtpW;
    naval = e.NtpW;
    rail = e.RtpW;
    helo = e.HtpW;
    pool = static_cast<uint16_t>(e.TransportFlags & kPool);
}

CString SEqpDlgValues::Check(int* badId) const
{
    auto bad = [badId](int id, CString text) {
        if (badId)
            *badId = id;
        return text;
    };
    // The cost is kept in units of 12 in a 16-bit range, hence the limit 65535 * 12 = 786420.
    if (stats[0] < 0 || stats[0] > 0xFFFF * 12)
        return bad(kEqpStatIds[0], FormatStr("Please enter an integer between 0 and %d.", 0xFFFF * 12));
    for (int i = 1; i < kEqpStatCount; ++i)
        if (stats[i] < 0 || stats[i] > 255)
            return bad(kEqpStatIds[i], "Please enter an integer between 0 and 255.");
    const int base = baseYear;
    // The offset must fit one byte, so base year 1900 allows 1900 to 2155.
    if (fromYear < base || fromYear > base + 255)
        return bad(IDC_EQD_FROM_YEAR, FormatStr("Please enter a year between %d and %d.", base, base + 255));
    if (untilYear < base || untilYear > base + 255)
        return bad(IDC_EQD_UNTIL_YEAR, FormatStr("Please enter a year between %d and %d.", base, base + 255));
    // Only a negative number is refused here; one above 6 passes and is capped by Store.
    if (hangars < 0)
        return bad(IDC_EQD_HANGARS, "Please enter an integer between 0 and 6.");
    return CString();
}

BOOL SEqpDlgState::Store(SEqp& e, EFile& efile) const
{
    // A bytewise copy, padding included, so that the memcmp at the end sees only what this method
    // changed.
    SEqp before;
    std::memcpy(static_cast<void*>(&before), &e, sizeof e);
    const SEqpDlgValues& n = now;
    const SEqpDlgValues& s = start;
    // With 40 countries, a byte of 200 was loaded as entry 40. Left alone it stays 200; choosing
    // entry 40 in place of another country writes 255.
    if (n.country != s.country && n.country >= 0)
        e.Country = static_cast<uint8_t>(n.country >= efile.texts.countryCount ? 255 : n.country);
    if (n.stats[0] != s.stats[0]) {
        int cost = n.stats[0];
        e.PrestigeCost(&cost);
    }
    // Slot 0 is null because the cost goes through PrestigeCost above; the loop must start at 1.
    // The order has to match that of EqpStatValues, which filled stats.
    uint8_t* const bytes[16] = {nullptr, &e.Fuel,     &e.Ammo, &e.MovRange, &e.Range, &e.Ini,
                                &e.Spot, &e.BombCode, &e.HA,   &e.SA,       &e.AA,    &e.NA,
                                &e.GD,   &e.AD,       &e.CD,   &e.RDM};
    for (int i = 1; i < kEqpStatCount; ++i)
        if (n.stats[i] != s.stats[i])
            *bytes[i] = static_cast<uint8_t>(n.stats[i]);
    // Here and below, -1 means no entry is selected; without the test the cast would store it as
    // 255.
    if (n.target != s.target && n.target >= 0)
        e.Target = static_cast<uint8_t>(n.target);
    if (n.layer != s.layer && n.layer >= 0)
        e.Air = static_cast<uint8_t>(n.layer);
    if (n.cls != s.cls && n.cls >= 0)
        e.Class = static_cast<uint8_t>(n.cls);
    if (n.movement != s.movement && n.movement >= 0)
        e.MovMethod = static_cast<uint8_t>(n.movement);
    if (n.name != s.name) {
        e.SetName(n.name.Left(128));
        efile.CountNameChars();
        // Entry 0 of the current e-file carries the base year and the base-strength switch in
        // use: read them again, as the view's name edit does, so the dates shown now are those
        // of the next load.
        if (&efile == &theFileEQP && efile.entries == &e)
            ApplyEntryZeroSwitches(e.Denomination);
    }
    if (n.icon != s.icon) {
        // Six characters at most, the rest of the slot zeroed, as every other writer of icon
        // names stores them: a six-letter name picked with the dialog's own Icon tool must
        // reach the file whole, or the unit shows another icon or none.
        CopyTextField(e.IconField(n.iconSet), kEqpIconChars, n.icon.GetString(), 6);
    }
    if (n.fronts != s.fronts)
        e.Fronts = n.fronts;
    if (n.factions != s.factions)
        e.Factions = n.factions;
    if (n.fromMonth != s.fromMonth && n.fromMonth >= 0)
        e.MonthAvail = static_cast<uint8_t>(n.fromMonth);
    if (n.untilMonth != s.untilMonth && n.untilMonth >= 0)
        e.MonthExpired = static_cast<uint8_t>(n.untilMonth);
    // Counted from the base year Load used. The cast relies on Check: 2160 - 1900 = 260 would wrap
    // to 4.
    if (n.fromYear != s.fromYear)
        e.YearAvail = static_cast<uint8_t>(n.fromYear - s.baseYear);
    if (n.untilYear != s.untilYear)
        e.YearExpired = static_cast<uint8_t>(n.untilYear - s.baseYear);
    if (n.carrierWeight != s.carrierWeight)
        e.HangarW = n.carrierWeight;
    if (n.hangars != s.hangars)
        e.HangarCap = static_cast<uint8_t>(n.hangars > 6 ? 6 : n.hangars);
    if (n.groundWeight != s.groundWeight)
        e.GtpW = n.groundWeight;
    if (n.air != s.air)
        e.AtpW = n.air;
    if (n.naval != s.naval)
        e.NtpW = n.naval;
    if (n.rail != s.rail)
        e.RtpW = n.rail;
    if (n.helo != s.helo)
        e.HtpW = n.helo;
    // Only the five pool bits are replaced; the other transport flags stay as the record has them.
    if (n.pool != s.pool)
        e.TransportFlags = static_cast<uint16_t>((e.TransportFlags & ~kPool) | (n.pool & kPool));
    // Compares bytes, not edits: raising hangars from 6 to 7 stores 6 again and by itself gives
    // FALSE.
    return std::memcmp(&before, &e, sizeof e) != 0 ? TRUE : FALSE;
}

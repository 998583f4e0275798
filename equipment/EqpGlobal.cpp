/*
 * Applies one set of edits to the items of the e-file that pass a set of filters. Start sets the
 * code range, Passes decides on a single item, CountMatches runs it over the file, and MakeChanges
 * hands the collected codes to ChangeItem, which edits the records in place. FirstBadChange and
 * FirstBadFilter trim and check the typed texts before a record is touched, and the box number
 * they return goes to the matching message function. The table, the conditions and the expressions
 * share one numbering of statistics; StatValue and SetStat tie it to the record's fields.
 */
#include "equipment/EqpGlobal.h"

#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/TextFormat.h"
#include "core/ValueExpr.h"
#include "data/EFile.h"
#include "data/EqpDateText.h"
#include "data/FileEQP.h"
#include "data/SEqp.h"
#include "equipment/EqpEntryZero.h"
#include "platform/base/NumberText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Indexed by the kGs constants: ChangeName takes a label by box number, so a row out of step with
// them would name the wrong statistic in a refusal.
const SEqpGlobalStatInfo kEqpGlobalStats[kGsCount] = {
    {1951, "Air Atk", 1108, "eq_AA"},     {1939, "Air Def.", 1097, "eq_AD"},
    {1944, "Ammo", 1101, "eq_AMMO"},      {1940, "Close Def.", 1098, "eq_CD"},
    {1938, "Cost", 1110, "eq_COST"},      {1942, "Fuel", 1100, "eq_FUEL"},
    {1937, "Ground Def.", 1096, "eq_GD"}, {1949, "Hard Atk", 1106, "eq_HA"},
    {1947, "Initiative", 1103, "eq_INI"}, {1952, "Naval Atk", 1109, "eq_NA"},
    {1946, "Range", 1102, "eq_RANGE"},    {1941, "RangeDef.", 1099, "eq_RDM"},
    {1950, "Soft Atk", 1107, "eq_SA"},    {1945, "Spot", 1104, "eq_SPOT"},
    {1943, "Movement", 1105, "eq_MOV"},   {1143, "Bomber", 1130, "eq_BMBSIZE"},
    {1531, "Mov Sound", 1528, nullptr},   {1532, "Atk Sound", 1529, nullptr},
    {1533, "Die Sound", 1530, nullptr},
};

const char* const kEqpGlobalMoveMethods[16] = {"Tracked ",    "Half Tracked", "Wheeled ",   "Leg ",
                                               "Towed",       "Air",          "Deep Naval", "Coastal",
                                               "All Terrain", "Amphibious",   "Naval",      "Mountain (Leg)",
                                               "Rail",        "Helicopter",   "Custom",     "Hovercraft"};

const char* const kEqpGlobalMonths[12] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};

namespace {

// The index is the bit number, so a line inserted in the middle would shift the captions of the
// bits after it.
const char* const kSpecialEntries[50] = {
    "Can drop mines",
    "Can blow up",
    "Ignore trenches",
    "Bridge",
    "Can't Soft Attack",
    "Can't Hard Attack",
    "Can't Air Attack",
    "Can't Buy",
    "No AI buy",
    "Mountain",
    "Recon Skill",
    "Dismount (if attacked)",
    "Support fire",
    "Air Support",
    "Air transportable",
    "Can Air attack",
    "Combat support",
    "No prototype",
    "Can't Naval Attack",
    "Carrier deploy",
    "Capture flags",
    "Mechanized",
    "Marine",
    "No Surrender",
    "Build/Repair",
    "Dismpount After Move",
    "Can't use dirt airfields",
    "Rocket Bomber",
    "Cut enemy's LOS",
    "Allow LOF",
    "No ZOC",
    "Evade",
    "No Leader",
    "Lasting Suppression",
    "All weather",
    "Overrun toggle",
    "No Ammo penalty",
    "No Intercept",
    "Clear mines",
    "No need train stations",
    "Torpedo bomber",
    "Counter battery fire",
    "Partizan",
    "Exploit Succes",
    "ASW",
    "ADA",
    "NoAttach",
    "SFS",
    "Kamikaze",
    "AirLandMiner",
};

int64_t Clamp(int64_t v, int64_t lo, int64_t hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// Saturates instead of wrapping: 300 becomes 255 and -5 becomes 0, where a plain cast would give
// 44 and 251.
uint8_t ByteOf(int v)
{
    return static_cast<uint8_t>(Clamp(v, 0, 255));
}
uint16_t WordOf(int v)
{
    return static_cast<uint16_t>(Clamp(v, 0, 0xFFFF));
}

// The current value a statistic's condition and change expression work on.
int StatValue(const SEqp& e, int stat)
{
    switch (stat) {
    case kGsAA: return e.AA;
    case kGsAD: return e.AD;
    case kGsAmmo: return e.Ammo;
    case kGsCD: return e.CD;
    // The record holds a twelfth of the cost the user works with: a stored 10 is compared and
    // changed as 120.
    case kGsCost: return e.Cost * 12;
    case kGsFuel: return e.Fuel;
    case kGsGD: return e.GD;
    case kGsHA: return e.HA;
    case kGsIni: return e.Ini;
    case kGsNA: return e.NA;
    case kGsRange: return e.Range;
    case kGsRDM: return e.RDM;
    case kGsSA: return e.SA;
    case kGsSpot: return e.Spot;
    case kGsMov: return e.MovRange;
    case kGsBomber: return e.BombCode;
    case kGsMovSound: return e.movMel;
    case kGsAtkSound: return e.atkMel;
    case kGsDieSound: return e.dieMel;
    default: return 0;
    }
}

void SetStat(SEqp& e, int stat, int v)
{
    switch (stat) {
    case kGsAA: e.AA = ByteOf(v); break;
    case kGsAD: e.AD = ByteOf(v); break;
    case kGsAmmo: e.Ammo = ByteOf(v); break;
    case kGsCD: e.CD = ByteOf(v); break;
    // Reverses the factor of StatValue. The division drops the remainder, so 125 is stored as 10
    // and reads back as 120; an expression that adds less than 12 leaves the cost as it was.
    case kGsCost: e.Cost = WordOf(v / 12); break;
    case kGsFuel: e.Fuel = ByteOf(v); break;
    case kGsGD: e.GD = ByteOf(v); break;
    case kGsHA: e.HA = ByteOf(v); break;
    case kGsIni: e.Ini = ByteOf(v); break;
    case kGsNA: e.NA = ByteOf(v); break;
    case kGsRange: e.Range = ByteOf(v); break;
    case kGsRDM: e.RDM = ByteOf(v); break;
    case kGsSA: e.SA = ByteOf(v); break;
    case kGsSpot: e.Spot = ByteOf(v); break;
    case kGsMov: e.MovRange = ByteOf(v); break;
    case kGsBomber: e.BombCode = ByteOf(v); break;
    case kGsMovSound: e.movMel = WordOf(v); break;
    case kGsAtkSound: e.atkMel = WordOf(v); break;
    case kGsDieSound: e.dieMel = WordOf(v); break;
    default: break;
    }
}

// The order in which the change expressions are applied.
const int kChangeOrder[] = {kGsMovSound, kGsAtkSound, kGsDieSound, kGsFuel, kGsAmmo, kGsSA,
                            kGsHA,       kGsAA,       kGsNA,       kGsAD,   kGsGD,   kGsCD,
                            kGsIni,      kGsRange,    kGsSpot,     kGsRDM};

bool ContainsNoCase(const char* field, size_t size, const CString& text)
{
    // strnlen stops at the field's size, because a name that fills the whole array has no
    // terminating zero.
    CString hay(field, static_cast<int>(strnlen(field, size)));
    CString needle = text;
    return hay.MakeLower().Find(needle.MakeLower().GetString()) >= 0;
}

// A mask box: its integer value, a mask above 2^31 typed as it is shown unsigned.
uint32_t MaskValue(const CString& text)
{
    // strtol would stop at 2147483647 where long has 32 bits; the 64-bit read keeps 4294967295
    // whole and the cast gives all 32 bits.
    return static_cast<uint32_t>(std::strtoll(text.GetString(), nullptr, 10));
}

bool MaskPasses(const CString& text, BOOL exact, uint32_t mask)
{
    if (text.IsEmpty())
        return true;
    const uint32_t v = MaskValue(text);
    // Without exact, one shared bit is enough: a typed 6 passes a mask of 4 but not a mask of 1. A
    // typed 0 passes nothing then, while with exact it picks the items whose mask is 0.
    return exact ? mask == v : (v != 0 && (mask & v) != 0);
}

// Both ends are inclusive and an empty one is open. Texts are compared, not numbers, so they need
// the same zero-padded form: "1943-9" would sort after "1943-10". NormalizeDates brings the typed
// ends into shape.
bool DatePasses(const CString& date, const CString& from, const CString& to)
{
    if (!from.IsEmpty() && date.Compare(from) < 0)
        return false;
    if (!to.IsEmpty() && date.Compare(to) > 0)
        return false;
    return true;
}

// The first six characters of an icon name into the whole 8-byte field: nothing of an older,
// longer name is left behind it.
void SetIcon6(char* field, const char* text, size_t len)
{
    std::memset(field, 0, kEqpIconChars);
    std::memcpy(field, text, std::min<size_t>(len, 6));
}

void SetBits16(uint16_t& word, uint16_t bits, int enable)
{
    // Clearing keeps the other bits: 0x0C with bits 0x04 becomes 0x08. The operands are widened to
    // int, hence the cast back to 16 bits.
    word = static_cast<uint16_t>(enable ? (word | bits) : (word & ~bits));
}
void SetBits8(uint8_t& byte, uint8_t bits, int enable)
{
    byte = static_cast<uint8_t>(enable ? (byte | bits) : (byte & ~bits));
}

} // namespace

const char* EqpGlobalSpecialEntry(int bit)
{
    // Null marks a bit without a caption, so a caller must test the result before using it as
    // text.
    return bit >= 0 && bit < 50 ? kSpecialEntries[bit] : nullptr;
}

CEqpGlobalData::CEqpGlobalData(EFile& efile) : efile(efile)
{
}

void CEqpGlobalData::Start()
{
    // Entry 0 holds the file's description with its BYEAR and SPBASE switches, not an item:
    // the range starts after it (and a range typed from 0 passes over it).
    codeFrom = 1;
    // Passes treats codeTo as inclusive, and count is one past the last code; the loop in
    // CountMatches ends before it, so this range reaches exactly to the last item.
    codeTo = efile.count;
    misc = SEqpGlobalMisc();
}

// All filters must agree, and an empty text, empty list or choice 0 switches its filter off. The
// combo choices for class, movement, target and air are one above the value they stand for, so
// that value 0 can be chosen too.
BOOL CEqpGlobalData::Passes(int code)
{
    if (EqpRefusesEntry0(code, EEqpEntry0Use::BulkChange))
        return FALSE;
    SEqp& e = *efile.GetEqp(code);
    if (!countryList.empty() &&
        std::find(countryList.begin(), countryList.end(), e.Country) == countryList.end())
        return FALSE;
    if (!classList.empty() && std::find(classList.begin(), classList.end(), e.Class) == classList.end())
        return FALSE;
    // The single choice asks the e-file whether the item belongs to the country, whereas the list
    // above looks only at the item's own Country field.
    if (countryFilter > 0 && !efile.IsEqpOfCountry(code, countryFilter - 1))
        return FALSE;
    if (classFilter > 0 && e.Class != classFilter - 1)
        return FALSE;
    if (movementFilter > 0 && e.MovMethod != movementFilter - 1)
        return FALSE;
    if (targetFilter > 0 && e.Target != targetFilter - 1)
        return FALSE;
    if (airFilter > 0 && e.Air != airFilter - 1)
        return FALSE;
    for (int s = 0; s < kGsCount; ++s)
        if (!conditions[s].IsEmpty() && !TestValueCond(conditions[s], StatValue(e, s)))
            return FALSE;
    if (!nameFilter.IsEmpty() && !ContainsNoCase(e.Denomination, sizeof e.Denomination, nameFilter))
        return FALSE;
    if (!customFilter.IsEmpty() && !ContainsNoCase(e.CustomName, sizeof e.CustomName, customFilter))
        return FALSE;
    if (code < codeFrom || code > codeTo)
        return FALSE;
    if (!availFrom.IsEmpty() || !availTo.IsEmpty()) {
        // YearAvail is an offset from the base year: with a BaseYear of 1900, a stored 43 and
        // MonthAvail go into the text as the year 1943.
        const CString avail = FormatYearMonth(theSettings.BaseYear + e.YearAvail, e.MonthAvail);
        if (!DatePasses(avail, availFrom, availTo))
            return FALSE;
    }
    if (!expireFrom.IsEmpty() || !expireTo.IsEmpty()) {
        const CString expire = e.GetLastMonthDate();
        if (!DatePasses(expire, expireFrom, expireTo))
            return FALSE;
    }
    if (!MaskPasses(frontsFilter, exactFronts, e.Fronts) ||
        !MaskPasses(factionsFilter, exactFactions, e.Factions))
        return FALSE;
    if (specialFilter == 1 && EqpSpecialBits(e) != 0)
        return FALSE;
    // Choice n asks for bit n - 2, so 12 tests bit 10, captioned "Recon Skill"; choice 1 above
    // means no special bit at all. The limit of 64 keeps the shift inside the 64-bit value.
    if (specialFilter >= 2 && specialFilter - 2 < 64 && !((EqpSpecialBits(e) >> (specialFilter - 2)) & 1))
        return FALSE;
    return TRUE;
}

int CEqpGlobalData::CountMatches(std::vector<int>* list)
{
    // Reset before the early return, so MatchText shows 0 for a file without entries instead of an
    // older count.
    matchCount = 0;
    if (!efile.entries || efile.count == 0)
        return 0;
    for (int code = 0; code < efile.count; ++code) {
        if (!Passes(code))
            continue;
        ++matchCount;
        // Codes are appended in ascending order and the list is not emptied first, so the caller
        // passes an empty one, or null when only the count matters.
        if (list)
            list->push_back(code);
    }
    return matchCount;
}

CString CEqpGlobalData::MatchText() const
{
    return FormatStr("Match: %d * Total %d", matchCount, efile.count);
}

void CEqpGlobalData::NormalizeDates()
{
    NormalizeYearMonthText(availFrom, FALSE, CString());
    // The start date must be normalised first, because its finished text is passed along when the
    // end date is worked out.
    NormalizeYearMonthText(availTo, TRUE, availFrom);
    NormalizeYearMonthText(expireFrom, FALSE, CString());
    NormalizeYearMonthText(expireTo, TRUE, expireFrom);
}

// The order of the steps counts, since later ones read what earlier ones wrote: the transport
// tests see the new class, the icon sets take the new default icon, and typed names go in last.
// The code indexes the entries unchecked, so it has to come from CountMatches.
BOOL CEqpGlobalData::ChangeItem(int code)
{
    SEqp& e = efile.entries[code];
    // Only a real change counts and marks the file: a value set to what the item already holds
    // (Target "Hard" on a hard target, a box whose bit is set, "40" on 40) leaves it as it was.
    SEqp before;
    // Copied as raw bytes so that any padding matches in the final memcmp as well; a plain
    // assignment need not copy padding, and an untouched item could then count as changed.
    std::memcpy(static_cast<void*>(&before), &e, sizeof(SEqp));
    // Combos.
    if (targetChange > 0)
        e.Target = ByteOf(targetChange - 1);
    if (airChange > 0)
        e.Air = ByteOf(airChange - 1);
    if (movementChange > 0)
        e.MovMethod = ByteOf(movementChange - 1);
    if (countryChange > 0)
        efile.SetEqpCountry(code, countryChange - 1);
    if (classChange > 0)
        e.Class = ByteOf(classChange);
    if (monthFrom > 0)
        e.MonthAvail = ByteOf(monthFrom - 1);
    if (monthTo > 0)
        e.MonthExpired = ByteOf(monthTo - 1);
    // Special attributes.
    if (specialBoxes) {
        uint64_t bits = EqpSpecialBits(e);
        // Only ticked bits take part; an unticked box leaves its bit alone, and enable decides
        // whether all the ticked ones are set or cleared. The mission, transport and attachment
        // boxes work the same way.
        bits = enable ? (bits | specialBoxes) : (bits & ~specialBoxes);
        EqpSetSpecialBits(e, bits);
    }
    // Misc. page.
    const uint16_t missions = static_cast<uint16_t>(
        (misc.recon ? kAmRecon : 0) | (misc.wildWeasel ? kAmWildWeasel : 0) | (misc.supply ? kAmSupply : 0));
    if (missions)
        SetBits16(e.AirMissions, missions, enable);
    // The "leave alone" markers differ from field to field: a negative number for hangars and
    // intercept range, 255 for face offset and unit limit. Thus 0 is a value that can be written
    // to each of these.
    if (misc.hangars >= 0)
        e.HangarCap = ByteOf(misc.hangars);
    if (misc.hangarWeight)
        SetBits16(e.HangarW, misc.hangarWeight, enable);
    if (BaseValuesMode && misc.baseStrength > 0)
        e.BaseStrength = ByteOf(misc.baseStrength);
    if (misc.faceOffset != 255)
        e.FaceOffset = ByteOf(misc.faceOffset);
    // Asked of the record as changed so far, which is before the attack expressions further down
    // are applied. Ranges above 3 are stored as 3.
    if (misc.interceptRange >= 0 && EqpCanFireAtAir(e))
        e.SetInterceptRange(std::min(misc.interceptRange, 3));
    if (misc.maxUnits != 255)
        e.MaxUnits = ByteOf(misc.maxUnits);
    // Transports page.
    if (transports.ground && (e.IsGroundTransportable() || !enable))
        SetBits16(e.GtpW, transports.ground, enable);
    // The class is the one the record has by now, so an item moved to class 14 in this same pass
    // does receive the air bits.
    if (transports.air && (e.Class < 11 || e.Class == 14))
        SetBits8(e.AtpW, transports.air, enable);
    if (transports.naval && (e.Class < 11 || e.Class == 20))
        SetBits8(e.NtpW, transports.naval, enable);
    if (transports.helo && (e.Class < 11 || e.Class == 15))
        SetBits8(e.HtpW, transports.helo, enable);
    if (transports.rail && (e.Class < 11 || e.Class == 8))
        SetBits8(e.RtpW, transports.rail, enable);
    const uint16_t flags =
        static_cast<uint16_t>((transports.navalTp ? kTrNaval : 0) | (transports.airTp ? kTrAir : 0) |
                              (transports.airborne ? kTrAirborne : 0) | (transports.railTp ? kTrRail : 0) |
                              (transports.heloTp ? kTrHelo : 0));
    if (flags)
        SetBits16(e.TransportFlags, flags, enable);
    // Attachments.
    const uint16_t attach = attachBoxes & kEqpAttachMask;
    if (attach)
        SetBits16(e.Attachs, attach, enable);
    // Expressions, each result clamped to its field.
    if (!expressions[kGsCost].IsEmpty())
        SetStat(e, kGsCost, ApplyValueExpr(expressions[kGsCost], StatValue(e, kGsCost)));
    // The expression sees the calendar year, not the stored offset: with a BaseYear of 1900 and a
    // stored 39, "+5" gives 1944 and 44 is stored. A result before the base year ends up as 0, one
    // more than 255 years after it as 255.
    if (!yearFrom.IsEmpty()) {
        e.YearAvail =
            ByteOf(ApplyValueExpr(yearFrom, e.YearAvail + theSettings.BaseYear) - theSettings.BaseYear);
    }
    if (!yearTo.IsEmpty()) {
        e.YearExpired =
            ByteOf(ApplyValueExpr(yearTo, e.YearExpired + theSettings.BaseYear) - theSettings.BaseYear);
    }
    // kChangeOrder leaves out cost, applied above, and bomber size and movement, applied after the
    // masks. A new statistic needs a place in one of these three steps, or its expression is
    // accepted and never applied.
    for (int s : kChangeOrder) {
        if (expressions[s].IsEmpty())
            continue;
        SetStat(e, s, ApplyValueExpr(expressions[s], StatValue(e, s)));
    }
    if (!frontsChange.IsEmpty())
        e.Fronts = ApplyMaskValueExpr(frontsChange, e.Fronts);
    if (!factionsChange.IsEmpty())
        e.Factions = ApplyMaskValueExpr(factionsChange, e.Factions);
    for (int s : {kGsBomber, kGsMov}) {
        if (expressions[s].IsEmpty())
            continue;
        SetStat(e, s, ApplyValueExpr(expressions[s], StatValue(e, s)));
    }
    // Icons and names.
    if (!defaultIcon.IsEmpty())
        SetIcon6(e.DefIcon, defaultIcon.GetString(), static_cast<size_t>(defaultIcon.GetLength()));
    // Runs after the default icon is set, so a new one is spread to the other sets at once; with
    // none typed, the item's present icon is used. Set 0 is not written here.
    if (setAllIcons) {
        for (int set = 1; set < kEqpIconSets; ++set)
            SetIcon6(e.IconNames[set], e.DefIcon, strnlen(e.DefIcon, 6));
    }
    // Placed after the other edits so that it overrides a class or country chosen in the same
    // pass, and before the names so that a typed name replaces "..None". The statistics keep their
    // values.
    if (emptyItem) {
        e.Class = 0;
        e.Country = 0;
        e.CountryMask = 0;
        e.SetName("..None");
        const SEqp& zero = efile.entries[0];
        // SetIcon6 clears its target before copying, so the source must not be the same field; the
        // local copy holds even if the item were entry 0 itself.
        char first[kEqpIconChars];
        std::memcpy(first, zero.DefIcon, sizeof first);
        SetIcon6(e.DefIcon, first, strnlen(first, 6));
        for (int set = 1; set < kEqpIconSets; ++set)
            std::memset(e.IconNames[set], 0, kEqpIconChars);
    }
    if (!newName.IsEmpty())
        e.SetName(newName.GetString());
    if (!newCustom.IsEmpty())
        e.SetCustomName(newCustom.GetString());
    return std::memcmp(&before, &e, sizeof(SEqp)) != 0;
}

// Returns the member itself, so trimming through it lasts. A box without a case of its own indexes
// expressions unchecked and must be a valid statistic number.
CString& CEqpGlobalData::ChangeText(int box)
{
    switch (box) {
    case kGcYearFrom: return yearFrom;
    case kGcYearTo: return yearTo;
    case kGcFronts: return frontsChange;
    case kGcFactions: return factionsChange;
    default: return expressions[box];
    }
}

const char* CEqpGlobalData::ChangeName(int box)
{
    switch (box) {
    case kGcYearFrom: return "From year";
    case kGcYearTo: return "Until year";
    case kGcFronts: return "Fronts";
    case kGcFactions: return "Factions";
    default: return box >= 0 && box < kGsCount ? kEqpGlobalStats[box].label : "";
    }
}

int CEqpGlobalData::FirstBadChange()
{
    // A text that is neither a number nor an expression would be read as 0 ("abc") or as the
    // digits before a typo ("1o0") and written into every match; a blank before an operator
    // would make " +5" a new value instead of an addition.
    for (int box = 0; box < kGcCount; ++box) {
        CString& text = ChangeText(box);
        // ChangeItem later applies this trimmed text, so " +5" really adds 5.
        text.Trim();
        if (!text.IsEmpty() && !IsValueExpr(text))
            return box;
    }
    // Box 0 is a valid result, which is why the caller tests for >= 0 and not for nonzero.
    return -1;
}

CString CEqpGlobalData::BadChangeText(int box)
{
    return FormatStr("%s: \"%s\"\nPlease enter a number, or + - * / %% followed by a number, or #low high.",
                     ChangeName(box), ChangeText(box).GetString());
}

int CEqpGlobalData::FirstBadFilter()
{
    // A condition the reader would take as another ("abc" as = 0, "<1o0" as < 1) or a mask that
    // is no number would pick other items than the user meant.
    for (int box = 0; box < kGfCount; ++box) {
        CString& text = box == kGfFronts ? frontsFilter : box == kGfFactions ? factionsFilter : conditions[box];
        text.Trim();
        uint32_t mask = 0;
        // Boxes from kGsCount on hold masks, which may be empty or must parse as an unsigned
        // 32-bit number; the parsed value is dropped, as only the verdict matters. Lower boxes
        // hold conditions.
        if (box >= kGsCount ? !text.IsEmpty() && !plat::ParseUnsigned32(text, mask) : !IsValueCond(text))
            return box;
    }
    return -1;
}

// Expects a box that FirstBadFilter reported; its -1 for "nothing wrong" would index conditions
// out of bounds.
CString CEqpGlobalData::BadFilterText(int box) const
{
    if (box == kGfFronts || box == kGfFactions)
        return FormatStr("%s: \"%s\"\nPlease enter an unsigned integer.", box == kGfFronts ? "Fronts" : "Factions",
                         (box == kGfFronts ? frontsFilter : factionsFilter).GetString());
    return FormatStr("%s: \"%s\"\n%s", ChangeName(box), conditions[box].GetString(), ValueCondRefusal().GetString());
}

int CEqpGlobalData::MakeChanges()
{
    checked = 0;
    changed = 0;
    // One bad text stops the whole pass before any record is written. The 0 returned is the same
    // as for no matches, so a caller that wants to tell the user why has to ask the two checks
    // itself.
    if (FirstBadChange() >= 0 || FirstBadFilter() >= 0)
        return 0;
    std::vector<int> list;
    list.reserve(10);
    // The selection is complete before the first edit, so changing an item cannot affect which
    // others are picked.
    if (CountMatches(&list) == 0)
        return 0;
    for (int code : list) {
        ++checked;
        if (ChangeItem(code))
            ++changed;
    }
    MsgInfo("%d Units Checked \n%d Units Changed settings\n\n", checked, changed);
    if (changed > 0) {
        // Kept over later passes: the opener refreshes when any pass of this opening changed.
        changedFlag = TRUE;
        // Unlike checked and changed, which describe one pass, this adds up: passes that change 5
        // items and then none leave changed at 0, totalChanged 5 higher and changedFlag still
        // TRUE.
        totalChanged += changed;
        efile.SetModified(1);
    }
    return changed;
}

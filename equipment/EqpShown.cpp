/*
 * Turns one equipment item into what a dialog displays: numbers for the statistic boxes, names for
 * stored codes, and text blocks for transports, availability and special attributes. The statistic
 * tables and the value list are parallel and tied together only by index. EqpClassWeight picks the
 * weight mask for a transport class, and both the weight rule and the transports block build on it
 * through EqpMasksMatch. No state is kept between calls, so the functions can be called in any
 * order.
 */
#include "equipment/EqpShown.h"

#include "core/TextFormat.h"
#include "data/EqpDateText.h"
#include "data/GameTexts.h"
#include "data/SEqp.h"
#include "equipment/EqpEntryZero.h"

// Position i means the same statistic here, in the labels, in the pictures and in EqpStatValues:
// at 7 stand id 1130, "Bomber", "eq_BMBSIZE" and BombCode. A change of order has to be made in all
// four.
const int kEqpStatIds[kEqpStatCount] = {1110, 1100, 1101, 1105, 1102, 1103, 1104, 1130,
                                        1106, 1107, 1108, 1109, 1096, 1097, 1098, 1099};
const char* const kEqpStatLabels[kEqpStatCount] = {"Coste", "Fuel",   "Ammo", "Mov",  "Range", "Ini",
                                                   "Spot",  "Bomber", "HAtk", "SAtk", "AAtk",  "NAtk",
                                                   "GDef",  "ADef",   "CDef", "RMod"};
const char* const kEqpStatPictures[kEqpStatCount] = {
    "eq_COST", "eq_FUEL", "eq_AMMO", "eq_MOV", "eq_RANGE", "eq_INI", "eq_SPOT", "eq_BMBSIZE",
    "eq_HA",   "eq_SA",   "eq_AA",   "eq_NA",  "eq_GD",    "eq_AD",  "eq_CD",   "eq_RDM"};

std::array<int, kEqpStatCount> EqpStatValues(const SEqp& e)
{
    // Cost is shown multiplied by twelve, so a stored 10 appears as 120; the other values are
    // shown as stored.
    return {e.Cost * 12, e.Fuel, e.Ammo, e.MovRange, e.Range, e.Ini, e.Spot, e.BombCode,
            e.HA,        e.SA,   e.AA,   e.NA,       e.GD,    e.AD,  e.CD,   e.RDM};
}

CString EqpLayerName(int layer)
{
    if (layer >= 0 && layer < kSpaceNameCount)
        return SpaceNames[layer];
    return FormatStr("%d", layer);
}

CString EqpTargetName(int target)
{
    if (target >= 0 && target < kTargetTypeNameCount)
        return TargetTypeNames[target];
    return FormatStr("%d", target);
}

CString EqpMoveMethodName(int method)
{
    if (method >= 0 && method < kMoveMethodNameCount)
        return MoveMethodNames[method];
    return FormatStr("%d", method);
}

CString EqpTransportKindName(int flags)
{
    if (flags >= 0 && flags < kTransportKindNameCount)
        return TransportKindNames[flags];
    return FormatStr("%d", flags);
}

unsigned EqpClassWeight(const SEqp& e, int cls, BOOL* isTransport)
{
    // The flag tells a transport whose mask is 0 from a class without a mask, since both return 0.
    // Only the default case takes the TRUE back.
    if (isTransport)
        *isTransport = TRUE;
    switch (cls) {
    case 7: return e.GtpW;
    case 8: return e.RtpW;
    case 14: return e.AtpW;
    case 15: return e.HtpW;
    case 20: return e.NtpW;
    default:
        if (isTransport)
            *isTransport = FALSE;
        return 0;
    }
}

BOOL EqpMasksMatch(unsigned a, unsigned b)
{
    return (a == 0 || b == 0 || (a & b) != 0) ? TRUE : FALSE;
}

BOOL EqpWeightMatches(const SEqp& item, const SEqp& reference)
{
    BOOL transport = FALSE;
    const unsigned mine = EqpClassWeight(item, item.Class, &transport);
    if (!transport)
        return FALSE;
    // Both masks are taken for the class of item, whatever class the reference has, because bits
    // of different classes cannot be compared.
    return EqpMasksMatch(mine, EqpClassWeight(reference, item.Class));
}

namespace {

CString Bits8(unsigned v)
{
    CString s;
    // The lowest bit comes first, with a gap after four: 0x05 gives "1010 0000".
    for (int i = 0; i < 8; ++i) {
        if (i == 4)
            s += ' ';
        s += ((v >> i) & 1) ? '1' : '0';
    }
    return s;
}

} // namespace

CString EqpTransportText(const SEqp& item, const SEqp* reference, BOOL withOk, BOOL hangar)
{
    CString out;
    if (item.IsGroundTransportable() || item.Class == 7)
        out += FormatStr("Ground\t %s\r\n      \t %s\r\n", Bits8(item.GtpW & 0xFF).GetString(),
                         Bits8(item.GtpW >> 8).GetString());
    struct Pool {
        const char* label;
        uint16_t flag;
        int cls;
    };
    const Pool pools[4] = {{" Air   ", kTrAir, 14},
                           {" Naval ", kTrNaval, 20},
                           {" Rail  ", kTrRail, 8},
                           {" Helo  ", kTrHelo, 15}};
    for (const Pool& p : pools) {
        // A pool is listed when its flag is set or when the item is itself a transport of that
        // class.
        if (!(item.TransportFlags & p.flag) && item.Class != p.cls)
            continue;
        const unsigned mask = EqpClassWeight(item, p.cls);
        if (withOk) {
            // Without a reference the mask is 0, which matches everything, so the line ends in
            // "(Ok)".
            const unsigned ref = reference ? EqpClassWeight(*reference, p.cls) : 0;
            out += FormatStr("%s\t %s (%s)\r\n", p.label, Bits8(mask).GetString(),
                             EqpMasksMatch(mask, ref) ? "Ok" : "No");
        } else {
            out += FormatStr("%s\t %s\r\n", p.label, Bits8(mask).GetString());
        }
    }
    if (hangar)
        out += FormatStr(" Hang: %s %s\r\n", Bits8(item.HangarW & 0xFF).GetString(),
                         Bits8(item.HangarW >> 8).GetString());
    return out;
}

CString EqpValidityText(const SEqp& e, const EFile& efile)
{
    const int base = EqpBaseYearOf(efile);
    return FormatStr("%s > %s", FormatYearMonth(base + e.YearAvail, e.MonthAvail).GetString(),
                     FormatYearMonth(base + e.YearExpired, e.MonthExpired).GetString());
}

CString EqpSpecialsOr(const SEqp& e, const char* none)
{
    CString s = EqpSpecialsText(e);
    return s.IsEmpty() ? CString(none) : s;
}

// The unit's equipment lookups in the current equipment file, and the game side of the
// equipment file's link to the current game.
#include "core/CSet.h"
#include "data/CGame.h"
#include "data/CUnit.h"
#include "data/EqpDateText.h"
#include "data/EqpGameLink.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/SEqp.h"
#include "data/SGameData.h"

namespace {

// Codes outside 0..count-1 collapse to 0, as does every code while no file is loaded. With 500
// entries, 499 stays 499 and 500 becomes 0, which the getters below then treat as no equipment.
int CodeBelowCount(int code)
{
    const EFile* e = CurrentEFile();
    return e && code >= 0 && code < e->count ? code : 0;
}

// The entry of a code without touching the lookup texts.
const SEqp* EntryAt(int code)
{
    EFile* e = CurrentEFile();
    return e ? e->GetEqpAt(code) : nullptr;
}

// The entry of a code, making the current file's texts the lookup texts.
const SEqp* Entry(int code)
{
    EFile* e = CurrentEFile();
    return e ? e->GetEqp(code) : nullptr;
}

} // namespace

int CUnit::GetEqpCode() const
{
    return CodeBelowCount(eqpCode);
}

int CUnit::GetTransportCode() const
{
    return CodeBelowCount(transportCode);
}

int CUnit::GetEmbarkCode() const
{
    return CodeBelowCount(carrierCode);
}

int CUnit::GetAppearanceCode() const
{
    return CodeBelowCount(appearanceCode);
}

int CUnit::GetCode(int kind) const
{
    switch (kind) {
    case kEqpKindEquipment: return GetEqpCode();
    case kEqpKindTransport: return GetTransportCode();
    case kEqpKindCarrier: return GetEmbarkCode();
    case kEqpKindAppearance: return GetAppearanceCode();
    default: return 0;
    }
}

// Uses EntryAt, so asking for an entry leaves the lookup texts alone. An absent transport or
// carrier is looked up as code 0 here, whereas CacheEqp stores null for it.
const SEqp* CUnit::GetEqp(int kind) const
{
    return EntryAt(GetCode(kind));
}

// The cache is a snapshot of the four codes against the current file, so it has to be rebuilt
// after a code changes; DecodeRecord and SetImage both end with this call.
void CUnit::CacheEqp()
{
    // Without a file all four pointers are dropped, so none is left pointing at entries cached
    // earlier.
    if (!CurrentEFile()) {
        for (auto& e : m_eqp)
            e = nullptr;
        return;
    }
    m_eqp[kEqpKindEquipment] = EntryAt(GetEqpCode());
    // The stored code, not the bounded one, decides between null and a lookup: 0 gives null.
    m_eqp[kEqpKindTransport] = transportCode ? EntryAt(GetTransportCode()) : nullptr;
    m_eqp[kEqpKindCarrier] = carrierCode ? EntryAt(GetEmbarkCode()) : nullptr;
    // Relies on the equipment entry having been set first, since a unit with no appearance code
    // shows its equipment.
    m_eqp[kEqpKindAppearance] = appearanceCode ? EntryAt(GetAppearanceCode()) : m_eqp[kEqpKindEquipment];
}

// A carrier takes precedence; otherwise a shown transport or equipment code is kept and anything
// else falls back to the equipment. With equipment 20, transport 35 and no carrier, a shown 35
// stays and returns 0, while a shown 50 becomes 20 and returns 1. A unit without valid equipment
// is left untouched.
int CUnit::UpdateAppearance()
{
    const int eqp = GetEqpCode();
    const int transport = GetTransportCode();
    const int carrier = GetEmbarkCode();
    const int shown = GetAppearanceCode();
    if (eqp < 1)
        return 0;
    int result = 0;
    if (carrier >= 1) {
        if (shown != carrier) {
            appearanceCode = static_cast<uint16_t>(carrier);
            result = 1;
        }
    } else if (shown < 1 || (shown != transport && shown != eqp)) {
        // A shown code of 0 needs its own test, because it would otherwise match a transport of 0
        // and be kept.
        appearanceCode = static_cast<uint16_t>(eqp);
        result = 1;
    }
    // Refreshed even when the code did not change; the other three cached entries are not touched.
    m_eqp[kEqpKindAppearance] = EntryAt(appearanceCode);
    return result;
}

// Class 0 stands for no equipment and falls outside the ranges tested by IsGround and IsNaval.
// Code 0 returns before Entry, so the lookup texts change only for a real code.
int CUnit::GetClass(int kind) const
{
    const int code = GetCode(kind);
    if (code == 0)
        return 0;
    const SEqp* e = Entry(code);
    return e ? e->Class : 0;
}

void CUnit::GetClassAbbrev(CString& out, int kind) const
{
    const int cls = GetClass(kind);
    out = EqpClassAbbrev[cls >= 0 && cls < kEqpClassCount ? cls : 0];
}

BOOL CUnit::IsGround(int kind) const
{
    const int cls = GetClass(kind);
    return cls >= 1 && cls <= 10;
}

BOOL CUnit::IsNaval(int kind) const
{
    const int cls = GetClass(kind);
    return cls >= 16 && cls <= 23;
}

// Decided by the entry's Air field rather than by a class range as for ground and naval.
BOOL CUnit::IsAir(int kind) const
{
    const int code = GetCode(kind);
    if (code == 0)
        return 0;
    const SEqp* e = Entry(code);
    return e && e->Air != 0;
}

BOOL CUnit::CanHaveTransport() const
{
    const int code = GetEqpCode();
    if (code == 0)
        return 0;
    const SEqp* e = Entry(code);
    if (!e)
        return 0;
    // Leg, Towed, Mountain (Leg) and Custom movers can be given a transport.
    return e->MovMethod == 3 || e->MovMethod == 4 || e->MovMethod == 11 || e->MovMethod == 14;
}

BOOL CUnit::IsAirEmbarked() const
{
    if (carrierCode == 0)
        return 0;
    const SEqp* e = Entry(carrierCode);
    return e && e->Class == 14;
}

BOOL CUnit::IsSeaEmbarked() const
{
    if (carrierCode == 0)
        return 0;
    const SEqp* e = Entry(carrierCode);
    return e && e->Class == 20;
}

void CUnit::GetEqpName(CString& out, int kind) const
{
    const int code = GetCode(kind);
    const SEqp* e = code ? Entry(code) : nullptr;
    if (!e) {
        out = "Err";
        return;
    }
    // The length is bounded by the field size, so a name that fills the whole field needs no
    // terminating zero.
    out = CString(e->Denomination, static_cast<int>(strnlen(e->Denomination, sizeof e->Denomination)));
}

BOOL CUnit::IsEqpOfCountry(int c, int kind) const
{
    const int code = GetCode(kind);
    EFile* e = CurrentEFile();
    if (code == 0 || !e)
        return 0;
    return e->IsEqpOfCountry(code, c);
}

void CUnit::SetMoveFuelAmmoFromEqp()
{
    EFile* file = CurrentEFile();
    // On any of these conditions the unit keeps its present moves, fuel and ammo.
    if (!file || !file->HasEntries() || eqpCode == 0)
        return;
    const SEqp* e = file->GetEqp(eqpCode);
    movesLeft = e->MovRange;
    fuel = e->Fuel;
    ammo = e->Ammo;
}

int CUnit::GetCodeOfKind(int kind, int invalid) const
{
    int code;
    switch (kind) {
    case kEqpKindEquipment: code = GetEqpCode(); break;
    case kEqpKindTransport: code = GetTransportCode(); break;
    case kEqpKindCarrier:
        // A stored carrier code beyond the file's count gives 0 here and goes straight to the
        // equipment code; the appearance is consulted only when no carrier is stored.
        code = carrierCode ? GetEmbarkCode() : GetAppearanceCode();
        if (code == 0)
            code = GetEqpCode();
        break;
    case kEqpKindAppearance: code = GetAppearanceCode(); break;
    default: return invalid;
    }
    return code > invalid - 1 ? invalid : code;
}

int CGameUnits::GetUnitCode(int index, int kind) const
{
    const EFile* file = CurrentEFile();
    // Chosen so that no bounded code can equal it: with 500 entries codes end at 499 and this is
    // 501, and without a file codes are 0 and this is 1.
    const int invalid = (file ? file->count : 0) + 1;
    if (!units || index < 0 || index > kMaxUnits)
        return invalid;
    return units[index].GetCodeOfKind(kind, invalid);
}

void CGame::ApplyBaseStrengthRules(CUnit& unit, BOOL writing) const
{
    if (!BaseValuesMode)
        return;
    const SEqp* e = EntryAt(unit.eqpCode);
    if (!e)
        return;
    // This cap applies on reading and writing alike, while the filling of zeros below is for
    // reading only.
    if (SModeActive) {
        if (unit.baseStrength > e->BaseStrength)
            unit.baseStrength = e->BaseStrength;
        // Has to follow the base cap: with base 15, strength 12 and an entry base of 10, the base
        // drops to 10 first and the strength then follows it to 10.
        if (unit.strength > unit.baseStrength)
            unit.strength = unit.baseStrength;
    } else if (!writing) {
        if (unit.baseStrength == 0)
            unit.baseStrength = e->BaseStrength;
        if (unit.strength == 0)
            unit.strength = e->BaseStrength;
    }
}

void CGame::GetScenarioDate(CString& out) const
{
    out = FormatYearMonth(StartCalendarYear(startYear), startMonth);
}

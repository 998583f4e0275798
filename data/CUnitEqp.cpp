// The unit's equipment lookups in the current equipment file.
//
// Stand-in until the equipment file lands in this library: every lookup answers as against an
// empty equipment file (no entries: every code reads as 0, no entry is cached). The unit
// records, sections and unit array do not depend on anything here beyond that.
#include "data/CGame.h"
#include "data/CUnit.h"

int CUnit::GetEqpCode() const
{
    return 0;
}
int CUnit::GetTransportCode() const
{
    return 0;
}
int CUnit::GetEmbarkCode() const
{
    return 0;
}
int CUnit::GetAppearanceCode() const
{
    return 0;
}
int CUnit::GetCode(int kind) const
{
    return 0;
}
const SEqp* CUnit::GetEqp(int kind) const
{
    return nullptr;
}
void CUnit::CacheEqp()
{
    for (auto& e : m_eqp)
        e = nullptr;
}
int CUnit::UpdateAppearance()
{
    return 0;
}
int CUnit::GetClass(int kind) const
{
    return 0;
}
void CUnit::GetClassAbbrev(CString& out, int kind) const
{
    out = " --";
}
BOOL CUnit::IsGround(int kind) const
{
    return 0;
}
BOOL CUnit::IsNaval(int kind) const
{
    return 0;
}
BOOL CUnit::IsAir(int kind) const
{
    return 0;
}
BOOL CUnit::CanHaveTransport() const
{
    return 0;
}
BOOL CUnit::IsAirEmbarked() const
{
    return 0;
}
BOOL CUnit::IsSeaEmbarked() const
{
    return 0;
}
void CUnit::GetEqpName(CString& out, int kind) const
{
    out = "Err";
}
BOOL CUnit::IsEqpOfCountry(int country, int kind) const
{
    return 0;
}
void CUnit::SetMoveFuelAmmoFromEqp() {}

int CGameUnits::GetUnitCode(int index, int kind) const
{
    return 1; // the entry count (0) + 1: no valid code
}

void CGame::ApplyBaseStrengthRules(CUnit& unit, BOOL writing) const {}

void CGame::GetScenarioDate(CString& out) const
{
    out.Format("%04d-%02d", startYear + 1900, startMonth);
}

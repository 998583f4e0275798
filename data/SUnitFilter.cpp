/*
 * Tests a unit against four criteria, country, class, deploy state and kind, where 0 switches a
 * criterion off. Match only reads the filter; FitToUnit and FollowDeployState work the other way
 * and change it to suit a given unit, while the two Check methods settle a clash between kind and
 * class. Unit indexes refer to the units in use at the time of the call.
 */
#include "data/SUnitFilter.h"

#include "core/TextFormat.h"
#include "data/CGameUnits.h"
#include "data/EFile.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "data/UnitEqpEntry.h"
#include "data/UnitViewLinks.h"

SUnitFilter UnitsViewFilter;
SUnitFilter MapViewFilter;

namespace {

bool MapSettingsViewIsCurrent()
{
    return CurrentViewKind() == kViewKindMapSettings;
}

// The classes that a kind criterion goes with; false for kinds that are never compared.
bool KindClassRange(int kind, int& low, int& high)
{
    switch (kind) {
    case kFilterAir: low = 11, high = 15; return true;
    case kFilterNaval: low = 16, high = 23; return true;
    case kFilterOnGround: low = 1, high = 10; return true;
    default: return false;
    }
}

// Whether the class criterion fits the kind criterion. Ground-or-sea units take every ground
// and naval class.
bool ClassFitsKind(int kind, int cls)
{
    // Two separate bands, which a single low and high could not express: class 12 falls between
    // them and is refused, class 16 is accepted.
    if (kind == kFilterGroundOrSea)
        return (cls >= 1 && cls <= 10) || (cls >= 16 && cls <= 23);
    int low = 0;
    int high = 0;
    if (!KindClassRange(kind, low, high))
        return true;
    return cls >= low && cls <= high;
}

// Relies on the enum order: the kinds from air to on-ground are consecutive, 1 to 4. A kind
// inserted among them would be compared too.
bool IsComparedKind(int kind)
{
    return kind >= kFilterAir && kind <= kFilterOnGround;
}

} // namespace

void SUnitFilter::Reset()
{
    shown = 0;
    country = 0;
    unitClass = 0;
    deploy = 0;
    kind = 0;
    reserved = 0;
    reserved2 = -1;
}

void SUnitFilter::FillCombos(IFilterCombos& dialog, int countryId, int classId, int deployId,
                             int kindId) const
{
    if (IComboList* c = dialog.GetCombo(countryId)) {
        c->ResetContent();
        c->AddString("No Filter");
        c->AddString("All Countries");
        // Without loaded texts the count is 0 and only the fixed entries remain. Country i is
        // added at position i + 1, which is also its filter value: country 3 sits at 4, and Match
        // compares 4 with the unit's country byte 3 plus 1.
        const int count = CurrentTexts ? CurrentTexts->countryCount : 0;
        for (int i = 1; i < count && i < kCountrySlots; ++i)
            c->AddString(FormatStr("%-2d %s", i, CurrentTexts->GetCountryName(i).GetString()));
        c->AddString("No Country");
    }
    if (IComboList* c = dialog.GetCombo(classId)) {
        if (const EFile* file = CurrentEFile())
            file->FillClassCombo(c, "No Filter", 1);
        else
            c->ResetContent();
    }
    if (IComboList* c = dialog.GetCombo(deployId)) {
        c->ResetContent();
        // An entry's position equals its deploy enum value, so a new choice has to go into the
        // enum and into this list at the same place. The kind list below is paired with its enum
        // in the same way.
        for (const char* item :
             {"No Filter", "Reinforces", "Deployed", "On HQ - undeployed", "Deployed & Reinforces"})
            c->AddString(item);
    }
    if (IComboList* c = dialog.GetCombo(kindId)) {
        c->ResetContent();
        for (const char* item :
             {"No Filter", "Air Units", "Ground/Sea Units", "Naval Units", "On Ground Units",
              "Embarqued Air/Sea", "In hangar", "Carriers", "MSU units"})
            c->AddString(item);
    }
    if (MapSettingsViewIsCurrent()) {
        dialog.SetDroppedWidth(deployId, 130);
        dialog.SetDroppedWidth(kindId, 130);
    }
}

// The criteria are joined by AND: the first one the unit fails returns 0, and a deploy or kind
// value without a case lets the unit through.
int SUnitFilter::Match(int index) const
{
    const CGameUnits* units = GetUnitsInUse();
    // Index unitCount itself is accepted because units are numbered from 1 up to and including
    // that count.
    if (!units || !units->units || units->unitCount == 0 || index < 0 || index > units->unitCount)
        return 0;
    const CUnit& u = units->units[index];

    switch (deploy) {
    case kFilterReinforcements:
        if (!u.IsReinforcement())
            return 0;
        break;
    case kFilterDeployed:
        if (!u.IsDeployed())
            return 0;
        break;
    case kFilterInHQ:
        if (!u.IsInHQ())
            return 0;
        break;
    // The result depends on the current view: an HQ unit with reinfTurn 0 fails here only while
    // the map settings view is current.
    case kFilterDeployedAndReinf:
        // The map shows units on it and those still to come, not those waiting in the HQ.
        if (u.deploy == kDeployHQ && u.reinfTurn == 0 && MapSettingsViewIsCurrent())
            return 0;
        break;
    default: break;
    }

    if (country > 0 && country != u.country + 1)
        return 0;
    if (unitClass > 0 && unitClass != u.GetClass(kEqpKindEquipment))
        return 0;

    switch (kind) {
    case kFilterAir:
        if (!units->IsAirUnit(index, kEqpKindCarrier))
            return 0;
        break;
    case kFilterGroundOrSea:
        if (units->IsAirUnit(index, kEqpKindCarrier) == 1)
            return 0;
        break;
    case kFilterNaval:
        if (!units->IsNavalUnit(index, kEqpKindEquipment))
            return 0;
        break;
    case kFilterOnGround:
        if (!units->IsGroundUnit(index, kEqpKindCarrier))
            return 0;
        break;
    case kFilterEmbarked:
        if (!units->IsEmbarked(index))
            return 0;
        break;
    case kFilterInHangar:
        if (u.carrierLink == 0)
            return 0;
        break;
    case kFilterCarriers: {
        const SEqp* e = u.GetEqp(kEqpKindEquipment);
        if (!e || e->HangarCap == 0)
            return 0;
        break;
    }
    case kFilterMustSurvive:
        if ((u.flagsA & kUnitA_MustSurvive) == 0)
            return 0;
        break;
    default: break;
    }
    return 1;
}

void SUnitFilter::FitToUnit(int index)
{
    const CGameUnits* units = GetUnitsInUse();
    if (!units || !units->units || units->unitCount == 0 || index < 0 || index > units->unitCount)
        return;
    const CUnit& u = units->units[index];

    if ((deploy == kFilterReinforcements && !u.IsReinforcement()) ||
        (deploy == kFilterDeployed && !u.IsDeployed()) || (deploy == kFilterInHQ && !u.IsInHQ()))
        deploy = 0;
    // The equipment's own country test: a unit shows under every country that may use it.
    if (country > 0 && !u.IsEqpOfCountry(country - 1, kEqpKindEquipment))
        country = 0;
    if (unitClass != u.GetClass(kEqpKindEquipment))
        unitClass = 0;
    // The kind is judged only for an equipment code inside the table; beyond it the chosen kind
    // stays.
    if (u.GetEqpCode() < EqpEntryCount()) {
        switch (kind) {
        case kFilterAir:
            if (!units->IsAirUnit(index, kEqpKindCarrier))
                kind = 0;
            break;
        case kFilterGroundOrSea:
            if (!units->IsGroundUnit(index, kEqpKindCarrier))
                kind = 0;
            break;
        case kFilterNaval:
            if (!units->IsNavalUnit(index, kEqpKindEquipment))
                kind = 0;
            break;
        case kFilterOnGround:
            if (!units->IsGroundUnit(index, kEqpKindEquipment))
                kind = 0;
            break;
        case kFilterEmbarked:
            if (!units->IsEmbarked(index))
                kind = 0;
            break;
        case kFilterMustSurvive:
            if ((u.flagsA & kUnitA_MustSurvive) == 0)
                kind = 0;
            break;
        default: break;
        }
    }
}

void SUnitFilter::FollowDeployState(int index)
{
    // Off and the combined choice stay as they are; only the three single-state choices follow the
    // unit.
    if (deploy == kFilterDeployNone || deploy == kFilterDeployedAndReinf)
        return;
    const CGameUnits* units = GetUnitsInUse();
    if (!units || !units->units || index < 0 || index > units->unitCount)
        return;
    const CUnit& u = units->units[index];
    if (u.flagsA & kUnitA_MustSurvive)
        kind = 0;
    // The reinforcement test comes first, so it wins if a unit also meets a later one. When none
    // holds, the old choice stays.
    if (u.IsReinforcement())
        deploy = kFilterReinforcements;
    else if (u.IsDeployed())
        deploy = kFilterDeployed;
    else if (u.IsInHQ())
        deploy = kFilterInHQ;
}

// The class wins and the kind gives way: kind naval with class 12 misses the range 16 to 23, so
// the kind becomes 0.
void SUnitFilter::CheckKindForClass()
{
    if (IsComparedKind(kind) && !ClassFitsKind(kind, unitClass))
        kind = 0;
}

// Here the kind stays and the class gives way. Class 0 lies in no range, so it is merely set to 0
// again.
void SUnitFilter::CheckClassForKind()
{
    if (IsComparedKind(kind) && !ClassFitsKind(kind, unitClass))
        unitClass = 0;
}

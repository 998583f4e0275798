/*
 * Carries a unit chosen in another view into the equipment list and gives it a new item there.
 * EqpReplacementUnit picks the unit, StartOnUnit moves the list to its equipment, and
 * ReplaceUnitEquipment changes it after a question. Unit 0 stands for no unit throughout.
 */
#include "equipment/EqpUnitReplace.h"

#include "core/CSet.h"
#include "core/MsgBox.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/SEqp.h"
#include "equipment/EqpFilters.h"
#include "equipment/EqpViewData.h"

int EqpReplacementUnit(int previousViewKind, int unitsViewUnit, int mapViewUnit)
{
    if (!theGame.loaded || !theGame.units)
        return 0;
    const int unit = previousViewKind == 4 ? unitsViewUnit : previousViewKind == 5 ? mapViewUnit : 0;
    return theGame.IsValidIndex(unit) ? unit : 0;
}

CString StartOnUnit(CEqpViewData& data, int unit)
{
    if (unit <= 0 || !theGame.IsValidIndex(unit))
        return "No UNIT to replace using Dbl.Click";
    const int code = theGame.GetUnitCode(unit, 0);
    // A code outside the list's file leaves the current item and filters as they are; the status
    // text still names the unit.
    if (code >= 0 && code < data.efile.count) {
        data.current = code;
        const SEqp& e = data.efile.entries[code];
        // The filter holds an index into the country list, not the item's country number.
        data.f.country = data.efile.texts.CountryFilterIndex(e.Country);
        data.f.cls = e.Class;
        theEqpFilter.country = data.f.country;
        theEqpFilter.cls = data.f.cls;
    }
    return ReplaceUnitStatus(unit);
}

CString ReplaceUnitStatus(int unit)
{
    if (unit <= 0 || !theGame.IsValidIndex(unit))
        return "No UNIT to replace using Dbl.Click";
    CString line;
    theGame.GetUnitListLine(line, unit, 0);
    return "Dbl.Click to replace UNIT: " + line;
}

BOOL ReplaceUnitEquipment(int unit, int code)
{
    if (!theFileEQP.HasEntries() || !theGame.IsValidIndex(unit) || code < 0 || code >= theFileEQP.count)
        return FALSE;
    CUnit& u = theGame.units[unit];
    if (u.eqpCode == code)
        return FALSE;
    // Taken before the change, so the question shows the unit with its old equipment.
    CString line;
    theGame.GetUnitListLine(line, unit, 0);
    const SEqp& e = theFileEQP.entries[code];
    if (!MsgYesNo("Change Unit:\n%s\nTo code: %d\n%s [%s %s]", line.GetString(), code, e.Denomination,
                  e.GetClassAbbrev().GetString(), theFileEQP.texts.GetCountryName(u.country).GetString()))
        return FALSE;
    u.eqpCode = static_cast<uint16_t>(code);
    u.appearanceCode = static_cast<uint16_t>(code);
    u.CheckName(TRUE);
    u.CacheEqp();
    theGame.RefillUnit(unit);
    // The unit keeps its country; a mismatch with the new item only brings a reminder, which
    // kOpt2SkipOKs turns off.
    if (!theFileEQP.IsEqpOfCountry(code, u.country) && !(theSettings.Options2 & kOpt2SkipOKs))
        MsgInfo("Remember to check if unit's country is OK after changing");
    theGame.SetModified(1);
    return TRUE;
}

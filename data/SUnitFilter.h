#pragma once
// The filter of the unit lists: by country, unit class, deploy state and kind of unit. The
// units view and the map settings view each keep one for the whole run and copy one over the
// other when they synchronise. Units are addressed by index in the units in use.
#include "data/ComboList.h"
#include "platform/base/WinTypes.h"

#include <cstdint>

// The four combo boxes of a filter, by control id, as a dialog hands them over.
class IFilterCombos {
public:
    virtual ~IFilterCombos() = default;
    // The combo of a control id; null when the dialog has none.
    virtual IComboList* GetCombo(int id) = 0;
    virtual void SetDroppedWidth(int id, int width) = 0;
};

// Values of the deploy criterion.
enum { kFilterDeployNone = 0, kFilterReinforcements, kFilterDeployed, kFilterInHQ, kFilterDeployedAndReinf };
// Values of the kind criterion.
enum {
    kFilterKindNone = 0,
    kFilterAir,
    kFilterGroundOrSea,
    kFilterNaval,
    kFilterOnGround,
    kFilterEmbarked,
    kFilterInHangar,
    kFilterCarriers,
    kFilterMustSurvive,
};

struct SUnitFilter {
    int32_t shown;     // units that passed when a list was last filled (the lists write it)
    int32_t country;   // 0 none; v > 0 passes the units of country byte v - 1
    int32_t unitClass; // 0 none; else the unit class of the equipment
    int32_t deploy;    // kFilterDeploy...
    int32_t kind;      // kFilterKind...
    int32_t reserved;  // 0 after a reset
    int16_t reserved2; // -1 after a reset

    SUnitFilter() { Reset(); }
    void Reset();

    void FillCombos(IFilterCombos& dialog, int countryId, int classId, int deployId, int kindId) const;
    // 1 when the unit at index passes.
    int Match(int index) const;
    // Switches off the criteria the unit fails, so that the unit is shown.
    void FitToUnit(int index);
    // The deploy criterion follows the unit's state.
    void FollowDeployState(int index);
    // Keep kind and class consistent after the class (resp. the kind) choice changed.
    void CheckKindForClass();
    void CheckClassForKind();
};

// The units view's filter and the map settings view's.
extern SUnitFilter UnitsViewFilter;
extern SUnitFilter MapViewFilter;

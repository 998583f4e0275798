/*
 * Defines the shared unit selection and deploy request, both initially clear.
 */
#include "data/UnitSelection.h"

int theUnitSelection[kUnitSelectionSize] = {};
BOOL theDeployRequest = FALSE;

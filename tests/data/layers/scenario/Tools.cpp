#include "scenario/Tools.h"

#include "units/Fine.h"

#pragma once
// The equipment file that FileEQP::LoadByName(name) loads, found without loading it: with the
// local e-file option, EQUIP.xeqp in the folder of name; else (or when that is missing)
// EQUIP.xeqp of the settings' e-file folder, then EQUIP97.eqp there. An empty name stands for
// the settings' last opened path.
#include "platform/base/CString.h"

CString EFilePathByName(CString name);

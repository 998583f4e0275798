#pragma once
// Small pieces the scenario editor's dialogs share: numbers read within the width of the field
// they are stored in, choice lists moved both ways, and choice items filled from texts.
#include "platform/base/CString.h"
#include "platform/ui/CDialog.h"

#include <vector>

class wxWindow;

// An edit's integer; a text or a value outside low..high is refused with a message and fails
// the pass (the value is not cut to the field's low bits).
void DDX_IntRange(plat::CDataExchange* pDX, int id, int& value, int low, int high);
// A choice's selected item (-1 none).
void DDX_Choice(plat::CDataExchange* pDX, int id, int& sel);
// A radio group's chosen button: ids first .. first + count - 1.
void DDX_Radio(plat::CDataExchange* pDX, int first, int count, int& sel);
// Replaces the items of the choice id of window.
void FillChoice(wxWindow* window, int id, const std::vector<CString>& items);

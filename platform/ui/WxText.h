#pragma once
// The screen edge of the program's windows-1252 strings.
#include "platform/base/CString.h"

#include <wx/string.h>

namespace plat {

wxString ToWx(const char* s);
inline wxString ToWx(const CString& s) { return ToWx(s.GetString()); }
CString FromWx(const wxString& s);

} // namespace plat

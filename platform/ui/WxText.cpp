/*
 * Converts text between windows-1252 and wxString by way of UTF-8; a null pointer gives an empty
 * string.
 */
#include "WxText.h"

#include "platform/base/CodePage.h"

namespace plat {

wxString ToWx(const char* s)
{
    return wxString::FromUTF8(Cp1252ToUtf8(s ? s : ""));
}

CString FromWx(const wxString& s)
{
    wxScopedCharBuffer utf8 = s.utf8_str();
    return CString(Utf8ToCp1252(std::string_view(utf8.data(), utf8.length())));
}

} // namespace plat

#pragma once
// windows-1252 <-> UTF-8 and the case tables of windows-1252. The program's strings hold the
// game's bytes; these run only at the edges (file names to the OS, text to the screen).
#include <string>
#include <string_view>

namespace plat {

std::string Cp1252ToUtf8(std::string_view s);
// Characters windows-1252 cannot hold become '?'; malformed UTF-8 bytes are taken as
// windows-1252 bytes so that nothing is silently dropped.
std::string Utf8ToCp1252(std::string_view s);

char ToUpper1252(char c);
char ToLower1252(char c);

} // namespace plat

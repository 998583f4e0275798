/*
 * Reads and writes the repository and map-search addresses in the profile store, and checks the
 * form of such addresses. Nothing is cached: each getter asks the store again. The checks look at
 * the text only and contact no server.
 */
#include "core/RepoState.h"

#include "platform/base/ProfileStore.h"

#include <cctype>
#include <string>

int RepoInternetState = -1;

namespace {

constexpr const char* kSection = "Settings";
constexpr const char* kRepoKey = "MapRepository";
constexpr const char* kSearchKey = "MapSearchPage";

} // namespace

CString RepoHostAddress()
{
    return plat::ProfileGetString(kSection, kRepoKey, "");
}

CString MapSearchAddress()
{
    return plat::ProfileGetString(kSection, kSearchKey, "");
}

void SetRepoHostAddress(const CString& address)
{
    plat::ProfileWriteString(kSection, kRepoKey, address);
}

void SetMapSearchAddress(const CString& address)
{
    plat::ProfileWriteString(kSection, kSearchKey, address);
}

bool IsValidRepoAddress(const CString& address, CString* normalized)
{
    std::string a = address.str();
    while (!a.empty() && a.back() == '/')
        a.pop_back();
    size_t rest = 0;
    if (a.compare(0, 7, "http://") == 0)
        rest = 7;
    else if (a.compare(0, 8, "https://") == 0)
        rest = 8;
    else
        return false;
    const std::string authority = a.substr(rest);
    if (authority.empty())
        return false;
    // Host names, IPv4 addresses and a port; no user name or password ("@"), no path.
    for (unsigned char c : authority)
        if (!(std::isalnum(c) || c == '-' || c == '.' || c == ':' || c == '[' || c == ']'))
            return false;
    // Written only on success; a refused address leaves the caller's string as it was.
    if (normalized)
        *normalized = CString(a);
    return true;
}

bool IsValidSearchAddress(const CString& address)
{
    const std::string& a = address.str();
    size_t rest = 0;
    if (a.compare(0, 7, "http://") == 0)
        rest = 7;
    else if (a.compare(0, 8, "https://") == 0)
        rest = 8;
    else
        return false;
    if (rest >= a.size() || a[rest] == '/')
        return false;
    // The first test covers tabs, line ends and other control characters besides the space; bytes
    // above 0x7F pass.
    for (unsigned char c : a)
        if (c <= ' ' || c == '"' || c == '\'' || c == '<' || c == '>' || c == 0x7F)
            return false;
    return true;
}

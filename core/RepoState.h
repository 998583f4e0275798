#pragma once
// The online map repository's internet state, shared by the settings (which switch it off) and
// the repository client (which probes it): -1 not yet probed, 1 on-line, 0 off-line.
extern int RepoInternetState;

#include "platform/base/CString.h"

// The settings (section "Settings" of the per-user store): the repository's address
// ("https://host[:port]") and the map-search page's address (the links add
// "index.php?search=" and the names). Both are empty at first and set in the settings dialog.
CString RepoHostAddress();
CString MapSearchAddress();
void SetRepoHostAddress(const CString& address);
void SetMapSearchAddress(const CString& address);

// An address the client accepts: http or https, a host, an optional port, nothing more (no
// user name or password, path, query or fragment). A trailing "/" is dropped.
bool IsValidRepoAddress(const CString& address, CString* normalized = nullptr);
// A map-search page address: http or https with a host, and no spaces or quotes.
bool IsValidSearchAddress(const CString& address);

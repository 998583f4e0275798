#pragma once
// The online map repository's internet state, shared by the settings (which switch it off) and
// the repository client (which probes it): -1 not yet probed, 1 on-line, 0 off-line.
extern int RepoInternetState;

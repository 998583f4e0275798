#include "core/RepoState.h"

int RepoInternetState = -1;

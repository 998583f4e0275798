#pragma once
// The title of a scenario file read without loading it, for the scenario pickers and lists.
#include "platform/base/CString.h"

// The title of scenario name (a file name, with or without folder) in folder: for an .xscn
// file the first text of its names section, otherwise (or when the .xscn has no names
// section) the first line of folder + name + ".txt"; at most 254 characters; empty when none
// is found. An empty folder means the name's own folder, or the scenario folder for a bare
// name.
CString ReadScenarioTitle(const CString& name, const CString& folder);

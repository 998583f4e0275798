#pragma once
// The title of a scenario file read without loading it, for the scenario pickers and lists.
#include "platform/base/ByteIO.h"
#include "platform/base/CString.h"

#include <cstdio>

// The title of scenario name (a file name, with or without folder) in folder: for an .xscn
// file the first text of its names section, otherwise (or when the .xscn has no names
// section) the first line of folder + name + ".txt"; at most 254 characters; empty when none
// is found. An empty folder means the name's own folder, or the scenario folder for a bare
// name.
CString ReadScenarioTitle(const CString& name, const CString& folder);

// The title in the names section of an .xscn held in a reader (read from its start, past the
// header, the data block, the map and the units); empty when the file has no names section,
// is cut short before it or is not an .xscn. No fall-back to the text file. The reader is left
// after the title.
CString ReadXscnTitleFromFile(CByteReader& in);
// The same of an open .xscn stream (read from its start; the stream position is restored);
// empty for a null stream.
CString ReadXscnTitleFromFile(FILE* fp);

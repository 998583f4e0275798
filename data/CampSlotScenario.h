#pragma once
// The scenario file behind a campaign slot, read into and written from a batch scenario of its
// own (never the loaded game): the campaign tools that change many scenarios share these.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

class CBatchWriter;
class CScenFile;
class FileCAM;

// "<campaign folder><slot's base name>", without extension; empty for a choice slot, a free
// slot, a slot outside the list, or a stored name that is not a bare file name.
CString CampSlotBase(const FileCAM& cam, int slot);
// The .xscn of every slot that names a scenario file of the campaign's folder: what a tool that
// rewrites the campaign's scenarios brackets as a batch rewrite.
std::vector<CString> CampSlotScenarioFiles(const FileCAM& cam);

// What stands behind a slot for the tools that walk a campaign's scenario files.
enum class CampSlotKind {
    None,    // a choice slot or a free entry: no scenario
    Refused, // the stored name is not a bare file name; path gets the stored name
    Xscn,    // path gets "<base>.xscn"
    Scn,     // only the older "<base>.scn" exists; path gets it
    Missing  // neither file; path gets "<base>.xscn"
};
CampSlotKind CampSlotFile(const FileCAM& cam, int slot, CString& path);

// Loads "<base>.xscn", else the older "<base>.scn" (through the installed old-format reader).
// FALSE, silently, when neither reads. path (when given) gets the file read.
BOOL LoadSlotScenario(CScenFile& scen, const CString& base, CString* path = nullptr);

// Writes the scenario as an .xscn through a temporary file that replaces (or creates) the
// target only once complete, through the batch tool's writer: a target its bracket was not
// opened over is refused.
[[nodiscard]] BOOL SaveSlotScenario(CBatchWriter& batch, CScenFile& scen, const CString& xscn);

// A name the user types to mark files (a prefix or suffix): text that stays a bare file name
// once joined to another one (no folder separator, drive or "..").
BOOL IsFileNameMarker(const CString& marker);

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
// A campaign may play one scenario in several slots (a second battle on the same ground). A tool
// that rewrites "the campaign's scenarios" changes each file once: a relative change applied once
// per slot would move that file on twice. One entry per distinct file, in the order of its first
// slot: the base as CampSlotBase gives it and every slot that names it (names compared as the file
// system resolves them).
struct CampScenarioFile {
    CString base;
    std::vector<int> slots;
};
std::vector<CampScenarioFile> CampScenarioFiles(const FileCAM& cam);
// The .xscn of every distinct scenario file of the campaign's folder that a slot names: what a
// tool that rewrites the campaign's scenarios brackets as a batch rewrite.
std::vector<CString> CampSlotScenarioFiles(const FileCAM& cam);
// TRUE when path names one of paths, as the file system resolves names (case folded, links
// followed): a tool that collects the files of several slots keeps each file once.
BOOL NamesFileAmong(const std::vector<CString>& paths, const CString& path);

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

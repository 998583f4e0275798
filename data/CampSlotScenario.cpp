/*
 * Turns campaign slots into scenario file paths, groups the slots that share a file, and loads or
 * saves one scenario through an object the caller supplies. Slot paths start from CampSlotBase,
 * whose empty result means the slot has no usable file; the grouping and classifying functions add
 * the extension to that base. Nothing is kept between calls, so file existence is tested afresh
 * each time.
 */
#include "data/CampSlotScenario.h"

#include "core/BatchWriter.h"
#include "core/Paths.h"
#include "data/CScenFile.h"
#include "data/FileCAM.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/ByteIO.h"
#include "platform/base/FileSys.h"

#include <cstring>

CString CampSlotBase(const FileCAM& cam, int slot)
{
    if (slot < 0 || slot >= cam.EntryCount())
        return CString();
    const SCamScenario& e = cam.scenario[slot];
    if (e.options & kCamOptChoice)
        return CString();
    // The stored name may fill its field without a terminating zero, hence the bounded length.
    const CString stored(e.name, static_cast<int>(strnlen(e.name, sizeof e.name)));
    const CString name = SplitPath(stored, 1);
    // A slot name is a file of the campaign's folder: one that would lead elsewhere names none.
    if (name.IsEmpty() || !IsFileNameMarker(stored))
        return CString();
    return cam.Folder() + name;
}

BOOL NamesFileAmong(const std::vector<CString>& paths, const CString& path)
{
    for (const CString& p : paths)
        if (plat::SamePath(p.GetString(), path.GetString()))
            return TRUE;
    return FALSE;
}

// The two lists grow together, so one index serves both. Slots 0, 1 and 2 naming A, B and A give A
// with slots 0 and 2, then B with slot 1.
std::vector<CampScenarioFile> CampScenarioFiles(const FileCAM& cam)
{
    std::vector<CampScenarioFile> files;
    std::vector<CString> seen; // each entry's .xscn, for the comparison
    for (int slot = 0; slot < cam.EntryCount(); ++slot) {
        const CString base = CampSlotBase(cam, slot);
        if (base.IsEmpty())
            continue;
        const CString xscn = base + ".xscn";
        size_t i = 0;
        while (i < seen.size() && !plat::SamePath(seen[i].GetString(), xscn.GetString()))
            ++i;
        if (i == seen.size()) {
            seen.push_back(xscn);
            files.push_back({base, {}});
        }
        // After a miss, i equals the old size and so already indexes the entry just added.
        files[i].slots.push_back(slot);
    }
    return files;
}

std::vector<CString> CampSlotScenarioFiles(const FileCAM& cam)
{
    std::vector<CString> files;
    for (const CampScenarioFile& f : CampScenarioFiles(cam))
        files.push_back(f.base + ".xscn");
    return files;
}

CampSlotKind CampSlotFile(const FileCAM& cam, int slot, CString& path)
{
    path.Empty();
    if (slot < 0 || slot >= cam.EntryCount())
        return CampSlotKind::None;
    const SCamScenario& e = cam.scenario[slot];
    const CString stored(e.name, static_cast<int>(strnlen(e.name, sizeof e.name)));
    if ((e.options & kCamOptChoice) || stored.IsEmpty())
        return CampSlotKind::None;
    // Choice and unnamed slots have returned by now, so an empty base can only mean a refused
    // name.
    const CString base = CampSlotBase(cam, slot);
    if (base.IsEmpty()) {
        path = stored;
        return CampSlotKind::Refused;
    }
    // Set before the existence tests, so that Missing still reports the expected file.
    path = base + ".xscn";
    if (plat::FileExists(path.GetString()))
        return CampSlotKind::Xscn;
    const CString scn = base + ".scn";
    if (plat::FileExists(scn.GetString())) {
        path = scn;
        return CampSlotKind::Scn;
    }
    return CampSlotKind::Missing;
}

// An existing .xscn settles the matter: if it fails to load, the .scn is not tried. The path is
// filled in before reading, so it can be set even when the result is FALSE.
BOOL LoadSlotScenario(CScenFile& scen, const CString& base, CString* path)
{
    const CString xscn = base + ".xscn";
    if (plat::FileExists(xscn.GetString())) {
        if (path)
            *path = xscn;
        return scen.BatchLoad(xscn) ? TRUE : FALSE;
    }
    const CString scn = base + ".scn";
    if (!plat::FileExists(scn.GetString()))
        return FALSE;
    if (path)
        *path = scn;
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(scn.GetString(), bytes))
        return FALSE;
    // The bytes are already in memory, so an unreadable file leaves the scenario as it was. Own
    // units must be selected before the sections are read into them.
    scen.Reset();
    scen.UseOwnUnits();
    scen.path = scn;
    CByteReader in(bytes, scn);
    return scen.ReadXscnSections(in, scn, FALSE);
}

BOOL SaveSlotScenario(CBatchWriter& batch, CScenFile& scen, const CString& xscn)
{
    return batch.Write(xscn, [&] {
        plat::CAtomicFile out;
        return out.Open(xscn, "wb") && scen.WriteSections(out) != 0;
    }) ? TRUE : FALSE;
}

// An empty marker passes, which is why CampSlotBase tests for an empty name itself. Two dots are
// refused anywhere, so "a..b" fails while "a.b" passes.
BOOL IsFileNameMarker(const CString& marker)
{
    const char* s = marker.GetString();
    if (std::strstr(s, ".."))
        return FALSE;
    for (; *s; ++s)
        if (*s == '/' || *s == '\\' || *s == ':')
            return FALSE;
    return TRUE;
}

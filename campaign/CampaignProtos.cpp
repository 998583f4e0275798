#include "campaign/CampaignProtos.h"

#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "map/MapId.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/FileCAM.h"
#include "data/FileChoice.h"
#include "platform/base/FileSys.h"

#include <cstring>
#include <vector>

namespace {

CString SlotName(const FileCAM& cam, int slot)
{
    const SCamScenario& e = cam.scenario[slot];
    return CString(e.name, static_cast<int>(strnlen(e.name, sizeof e.name)));
}

// The slot's base name when its stored name is a plain file name; empty otherwise ("sub\x"
// names no file of the campaign folder, and is never taken for "x").
CString SlotBase(const FileCAM& cam, int slot)
{
    return StoredBaseName(SlotName(cam, slot));
}

// A slot of the table past the campaign's own, or one without a name, holds no scenario: a list
// given to it would become a file named ".xproto".
bool HoldsScenario(const FileCAM& cam, int slot)
{
    return slot < cam.EntryCount() && !SlotBase(cam, slot).IsEmpty();
}

// proto copied to xproto unless xproto exists already; FALSE when the copy failed.
BOOL CopyUnlessExists(const CString& proto, const CString& xproto, BOOL verbose, const CString& kept)
{
    if (!plat::FileExists(xproto.GetString()))
        return plat::CopyFile(proto.GetString(), xproto.GetString(), true) ? TRUE : FALSE;
    if (verbose)
        MsgNoticeStr(kept);
    return TRUE;
}

int ConvertProto(const FileCAM& cam, int slot, BOOL verbose, std::vector<CString>& notes);

} // namespace

int ConvertProtoFile(const FileCAM& cam, int slot, BOOL verbose)
{
    std::vector<CString> notes;
    const int converted = ConvertProto(cam, slot, verbose, notes);
    theMainLog.WriteNotes(SplitPath(cam.path, 1) + "_protos", notes);
    return converted;
}

namespace {

// ConvertProtoFile, the choices it could give no list to noted in notes.
int ConvertProto(const FileCAM& cam, int slot, BOOL verbose, std::vector<CString>& notes)
{
    if (!cam.loaded || slot < 0 || slot >= cam.EntryCount() || (cam.scenario[slot].options & kCamOptChoice))
        return 0;
    const CString folder = cam.Folder();
    if (SlotBase(cam, slot).IsEmpty() && !SlotName(cam, slot).IsEmpty()) {
        MsgNoticeStr(NotPlainNameText(SlotName(cam, slot)));
        return 0;
    }
    const CString base = folder + SlotBase(cam, slot);
    if (!plat::FileExists((base + ".xscn").GetString()) && !plat::FileExists((base + ".scn").GetString())) {
        MsgNotFound(base + ".scn");
        return 0;
    }
    const CString proto = base + ".proto";
    const int target = cam.scenario[slot].branch[0].next;
    if (target < 0 || target >= kCamEntries || !HoldsScenario(cam, target) ||
        !plat::FileExists(proto.GetString()))
        return 0;
    const CString backup = proto + ".back";
    BOOL copied = TRUE;
    if (cam.scenario[target].options & kCamOptChoice) {
        if (verbose)
            MsgNotice("Copying existing %s\n into every choice...", proto.GetString());
        FileChoice choice;
        const CString xsch = folder + SlotBase(cam, target) + ".xsch";
        if (!choice.Load(xsch)) {
            MsgError("Could not read the choices of %s\n%s is kept as it is.", xsch.GetString(), proto.GetString());
            return 0;
        }
        // The old list goes only when at least one scenario behind the choices has its copy.
        int placed = 0;
        for (size_t i = 0; i < choice.choices.size(); ++i) {
            const int to = choice.choices[i].slot;
            // A choice leading past the slot table names no scenario to give the list to.
            if (to >= kCamEntries) {
                notes.push_back(FormatStr(
                    "%s: choice #%d leads to slot %d, which does not exist; no .xproto written for it",
                    proto.GetString(), static_cast<int>(i), to));
                continue;
            }
            if (!HoldsScenario(cam, to)) {
                notes.push_back(FormatStr(
                    "%s: choice #%d leads to slot %d, which holds no scenario; no .xproto written for it",
                    proto.GetString(), static_cast<int>(i), to));
                continue;
            }
            const CString xproto = folder + SlotBase(cam, to) + ".xproto";
            const BOOL ok = CopyUnlessExists(proto, xproto, verbose,
                                             FormatStr("%s already exist for choice#%d, so it is NOT overwriten...",
                                                       xproto.GetString(), to));
            placed += ok ? 1 : 0;
            copied = ok && copied;
        }
        if (copied && placed == 0) {
            MsgError("No scenario behind the choices of %s gets its list\n%s is kept as it is.", xsch.GetString(),
                     proto.GetString());
            return 0;
        }
    } else {
        const CString xproto = folder + SlotBase(cam, target) + ".xproto";
        copied = CopyUnlessExists(proto, xproto, verbose,
                                  FormatStr("%s already exist, WON'T be overwriten...", xproto.GetString()));
    }
    // The old list is the only one until its copies exist: a failed copy keeps it where it is.
    if (!copied) {
        MsgError("Could not write the .xproto of %s\nIt is kept as it is.", proto.GetString());
        return 0;
    }
    // Its backup never replaces an earlier one; the old file goes only once its copy is checked.
    const CString kept = plat::MakeBackup(proto.GetString(), backup);
    if (kept.IsEmpty()) {
        MsgErrorCreating(backup);
        return 0;
    }
    if (verbose && !(theSettings.Options2 & kOpt2SkipOKs))
        MsgNotice("Renaming old format: %s\n as %s, just in case...", proto.GetString(), kept.GetString());
    plat::DeleteFile(proto.GetString());
    return 1;
}

} // namespace

int RunConvertProtos()
{
    if (!theCampaign.loaded)
        return 0;
    int converted = 0;
    // The choices given no list, over every slot, are shown once as a log.
    std::vector<CString> notes;
    for (int slot = 0; slot < theCampaign.EntryCount(); ++slot)
        converted += ConvertProto(theCampaign, slot, FALSE, notes);
    theMainLog.WriteNotes(SplitPath(theCampaign.path, 1) + "_protos", notes);
    if (converted > 0)
        MsgNotice("  Done!  \n  %d .proto files converted  \n", converted);
    else
        MsgNotice("  No .proto files converted  \n");
    return converted;
}

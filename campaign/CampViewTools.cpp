#include "campaign/CampViewTools.h"

#include "campaign/CCampViewData.h"
#include "campaign/CampaignProtos.h"
#include "core/AppServices.h"
#include "core/CSet.h"
#include "core/MediaPlayback.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/CampSlotScenario.h"
#include "data/FileCAM.h"
#include "data/FileGAM.h"
#include "data/ScnSummary.h"
#include "map/MapId.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

CampProtoListFn g_protoList;

constexpr int kSlotMusicTest = 1479;
constexpr int kVictoryVideoTest = 1882;
constexpr int kDefeatVideoTest = 1883;
constexpr int kSlotVideoTest = 1884;

// A name field of a slot takes the first 19 characters of text, the rest zeroed.
void PutName(char (&field)[20], const CString& text)
{
    std::memset(field, 0, sizeof field);
    std::strncpy(field, text.GetString(), sizeof field - 1);
}

// The slot's scenario file for the prototype buttons: "<folder><name>.xscn", else ".scn"
// (reported with the .scn path when neither exists: empty then).
CString SlotScenario(const CCampViewData& d, CString& base)
{
    base = StoredBaseName(d.fileName);
    if (base.IsEmpty() && !d.fileName.IsEmpty()) {
        MsgNoticeStr(NotPlainNameText(d.fileName));
        return CString();
    }
    const CString xscn = StoredNamePath(d.folder, d.fileName, ".xscn");
    if (!base.IsEmpty() && plat::FileExists(xscn.GetString()))
        return xscn;
    const CString scn = base.IsEmpty() ? d.folder + ".scn" : StoredNamePath(d.folder, d.fileName, ".scn");
    if (!base.IsEmpty() && plat::FileExists(scn.GetString()))
        return scn;
    MsgNotFound(scn);
    return CString();
}

// Asks for a name until one can be taken; empty when the user gave up.
CString AskNewScenarioName(const CString& folder, const CString& old)
{
    const CString first = "Select new filename (less than 15 chars)";
    CString prompt = first;
    CString value = old;
    for (;;) {
        if (!plat::UiHost().PromptText(AppTitle(), prompt, value) || value.IsEmpty())
            return CString();
        if (!IsValidNewScenarioName(value)) {
            MsgNotice("%s\nis not a scenario name that can be used:\nat most 15 characters, without folder, "
                      "dots or any of \\ / : * ? \" < > |",
                      value.GetString());
            prompt = first;
            continue;
        }
        if (value.CompareNoCase(old) == 0) {
            MsgNotice("Must choose a different new filename ..");
            prompt = "Select a different new filename";
            continue;
        }
        const CString taken = folder + value + ".xscn";
        if (plat::FileExists(taken.GetString())) {
            MsgNotice("%s already exists...\nChoose a different new filename", taken.GetString());
            prompt = "Selecta different new filename";
            continue;
        }
        return value;
    }
}

} // namespace

// ---- previews ----

BOOL IsCampMusicButton(int id)
{
    if (id == kSlotMusicTest)
        return TRUE;
    for (const SCampOutcomeIds& o : kCampOutcomeIds)
        if (id == o.musicTest)
            return TRUE;
    return FALSE;
}

BOOL IsCampVideoButton(int id)
{
    if (id == kVictoryVideoTest || id == kDefeatVideoTest || id == kSlotVideoTest)
        return TRUE;
    for (const SCampOutcomeIds& o : kCampOutcomeIds)
        if (id == o.videoTest || id == o.videoAfterTest)
            return TRUE;
    return FALSE;
}

const CString* CampPreviewName(const CCampViewData& d, int id)
{
    switch (id) {
    case kSlotMusicTest: return &d.slotMusic;
    case kVictoryVideoTest: return &d.victoryVideo;
    case kDefeatVideoTest: return &d.defeatVideo;
    case kSlotVideoTest: return &d.slotVideo;
    default: break;
    }
    for (int k = 0; k < 4; ++k) {
        const SCampOutcomeIds& o = kCampOutcomeIds[k];
        if (id == o.musicTest)
            return &d.outcome[k].music;
        if (id == o.videoTest)
            return &d.outcome[k].video;
        if (id == o.videoAfterTest)
            return &d.outcome[k].videoAfter;
    }
    return nullptr;
}

BOOL CampPreviewMusic(const CCampViewData& d, int id)
{
    const CString* name = IsCampMusicButton(id) ? CampPreviewName(d, id) : nullptr;
    if (!name || name->IsEmpty())
        return FALSE;
    const CString path = FindSoundFile(*name);
    if (path.IsEmpty())
        return FALSE;
    return PlayMediaFile(path, FALSE);
}

BOOL CampPreviewVideo(const CCampViewData& d, int id)
{
    const CString* name = IsCampVideoButton(id) ? CampPreviewName(d, id) : nullptr;
    if (!name)
        return FALSE;
    // A name from the campaign file is only ever a file of the SMACK folders.
    const CString base = PlainStoredName(*name);
    if (base.IsEmpty() && !name->IsEmpty()) {
        MsgNoticeStr(NotPlainNameText(*name));
        return FALSE;
    }
    CString path =
        FormatStr("%sSMACK%c%s.avi", theSettings.EFileFolder.GetString(), kPathSep, base.GetString());
    if (base.IsEmpty() || !plat::FileExists(path.GetString())) {
        path = FormatStr("%sSMACK%c%s.avi", theSettings.GameFolder.GetString(), kPathSep, base.GetString());
        if (base.IsEmpty() || !plat::FileExists(path.GetString())) {
            MsgNotFound(path);
            return FALSE;
        }
    }
    return PlayAvi(path, nullptr);
}

// ---- prototype lists ----

void InstallCampProtoList(CampProtoListFn fn)
{
    g_protoList = std::move(fn);
}

BOOL HasCampProtoList()
{
    return g_protoList ? TRUE : FALSE;
}

void CampShowProtos(CCampViewData& d)
{
    if (!d.IsLoaded() || !d.HasSlot() || d.IsChoiceSlot())
        return;
    CString base;
    const CString scenario = SlotScenario(d, base);
    if (scenario.IsEmpty())
        return;
    ConvertProtoFile(d.Campaign(), d.selected, TRUE);
    // The first slot's prototypes are not listed.
    if (d.selected == 0 || !g_protoList)
        return;
    ScnSummary summary;
    summary.Read(scenario, CString());
    g_protoList(summary, 1, d.folder + base + ".xproto", d.titleText,
                FormatStr("%s (%s.xscn)", d.dateText.GetString(), base.GetString()));
}

void CampCustomProtos(CCampViewData& d)
{
    if (!d.IsLoaded() || !d.HasSlot() || d.IsChoiceSlot())
        return;
    CString base;
    const CString scenario = SlotScenario(d, base);
    if (scenario.IsEmpty())
        return;
    const CString xproto = d.folder + base + ".xproto";
    if (!plat::FileExists(xproto.GetString())) {
        MsgError("%s\n not found ...\n", xproto.GetString());
        return;
    }
    if (!g_protoList)
        return;
    ScnSummary summary;
    summary.Read(scenario, CString());
    g_protoList(summary, 0, xproto, d.titleText,
                FormatStr("%s (%s.xscn)", d.dateText.GetString(), base.GetString()));
}

// ---- renaming ----

BOOL IsValidNewScenarioName(const CString& name)
{
    const int n = name.GetLength();
    if (n < 1 || n > 15 || name[0] == ' ' || name[n - 1] == ' ')
        return FALSE;
    for (int i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F || std::strchr("\\/:*?\"<>|.", c))
            return FALSE;
    }
    return TRUE;
}

BOOL CampRenameScenario(CCampViewData& d)
{
    if (!d.IsLoaded() || !d.HasSlot() || d.selected >= static_cast<int>(d.listLines.size()))
        return FALSE;
    // The list line is "NN  name.ext".
    const CString fileName = d.listLines[d.selected].Mid(4);
    if (GetExtLower(fileName) != ".xscn") {
        MsgNotice("Can only rename .xscn files");
        return FALSE;
    }
    // The slot's own file, in the campaign's folder as every campaign tool finds it; a slot name
    // that would lead out of that folder ("sub\x") names no file to rename.
    FileCAM& cam = d.Campaign();
    CString slotFile;
    const CampSlotKind kind = CampSlotFile(cam, d.selected, slotFile);
    if (kind == CampSlotKind::Refused) {
        MsgNoticeStr(NotPlainNameText(slotFile));
        return FALSE;
    }
    if (kind != CampSlotKind::Xscn) {
        MsgNotice("No file yet...");
        return FALSE;
    }
    const CString folder = SplitPath(slotFile, 0);
    const CString old = SplitPath(slotFile, 1);
    const CString name = AskNewScenarioName(folder, old);
    if (name.IsEmpty())
        return FALSE;
    // The slots that play this scenario, known before the file moves: each of them follows it.
    std::vector<int> playing{d.selected};
    for (const CampScenarioFile& f : CampScenarioFiles(cam))
        if (std::find(f.slots.begin(), f.slots.end(), d.selected) != f.slots.end())
            playing = f.slots;
    if (!RenameScenarioFiles(old, name, folder))
        return FALSE;

    // The scenario is renamed on disk from here on: the slot follows it whatever the answer
    // about the text files, or the campaign would name a file that no longer exists.
    SCamScenario& e = cam.scenario[d.selected];
    const BOOL texts = MsgYesNo("Be aware files defined for this campaign slot could be shared for other "
                                "campaigns/slots\nthus only text "
                                "files in SCENARIO folder will be renamed using %s as prefix)\nDo you want "
                                "to rename text files defined "
                                "for this scenario ",
                                name.GetString());
    for (int slot : playing)
        PutName(cam.scenario[slot].name, name + ".xscn");
    int moved = 0;
    CString kept;
    if (texts) {
        struct {
            char (*field)[20];
            const char* suffix;
        } const fields[] = {{&e.text, "i"},
                            {&e.outcome[0].text, "bv"},
                            {&e.outcome[1].text, "v"},
                            {&e.outcome[2].text, "tv"},
                            {&e.outcome[3].text, "l"}};
        for (const auto& f : fields) {
            const CString newName = name + f.suffix + ".txt";
            // Only a plain name of this folder is moved: "sub\x" is never taken for "x", and a
            // slot that names a file elsewhere keeps naming it.
            const CString stored = FieldText(*f.field, sizeof *f.field);
            const CString from = StoredNamePath(folder, stored, ".txt");
            if (!stored.IsEmpty() && from.IsEmpty()) {
                kept += NotPlainNameText(stored) + "\n";
                continue;
            }
            const CString to = folder + newName;
            const bool exists = !from.IsEmpty() && plat::FileExists(from.GetString());
            if (exists && from.CompareNoCase(to) != 0) {
                // Another file of the new name is never replaced: this slot keeps its old text.
                if (plat::FileExists(to.GetString()) ||
                    !plat::MoveFile(from.GetString(), to.GetString(), false)) {
                    kept +=
                        FormatStr("%s kept its name: %s cannot take it\n", from.GetString(), to.GetString());
                    continue;
                }
                ++moved;
            }
            PutName(*f.field, newName);
        }
    }
    d.FillScenarioList();
    d.ShowSlot();
    cam.SetModified(1);
    MsgNoticeStr(FormatStr("Done!\nScenario renamed and %d text files ranamed accordingly\n", moved) + kept);
    return TRUE;
}

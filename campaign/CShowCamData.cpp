/*
 * Fills the fields of the campaign details dialog from the campaign it is given. OnInitDialog
 * reads the title text and builds the slot rows, then ShowSelectedSlot fills everything that
 * depends on the highlighted slot; clicks and keys only move the highlight and end in that same
 * call. Until OnInitDialog has run, slotCount is 0 and the list handlers leave the highlight
 * alone. The prototype window is reached through a callback shared by the whole program, handed
 * the summary of a slot's scenario and of the one that follows it.
 */
#include "campaign/CShowCamData.h"

#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFiles.h"
#include "core/TextFormat.h"
#include "data/FileCAM.h"
#include "data/ScnSummary.h"
#include "map/MapId.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cstring>

namespace {

// One callback for all dialog objects, empty until InstallProtoList; a later install replaces it.
CShowCamData::ProtosFn g_protos;

} // namespace

void CShowCamData::InstallProtoList(ProtosFn fn)
{
    g_protos = std::move(fn);
}

BOOL CShowCamData::HasProtoList()
{
    return g_protos ? TRUE : FALSE;
}

BOOL CShowCamData::OnInitDialog()
{
    if (!campaign) {
        MsgError("No campaign defined ...");
        return FALSE;
    }
    // The folder part keeps its trailing separator, since file names are appended to it directly
    // below.
    campaignFolder = SplitPath(campaign->path, 0);
    campaignFile = SplitPath(campaign->path, 3);
    slotCount = campaign->EntryCount();
    // The intro is a file of the campaign folder: a stored name that leads elsewhere names none.
    const CString intro = FieldText(campaign->introName, sizeof campaign->introName);
    const CString introBase = StoredBaseName(intro);
    const CString titleFile = campaignFolder + introBase + ".txt";
    // Only a name that is stored and yet gives no base counts as refused; an empty field falls
    // through to the "Not found" text.
    const bool introRefused = introBase.IsEmpty() && !intro.IsEmpty();
    campaignText = !introRefused && plat::FileExists(titleFile.GetString()) ? LoadTextCRLF(titleFile) : CString();
    const int end = campaignText.Find('\r');
    // The first line is the title, cut to 511 characters; a text without CR is taken whole. This
    // comes before the "Not found" text is filled in, so that message never becomes the title.
    campaignTitle = (end < 0 ? campaignText : campaignText.Left(end)).Left(511);
    if (campaignText.IsEmpty())
        campaignText = introRefused ? NotPlainNameText(intro) : FormatStr("Not found %s", titleFile.GetString());
    BuildCampaignScenarioList(campaign, nullptr, &rows);
    // The inner max keeps the upper bound at 0 for a campaign without slots, as clamp needs a
    // range that is not reversed.
    highlighted = std::clamp(highlighted, 0, std::max(slotCount - 1, 0));
    ShowSelectedSlot();
    return TRUE;
}

void CShowCamData::ShowSelectedSlot()
{
    // Tested against the list that is indexed, not slotCount. Out of range, the fields keep what
    // they showed before.
    if (highlighted < 0 || highlighted >= static_cast<int>(CampaignScenarioList.size()))
        return;
    const camScnInfo& r = CampaignScenarioList[highlighted];
    slotCaption = FormatStr("Scenario #%d", highlighted);
    slotTitle = r.title;
    if (r.isChoice) {
        // For a choice slot the row's text is shown as it stands; for a scenario slot it is the
        // base name of the briefing file, whose contents are shown.
        protosEnabled = FALSE;
        brief.Empty();
        slotText = r.text;
        map = r.map;
    } else {
        protosEnabled = HasProtoList();
        map = SplitPath(r.picture, 3);
        brief = r.text;
        const CString file = StoredNamePath(campaignFolder, r.text, ".txt");
        slotText = !file.IsEmpty() && plat::FileExists(file.GetString()) ? LoadTextCRLF(file) : CString();
    }
    picture = r.hasPicture && showPicture ? r.picture : CString();
}

void CShowCamData::OnListClick(int row)
{
    if (row < 0 || row >= slotCount)
        return;
    highlighted = row;
    ShowSelectedSlot();
}

BOOL CShowCamData::OnListKey(EShowCamKey key)
{
    // Each move is limited to 0 .. last: with 20 slots, PageDown from 15 gives min(27, 19) = 19
    // and PageUp from 5 gives max(-7, 0) = 0. A key that cannot move leaves "to" unchanged, so
    // nothing is redrawn.
    const int last = slotCount - 1;
    int to = highlighted;
    switch (key) {
    case EShowCamKey::Home: to = highlighted > 0 ? 0 : to; break;
    case EShowCamKey::PageUp: to = highlighted > 0 ? std::max(highlighted - 12, 0) : to; break;
    case EShowCamKey::Up: to = highlighted > 0 ? highlighted - 1 : to; break;
    case EShowCamKey::Down: to = highlighted < last ? highlighted + 1 : to; break;
    case EShowCamKey::PageDown: to = highlighted < last ? std::min(highlighted + 12, last) : to; break;
    case EShowCamKey::End: to = highlighted < last ? last : to; break;
    }
    if (to == highlighted)
        return FALSE;
    highlighted = to;
    ShowSelectedSlot();
    return TRUE;
}

void CShowCamData::OnShowMapPicture()
{
    // Refills the whole slot; showPicture must have its new value before this call.
    ShowSelectedSlot();
}

void CShowCamData::OnGetReport()
{
    if (campaign)
        WriteCampaignFlowReport(campaignTitle, campaign);
}

void CShowCamData::OnHideAllScenarios()
{
    // The slots shown (with any move not yet saved), not those of the file on disk.
    if (campaign) {
        HideCampaignScenarios(campaign);
        return;
    }
    FileCAM cam;
    CString path = campaignFolder + campaignFile;
    cam.Load(path, TRUE);
    if (cam.loaded)
        HideCampaignScenarios(&cam);
}

void CShowCamData::OnShowProtos()
{
    if (highlighted < 0 || !g_protos)
        return;
    // The campaign the dialog shows, with its unsaved slot edits, not the file on disk.
    if (!campaign || highlighted >= campaign->EntryCount())
        return;
    const FileCAM& cam = *campaign;
    // A slot's scenario is a file of the campaign folder; a stored name that leads elsewhere
    // names none and is said so.
    auto scenarioOf = [&](int slot) {
        const SCamScenario& e = cam.scenario[slot];
        const CString stored = FieldText(e.name, sizeof e.name);
        const CString base = StoredBaseName(stored);
        if (base.IsEmpty() && !stored.IsEmpty()) {
            MsgNoticeStr(NotPlainNameText(stored));
            return CString();
        }
        // The .xscn is preferred. The .scn path is returned untested, so both callers check that
        // the file exists.
        CString file = campaignFolder + base + ".xscn";
        if (!plat::FileExists(file.GetString()))
            file = campaignFolder + base + ".scn";
        return file;
    };
    const CString scn = scenarioOf(highlighted);
    if (scn.IsEmpty())
        return;
    if (!plat::FileExists(scn.GetString())) {
        MsgNotFound(scn);
        return;
    }
    // Slot numbers end at 99; 254 (won), 255 (lost) and anything from 100 up end the campaign.
    const int next = cam.scenario[highlighted].branch[0].next;
    if (next >= 100 || next >= cam.EntryCount()) {
        MsgInfo("None scenario follows...\n No available prototypes then\n");
        return;
    }
    const CString nextScn = scenarioOf(next);
    if (nextScn.IsEmpty())
        return;
    if (!plat::FileExists(nextScn.GetString())) {
        MsgNotFound(nextScn);
        return;
    }
    ScnSummary summary;
    // Read must come before the captions, which are made from the date and window it fills in. The
    // summary is a local, so the callback's reference to it ends with this call.
    summary.Read(scn, nextScn);
    g_protos(summary, FormatStr("%s (%s.scn)", summary.date.GetString(), SplitPath(scn, 1).GetString()),
             FormatStr("%d-%02d (%s.scn)", summary.windowYear, summary.windowMonth,
                       SplitPath(nextScn, 1).GetString()));
}

#include "campaign/CCampViewData.h"

#include "app/AppGlobals.h"
#include "app/CAppDoc.h"
#include "campaign/CampSlotList.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/CScenFile.h"
#include "data/FileCAM.h"
#include "data/FileChoice.h"
#include "data/FileGAM.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "data/ScenarioTitle.h"
#include "data/ScnSummary.h"
#include "map/MapId.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cstring>

const SCampOutcomeIds kCampOutcomeIds[4] = {
    {1425, 1426, 1427, 1428, 1375, 1462, 1885, 1377, 1461, 1480, 1378, 1460, 1458, 1379, 1459, 2396},
    {1429, 1430, 1431, 1432, 1380, 1467, 1886, 1381, 1466, 1481, 1382, 1465, 1463, 1383, 1464, 2397},
    {1433, 1434, 1435, 1436, 1384, 1472, 1887, 1385, 1471, 1482, 1386, 1470, 1468, 1387, 1469, 2398},
    {1437, 1438, 1439, 1440, 1388, 1477, 1888, 1389, 1476, 1483, 1390, 1475, 1473, 1391, 1474, 2399},
};

const SCampOptionBox kCampOptionBoxes[9] = {
    {2313, 0, "Restart (lose) Core units"},
    {2388, 8, "Don't score"},
    {2400, 1, "Disable auto-refit"},
    {2401, 2, "Disable Upgrade"},
    {2507, 5, "Disable auto-supply"},
    {2070, 6, "Disable Purchase"},
    {2402, 3, "Upgrade && OS in SHs"},
    {2506, 4, "Can't sell Protos"},
    {2845, 9, "Set core units to same player's main country"},
};

namespace {
// The one option box a choice slot shows too ("Set core units to same player's main country").
constexpr int kChoiceSlotOptionBox = 8;
} // namespace

namespace {

CCampViewData::ChoiceEditorFn g_choiceEditor;
CCampViewData::PrestigeCalcFn g_prestigeCalc;
CCampViewData::SummaryFn g_summary;

// Writes text into a name field (at most width - 1 characters, the rest zero). A field that
// already holds that text is left alone, with whatever bytes follow its end.
bool PutField(char* field, size_t width, const CString& text)
{
    const size_t n = std::min<size_t>(text.GetLength(), width - 1);
    if (FieldText(field, width) == CString(text.GetString(), static_cast<int>(n)))
        return false;
    std::memset(field, 0, width);
    std::memcpy(field, text.GetString(), n);
    return true;
}

// A name field as the view's edit shows it: at most width - 1 characters. A name that fills
// the whole field (another tool wrote it without a closing zero) shows cut; that cut text, or
// the whole name, is no edit and leaves the field as it is, 20th character and all.
bool PutShownField(char* field, size_t width, const CString& text)
{
    const int shown = static_cast<int>(width) - 1;
    if (text.Left(shown) == FieldText(field, width).Left(shown))
        return false;
    return PutField(field, width, text);
}

// A name the campaign's save keeps without folder and extension (the intro text, a slot's
// video and music): the same name with another extension or folder is what a save stored,
// not an edit, so it writes and marks nothing.
bool PutStoredName(char* field, size_t width, const CString& text)
{
    const int shown = static_cast<int>(width) - 1;
    const CString stored = FieldText(field, width).Left(shown);
    if (!text.IsEmpty() && !stored.IsEmpty() && SplitPath(text, 1).Left(shown) == stored)
        return false;
    return PutShownField(field, width, text);
}

// Fields of the packed record are assigned in place (no reference to them can be taken).
#define PutNumber(field, value) PutNumberImpl<decltype(field)>(field, value, [&](auto v) { field = v; })

template <typename T, typename Set> bool PutNumberImpl(T current, int value, Set set)
{
    const T v = static_cast<T>(value);
    if (current == v)
        return false;
    set(v);
    return true;
}

// The campaign-wide controls and those of a scenario slot that a choice slot does not have.
const int kScenarioOnly[] = {IDC_CV_PLAYER_PRESTIGE,
                             IDC_CV_AI_PRESTIGE,
                             IDC_CV_AI_CAP,
                             IDC_CV_CAP,
                             IDC_CV_NO_CAP,
                             2313,
                             2388,
                             2400,
                             2401,
                             2402,
                             2070,
                             2506,
                             2507,
                             IDC_CV_WINNABLE,
                             IDC_CV_SHOW_PROTOS,
                             IDC_CV_CUSTOM_PROTOS,
                             IDC_CV_MUSIC_TEST};

} // namespace

CCampViewData::CCampViewData(FileCAM& cam) : m_cam(cam)
{
    SetShown(IDC_CV_CUSTOM_PROTOS, FALSE);
    SetShown(IDC_CV_EDIT_CHOICE, FALSE);
    captions[IDC_CV_SCENARIOS_CAP] = "No data";
    captions[IDC_CV_FILE_CAP] = "Scenario file";
}

void CCampViewData::InstallChoiceEditor(ChoiceEditorFn fn)
{
    g_choiceEditor = std::move(fn);
}
BOOL CCampViewData::HasChoiceEditor()
{
    return g_choiceEditor ? TRUE : FALSE;
}
void CCampViewData::InstallPrestigeCalc(PrestigeCalcFn fn)
{
    g_prestigeCalc = std::move(fn);
}
BOOL CCampViewData::HasPrestigeCalc()
{
    return g_prestigeCalc ? TRUE : FALSE;
}
void CCampViewData::InstallSummary(SummaryFn fn)
{
    g_summary = std::move(fn);
}
BOOL CCampViewData::HasSummary()
{
    return g_summary ? TRUE : FALSE;
}

BOOL CCampViewData::IsLoaded() const
{
    return m_cam.loaded != 0;
}

int CCampViewData::Count() const
{
    return m_cam.EntryCount();
}

SCamScenario* CCampViewData::Selected()
{
    if (!IsLoaded() || selected < 0 || selected >= Count())
        return nullptr;
    return &m_cam.scenario[selected];
}

BOOL CCampViewData::IsChoiceSlot() const
{
    if (!IsLoaded() || selected < 0 || selected >= Count())
        return FALSE;
    return (m_cam.scenario[selected].options & kCamOptChoice) ? TRUE : FALSE;
}

BOOL CCampViewData::HasSlot() const
{
    return filled && IsLoaded() && selected >= 0 && selected < Count();
}

CString CCampViewData::BaseName() const
{
    return SplitPath(m_cam.path, 1);
}

std::vector<CString> CCampViewData::AiItems()
{
    return {"0  Default", "1  Ver 0.91", "2  Ver 2.00", "3  Ver: 3.0  (Dev)"};
}

std::vector<CString> CCampViewData::HqFaceItems()
{
    return {" Default",   " 0  S",  " 1  SE - S", " 2  SE", " 3  E - SE", " 4  E",
            " 5  NE - E", " 6  NE", " 7  N - NE", " 8  N",  " 9  NW - N", "10  NW",
            "11  W - NW", "12  W",  "13  SW - W", "14  SW", "15  S - SW"};
}

BOOL CCampViewData::FieldRange(int id, int& low, int& high)
{
    for (const SCampOutcomeIds& o : kCampOutcomeIds) {
        if (id == o.prestige) {
            low = -32768;
            high = 32767;
            return TRUE;
        }
        if (id == o.next || id == o.ifNotPlayed || id == o.gotoSlot) {
            low = 0;
            high = 65535;
            return TRUE;
        }
    }
    switch (id) {
    case IDC_CV_START_PRESTIGE:
    case IDC_CV_CAP:
    case IDC_CV_PLAYER_PRESTIGE:
    case IDC_CV_AI_CAP:
    case IDC_CV_AI_PRESTIGE:
        low = 0;
        high = 65535;
        return TRUE;
    default: return FALSE;
    }
}

void CCampViewData::MarkModified()
{
    m_cam.SetModified(1);
}

void CCampViewData::FillScenarioList()
{
    listLines.clear();
    if (!IsLoaded())
        return;
    for (int i = 0; i < Count(); ++i)
        listLines.push_back(ListLine(i));
}

CString CCampViewData::ListLine(int slot) const
{
    const SCamScenario& e = m_cam.scenario[slot];
    // The stored name without any extension when it is a plain file name; one that is not
    // is shown as it stands and names no file.
    const CString stored = FieldText(e.name, sizeof e.name);
    const CString base = StoredBaseName(stored);
    CString name = base;
    if (base.IsEmpty())
        name = stored;
    else if (e.options & kCamOptChoice)
        name = base + ".xsch";
    else if (plat::FileExists((folder + base + ".xscn").GetString()))
        name = base + ".xscn";
    else if (plat::FileExists((folder + base + ".scn").GetString()))
        name = base + ".scn";
    return FormatStr("%02d  %s", slot, name.GetString());
}

BOOL CCampViewData::CanNameFile(const CString& path, size_t width, const char* what, const char* holder,
                                LookedIn where) const
{
    // Where the game (and the view's "E" and "T" buttons) looks for the bare name: a file of any
    // other folder would be taken for one of the same name there, or for none.
    std::vector<CString> folders;
    CString place;
    if (where == LookedIn::CampaignFolder) {
        folders = {m_cam.Folder()};
        place = "the campaign's folder";
    } else {
        const char* sub = where == LookedIn::Videos ? "SMACK/" : "SOUND/";
        folders = {theSettings.EFileFolder + sub, theSettings.GameFolder + sub};
        place = FormatStr("the game's %s folder", where == LookedIn::Videos ? "video" : "music");
    }
    const CString in = SplitPath(path, 0);
    bool there = false;
    for (const CString& f : folders)
        there = there || plat::SamePath(in.GetString(), f.GetString());
    if (!there) {
        CString list;
        for (const CString& f : folders)
            if (list.Find(f) < 0)
                list += f + "\n";
        MsgError("The %s file\n%s\nis not in %s\n%s%s can only name a file of that folder: copy it there first.",
                 what, path.GetString(), place.GetString(), list.GetString(), holder);
        return FALSE;
    }
    return FileNameFitsField(SplitPath(path, 1), width, what, holder);
}

void CCampViewData::Refill()
{
    if (!IsLoaded()) {
        ClearFields(FALSE);
        status1.Empty();
        status0 = "No campaign load";
        return;
    }
    folder = m_cam.Folder();
    status0.Empty();
    status1 = "Double Click in SCN List to Edit Scenario";
    FillScenarioList();
    flagSel = m_cam.country;
    aiSel = m_cam.aiVersion;
    flagItems.clear();
    if (const FileGUI* texts = CurrentTexts)
        for (int i = 0; i < texts->countryCount; ++i)
            flagItems.push_back(FormatStr("%-2d %s", i, texts->GetCountryName(i).GetString()));
    // Campaign-wide fields are shown also when the campaign has no slot.
    introName = FieldText(m_cam.introName, sizeof m_cam.introName);
    startPrestige = m_cam.startPrestige;
    victoryVideo = FieldText(m_cam.victoryMovie, sizeof m_cam.victoryMovie);
    defeatVideo = FieldText(m_cam.defeatMovie, sizeof m_cam.defeatMovie);
    title = m_cam.titleText;
    captions[IDC_CV_TITLE] = title;
    captions[IDC_CV_SCENARIOS_CAP] = FormatStr("%d scenarios", Count());
    selected = std::clamp(selected, 0, std::max(Count() - 1, 0));
    if (Count() == 0) {
        // No slot left (the last one deleted): none of its values stay in the slot's fields.
        ClearFields(TRUE);
        fileName.Empty();
    }
    ShowSlot();
    // A campaign without slots shows its own fields; they are stored like those of a slot.
    filled = 1;
}

void CCampViewData::ClearFields(BOOL slotOnly)
{
    if (!slotOnly) {
        introName.Empty();
        startPrestige = 0;
        victoryVideo.Empty();
        defeatVideo.Empty();
        fileName.Empty();
        flagSel = 0;
        selected = 0;
        title.Empty();
        aiSel = 2;
    }
    prestigeCap = noCap = aiPrestige = playerPrestige = aiPrestigeCap = 0;
    slotText.Empty();
    slotVideo.Empty();
    slotMusic.Empty();
    for (SCampOutcomeFields& o : outcome)
        o = SCampOutcomeFields{};
    for (int& o : options)
        o = 0;
    hqFace = 0;
    dateText.Empty();
    titleText.Empty();
    captions[IDC_CV_DATE].Empty();
    captions[IDC_CV_SCN_TITLE].Empty();
    if (!slotOnly) {
        flagItems.clear();
        listLines.clear();
        captions[IDC_CV_SCENARIOS_CAP] = "No data";
        captions[IDC_CV_TITLE] = title;
    }
}

void CCampViewData::ShowChoiceMode(BOOL choice)
{
    SetShown(IDC_CV_EDIT_CHOICE, choice);
    for (int id : kScenarioOnly)
        SetShown(id, !choice);
    for (const SCampOutcomeIds& o : kCampOutcomeIds)
        for (int id : {o.prestige, o.next, o.ifNotPlayed, o.gotoSlot, o.video, o.videoPick, o.videoTest,
                       o.music, o.musicPick, o.musicTest, o.text, o.textPick, o.textEdit, o.videoAfter,
                       o.videoAfterPick, o.videoAfterTest})
            SetShown(id, !choice);
    captions[IDC_CV_FILE_CAP] = choice ? "Choice File" : "Scenario file";
}

void CCampViewData::ShowSlot()
{
    if (!IsLoaded() || Count() == 0 || selected < 0)
        return;
    if (selected >= Count())
        selected = Count() - 1;
    SetEnabled(IDC_CV_PLAYER_PRESTIGE, selected == 0 ? TRUE : FALSE);
    flagSel = m_cam.country;
    aiSel = m_cam.aiVersion;
    captions[IDC_CV_SCENARIOS_CAP] = FormatStr("%d scenarios", Count());
    introName = FieldText(m_cam.introName, sizeof m_cam.introName);
    startPrestige = m_cam.startPrestige;
    victoryVideo = FieldText(m_cam.victoryMovie, sizeof m_cam.victoryMovie);
    defeatVideo = FieldText(m_cam.defeatMovie, sizeof m_cam.defeatMovie);
    if (static_cast<int>(listLines.size()) != Count())
        FillScenarioList();
    fileName = listLines[selected].Mid(4);
    title = m_cam.titleText;
    captions[IDC_CV_TITLE] = title;
    const SCamScenario& e = m_cam.scenario[selected];
    if (e.options & kCamOptChoice) {
        ShowChoiceMode(TRUE);
        ClearFields(TRUE);
        captions[IDC_CV_SCN_TITLE] = "Choice scenario";
        slotText = FieldText(e.text, sizeof e.text);
        slotVideo = FieldText(e.video, sizeof e.video);
        slotMusic = FieldText(e.music, sizeof e.music);
        // The HQ core face and the core-units box stay on the form for a choice slot too: they
        // show the slot's own values (the other option boxes are hidden and keep theirs).
        hqFace = e.hqCoreFace;
        options[kChoiceSlotOptionBox] = (e.options >> kCampOptionBoxes[kChoiceSlotOptionBox].bit) & 1u;
        filled = 1;
        return;
    }
    ShowChoiceMode(FALSE);
    dateText = ReadScenarioDateText(folder + fileName);
    captions[IDC_CV_DATE] = dateText;
    titleText = ReadScenarioTitle(fileName, folder);
    captions[IDC_CV_SCN_TITLE] = titleText;
    prestigeCap = e.prestigeCap;
    noCap = e.capDisabled ? 1 : 0;
    aiPrestige = e.aiPrestige;
    playerPrestige = e.playerPrestige;
    aiPrestigeCap = e.aiPrestigeCap;
    slotText = FieldText(e.text, sizeof e.text);
    slotVideo = FieldText(e.video, sizeof e.video);
    slotMusic = FieldText(e.music, sizeof e.music);
    for (int k = 0; k < 4; ++k) {
        SCampOutcomeFields& o = outcome[k];
        o.prestige = e.outcome[k].prestige;
        o.video = FieldText(e.outcome[k].video, sizeof e.outcome[k].video);
        o.music = FieldText(e.outcome[k].music, sizeof e.outcome[k].music);
        o.text = FieldText(e.outcome[k].text, sizeof e.outcome[k].text);
        o.videoAfter = FieldText(e.outcome[k].videoAfter, sizeof e.outcome[k].videoAfter);
        o.next = e.branch[k].next;
        o.ifNotPlayed = e.branch[k].ifNotPlayed;
        o.gotoSlot = e.branch[k].alternative;
    }
    for (int i = 0; i < 9; ++i)
        options[i] = (e.options >> kCampOptionBoxes[i].bit) & 1u;
    hqFace = e.hqCoreFace;
    const CString proto = StoredNamePath(folder, fileName, ".xproto");
    SetShown(IDC_CV_CUSTOM_PROTOS, !proto.IsEmpty() && plat::FileExists(proto.GetString()) ? TRUE : FALSE);
    filled = 1;
}

BOOL CCampViewData::CampaignDiffers() const
{
    // The names as the edits show them (19 characters), see PutShownField.
    const CString intro = FieldText(m_cam.introName, sizeof m_cam.introName).Left(19);
    const bool introSame = introName.Left(19) == intro ||
                           (!introName.IsEmpty() && !intro.IsEmpty() && SplitPath(introName, 1).Left(19) == intro);
    return !introSame ||
           static_cast<uint16_t>(startPrestige) != m_cam.startPrestige ||
           victoryVideo.Left(19) != FieldText(m_cam.victoryMovie, sizeof m_cam.victoryMovie).Left(19) ||
           defeatVideo.Left(19) != FieldText(m_cam.defeatMovie, sizeof m_cam.defeatMovie).Left(19) ||
           static_cast<uint8_t>(flagSel) != m_cam.country || static_cast<uint8_t>(aiSel) != m_cam.aiVersion;
}

void CCampViewData::WriteCampaign()
{
    PutStoredName(m_cam.introName, sizeof m_cam.introName, introName);
    PutNumber(m_cam.startPrestige, startPrestige);
    PutShownField(m_cam.victoryMovie, sizeof m_cam.victoryMovie, victoryVideo);
    PutShownField(m_cam.defeatMovie, sizeof m_cam.defeatMovie, defeatVideo);
    if (flagSel >= 0)
        PutNumber(m_cam.country, flagSel);
    if (aiSel >= 0)
        PutNumber(m_cam.aiVersion, aiSel);
}

BOOL CCampViewData::StoreSlot()
{
    if (!IsLoaded() || !filled)
        return FALSE;
    BOOL changed = FALSE;
    // The campaign's own fields are stored whatever the slot shown, and also without a slot.
    if (CampaignDiffers()) {
        WriteCampaign();
        changed = TRUE;
    }
    SCamScenario* e = Selected();
    if (e && (e->options & kCamOptChoice)) {
        const uint32_t bit = 1u << kCampOptionBoxes[kChoiceSlotOptionBox].bit;
        const uint32_t flags = options[kChoiceSlotOptionBox] ? (e->options | bit) : (e->options & ~bit);
        if (PutShownField(e->text, sizeof e->text, slotText) | PutStoredName(e->video, sizeof e->video, slotVideo) |
            PutStoredName(e->music, sizeof e->music, slotMusic) | PutNumber(e->options, static_cast<int>(flags)) |
            (hqFace >= 0 && PutNumber(e->hqCoreFace, hqFace)))
            changed = TRUE;
    } else if (e) {
        bool any = false;
        any |= PutNumber(e->prestigeCap, prestigeCap);
        any |= PutNumber(e->aiPrestige, aiPrestige);
        any |= PutNumber(e->playerPrestige, playerPrestige);
        any |= PutNumber(e->aiPrestigeCap, aiPrestigeCap);
        any |= PutShownField(e->text, sizeof e->text, slotText);
        any |= PutStoredName(e->video, sizeof e->video, slotVideo);
        any |= PutStoredName(e->music, sizeof e->music, slotMusic);
        uint32_t flags = e->options;
        for (int i = 0; i < 9; ++i) {
            const uint32_t bit = 1u << kCampOptionBoxes[i].bit;
            flags = options[i] ? (flags | bit) : (flags & ~bit);
        }
        any |= PutNumber(e->options, static_cast<int>(flags));
        for (int k = 0; k < 4; ++k) {
            const SCampOutcomeFields& o = outcome[k];
            any |= PutNumber(e->outcome[k].prestige, o.prestige);
            any |= PutNumber(e->branch[k].next, o.next);
            any |= PutNumber(e->branch[k].ifNotPlayed, o.ifNotPlayed);
            any |= PutNumber(e->branch[k].alternative, o.gotoSlot);
            any |= PutShownField(e->outcome[k].video, sizeof e->outcome[k].video, o.video);
            any |= PutShownField(e->outcome[k].music, sizeof e->outcome[k].music, o.music);
            any |= PutShownField(e->outcome[k].text, sizeof e->outcome[k].text, o.text);
            any |= PutShownField(e->outcome[k].videoAfter, sizeof e->outcome[k].videoAfter, o.videoAfter);
        }
        if (hqFace >= 0)
            any |= PutNumber(e->hqCoreFace, hqFace);
        if (any)
            changed = TRUE;
    }
    if (changed)
        MarkModified();
    return changed;
}

void CCampViewData::OnFieldChanged()
{
    if (!filled || !IsLoaded())
        return;
    SCamScenario* e = Selected();
    if (e && !(e->options & kCamOptChoice) && (noCap != 0) != (e->capDisabled != 0)) {
        // The word is stored at once; the other members go with the next change.
        e->capDisabled = noCap ? 1 : 0;
        MarkModified();
        return;
    }
    StoreSlot();
}

void CCampViewData::OnSlotSelected(int index)
{
    if (!IsLoaded())
        return;
    StoreSlot();
    if (index < 0 || index >= Count())
        return;
    selected = index;
    ShowSlot();
}

void CCampViewData::OnScenarioNameChanged()
{
    if (!filled || !IsLoaded())
        return;
    SCamScenario* e = Selected();
    if (!e)
        return;
    // A typed folder never reaches the campaign, nor is it cut off: the slot keeps its name.
    if (!fileName.IsEmpty() && StoredBaseName(fileName).IsEmpty()) {
        MsgNoticeStr(NotPlainNameText(fileName));
        return;
    }
    const CString base = StoredBaseName(fileName);
    const CString stored = SplitPath(FieldText(e->name, sizeof e->name), 1);
    if (base.IsEmpty() || base.CompareNoCase(stored) == 0)
        return;
    // The slot keeps the name in a field of 20 bytes: cut, it would name a scenario that does
    // not exist. The slot keeps its scenario and the view shows it again.
    if (!FileNameFitsField(base, sizeof e->name, "scenario", "a campaign slot")) {
        ShowSlot();
        return;
    }
    PutField(e->name, sizeof e->name, base);
    // The line shows the file found, as the list does: "alpha" typed is alpha.xscn when that is
    // there, and the slot is shown (date, title, double click) from that file.
    listLines[selected] = ListLine(selected);
    MarkModified();
    ShowSlot();
}

CString* CCampViewData::TextMember(int id)
{
    switch (id) {
    case IDC_CV_VICTORY_PICK: return &victoryVideo;
    case IDC_CV_DEFEAT_PICK: return &defeatVideo;
    case IDC_CV_VIDEO_PICK: return &slotVideo;
    case IDC_CV_TEXT_PICK:
    case IDC_CV_TEXT_EDIT: return &slotText;
    case IDC_CV_MUSIC_PICK: return &slotMusic;
    default: break;
    }
    for (int k = 0; k < 4; ++k) {
        const SCampOutcomeIds& o = kCampOutcomeIds[k];
        if (id == o.videoPick)
            return &outcome[k].video;
        if (id == o.videoAfterPick)
            return &outcome[k].videoAfter;
        if (id == o.textPick || id == o.textEdit)
            return &outcome[k].text;
        if (id == o.musicPick)
            return &outcome[k].music;
    }
    return nullptr;
}

void CCampViewData::OnPickFile(int id)
{
    CString* member = TextMember(id);
    if (!member)
        return;
    bool text = id == IDC_CV_TEXT_PICK, music = id == IDC_CV_MUSIC_PICK;
    for (const SCampOutcomeIds& o : kCampOutcomeIds) {
        text = text || id == o.textPick;
        music = music || id == o.musicPick;
    }
    CString chosen;
    const CString name = text    ? FileCAM::AskTextName(*member, &chosen)
                         : music ? FileCAM::AskMusicName(*member, &chosen)
                                 : FileCAM::AskVideoName(*member, &chosen);
    if (name.IsEmpty())
        return;
    // Every name here is kept in 20 bytes; a text is read from the campaign's folder, a video or
    // music from the game's own folders. A picked file the campaign cannot name is refused, never
    // cut or taken for a file that is not there.
    const BOOL ofCampaign = id == IDC_CV_VICTORY_PICK || id == IDC_CV_DEFEAT_PICK;
    const LookedIn where = text ? LookedIn::CampaignFolder : music ? LookedIn::Music : LookedIn::Videos;
    if (!CanNameFile(chosen, sizeof m_cam.scenario[0].text, text ? "text" : music ? "music" : "video",
                     ofCampaign ? "a campaign" : "a campaign slot", where))
        return;
    *member = name;
    StoreSlot();
}

void CCampViewData::OnPickScenarioFile()
{
    if (!IsLoaded() || !Selected())
        return;
    // A slot names a file of the campaign's own folder: the picker starts there, and a file from
    // another folder is refused (the slot would name a file the campaign folder does not hold).
    const CString campFolder = m_cam.Folder();
    CString chosen;
    if (IsChoiceSlot())
        theGame.AskChoiceScenarioFile(chosen, TRUE, campFolder + "*.xsch", CString());
    else
        theGame.AskScenarioFile(chosen, TRUE,
                                campFolder + (fileName.IsEmpty() ? CString("*.xscn") : SplitPath(fileName, 3)),
                                CString());
    if (chosen.IsEmpty())
        return;
    if (!plat::SamePath(SplitPath(chosen, 0).GetString(), campFolder.GetString())) {
        CanNameFile(chosen, sizeof m_cam.scenario[0].name, "scenario", "a campaign slot", LookedIn::CampaignFolder);
        return;
    }
    fileName = SplitPath(chosen, 3);
    StoreSlot();
    OnScenarioNameChanged();
}

void CCampViewData::OnPickIntroText()
{
    if (!IsLoaded())
        return;
    CString chosen;
    const CString name = FileCAM::AskTextName(introName, &chosen);
    if (name.IsEmpty())
        return;
    // Cut to its field of 20 bytes, or picked in another folder, the name would lead to a text
    // that does not exist: the title and the game read it from the campaign's folder.
    if (!CanNameFile(chosen, sizeof m_cam.introName, "intro text", "a campaign", LookedIn::CampaignFolder))
        return;
    introName = name;
    PutField(m_cam.introName, sizeof m_cam.introName, introName);
    MarkModified();
    m_cam.LoadTitleText(CString());
    title = m_cam.titleText;
    captions[IDC_CV_TITLE] = title;
    ShowSlot();
}

void CCampViewData::OnEditIntroText(const std::function<BOOL(const CString&, CString&)>& edit)
{
    if (!IsLoaded())
        return;
    // The text is edited and saved under the intro's own name in the campaign folder only.
    if (!introName.IsEmpty() && StoredBaseName(introName).IsEmpty()) {
        MsgNoticeStr(NotPlainNameText(introName));
        return;
    }
    const CString path = introName.IsEmpty() ? folder + ".txt" : StoredNamePath(folder, introName, ".txt");
    CString savedAs = path;
    if (!edit(path, savedAs))
        return;
    // Saved under another name: the campaign follows only a text it can name.
    if (SplitPath(savedAs, 1).CompareNoCase(SplitPath(introName, 1)) != 0 &&
        CanNameFile(savedAs, sizeof m_cam.introName, "intro text", "a campaign", LookedIn::CampaignFolder)) {
        introName = SplitPath(savedAs, 3);
        PutField(m_cam.introName, sizeof m_cam.introName, introName);
        MarkModified();
    }
    m_cam.LoadTitleText(CString());
    title = m_cam.titleText;
    captions[IDC_CV_TITLE] = title;
    ShowSlot();
}

void CCampViewData::OnViewText(int id)
{
    const CString* member = TextMember(id);
    if (!member || !IsLoaded())
        return;
    if (!member->IsEmpty() && !plat::IsPlainFileName(*member)) {
        MsgNoticeStr(NotPlainNameText(*member));
        return;
    }
    ShowTextFile(PathWithTxtExt(member->IsEmpty() ? folder : plat::JoinDataName(folder, *member)), FALSE);
}

void CCampViewData::OnEditChoice()
{
    SCamScenario* e = Selected();
    if (!e)
        return;
    if (!(e->options & kCamOptChoice)) {
        MsgNotice("Not a choice scenario type ...\n");
        return;
    }
    if (!g_choiceEditor)
        return;
    // The choice file is read and saved under the slot's own name in the campaign folder only.
    const CString stored = FieldText(e->name, sizeof e->name);
    FileChoice choice;
    choice.path = StoredNamePath(folder, stored, ".xsch");
    if (choice.path.IsEmpty()) {
        MsgNoticeStr(NotPlainNameText(stored));
        return;
    }
    // The campaign's renumbered copy, not yet saved, is what the slot jumps must be edited on.
    const CString key = StoredBaseName(stored) + ".xsch";
    auto pending = m_cam.pendingChoices.find(key);
    if (pending != m_cam.pendingChoices.end())
        choice = pending->second;
    else
        choice.Load(choice.path);
    g_choiceEditor(choice, flagSel);
    // Saved by the editor: the file holds the jumps now.
    pending = m_cam.pendingChoices.find(key);
    if (pending != m_cam.pendingChoices.end() && !choice.modified)
        m_cam.pendingChoices.erase(pending);
    // Saved under another name: the slot names the new file when it can (a plain name of the
    // campaign's folder that fits the slot); otherwise the user is told and the slot keeps its
    // file. The extension goes only where it fits: the slot is read as "<name>.xsch" anyway.
    const CString now = SplitPath(choice.path, 1);
    if (!now.IsEmpty() && now != StoredBaseName(stored) &&
        CanNameFile(choice.path, sizeof e->name, "choice", "a campaign slot", LookedIn::CampaignFolder)) {
        const CString name = now + ".xsch";
        PutField(e->name, sizeof e->name, name.GetLength() < static_cast<int>(sizeof e->name) ? name : now);
        m_cam.modified = 1;
        // The list line and the file field show the slot's new name: left as they were, the
        // next pass through the field would hand the old name back to the slot.
        listLines[selected] = ListLine(selected);
        ShowSlot();
    }
}

void CCampViewData::OnWinnablePrestige()
{
    SCamScenario* e = Selected();
    if (!e || !g_prestigeCalc)
        return;
    const CString stored = FieldText(e->name, sizeof e->name);
    const CString base = StoredBaseName(stored);
    if (base.IsEmpty() && !stored.IsEmpty()) {
        MsgNoticeStr(NotPlainNameText(stored));
        return;
    }
    CString path = folder + base + ".xscn";
    if (!plat::FileExists(path.GetString()))
        path = folder + base + ".scn";
    CScenFile scen;
    if (!scen.BatchLoad(path)) {
        MsgNotFound(path);
        return;
    }
    g_prestigeCalc(scen);
}

void CCampViewData::OnSummary()
{
    if (!IsLoaded() || m_cam.path.IsEmpty() || !g_summary)
        return;
    int slot = selected;
    if (!g_summary(m_cam, slot))
        return;
    if (slot >= 0 && slot < Count())
        selected = slot;
    ShowSlot();
}

void CCampViewData::OnSlotDoubleClick()
{
    if (!Selected())
        return;
    if (IsChoiceSlot()) {
        OnEditChoice();
        return;
    }
    const CString path = folder + fileName;
    if (!plat::FileExists(path.GetString())) {
        MsgNotFound(path);
        return;
    }
    if (!theDoc)
        return;
    if (theGame.loaded && !theDoc->AskSave(1))
        return;
    theDoc->OpenFile(path);
}

void CCampViewData::OnClearCampaign()
{
    if (theDoc && !theDoc->AskSave(2))
        return;
    m_cam.Reset();
    m_cam.loaded = 0;
    m_cam.SetModified(0);
    filled = 0;
    ClearFields(FALSE);
    status0 = "No campaign loaded";
    status1.Empty();
}

void CCampViewData::OnCampaignCreated()
{
    ClearFields(FALSE);
    selected = 0;
    flagSel = 0;
    aiSel = 2;
    hqFace = 0;
    title = m_cam.titleText;
    filled = 1;
    m_cam.loaded = 1;
    m_cam.SetModified(1);
    Refill();
}

void CCampViewData::OnAddScenario()
{
    if (!IsLoaded())
        return;
    const int n = Count();
    if (!CampAppendSlot(m_cam, FormatStr("%s_%d", BaseName().GetString(), n), FALSE)) {
        MsgError("There are already %d Scenarios\nNo room for more !\n", 100);
        return;
    }
    FillScenarioList();
    selected = n;
    ShowSlot();
    MarkModified();
}

void CCampViewData::OnAddChoice()
{
    if (!IsLoaded())
        return;
    const int n = Count();
    if (!CampAppendSlot(m_cam, FormatStr("%s_%d.xsch", BaseName().GetString(), n), TRUE)) {
        MsgError("There are already %d Scenarios\nNo room for more !\n", 100);
        return;
    }
    FillScenarioList();
    selected = n;
    ShowSlot();
    MarkModified();
}

void CCampViewData::OnInsertScenario()
{
    if (!IsLoaded() || Count() == 0)
        return;
    if (Count() >= kCamSlotLimit) {
        MsgError("There are already %d Scenarios\nNo room for more !\n", 100);
        return;
    }
    const int s = std::clamp(selected, 0, Count() - 1);
    SCampSlotEdit edit;
    if (!CampInsertSlot(m_cam, s, FormatStr("%s_%d", BaseName().GetString(), Count()), &edit))
        return;
    FollowSlotEdit(edit, 0);
    selected = s;
    FillScenarioList();
    ShowSlot();
    MarkModified();
}

void CCampViewData::OnDeleteScenario()
{
    if (!IsLoaded() || Count() == 0)
        return;
    const int d = std::clamp(selected, 0, Count() - 1);
    SCampSlotEdit edit;
    int lost = 0;
    if (!CampDeleteSlot(m_cam, d, &edit, &lost))
        return;
    MarkModified();
    selected = d >= 1 ? d - 1 : 0;
    Refill();
    FollowSlotEdit(edit, lost);
}

void CCampViewData::FollowSlotEdit(const SCampSlotEdit& edit, int lostConditions)
{
    const std::vector<CString> unread = CampRenumberChoiceFiles(m_cam, edit);
    CString note;
    if (lostConditions > 0)
        note = FormatStr("%d \"If not Played\" condition(s) named a scenario no longer in place: cleared",
                         lostConditions);
    for (const CString& name : unread)
        note += FormatStr("%s%s could not be read: its jumps were not renumbered", note.IsEmpty() ? "" : "; ",
                          name.GetString());
    if (!note.IsEmpty())
        status1 = note;
}

void CCampViewData::OnMoveUp()
{
    if (!IsLoaded() || selected < 1 || selected >= Count())
        return;
    const int t = selected - 1;
    SCampSlotEdit edit;
    int lost = 0;
    if (!CampSwapSlots(m_cam, selected, t, &edit, &lost))
        return;
    FollowSlotEdit(edit, lost);
    FillScenarioList();
    selected = t;
    ShowSlot();
    MarkModified();
}

void CCampViewData::OnMoveDown()
{
    if (!IsLoaded() || selected < 0 || selected + 1 >= Count())
        return;
    const int t = selected + 1;
    SCampSlotEdit edit;
    int lost = 0;
    if (!CampSwapSlots(m_cam, selected, t, &edit, &lost))
        return;
    FollowSlotEdit(edit, lost);
    FillScenarioList();
    selected = t;
    ShowSlot();
    MarkModified();
}

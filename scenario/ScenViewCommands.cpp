/*
 * Carries out the commands of the scenario form on the global game. The usual path is to test that
 * a game is loaded, ask through a dialog or file selector, change theGame, then mark the view data
 * modified and refill or refresh it from the game. Dialogs come in from outside, either as a run
 * callback passed to the handler or as an installed function pointer, and a handler whose pointer
 * is null does nothing. The remaining functions work out paths, equipment lists and prestige
 * values for these commands without changing the game.
 */
#include "scenario/ScenViewCommands.h"

#include "app/EditorLinks.h"
#include "app/FileSelect.h"
#include "app/MapFileSelect.h"
#include "app/TileSetServices.h"
#include "core/CSet.h"
#include "core/MediaPlayback.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "map/MapId.h"
#include "core/TextFormat.h"
#include "data/EqpDateText.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/GameLinks.h"
#include "map/MapPicture.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "scenario/CDlgScenOptions.h"
#include "scenario/CDlgVictoryConditionsEx.h"
#include "scenario/CScenViewData.h"
#include "scenario/ScenTemplate.h"

#include <cstring>

namespace {

AskMapSizeFn g_askMapSize = nullptr;
EqpMatchFn g_eqpMatch = nullptr;
TurnPrestigeFn g_turnPrestige = nullptr;

constexpr const char* kXdefTitle = "Select XDEF file";
constexpr const char* kXdefFilter = "Scen defaults file (*.xdef)|*.xdef|All files (*.*)|*.*|";

// The game's map picture name as it stands in the file: empty, holding "Tiled" from its second
// byte, so the game draws the map from tiles.
void MarkTiled(FileGAM& g)
{
    g.SetTiledMarker();
    // The picture reference is emptied together with the name, so the map does not go on using a
    // picture its name no longer gives.
    g.m_Picture = CGameMap::SPictureRef{};
}

// The map settings view rebuilds on its next activation.
void RebuildMapView()
{
    InvalidateOtherViews(FALSE);
}

} // namespace

// Like the other Install functions here, returns the previous hook so that a caller can put it
// back.
AskMapSizeFn InstallAskMapSize(AskMapSizeFn fn)
{
    AskMapSizeFn old = g_askMapSize;
    g_askMapSize = fn;
    return old;
}

AskMapSizeFn GetAskMapSize()
{
    return g_askMapSize;
}

EqpMatchFn InstallEqpMatch(EqpMatchFn fn)
{
    EqpMatchFn old = g_eqpMatch;
    g_eqpMatch = fn;
    return old;
}

EqpMatchFn GetEqpMatch()
{
    return g_eqpMatch;
}

// The dialog object holds its own values between LoadFromGame and StoreToGame, so a FALSE from run
// leaves before anything is stored. The result tells whether the game changed, not whether the
// dialog was accepted.
BOOL ScenOnScenarioOptions(CScenViewData& d, const std::function<BOOL(CDlgScenOptions&)>& run)
{
    if (!d.filled || !d.IsGameLoaded())
        return FALSE;
    CDlgScenOptions dlg;
    dlg.LoadFromGame(theGame);
    if (!run(dlg))
        return FALSE;
    BOOL changed = FALSE;
    if (dlg.DiffersFrom(theGame)) {
        dlg.StoreToGame(theGame);
        d.MarkModified();
        d.FillFeatureList();
        changed = TRUE;
    }
    // Outside the branch above, so the members are refilled after an accepted dialog even when
    // nothing differed.
    d.FillFromGame();
    return changed;
}

BOOL ScenOnVictoryConditions(CScenViewData& d, const std::function<BOOL(CDlgVictoryConditionsEx&)>& run)
{
    if (!d.filled || !d.IsGameLoaded())
        return FALSE;
    CDlgVictoryConditionsEx dlg;
    dlg.LoadFromGame(theGame);
    if (!run(dlg))
        return FALSE;
    BOOL retreat = FALSE, others = FALSE;
    // The two flags are set by StoreToGame and decide the modified mark. Unlike
    // ScenOnScenarioOptions, this handler returns TRUE for an accepted dialog even when neither
    // flag is set.
    dlg.StoreToGame(theGame, retreat, others);
    if (retreat || others)
        d.MarkModified();
    // The refresh refills the members, the feature list and the view's victory enabling.
    d.Refresh(TRUE);
    return TRUE;
}

BOOL ScenOnExportTemplate(CScenViewData& d)
{
    if (!d.IsGameLoaded())
        return FALSE;
    const CString path = SelectFile(ScenTemplatePath(theGame), kXdefTitle, kXdefFilter, ".xdef", FALSE);
    if (path.IsEmpty())
        return FALSE;
    // The template is complete in memory before the file is touched, so the file is written in a
    // single call.
    CByteWriter out;
    WriteScenTemplate(theGame, out);
    if (!plat::WriteWholeFile(path.GetString(), out.Data())) {
        MsgErrorCreating(path);
        return FALSE;
    }
    MsgNotice("%s successfully created!", path.GetString());
    return TRUE;
}

BOOL ScenOnImportTemplate(CScenViewData& d)
{
    const CString path = SelectFile(ScenTemplatePath(theGame), kXdefTitle, kXdefFilter, ".xdef", TRUE);
    if (path.IsEmpty())
        return FALSE;
    // A template is small: anything much larger is refused before it is read.
    const int64_t size = plat::FileSize(path.GetString());
    std::vector<uint8_t> bytes;
    // A negative size counts as a missing file. Up to 4096 bytes the contents are read here; a
    // larger file skips the read and is refused further down by its length.
    if (size < 0 || (size <= 4096 && !plat::ReadWholeFile(path.GetString(), bytes))) {
        MsgNotFound(path);
        return FALSE;
    }
    // Zero bytes take the place of the contents: 824 of them, one more than a template has, so
    // ReadScenTemplate refuses them with its own message about the length.
    if (size > 4096)
        bytes.resize(static_cast<size_t>(size > kXdefSize + 1 ? kXdefSize + 1 : size));
    DlgScnTemplateOptions opt;
    ScnTemplateAskFn ask = GetScnTemplateAsk();
    if (!ask || !ask(opt, CString()))
        return FALSE;
    CString error;
    // Taken before the import can overwrite them, because TilesFollowZoneAndGround is given the
    // old values once the new ones are in the game.
    const int zoneBefore = theGame.latitude, groundBefore = theGame.ground;
    if (!ReadScenTemplate(theGame, bytes, opt, SplitPath(path, 3), error)) {
        MsgErrorStr(error);
        return FALSE;
    }
    TilesFollowZoneAndGround(zoneBefore, groundBefore);
    d.FillFromGame();
    d.FillFeatureList();
    d.MarkModified();
    return TRUE;
}

// A picture can be picked directly or through a map file. A .map gives a picture number and a
// .mapx a picture name; path is then replaced by that picture, and the rest of the function treats
// both ways alike. The game is not changed until the name has passed the length check.
BOOL ScenOnMapPicture(CScenViewData& d)
{
    if (!d.filled || !d.IsGameLoaded())
        return FALSE;
    FileGAM& g = theGame;
    CString start = theSettings.GameFolder + "MAP\\" + PlainStoredName(g.GetPictureName());
    CString path = SelectPictureFile(start, "Select map picture");
    if (path.IsEmpty())
        return FALSE;
    const CString ext = GetExtLower(path);
    if (ext.Left(4) == ".map") {
        std::vector<uint8_t> head;
        if (ext == ".map" || ext == ".mapx") {
            FILE* f = plat::FOpen(path.GetString(), "rb");
            if (!f) {
                MsgInfo("Could not open %s)", path.GetString());
                return FALSE;
            }
            // 32 bytes cover the 12 of the tag and the 20 of the name in a .mapx. The second
            // resize cuts the buffer to what was really read, so the size tests below notice a
            // short file.
            head.resize(32);
            head.resize(std::fread(head.data(), 1, head.size(), f));
            std::fclose(f);
        }
        if (ext == ".map") {
            // The number is stored low byte first: the bytes 2C 01 give 44 + 256 = 300, and
            // picture "300" is looked for. A file with fewer than two bytes gives 0.
            const unsigned number = head.size() >= 2 ? static_cast<unsigned>(head[0] | (head[1] << 8)) : 0;
            const CString found = FindMapPicture(FormatStr("%u", number), FALSE, FALSE);
            if (found.IsEmpty()) {
                MsgInfo("Missing picture file (#%u) defined in %s)", number, path.GetString());
                return FALSE;
            }
            path = found;
        } else if (ext == ".mapx") {
            CByteReader in(head, path);
            if (head.size() < 12 || ReadFileTag(in, 12, "HV-XMap ") == 65535) {
                MsgInfo("%s is not a valid Mapx file)", path.GetString());
                return FALSE;
            }
            // The name is whatever follows the tag, up to 20 bytes; the length passed on keeps the
            // reading inside the loaded bytes when the file ends early.
            const size_t n = head.size() > 12 ? head.size() - 12 : 0;
            path = FieldText(reinterpret_cast<const char*>(head.data() + 12), n < 20 ? n : 20);
        }
    }
    // The map keeps its picture's name in a field of 20 bytes: cut, it would name a picture that
    // does not exist. The map keeps the picture it has.
    if (!FileNameFitsField(MapIdFromFileName(path), sizeof g.m_PictureName, "picture", "a map"))
        return FALSE;
    LoadMapPicture(g, path);
    RebuildMapView();
    d.FillFromGame();
    d.MarkModified();
    d.Refresh(TRUE);
    return TRUE;
}

// The member acts as a single request: it goes back to 0 afterwards, so another call without a new
// tick just refreshes the view.
void ScenOnTileMap(CScenViewData& d)
{
    if (!d.IsGameLoaded())
        return;
    if (d.tileMap) {
        MarkTiled(theGame);
        d.MarkModified();
        RebuildMapView();
    }
    d.tileMap = 0;
    d.Refresh(TRUE);
}

// Asks first and changes later. Whether to keep the data, the size and its limits are settled
// before the grid is touched, so each early return leaves the map as it was.
BOOL ScenOnTiledMap(CScenViewData& d)
{
    if (!d.IsGameLoaded())
        return FALSE;
    AskMapSizeFn ask = GetAskMapSize();
    if (!ask)
        return FALSE;
    FileGAM& g = theGame;
    const BOOL defined = g.m_Rows > 0 && g.m_Cols > 0;
    BOOL clear = TRUE;
    if (defined &&
        MsgYesNo("  It seems like you have map data defined\n  Do you want to keep current map data (new map "
                 "won't be empty) ?  \n"))
        clear = FALSE;
    // These are suggested last indexes, not counts. If 60 and 70 are accepted as they stand, the
    // map gets 62 rows and 72 columns, because 2 is added below.
    int lastRow = defined ? g.m_Rows - 1 : 60;
    int lastCol = defined ? g.m_Cols - 1 : 70;
    if (!ask(lastRow, lastCol))
        return FALSE;
    // The grid holds 110 rows and 121 columns: a size beyond it would address cells that are
    // not there.
    if (lastRow < 0 || lastCol < 0 || lastRow + 2 > 110 || lastCol + 2 > 121) {
        MsgError("A map of %d rows and %d columns does not fit the map grid (110 x 121).", lastRow + 2,
                 lastCol + 2);
        return FALSE;
    }
    if (clear)
        g.m_Grid.fill(SHex{});
    // The largest values that pass the test are 108 and 119, giving the full 110 rows and 121
    // columns; both counts fit in a uint8_t.
    g.m_Rows = static_cast<uint8_t>(lastRow + 2);
    g.m_Cols = static_cast<uint8_t>(lastCol + 2);
    g.m_LastRow = g.m_Rows - 1;
    g.m_LastCol = g.m_Cols - 1;
    MarkTiled(g);
    g.CGameMap::SetModified();
    d.MarkModified();
    RebuildMapView();
    d.Refresh(TRUE);
    return TRUE;
}

BOOL ScenOnSelectMusic(CScenViewData& d, int which)
{
    if (!d.filled || !d.IsGameLoaded())
        return FALSE;
    // Playback is closed before the feature test, so it stops even when the command then ends with
    // the message.
    CloseMciSound();
    if (!(theGame.options1 & kOpt1CustomMusic)) {
        MsgInfo(which == 1
                    ? "You have to set first that feature\nEnable Scn Music using Set Features button"
                    : "You have to set first that feature\nEnable Scn Musich with Set Features button");
        return FALSE;
    }
    // A reference, so the assignment after the file selector writes straight into the view data. A
    // value of which other than 1 means the second file.
    CString& member = which == 1 ? d.music1 : d.music2;
    const CString name = SplitPath(member, 1);
    const CString start =
        theSettings.GameFolder + "SOUND\\" + (name.IsEmpty() ? CString("*.mp3") : name + ".mp3");
    const CString picked =
        SelectFile(start, "Select Music File", "Files (MP3,WAV)|*.mp3;*.wav|", ".mp3", TRUE);
    if (picked.IsEmpty())
        return FALSE;
    // The picked file keeps its extension: a .wav stays a .wav.
    member = SplitPath(picked, 3);
    // Stored and then read back, so the form shows the name as the game keeps it.
    d.StoreToGame();
    d.FillFromGame();
    return TRUE;
}

CString ScenMusicPath(const CScenViewData& d, int which)
{
    const CString name = SplitPath(which == 1 ? d.music1 : d.music2, 1);
    if (name.IsEmpty())
        return CString();
    // "theme.wav" keeps its extension; a name with another extension, or with none, is looked for
    // as .mp3.
    CString ext = GetExtLower(which == 1 ? d.music1 : d.music2);
    if (ext != ".wav")
        ext = ".mp3";
    // A bare name only: the field comes from the scenario file.
    if (name.Find('\\') >= 0 || name.Find('/') >= 0 || name == ".." || name == ".")
        return CString();
    const CString file = name + ext;
    // The e-file folder is tried first, so a file there is preferred to one of the same name in
    // the game folder. The game folder's path is returned without a test, so the file it names may
    // be absent.
    const CString inEfile = theSettings.EFileFolder + "SOUND\\" + file;
    if (FileExists(inEfile))
        return inEfile;
    return theSettings.GameFolder + "SOUND\\" + file;
}

BOOL ScenOnPlayMusic(const CScenViewData& d, int which)
{
    const CString path = ScenMusicPath(d, which);
    if (path.IsEmpty())
        return FALSE;
    // The path goes to the player as a value, never into a command string.
    return PlayMediaFile(path, FALSE);
}

BOOL ScenOnSelectIntro(CScenViewData& d)
{
    if (!d.filled || !d.IsGameLoaded() || d.IsCampaignSave())
        return FALSE;
    const CString start = theSettings.GetScenarioFolder(TRUE) +
                          StoredBaseName(FieldText(theGame.introName, sizeof theGame.introName)) + ".ply";
    const CString picked = SelectFile(start, "Select intro file (.ply / .txt)",
                                      "Intro Files (TXT,PLY) |*.txt;*.ply|", ".ply", TRUE);
    if (picked.IsEmpty())
        return FALSE;
    // The game keeps the intro's bare name in a field of 20 bytes: a longer one would name a
    // file that does not exist.
    const CString name = SplitPath(picked, 1);
    if (!FileNameFitsField(name, sizeof theGame.introName, "intro", "a scenario"))
        return FALSE;
    // Only the characters are copied, without a terminator, so the field is zeroed first;
    // otherwise "ab" written over "intro" would read "abtro". The check above keeps the copy
    // within the field.
    std::memset(theGame.introName, 0, sizeof theGame.introName);
    std::memcpy(theGame.introName, name.GetString(), static_cast<size_t>(name.GetLength()));
    d.FillFromGame();
    d.MarkModified();
    d.Refresh(TRUE);
    return TRUE;
}

// Resolves the stored intro name to a path. The result is empty for a game that is not a scenario
// and for a missing or unusable name, and callers take that as nothing to edit.
CString ScenIntroTextPath(const CScenViewData& d)
{
    if (!d.filled || !d.IsGameLoaded() || !theGame.IsScenario())
        return CString();
    // Only a plain intro name names a file: "sub\x" is not taken for "x".
    const CString name = StoredBaseName(FieldText(theGame.introName, sizeof theGame.introName));
    if (name.IsEmpty())
        return CString();
    const CString own = SplitPath(theGame.path, 0);
    CString chosen;
    // The scenario's own folder comes first, then the two scenario folders from the settings;
    // within a folder .ply is tried before .txt. The first hit stays, because a filled chosen
    // makes the test fail for the remaining candidates.
    for (const CString& folder :
         {own, theSettings.GetScenarioFolder(TRUE), theSettings.GetUserScenFolder(TRUE)}) {
        for (const char* ext : {".ply", ".txt"})
            if (chosen.IsEmpty() && FileExists(folder + name + ext))
                chosen = folder + name + ext;
    }
    // With no file found, the answer is a .ply next to the scenario. A caller therefore cannot
    // take a non-empty path as proof that the file exists.
    if (chosen.IsEmpty())
        chosen = own + name + ".ply";
    return chosen;
}

BOOL ScenOnEditIntro(const CScenViewData& d)
{
    const CString path = ScenIntroTextPath(d);
    if (path.IsEmpty())
        return FALSE;
    // The question appears only when the intro is the same file as the game's own text file,
    // compared without regard to case. Answering No leaves before the file is opened.
    if (EqualNoCase(path, PathWithTxtExt(theGame.path)) &&
        !MsgYesNo(
            "Warning !!\nyou are using same text file for Names and Intro. \n\nbe aware that if you add or "
            "remove any text line \nyour map & unit names will become wrong. \nIt is much safer to use "
            "different text files. \n\nA simple way to do it would be:                  \n*  \"Save As\" a "
            "different name the current file (adding any letter to the filename for example) \n*  Select "
            "that Saved As file as your new INTRO file.\n\nThen you can safely remove all map & unit names "
            "and expand your intro text witout problems.\n\nDo you want to continue editing the file ?  \n"))
        return FALSE;
    ShowTextFile(path, FALSE);
    return TRUE;
}

// Collects the index of each equipment entry that can be bought, is on offer at the form's date,
// and matches one of the player's five country slots along with that slot's fronts and factions.
// The date comes from the view data, the masks from the game. The list is empty when no game or
// equipment file is loaded or the date is not set.
std::vector<uint16_t> ScenAvailableEquipment(const CScenViewData& d, int frame)
{
    std::vector<uint16_t> codes;
    if (!d.IsGameLoaded() || !theFileEQP.entries || d.year < 0 || d.month < 0)
        return codes;
    const SScenPlayerFields& f = frame == 0 ? d.p1 : d.p2;
    const int player = frame == 0 ? 0 : d.LowerPlayer();
    // The form's month counts from 0 and the equipment's from 1, hence the + 1; without it the
    // list would be a month behind.
    const CString key = FormatYearMonth(d.year, d.month + 1);
    for (int code = 0; code < theFileEQP.count; ++code) {
        const SEqp& e = theFileEQP.entries[code];
        const CString avail = FormatYearMonth(theSettings.BaseYear + e.YearAvail, e.MonthAvail);
        // An expiry month of 0 is taken as December, so such equipment stays on offer to the end
        // of its last year.
        const CString expire =
            FormatYearMonth(theSettings.BaseYear + e.YearExpired, e.MonthExpired == 0 ? 12 : e.MonthExpired);
        // Both ends are included: equipment is listed in its first month and still in its last.
        if (avail.Compare(key) > 0 || expire.Compare(key) < 0 || !e.CanBuy())
            continue;
        for (int slot = 0; slot < 5; ++slot) {
            // In nations mode the country combos are hidden and not filled: the player's countries
            // are the game's, set from the nation lists.
            const SPlayer& p = theGame.player[player];
            // Slot 0 is the player's main country and slots 1 to 4 are the allies, which the game
            // keeps in an array of their own; that is why the index is slot - 1.
            const int country = !d.NationsMode() ? f.country[slot] : slot == 0 ? p.country : p.allies[slot - 1];
            if (country <= 0 || country != e.Country)
                continue;
            // The masks lie five to a player, one per slot: slot 2 of the second player is at 1 *
            // 5 + 2 = 7. Four players fill the 20 places.
            const uint32_t fronts = theGame.frontsMask[player * 5 + slot];
            const uint32_t factions = theGame.factionsMask[player * 5 + slot];
            // A zero mask on either side means no restriction. Otherwise one common bit is enough:
            // 6 & 4 = 4 passes, 6 & 1 = 0 does not.
            const BOOL frontsOk = fronts == 0 || e.Fronts == 0 || (fronts & e.Fronts);
            const BOOL factionsOk = factions == 0 || e.Factions == 0 || (factions & e.Factions);
            if (frontsOk && factionsOk) {
                codes.push_back(static_cast<uint16_t>(code));
                // One matching slot is enough; going on could list the same equipment twice when a
                // country stands in two slots.
                break;
            }
        }
    }
    return codes;
}

void ScenOnShowUnits(const CScenViewData& d, int frame)
{
    EqpMatchFn show = GetEqpMatch();
    if (!show || !d.filled)
        return;
    show(0, ScenAvailableEquipment(d, frame));
}

TurnPrestigeFn InstallTurnPrestige(TurnPrestigeFn fn)
{
    TurnPrestigeFn old = g_turnPrestige;
    g_turnPrestige = fn;
    return old;
}

TurnPrestigeFn GetTurnPrestige()
{
    return g_turnPrestige;
}

int ScenPrestigePlayer(const CScenViewData& d)
{
    // The selector shows players 2..4 at its positions 0..2.
    return d.LowerPlayer();
}

// The player's own modifier is used for a saved game. A scenario, or a player index outside the
// array, gets 100.
int ScenEvalPrestigeModifier(const CScenViewData& d)
{
    if (!d.IsSavedGame())
        return 100;
    const int player = ScenPrestigePlayer(d);
    return player >= 0 && player < kPlayers ? theGame.player[player].prestigeModifier : 100;
}

BOOL ScenOnTurnPrestige(CScenViewData& d)
{
    TurnPrestigeFn run = GetTurnPrestige();
    // The call to run stands last, so the dialog opens only after the other tests have passed. A
    // FALSE from it leaves the modified mark and the form as they are.
    if (!run || !d.filled || !d.IsGameLoaded() || !run(ScenPrestigePlayer(d)))
        return FALSE;
    d.MarkModified();
    d.FillFromGame();
    return TRUE;
}

void ScenOnEvalPrestige(const CScenViewData& d)
{
    // The link is tested before it is called, so the command does nothing when no calculator is
    // installed.
    if (const auto& calc = EditorLinks().prestigeCalc; calc && d.filled && d.IsGameLoaded())
        calc(ScenEvalPrestigeModifier(d), ScenPrestigePlayer(d)); // the player whose modifier it is
}

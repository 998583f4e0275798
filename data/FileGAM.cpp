#include "data/FileGAM.h"

#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "data/EqpGameLink.h"
#include "data/SNacInfo.h"
#include "data/ScenarioSideFiles.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

FileGAM theGame;

namespace {
IGameFileFormats* g_formats = nullptr;

// The current game as the equipment file sees it.
class CGameEqpLink final : public IEqpGameLink {
public:
    BOOL IsGameLoaded() override { return theGame.loaded; }
    int PlayerCountry(int p, int slot) override
    {
        if (p < 0 || p >= kPlayers || slot < 0 || slot > 4)
            return 0;
        return slot == 0 ? theGame.player[p].country : theGame.player[p].allies[slot - 1];
    }
    uint32_t FrontsMask(int p, int slot) override
    {
        return InRange(p, slot) ? theGame.frontsMask[p * 5 + slot] : 0;
    }
    uint32_t FactionsMask(int p, int slot) override
    {
        return InRange(p, slot) ? theGame.factionsMask[p * 5 + slot] : 0;
    }
    int IconSet() override { return theGame.iconSet; }
    CString GamePath() override { return theGame.path; }

private:
    static bool InRange(int p, int slot) { return p >= 0 && p < kPlayers && slot >= 0 && slot < 5; }
};

CGameEqpLink g_eqpLink;

// The game side installs itself as soon as the game exists.
struct InstallGameSide {
    InstallGameSide()
    {
        InstallEqpGameLink(&g_eqpLink);
        InstallCacheUnitsEqp(&CacheAllGameUnits);
    }
} g_installGameSide;

} // namespace

IGameFileFormats* InstallGameFileFormats(IGameFileFormats* formats)
{
    return std::exchange(g_formats, formats);
}

FileGAM::FileGAM()
{
    // Only the current game works on the program-wide units: a game built beside it (a
    // rename, a report, a size check) reads into units of its own.
    if (!IsCurrentGame())
        UseOwnUnits();
}

FileGAM::~FileGAM() = default;

void FileGAM::Reset()
{
    saveType = kSaveNone;
    ZeroGameData();
    leaderNamesPath.Empty();
    leaderNameCount = 0;
    ClearUnits(-1);
    Clear(TRUE, TRUE);
    // Clear's header reset keeps the size and the names a map reload keeps; a reset game is a
    // new one, and a New after a loaded game must not write the old game's bytes.
    ResetWholeHeader();
    if (IsCurrentGame()) {
        for (auto& n : NacInfo)
            std::memset(static_cast<void*>(&n), 0, sizeof n);
        // A reset game has no nation lists: kept, the first save of the next game would write
        // the old game's lists (with every value 0) into its nations file.
        for (auto& list : NationPlayerLists)
            list.clear();
        NationsLoaded = FALSE;
        NationListsSettled = FALSE; // the next game's lists are built anew
        CallNationsViewReset();
        // The turn messages and triggers belong to the game loaded last: never to the next one.
        ClearScenarioSideStores();
        SetScenarioSideFolder(CString());
    }
    path.Empty();
    modified = 0;
    loaded = 0;
    neverWritten = 0;
}

int FileGAM::LoadGameFile(CString file, BOOL light)
{
    if (file.IsEmpty())
        return -1;
    const CString ext = GetExtUpper(file);
    const BOOL namedHere = !theMainLog.IsNamed();
    if (namedHere)
        theMainLog.SetName(file);
    int result = -1;
    if (g_formats) {
        if (ext == ".SCN" || ext == ".XSCN")
            result = g_formats->LoadXscn(*this, file, light);
        else if (ext == ".XSAV" || ext == ".XCSV")
            result = g_formats->LoadXsav(*this, file, light);
        else
            result = g_formats->LoadPg2Save(*this, file, light);
    }
    // The first player is the one at the keyboard in a scenario or a campaign save. A file that
    // did not open left the game before as it was: its players too.
    if (result >= 0 && (ext == ".SCN" || ext == ".XSCN" || ext == ".XCSV"))
        player[0].aiPlayer = 0;
    if (namedHere)
        theMainLog.CloseEx(!light, FALSE);
    return result;
}

int FileGAM::SavedGameKindToWrite() const
{
    if (saveType == kSaveCsv)
        return 1;
    if (saveType == kSaveSav)
        return 2;
    return kind;
}

CString FileGAM::SaveNameFor(const CString& chosen) const
{
    if (chosen.IsEmpty())
        return chosen;
    if (IsScenario())
        return plat::WithKindExtension(chosen, "xscn");
    return SavedGameNameFor(chosen);
}

CString FileGAM::SavedGameNameFor(const CString& chosen) const
{
    if (chosen.IsEmpty())
        return chosen;
    // The kind decides the extension. Kinds without one (0, 3, and the digits this program
    // never writes) have no name to be written under.
    const int k = SavedGameKindToWrite();
    if (k == 1)
        return plat::WithKindExtension(chosen, "xcsv");
    if (k == 2 || k == 4)
        return plat::WithKindExtension(chosen, "xsav");
    return CString();
}

BOOL FileGAM::SaveGameFile(CString file)
{
    if (file.IsEmpty())
        file = path;
    if (!g_formats)
        return FALSE;
    // The name's extension picks the writer; each refuses a name that is not its own (it never
    // writes another), and a name of no game kind is written by none.
    const CString ext = GetExtUpper(file);
    if (ext == ".SCN" || ext == ".XSCN")
        return g_formats->SaveXscn(*this, file, TRUE);
    if (ext == ".XSAV" || ext == ".XCSV")
        return g_formats->SaveXsav(*this, file);
    return FALSE;
}

CString FileGAM::GetLeaderName(int number) const
{
    if (number <= 0 || static_cast<size_t>(number) >= leaderNames.size())
        return CString();
    return leaderNames[static_cast<size_t>(number)];
}

void FileGAM::LoadLeaderNames(CString file)
{
    const CString folder = WithTrailingSep(theSettings.EFileFolder);
    if (!file.IsEmpty()) {
        leaderNamesPath = file;
    } else {
        const CString ex = folder + "NamesEx.txt";
        const CString old = folder + "Names.txt";
        if (plat::FileExists(ex))
            leaderNamesPath = ex;
        else if (plat::FileExists(old))
            leaderNamesPath = ConvertNamesToNamesEx(old, ex) ? ex : old;
    }

    FILE* f = plat::FOpen(leaderNamesPath, "rt");
    while (!f) {
        plat::FilePickRequest req;
        req.path = folder + "Names??.txt";
        req.title = "Select Names/NamesEx text File";
        req.filter = "TXT Files |*.txt|";
        req.defExt = "txt";
        req.open = true;
        const CString chosen = plat::UiHost().PickFile(req);
        if (chosen.IsEmpty()) {
            MsgInfo("file [%s]\nnot found\nyou'll not see Leader's names", leaderNamesPath.GetString());
            leaderNamesPath.Empty();
            return;
        }
        leaderNamesPath = chosen;
        f = plat::FOpen(leaderNamesPath, "rt");
    }

    leaderNames.assign(1, CString("No"));
    CString name = SplitPath(leaderNamesPath, 1);
    name.MakeLower();
    // An old Names.txt opens with a 31-line header; a NamesEx.txt starts with the names.
    int skip = name == "namesex" ? 0 : 31;
    std::string line;
    int c;
    bool any = false;
    auto take = [&] {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > 510)
            line.resize(510);
        if (skip > 0)
            --skip;
        else
            leaderNames.emplace_back(line);
        line.clear();
        any = false;
    };
    while ((c = std::fgetc(f)) != EOF) {
        if (c == '\n') {
            take();
        } else {
            line += static_cast<char>(c);
            any = true;
        }
    }
    if (any)
        take();
    std::fclose(f);
    leaderNameCount = static_cast<uint16_t>(leaderNames.size());
}

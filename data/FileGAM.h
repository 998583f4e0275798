#pragma once
// The game of the document: a CGame with its save kind and the leader names of a saved game.
// One global instance, theGame, is the current game; the program-wide unit array is its units.
#include "data/CGame.h"
#include "data/GameFileHost.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <vector>

class FileGAM;

// The loaders and savers of the game's file kinds (scenarios, saved games, the old game's
// saves). The scenario and saved-game code installs them; without them a load answers -1 and
// a save does nothing.
class IGameFileFormats {
public:
    virtual ~IGameFileFormats() = default;
    virtual int LoadXscn(FileGAM& game, const CString& path, BOOL light) = 0;
    virtual int LoadXsav(FileGAM& game, const CString& path, BOOL light) = 0;
    virtual int LoadPg2Save(FileGAM& game, const CString& path, BOOL light) = 0;
    // TRUE when the file was written (and replaced the old one).
    [[nodiscard]] virtual BOOL SaveXscn(FileGAM& game, const CString& path, BOOL report) = 0;
    [[nodiscard]] virtual BOOL SaveXsav(FileGAM& game, const CString& path) = 0;
};
IGameFileFormats* InstallGameFileFormats(IGameFileFormats* formats);

enum { kSaveNone = 0, kSaveScenario = 1, kSaveCsv = 2, kSaveSav = 3 };

class FileGAM : public CGame {
public:
    FileGAM();
    ~FileGAM() override;

    void Reset();
    int LoadGameFile(CString path, BOOL light);
    // TRUE when the game was written; FALSE when not (the user was told why).
    [[nodiscard]] BOOL SaveGameFile(CString path);
    // The one name the game is written under for a name chosen: a scenario as .xscn, a saved
    // game as .xcsv or .xsav by its kind; empty when its kind is written under none. The save
    // question is asked about this name, and the writers take nothing else.
    CString SaveNameFor(const CString& chosen) const;
    // The saved-game kind a write of this game stores (1 campaign, 2 or 4 a plain save; any
    // other is not written).
    int SavedGameKindToWrite() const;
    // The name a saved game of this game is written under (its kind's extension), whatever the
    // game was read from; empty for a kind written under none.
    CString SavedGameNameFor(const CString& chosen) const;
    BOOL IsScenario() const { return saveType == kSaveScenario; }
    BOOL IsCsvSave() const { return saveType == kSaveCsv; }
    BOOL IsSavSave() const { return saveType == kSaveSav; }

    // Leader names from "NamesEx.txt" (or a converted "Names.txt") of the e-file folder, or
    // from the file given.
    void LoadLeaderNames(CString path);
    // The name of a leader number; "" for 0, for a number past the list, or without names.
    CString GetLeaderName(int number) const;

    // --- scenarios (FileGAMLoad.cpp) ---
    // The chosen path (empty when cancelled), also stored into out.
    CString AskScenarioFile(CString& out, BOOL forOpen, CString name, CString title);
    CString AskChoiceScenarioFile(CString& out, BOOL forOpen, CString name, CString title);
    // The count of unit findings (0 or more), -1 when cancelled or not read.
    int LoadXscn(CString file, BOOL light);
    [[nodiscard]] BOOL SaveXscn(CString file, BOOL report);
    int CheckPlayerSides();

    // --- scenario file commands (FileGAMCommands.cpp) ---
    int RenameScenario();
    void NewScenario();
    // Replaces the scenario part of a campaign saved game by that of its scenario file; TRUE
    // (and the game marked modified) when it did, FALSE when the user gave up or it failed.
    BOOL ReloadScenarioData();

    // The scenario file whose .conex holds the river connections of this game when it is read
    // from or written to file: a scenario's own file, and for a saved game the scenario it was
    // played from, in the SCENARIO folder (empty when its name is no plain file name).
    CString ConexScenarioFile(const CString& file) const;

    // --- saved games (FileGAMSavedGame.cpp) ---
    // 0 when loaded, -1 when not.
    int LoadXsav(CString file, BOOL keepEfile);
    [[nodiscard]] BOOL SaveXsav(CString file);
    BOOL ReadXsavBody(CByteReader& in, int fileVersion);
    // Reads a scenario's or saved game's bytes into a scratch game: FALSE (logged, or the box of
    // a file that is no saved game) when they do not read, before the loaders change anything.
    static BOOL ProbeGameFile(const std::vector<uint8_t>& bytes, const CString& file, BOOL savedGame);
    CString AskSavedGameFile(CString initialPath, BOOL forOpen, CString title);
    void LoadSavedGameCampaign();

    // --- the older game's saved games and this program's oldest bodies (Pg2SavedGame.cpp) ---
    // -1 when nothing was loaded (the game is reset), else the count of out-of-range
    // equipment codes logged.
    int LoadPg2Save(CString file, BOOL keepEfile);
    // Reads the whole saved game (the kind by saveType) into this game without applying the
    // names or checking the units; FALSE when it ends early (in's error) or holds too many
    // names.
    BOOL ReadPg2SaveBody(CByteReader& in, std::vector<CString>& names);
    // The body of a saved game of header version 1..9, after its header line. FALSE when the
    // first name list is too long or the file ends early (readError names file and offset).
    BOOL ReadOldSaveBody(CByteReader& in);
    // The checks both readers make on the units read: hold turns of computer players, units
    // to deploy (one question), unit names and out-of-range codes (logged); oldBody adds the
    // move of units off the grid to (1,1). The count of out-of-range codes.
    int CheckOldGameUnits(BOOL oldBody);

    int saveType = kSaveNone;
    CString leaderNamesPath;
    uint16_t leaderNameCount = 0;
    std::vector<CString> leaderNames; // entry 0 "No"
    SGameCampaign campaignFile;       // the campaign of a campaign saved game
};

// Renames a scenario with its side files (names without folder and extension; an empty new
// name is asked for) in the folder given, by default the current e-file folder's SCENARIO
// folder. 1 when renamed.
int RenameScenarioFiles(CString oldName, CString newName, const CString& folder = CString());

extern FileGAM theGame;

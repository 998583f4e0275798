#pragma once
// The game's own scenario and saved-game formats behind the open and save dispatch of FileGAM:
// .xscn / .scn through FileGAM::LoadXscn and SaveXscn, .xsav / .xcsv through LoadXsav and
// SaveXsav. The old game's saved games go to the reader given (none: they do not load).
// The application installs it at start-up with InstallGameFileLoaders.
#include "data/FileGAM.h"

class CGameFileFormats final : public IGameFileFormats {
public:
    int LoadXscn(FileGAM& game, const CString& path, BOOL light) override
    {
        return game.LoadXscn(path, light);
    }
    int LoadXsav(FileGAM& game, const CString& path, BOOL light) override
    {
        return game.LoadXsav(path, light);
    }
    int LoadPg2Save(FileGAM& game, const CString& path, BOOL light) override
    {
        return pg2Saves ? pg2Saves->LoadPg2Save(game, path, light) : -1;
    }
    [[nodiscard]] BOOL SaveXscn(FileGAM& game, const CString& path, BOOL report) override
    {
        return game.SaveXscn(path, report);
    }
    [[nodiscard]] BOOL SaveXsav(FileGAM& game, const CString& path) override { return game.SaveXsav(path); }

    IGameFileFormats* pg2Saves = nullptr;
};

// Installs the one CGameFileFormats, and the nation names of the current text tables for the
// leader-names conversion; returns it so that an old-game reader can be added.
CGameFileFormats& InstallGameFileLoaders();

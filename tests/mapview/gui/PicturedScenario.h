#pragma once
// A small scenario for the map views' frame tests: one deployed unit at (1,1) on a map of 8
// columns and 6 rows drawn from the named picture, written by the game's own writer. The
// equipment file gets two entries; the test frees them (theFileEQP.FreeEqps()) at its end.
#include "data/CGameFileFormats.h"
#include "data/CGameUnits.h"
#include "data/CUnit.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "platform/base/CString.h"

#include <cstdint>

namespace tktest {

// TRUE when the scenario was written; the game is reset afterwards either way.
[[nodiscard]] inline BOOL WritePicturedScenario(const CString& path, const char* pictureName)
{
    FileGAM& g = theGame;
    if (!theFileEQP.SetSize(2))
        return FALSE;
    for (int code = 0; code < 2; ++code) {
        SEqp e;
        e.ECode = uint16_t(code);
        e.Class = 1;
        theFileEQP.entries[code] = e;
    }
    g.units = theUnitArray;
    for (auto& p : g.player)
        p.defaultStrength = 10;
    CUnit& u = g.units[1];
    u.Clear();
    u.eqpCode = 1;
    u.appearanceCode = 1;
    u.flagsB = kUnitB_Valid;
    u.deploy = kDeployDeployed;
    u.x = 1;
    u.y = 1;
    u.strength = 10;
    g.unitCount = 1;
    g.Renumber();
    g.saveType = kSaveScenario;
    g.version = 27;
    g.kind = 2;
    g.player[0].country = 3;
    g.player[1].country = 4;
    g.player[1].side = 1;
    g.CountPlayers();
    g.SetPictureName(pictureName);
    g.m_Rows = 6;
    g.m_Cols = 8;
    g.loaded = 1;
    const BOOL written = g.SaveXscn(path, FALSE);
    g.Reset();
    return written;
}

} // namespace tktest

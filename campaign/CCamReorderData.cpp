#include "campaign/CCamReorderData.h"

#include "app/AppGlobals.h"
#include "app/CAppDoc.h"
#include "app/FileSelect.h"
#include "data/CampSlotScenario.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/CScenFile.h"
#include "data/FileCAM.h"
#include "data/FileGAM.h"
#include "data/tagEqpTbl.h"
#include "platform/base/FileSys.h"

#include <cstring>

extern uint8_t UndefinedCodeAction;

CCamReorderData::CCamReorderData(FileCAM& cam, int m) : mode(m), m_cam(cam)
{
}

void CCamReorderData::SetFound(const CString& found)
{
    const char* kind = mode == kReorderByTable ? "TBL" : "LOG";
    if (!found.IsEmpty() && plat::FileExists(found.GetString())) {
        file = found;
        status = FormatStr("%s found", kind);
        okEnabled = TRUE;
    } else {
        status = FormatStr("%s not found", kind);
        okEnabled = FALSE;
    }
}

void CCamReorderData::OnInitDialog(const CString& efilePath, const CString& efileFolder)
{
    if (mode == kReorderByTable) {
        explanation = "This option will change unit's equipment codes for all scenarios in this campaign\n"
                      " according a conversion table file";
        file = efileFolder + "*.tbl";
    } else {
        explanation = "This option will change unit's equipment codes for all scenarios\n"
                      " in this campaign to match with the equipment file according\n"
                      " the LOG file created when the equipment was reorder";
        file = SplitPath(efilePath, 4) + ".LOG";
    }
    SetFound(FindFileIn(file, efileFolder));
}

BOOL CCamReorderData::OnSelectTable()
{
    if (mode != kReorderByTable)
        return FALSE;
    const CString chosen =
        SelectFile("*.tbl", "Select conversion table",
                   "TBL Files |*.tbl|Text file |*.txt|Csv file |*.csv|LOG Files |*.log|", ".tbl", TRUE);
    if (chosen.IsEmpty())
        return FALSE;
    file = chosen;
    SetFound(chosen);
    return TRUE;
}

CamReorderResult CCamReorderData::Run(CBatchWriter& batch)
{
    CamReorderResult r;
    UndefinedCodeAction = kUndefinedCodeAsk;
    // Each scenario file once, however many slots play it: a table with a chain (A->B, B->C)
    // applied twice would move A on to C.
    for (const CampScenarioFile& played : CampScenarioFiles(m_cam)) {
        const CString& base = played.base;
        CScenFile scen;
        CString path;
        if (!LoadSlotScenario(scen, base, &path))
            continue;
        const BOOL wasXscn = GetExtLower(path) == ".xscn";
        const int n = scen.ReplaceCodesFromTable(file);
        if (n < 1)
            continue;
        // The old file is kept first; without its copy the scenario is not changed. A prefix that
        // makes another file's name (or an earlier run's backup) never replaces that file.
        const CString backup = SplitPath(path, 0) + prefix + SplitPath(path, 3);
        const CString xscn = base + ".xscn";
        if (plat::MakeBackup(path.GetString(), backup).IsEmpty() || !SaveSlotScenario(batch, scen, xscn)) {
            r.notSaved.push_back(xscn);
            continue;
        }
        ++r.scenarios;
        r.units += n;
        if (!wasXscn) {
            // Every slot that plays it names the converted scenario: its base name, which the
            // loaders look for as .xscn first.
            const CString bare = SplitPath(base, 1).Left(19);
            for (int slot : played.slots) {
                char* name = m_cam.scenario[slot].name;
                if (std::strcmp(name, bare.GetString()) != 0) {
                    std::memset(name, 0, sizeof m_cam.scenario[slot].name);
                    std::memcpy(name, bare.GetString(), bare.GetLength());
                    r.slotRenamed = TRUE;
                }
            }
        }
    }
    return r;
}

BOOL CCamReorderData::OnOK()
{
    if (prefix.IsEmpty()) {
        MsgNotice("Must set a prefix for changed scenarios (will saved as xscn)\n");
        return FALSE;
    }
    if (!IsFileNameMarker(prefix)) {
        MsgNotice("The prefix must be part of a file name: no folders, drives or \"..\"\n");
        return FALSE;
    }
    if (theGame.loaded && theGame.modified) {
        if (!MsgYesNo("  I need to unload current file %s\n"
                      "  If you want to continue, you will be prompted to save if needed  \n"
                      "  ... Do you want to continue ? ...\n",
                      theGame.path.GetString()))
            return FALSE;
        if (theDoc && !theDoc->AskSave(1))
            return FALSE;
    }
    // The scenarios on disk may change under the loaded game: it is unloaded first, so that the
    // bracket over the campaign's scenarios has nothing of it to read again.
    theGame.Reset();
    CamReorderResult r;
    {
        CBatchRewriteScope batch(CampSlotScenarioFiles(m_cam));
        if (!batch.Go())
            return TRUE;
        r = Run(batch);
    }
    if (r.scenarios > 0)
        MsgInfo("Changed %d units in %d scenarios\n", r.units, r.scenarios);
    else
        MsgInfo("No units needed to change equipment codes\n");
    if (!r.notSaved.empty()) {
        CString names;
        for (const CString& n : r.notSaved)
            names += "\n" + n;
        MsgErrorStr("These scenarios could not be written and were left as they were:" + names);
    }
    if (r.slotRenamed)
        m_cam.SetModified(1);
    return TRUE;
}

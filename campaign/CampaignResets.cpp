#include "campaign/CampaignResets.h"

#include "app/CAppDoc.h"
#include "data/CampSlotScenario.h"

#include "core/CFileLog.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/CScenFile.h"
#include "data/EFile.h"
#include "data/FileCAM.h"
#include "data/FileEQP.h"
#include "map/CPos.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cstring>

namespace {

// The unit's own ammunition byte holds twice the equipment's value; 255 is as much as it holds.
uint8_t DoubledAmmo(int eqpAmmo)
{
    return static_cast<uint8_t>(std::min(2 * eqpAmmo, 255));
}

BOOL StandsOnDeployHex(CScenFile& scen, const CUnit& u)
{
    if (u.x < 0 || u.y < 0 || u.y >= kMapMaxRows || u.x >= kMapMaxCols)
        return FALSE;
    return scen.GetCellRC(u.y, u.x).IsDeployHex() ? TRUE : FALSE;
}

// One use of a leader record taken away; a record without uses left is emptied (the use count
// stays at 0, the name index, both attributes and the name are cleared).
void TakeLeaderUse(SLeader& rec)
{
    if (rec.unitsWith > 0)
        --rec.unitsWith;
    if (rec.unitsWith < 1) {
        rec.carried1[1] = rec.carried1[2] = 0;
        rec.skill1 = rec.skill2 = 0;
        std::memset(rec.carried6, 0, sizeof rec.carried6);
    }
}

} // namespace

BOOL ResetScenarioUnits(CScenFile& scen, CampReset kind, EFile& efile, std::vector<CString>* skipped)
{
    BOOL any = FALSE;
    for (int i = 1; i <= scen.unitCount; ++i) {
        CUnit& u = scen.GetUnit(i);
        switch (kind) {
        case CampReset::Fuel: {
            const int own = efile.GetEqp(u.eqpCode)->Fuel;
            const int transport = u.transportCode ? efile.GetEqp(u.transportCode)->Fuel : 0;
            const int fuel = own > 0 ? own : transport;
            if (fuel > 0 && u.fuel != fuel) {
                u.fuel = static_cast<uint8_t>(fuel);
                any = TRUE;
            }
            break;
        }
        case CampReset::Ammo: {
            const int ammo = efile.GetEqp(u.eqpCode)->Ammo;
            if (ammo > 0 && u.ammo != DoubledAmmo(ammo)) {
                u.ammo = DoubledAmmo(ammo);
                any = TRUE;
            }
            break;
        }
        case CampReset::Leaders: {
            if (u.leader == 0 || u.player != 0 || u.IsCore() || StandsOnDeployHex(scen, u))
                break;
            SLeader* rec = scen.GetLeader(0, u.leader);
            if (!rec) {
                if (skipped)
                    skipped->push_back(
                        FormatStr("%s: unit %d has leader %d, which names no leader record; kept",
                                  scen.path.GetString(), i, u.leader));
                break;
            }
            TakeLeaderUse(*rec);
            u.leader = u.leaderChance = u.leaderSkill1 = u.leaderSkill2 = 0;
            any = TRUE;
            break;
        }
        }
    }
    return any;
}

CampResetResult ResetCampaignScenarios(CBatchWriter& batch, const FileCAM& cam, CampReset kind, EFile& efile)
{
    CampResetResult result;
    // Each scenario file once, however many slots play it.
    for (const CampScenarioFile& file : CampScenarioFiles(cam)) {
        const CString& base = file.base;
        CScenFile scen;
        if (!LoadSlotScenario(scen, base))
            continue;
        if (!ResetScenarioUnits(scen, kind, efile, &result.skipped))
            continue;
        const CString xscn = base + ".xscn";
        if (!SaveSlotScenario(batch, scen, xscn)) {
            result.notSaved.push_back(xscn);
            continue;
        }
        ++result.changed;
    }
    return result;
}

int RunCampaignReset(CampReset kind)
{
    if (!theCampaign.loaded) {
        if (kind == CampReset::Leaders)
            MsgError("Must load a campaign to use this tool...");
        return 0;
    }
    // The loaded game may be one of the slots' scenarios: its edits are saved (or let go) first
    // and it is read again after, so a later Save cannot put the old values back.
    CBatchRewriteScope batch(CampSlotScenarioFiles(theCampaign));
    if (!batch.Go())
        return 0;
    const CampResetResult r = ResetCampaignScenarios(batch, theCampaign, kind, theFileEQP);
    // The units left as they were, a note each, are shown once as a log.
    theMainLog.WriteNotes(SplitPath(theCampaign.path, 1) + "_leaders", r.skipped);
    if (r.changed > 0) {
        theCampaign.SetModified(1);
        switch (kind) {
        case CampReset::Fuel:
            MsgNotice("%d scenarios changed by resetting fuel to efile defaults !\n", r.changed);
            break;
        case CampReset::Ammo:
            MsgNotice("%d scenarios changed by resetting ammo to efile defaults !\n", r.changed);
            break;
        case CampReset::Leaders:
            MsgNotice("%d scenarios changed because leaders were removed from all aux units !\n", r.changed);
            break;
        }
    }
    if (!r.notSaved.empty()) {
        CString names;
        for (const CString& n : r.notSaved)
            names += "\n" + n;
        MsgErrorStr("These scenarios could not be written and were left as they were:" + names);
    }
    return r.changed;
}

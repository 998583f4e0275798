/*
 * Reads and writes the name index and name text inside raw leader records, and recounts how many
 * units hold each leader. The check clears every count first, then walks the units, raising the
 * count of each leader found and logging where a unit's attribute copies disagree with the
 * leader's record.
 */
#include "units/LeaderCheck.h"

#include "core/CFileLog.h"
#include "core/CSet.h"
#include "data/FileGAM.h"
#include "data/SGameData.h"

#include <cstring>

int LeaderNameIndex(const SLeader& leader)
{
    // Bytes 2 and 3 of the record, little-endian.
    return leader.carried1[1] | leader.carried1[2] << 8;
}

void SetLeaderNameIndex(SLeader& leader, int index)
{
    // Low byte first: 300 is stored as 44 and 1. Bits above the lower sixteen are dropped.
    leader.carried1[1] = static_cast<uint8_t>(index & 0xFF);
    leader.carried1[2] = static_cast<uint8_t>((index >> 8) & 0xFF);
}

CString LeaderNameText(const SLeader& leader)
{
    const char* text = reinterpret_cast<const char*>(leader.carried6);
    return CString(text, static_cast<int>(strnlen(text, kLeaderNameChars)));
}

void SetLeaderNameText(SLeader& leader, const CString& name)
{
    // strncpy fills the field with zeros after a shorter name, so no tail of the old one stays; a
    // name of 64 characters leaves no terminator, which LeaderNameText allows for.
    std::strncpy(reinterpret_cast<char*>(leader.carried6), name.GetString(), kLeaderNameChars);
}

void CheckUnitLeaders(FileGAM& game)
{
    for (SLeader& l : game.leaders)
        l.unitsWith = 0;
    // The counts are cleared before this test, so a scenario ends with every leader at zero.
    if (game.IsScenario())
        return;

    const CString scenario(game.scenarioName, static_cast<int>(strnlen(game.scenarioName, 49)));
    theMainLog.SetName(
        FormatString("%s%s_leaders.txt", theSettings.LogFolder.GetString(), scenario.GetString()));
    int lines = 0;
    for (int i = 1; game.units && i <= game.unitCount; ++i) {
        const CUnit& u = game.units[i];
        if (u.leader < 1 || !u.IsValid())
            continue;
        SLeader* rec = game.GetLeader(u.player, u.leader);
        if (!rec) {
            // A player or leader number from a damaged file: there is no record to count on.
            theMainLog.Log("Unit:%03d P:%d .. has leader:%d outside the leader table", u.unitNumber,
                           u.player + 1, u.leader);
            ++lines;
            continue;
        }
        // An 8-bit count; it stays at its top rather than wrap round to "available".
        if (rec->unitsWith < 255)
            ++rec->unitsWith;
        if (u.leaderSkill2 != rec->skill2) {
            theMainLog.Log(
                "Unit:%03d P:%d .. has leader:%d with class-atribute:%d not matching leader table (%d)",
                u.unitNumber, u.player + 1, u.leader, u.leaderSkill2, rec->skill2);
            ++lines;
        }
        if (u.leaderSkill1 != rec->skill1) {
            theMainLog.Log("Unit:%03d P:%d .. has leader:%d with atribute:%d not matching leader table (%d)",
                           u.unitNumber, u.player + 1, u.leader, u.leaderSkill1, rec->skill1);
            ++lines;
        }
    }
    if (lines > 0)
        theMainLog.Close(TRUE);
}

void CheckUnitLeaders()
{
    CheckUnitLeaders(theGame);
}

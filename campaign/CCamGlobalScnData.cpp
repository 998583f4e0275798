#include "campaign/CCamGlobalScnData.h"

#include "app/CAppDoc.h"

#include "data/CampSlotScenario.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/TextFormat.h"
#include "core/ValueExpr.h"
#include "data/CScenFile.h"
#include "data/FileCAM.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

const SScnOptionBit kGlobalScnFirst[kGlobalScnFirstCount] = {
    {1709, "Default exp.level for new units && prototypes ", 0, 0},
    {1710, "Use unit's strenght as defined (don't reset when loading)", 0, 1},
    {1711, "Use Fuel as defined (don't reset when loading)", 0, 2},
    {1712, "Use Ammo as defined (don't reset when loading)", 0, 3},
    {1713, "Paratroop deploy on ocean don't use air transport", 0, 4},
    {1714, "No prototypes ", 0, 5},
    {1715, "Play custom music on scenario", 0, 6},
    {1716, "Default strength for new units and prototypes", 0, 7},
    {1717, "Custom time frame for prototypes", 0, 8},
    {2502, "Set Mode PG2 (will disable all Halvard options)", 1, 0},
};

const SScnOptionBit kGlobalScnSecond[kGlobalScnSecondCount] = {
    {2249, "Allow to BLOW", 1, 1},
    {2250, "Allow to REPAIR", 1, 2},
    {2251, "Allow to BUILD", 1, 3},
    {1118, "Allow barrage fire", 1, 8},
    {1120, "True range 0 (cannot fire to surrounding hexes)", 1, 10},
    {1119, "DD,CV and LC can fire as FlaKs", 1, 9},
    {1121, "True spotting 0 (cannot spot surrounding hexes)", 1, 11},
    {1122, "Line of fire is blocked also at range >2 by Mountains, Forest and Cities", 1, 12},
    {2331, "Units also block direct line of fire (according previous setting)", 1, 13},
    {2334, "Air units extend ZOC (as ground units)", 2, 2},
    {2333, "Extended LOS rules (Forest,.. blocks LOS, limited Air LOS", 1, 15},
    {2335, "Air units can be intercepted while moving", 2, 3},
    {1077, "Reinforces arrives when player is active (either same as PG2- at turn start)", 2, 4},
    {2389, "Allow bridges over impassable rivers", 2, 1},
    {2464, "Added Core behave as prototypes (ON). Default as purchased (OFF)", 2, 5},
    {2897, "Ports dont behave as Supply Hexes", 2, 9},
    {2898, "Ports dont allow deploying naval units", 3, 0},
    {2573, "Enable random misdropping for airborne units", 2, 8},
    {2580, "Enable Air missions", 2, 6},
    {2579, "Weather can change ground condition", 2, 10},
    {2643, "Purchase units cap", 2, 12},
    {2663, "Skip first player turn", 2, 13},
    {2607, "Extended naval rules", 2, 11},
    {2608, "Subs don't require DLOF ", 3, 1},
};

namespace {

// The first option word is 16 bits; the second and third share the 32-bit word at 920 (low and
// high half), the fourth is the word at 924.
void SetOptionBit(CScenFile& s, const SScnOptionBit& b, BOOL on)
{
    switch (b.word) {
    case 0: {
        const uint16_t m = static_cast<uint16_t>(1u << b.bit);
        s.options1 = static_cast<uint16_t>(on ? (s.options1 | m) : (s.options1 & ~m));
        break;
    }
    case 1:
    case 2: {
        const uint32_t m = 1u << (b.bit + (b.word == 2 ? 16 : 0));
        s.options3 = on ? (s.options3 | m) : (s.options3 & ~m);
        break;
    }
    default: {
        const uint32_t m = 1u << b.bit;
        s.options4 = on ? (s.options4 | m) : (s.options4 & ~m);
        break;
    }
    }
}

constexpr uint32_t kPg2ModeBit = 0x0001;      // bit 0 of the second option word
constexpr uint32_t kExtendedVictory = 0x000C; // retreat and must-survive conditions

// A result past the field (a relative change or a random draw that depends on the file's value)
// is held to the field's ends instead of wrapping round: 300 in a byte would be 44.
template <typename T> void ApplyExpr(const CString& expr, T& field)
{
    if (!expr.IsEmpty())
        field = static_cast<T>(std::clamp<int>(ApplyValueExpr(expr, field), std::numeric_limits<T>::min(),
                                               std::numeric_limits<T>::max()));
}

// A plain new value (no operator) outside low..high, its digits read without wrapping so that
// "4294967296" is past every field instead of 0.
bool PlainValueOutside(CString text, int low, int high)
{
    text.Trim();
    const char* p = text.GetString();
    if (!*p || std::strchr("+-*%/#", *p))
        return false;
    int64_t v = 0;
    while (*p >= '0' && *p <= '9')
        v = std::min<int64_t>(v * 10 + (*p++ - '0'), INT64_C(1) << 40);
    return v < low || v > high;
}

// The extended victory conditions off: their two flags and the unit counts they use.
void ResetExtendedVictory(CScenFile& s)
{
    s.victoryFlags &= ~kExtendedVictory;
    s.retreatUnits[0] = s.retreatUnits[1] = 0;
    s.msuUnits[0] = s.msuUnits[1] = 0;
}

} // namespace

CCamGlobalScnData::CCamGlobalScnData(FileCAM& cam) : m_cam(cam)
{
}

BOOL CCamGlobalScnData::IsEmpty() const
{
    if (!year.IsEmpty() || !protoFrame.IsEmpty() || !protoStrength.IsEmpty() || !airRange.IsEmpty())
        return FALSE;
    for (int p = 0; p < 4; ++p)
        if (!defExp[p].IsEmpty() || !defStrength[p].IsEmpty() || !airTp[p].IsEmpty() || !navalTp[p].IsEmpty() ||
            !railTp[p].IsEmpty() || !trainTp[p].IsEmpty())
            return FALSE;
    return firstMode == kScnModeNoChange && secondMode == kScnModeNoChange && !modifyFronts;
}

void CCamGlobalScnData::ApplyTo(CScenFile& s) const
{
    if (firstMode != kScnModeNoChange)
        for (int i = 0; i < kGlobalScnFirstCount; ++i)
            if (first[i])
                SetOptionBit(s, kGlobalScnFirst[i], firstMode == kScnModeEnable);
    if (!year.IsEmpty()) {
        // The stored year counts from the settings' base year, signed.
        const int base = theSettings.BaseYear;
        const int now = static_cast<int16_t>(s.startYear) + base;
        const int64_t offset = static_cast<int64_t>(ApplyValueExpr(year, now)) - base;
        s.startYear = static_cast<uint16_t>(static_cast<int16_t>(std::clamp<int64_t>(offset, INT16_MIN, INT16_MAX)));
    }
    ApplyExpr(protoFrame, s.protoTimeFrame);
    ApplyExpr(protoStrength, s.protoStrength);
    for (int p = 0; p < 4; ++p)
        ApplyExpr(defStrength[p], s.player[p].defaultStrength);
    for (int p = 0; p < 4; ++p)
        ApplyExpr(defExp[p], s.player[p].defaultExperience);
    ApplyExpr(airRange, s.planeMoveBonus);
    const CString* pools[4] = {airTp, navalTp, railTp, trainTp};
    for (int k = 0; k < 4; ++k)
        for (int p = 0; p < 4; ++p)
            ApplyExpr(pools[k][p], s.player[p].transports[k]);

    if (s.options3 & kPg2ModeBit) {
        // The older game's mode has none of this game's rules: the second and third words
        // keep only the mode bit, and the extended victory conditions and the fronts and
        // factions of players 1 and 2 go with them.
        s.options3 = kPg2ModeBit;
        ResetExtendedVictory(s);
        s.frontsMask[0] = s.factionsMask[0] = 0;
        s.frontsMask[5] = s.factionsMask[5] = 0;
        return;
    }
    if (secondMode != kScnModeNoChange) {
        for (int i = 0; i < kGlobalScnSecondCount; ++i)
            if (second[i])
                SetOptionBit(s, kGlobalScnSecond[i], secondMode == kScnModeEnable);
        if (resetVictory)
            ResetExtendedVictory(s);
    }
    if (modifyFronts) {
        // The first country slot of player 1 and of player 2.
        s.frontsMask[0] = frontsP1;
        s.frontsMask[5] = frontsP2;
        s.factionsMask[0] = factionsP1;
        s.factionsMask[5] = factionsP2;
    }
}

int CCamGlobalScnData::ChangeScenario(CBatchWriter& batch, int slot)
{
    const CString base = CampSlotBase(m_cam, slot);
    if (base.IsEmpty())
        return 0;
    // Only the game's own format is changed in place; an older .scn slot is left alone.
    const CString path = base + ".xscn";
    if (!plat::FileExists(path.GetString()))
        return 0;
    CScenFile scen;
    if (!scen.BatchLoad(path))
        return 0;
    ApplyTo(scen);
    if (!scen.BatchSave(batch, path)) {
        notSaved.push_back(path);
        return 0;
    }
    return 1;
}

BOOL CCamGlobalScnData::CheckExpressions() const
{
    struct SField {
        const CString* text;
        const char* name;
        int low, high; // the values the field can hold
    };
    // The year is stored as a signed 16-bit offset from the settings' base year.
    const int base = theSettings.BaseYear;
    std::vector<SField> fields = {{&year, "Year", base - 32768, base + 32767},
                                  {&protoFrame, "Proto time frame", 0, 255},
                                  {&protoStrength, "Proto strength", 0, 255},
                                  {&airRange, "Air range", 0, 255}};
    const char* const players[4] = {"P1", "P2", "P3", "P4"};
    for (int p = 0; p < 4; ++p) {
        fields.push_back({&defExp[p], "Default experience", 0, 65535});
        fields.push_back({&defStrength[p], "Default strength", 0, 65535});
        fields.push_back({&airTp[p], "Air transports", 0, 255});
        fields.push_back({&navalTp[p], "Naval transports", 0, 255});
        fields.push_back({&railTp[p], "Rail transports", 0, 255});
        fields.push_back({&trainTp[p], "Train transports", 0, 255});
    }
    for (size_t i = 0; i < fields.size(); ++i) {
        const SField& f = fields[i];
        if (f.text->IsEmpty())
            continue;
        // Text that is neither a number nor an expression would be written as 0 into every
        // slot's file, and a number past the field would wrap round in each: both are refused
        // before anything is touched.
        if (IsValueExpr(*f.text) && !PlainValueOutside(*f.text, f.low, f.high))
            continue;
        const CString who = i < 4 ? CString(f.name) : FormatStr("%s %s", f.name, players[(i - 4) / 6]);
        MsgError("%s: \"%s\"\nPlease enter an integer between %d and %d.", who.GetString(), f.text->GetString(),
                 f.low, f.high);
        return FALSE;
    }
    return TRUE;
}

int CCamGlobalScnData::OnOK()
{
    notSaved.clear();
    if (IsEmpty())
        return 0;
    if (!CheckExpressions())
        return -1;
    // A loaded scenario among them is offered for saving first and read again when written.
    CBatchRewriteScope batch(CampSlotScenarioFiles(m_cam));
    if (!batch.Go())
        return -1;
    int sum = 0;
    // A scenario that several slots play is changed once: "+1" moves its year on by one.
    for (const CampScenarioFile& file : CampScenarioFiles(m_cam))
        sum += ChangeScenario(batch, file.slots.front());
    if (sum > 0) {
        MsgInfo("  Done ...                             \n  Made changes to  %d scenario files   \n", sum);
        m_cam.SetModified(1);
    }
    if (!notSaved.empty()) {
        CString names;
        for (const CString& n : notSaved)
            names += "\n" + n;
        MsgErrorStr("These scenarios could not be written and were left as they were:" + names);
    }
    return sum;
}

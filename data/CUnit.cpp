#include "data/CUnit.h"

#include "data/CGameUnits.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"

#include <cstring>

static_assert(sizeof(CUnit) >= kUnitImageSize, "the image is the start of the object");

int UnitRecordSize(unsigned version)
{
    if (version <= 1)
        return 94;
    switch (version) {
    case 2: return 110;
    case 3: return 111;
    case 4: return 113;
    case 5: return 114;
    default: return 120;
    }
}

void CUnit::Clear()
{
    std::memset(static_cast<void*>(this), 0, kUnitImageSize);
    for (auto& e : m_eqp)
        e = nullptr;
    flagsA = kUnitA_CanMove | kUnitA_New;
    deploy = kDeployHQ;
}

void CUnit::GetImage(uint8_t* image140) const
{
    std::memcpy(image140, static_cast<const void*>(this), kUnitImageSize);
}

void CUnit::SetImage(const uint8_t* image140)
{
    uint16_t keepSlots[8];
    std::memcpy(keepSlots, eqpSlots, sizeof keepSlots);
    const uint32_t keepMark = mapMark;
    std::memcpy(static_cast<void*>(this), image140, kUnitImageSize);
    std::memcpy(eqpSlots, keepSlots, sizeof keepSlots);
    mapMark = keepMark;
    CacheEqp();
}

// On-disk record, field by field (the version is the units section's):
//
//  item bytes  field (image offset)                                   from version
//   1    2     unit number (0)                                        1
//   2    4x2   appearance, equipment, transport, carrier (18..24)    1
//   3    4x1   player, side, country, random bonus (26..29)          1
//   4    4     x, y (30, 32)                                          1
//   5    2     experience (34)                                        1
//   6    20x1  bytes 36..55                                           1
//   7    4     state flags A, B (56, 58)                              1
//   8    2     number within player (60)                              1
//   9    2     name index (62)                                        1
//  10    4     AI flags, split flags (64, 66)                         1
//  11    4     bytes 68..71                                           1
//  12    4     objective hex (72)                                     1
//  13    2     followed unit (76)                                     1
//  14    2     release distance (78)                                  1
//  15    12x2  casualty counters (80..103)                            1
//  16    1     air mission (106)                                      1
//  17    1     healer (107)                                           1
//  18    4     bytes 108..111                                         1
//  19    6x2   hangar slots (112..123)                                2
//  20    2     word at 124                                            2
//  21    2     carrier link (126)                                     2
//  22    1     turn prestige (128)                                    3
//  23    2     word at 104                                            4
//  24    1     hangar count (129)                                     5
//  25    6x1   byte 130 and the five medals (130..135)                6
//
// The reader and the writer below walk this table in the same order.

namespace {

// Bytes 36..55 of the image, one at a time.
uint8_t* RunOfBytes(CUnit& u)
{
    return &u.bars;
}

} // namespace

bool CUnit::ReadRecord(CByteReader& in, unsigned version)
{
    // Read into a copy so that a record cut short by the end of the file changes nothing.
    CUnit u = *this;
    u.unitNumber = in.U16();
    u.appearanceCode = in.U16();
    u.eqpCode = in.U16();
    u.transportCode = in.U16();
    u.carrierCode = in.U16();
    u.player = in.U8();
    u.side = in.U8();
    u.country = in.U8();
    u.randBonus = in.U8();
    u.x = in.I16();
    u.y = in.I16();
    u.experience = in.U16();
    uint8_t* run = RunOfBytes(u);
    for (int i = 0; i < 20; ++i)
        run[i] = in.U8();
    u.flagsA = in.U16();
    u.flagsB = in.U16();
    u.playerNumber = in.U16();
    u.nameIndex = in.U16();
    u.aiFlags = in.U16();
    u.splitFlags = in.U16();
    u.carried68[0] = in.U8();
    u.carried68[1] = in.U8();
    u.aiHoldTurn = in.U8();
    u.aiStance = in.U8();
    u.aiObjective = in.I32();
    u.aiFollowUnit = in.U16();
    u.aiReleaseDist = in.U16();
    for (auto& k : u.kills)
        k = in.U16();
    u.airMission = in.U8();
    u.healer = in.U8();
    for (auto& b : u.carried108)
        b = in.U8();
    if (version >= 2) {
        for (auto& h : u.hangar)
            h = in.U16();
        u.word124 = in.U16();
        u.carrierLink = in.U16();
    }
    if (version >= 3)
        u.turnPrestige = in.U8();
    if (version >= 4)
        u.word104 = in.U16();
    if (version >= 5)
        u.hangarCount = in.U8();
    if (version >= 6) {
        u.byte130 = in.U8();
        for (auto& m : u.medals)
            m = in.U8();
    }
    if (!in.ok())
        return false;
    if (version < 7)
        u.flagsA &= static_cast<uint16_t>(~kUnitA_New);
    *this = u;
    CacheEqp();
    return true;
}

void CUnit::WriteRecord(CByteWriter& out, unsigned version)
{
    if (reinfTurn != 0 && deploy != kDeployHQ)
        deploy = kDeployHQ;
    out.U16(unitNumber);
    out.U16(appearanceCode);
    out.U16(eqpCode);
    out.U16(transportCode);
    out.U16(carrierCode);
    out.U8(player);
    out.U8(side);
    out.U8(country);
    out.U8(randBonus);
    out.I16(x);
    out.I16(y);
    out.U16(experience);
    const uint8_t* run = RunOfBytes(*this);
    for (int i = 0; i < 20; ++i)
        out.U8(run[i]);
    out.U16(flagsA);
    out.U16(flagsB);
    out.U16(playerNumber);
    out.U16(nameIndex);
    out.U16(aiFlags);
    out.U16(splitFlags);
    out.U8(carried68[0]);
    out.U8(carried68[1]);
    out.U8(aiHoldTurn);
    out.U8(aiStance);
    out.I32(aiObjective);
    out.U16(aiFollowUnit);
    out.U16(aiReleaseDist);
    for (auto k : kills)
        out.U16(k);
    out.U8(airMission);
    out.U8(healer);
    for (auto b : carried108)
        out.U8(b);
    if (version >= 2) {
        for (auto h : hangar)
            out.U16(h);
        out.U16(word124);
        out.U16(carrierLink);
    }
    if (version >= 3)
        out.U8(turnPrestige);
    if (version >= 4)
        out.U16(word104);
    if (version >= 5)
        out.U8(hangarCount);
    if (version >= 6) {
        out.U8(byte130);
        for (auto m : medals)
            out.U8(m);
    }
}

// ---- names ----

void CUnit::ClearName()
{
    nameIndex = eqpCode;
    flagsA &= static_cast<uint16_t>(~(kUnitA_Named | kUnitA_Named2));
}

void CUnit::SetNameIndex(int index)
{
    // An index equal to the stored count is taken: the map view's rename appends its name
    // and sets the index before the count is stored again.
    const int count = GetUnitsInUse()->nameCount;
    if (index <= 0 || index > count) {
        ClearName();
        return;
    }
    nameIndex = static_cast<uint16_t>(index);
    flagsA |= kUnitA_Named;
}

int CUnit::CheckName(BOOL fix)
{
    const int count = GetUnitsInUse()->nameCount;
    const bool named = HasCustomName();
    if (!named && nameIndex == eqpCode)
        return 0;
    if (named && nameIndex != 0 && nameIndex < count)
        return 0;
    if (fix)
        ClearName();
    return 1;
}

void CUnit::GetName(CString& out, BOOL orEqpName) const
{
    out.Empty();
    if (HasCustomName()) {
        const auto& names = GetUnitsInUse()->unitNames;
        if (nameIndex < names.size())
            out = names[nameIndex];
        else
            out = "NameError";
        return;
    }
    if (orEqpName)
        GetEqpName(out, kEqpKindEquipment);
}

// ---- state and labels ----

int CUnit::GetDeployState() const
{
    if (reinfTurn != 0)
        return 1;
    if (deploy == kDeployDeployed)
        return 2;
    if (deploy == kDeployHQ)
        return 3;
    return 0;
}

void CUnit::GetShortLabel(CString& out, BOOL withNumber) const
{
    if (withNumber)
        out.Format("P%d:%03d-%03d", player + 1, playerNumber, unitNumber);
    else
        out.Format("P%d:%03d", player + 1, playerNumber);
}

void CUnit::GetPurchaseLabel(CString& out) const
{
    CString sideName;
    CString countryName;
    if (CurrentTexts) {
        sideName = CurrentTexts->GetSideName(side, 6);
        countryName = CurrentTexts->GetCountryName(country);
    }
    out.Format("P%d:%03d %s%s  E:%d  %s", player + 1, playerNumber, sideName.GetString(),
               leader ? " +L " : "", eqpCode, countryName.GetString());
}

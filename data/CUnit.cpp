#include "data/CUnit.h"

#include "data/CGameUnits.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"

#include <bit>
#include <cstddef>
#include <cstring>

static_assert(sizeof(CUnit) >= kUnitImageSize, "the image is the start of the object");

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

// On-disk record (the version is the units section's), words little-endian:
//
//  item  at   bytes  field (image offset)                                  from version
//  1     0    2      unit number (0)                                       1
//  2     2    4x2    appearance, equipment, transport, carrier (18..24)    1
//  3     10   4x1    player, side, country, random bonus (26..29)          1
//  4     14   4      x, y (30, 32)                                         1
//  5     18   2      experience (34)                                       1
//  6     20   20x1   bytes 36..55                                          1
//  7     40   4      state flags A, B (56, 58)                             1
//  8     44   2      number within player (60)                             1
//  9     46   2      name index (62)                                       1
//  10    48   4      AI flags, split flags (64, 66)                        1
//  11    52   4      bytes 68..71                                          1
//  12    56   4      objective hex (72)                                    1
//  13    60   2      followed unit (76)                                    1
//  14    62   2      release distance (78)                                 1
//  15    64   12x2   casualty counters (80..103)                           1
//  16    88   1      air mission (106)                                     1
//  17    89   1      healer (107)                                          1
//  18    90   4      bytes 108..111                                        1
//  19    94   6x2    hangar slots (112..123)                               2
//  20    106  2      word at 124                                           2
//  21    108  2      carrier link (126)                                    2
//  22    110  1      turn prestige (128)                                   3
//  23    111  2      word at 104                                           4
//  24    113  1      hangar count (129)                                    5
//  25    114  6x1    byte 130 and the five medals (130..135)               6
//
// The reader and the writer below walk this table in the same order, each taking or laying
// out the whole record at once.

bool CUnit::ReadRecord(CByteReader& in, unsigned version)
{
    // The whole record is taken at once, so that a record cut short by the end of the file
    // changes nothing.
    const uint8_t* p = in.Take(static_cast<size_t>(UnitRecordSize(version)));
    if (!p)
        return false;
    DecodeRecord(p, version);
    return true;
}

namespace {
// Items 2..15 (file bytes 2..87) are the image's bytes 18..103 in the image's own order, and
// items 19..21 (file 94..109) its bytes 112..127: on a little-endian host, plain copies.
constexpr bool kImageIsRecord = std::endian::native == std::endian::little;
} // namespace

void CUnit::DecodeRecord(const uint8_t* p, unsigned version)
{
    auto* image = reinterpret_cast<uint8_t*>(this);
    unitNumber = LoadLE16(p + 0);
    if (kImageIsRecord) {
        std::memcpy(image + offsetof(CUnit, appearanceCode), p + 2, 86);
    } else {
        appearanceCode = LoadLE16(p + 2);
        eqpCode = LoadLE16(p + 4);
        transportCode = LoadLE16(p + 6);
        carrierCode = LoadLE16(p + 8);
        player = p[10];
        side = p[11];
        country = p[12];
        randBonus = p[13];
        x = static_cast<int16_t>(LoadLE16(p + 14));
        y = static_cast<int16_t>(LoadLE16(p + 16));
        experience = LoadLE16(p + 18);
        std::memcpy(image + offsetof(CUnit, bars), p + 20, 20); // image 36..55
        flagsA = LoadLE16(p + 40);
        flagsB = LoadLE16(p + 42);
        playerNumber = LoadLE16(p + 44);
        nameIndex = LoadLE16(p + 46);
        aiFlags = LoadLE16(p + 48);
        splitFlags = LoadLE16(p + 50);
        carried68[0] = p[52];
        carried68[1] = p[53];
        aiHoldTurn = p[54];
        aiStance = p[55];
        aiObjective = static_cast<int32_t>(LoadLE32(p + 56));
        aiFollowUnit = LoadLE16(p + 60);
        aiReleaseDist = LoadLE16(p + 62);
        for (int i = 0; i < 12; ++i)
            kills[i] = LoadLE16(p + 64 + 2 * i);
    }
    airMission = p[88];
    healer = p[89];
    std::memcpy(carried108, p + 90, 4);
    if (version >= 2 && kImageIsRecord) {
        std::memcpy(image + offsetof(CUnit, hangar), p + 94, 16);
    } else if (version >= 2) {
        for (int i = 0; i < kHangarSlots; ++i)
            hangar[i] = LoadLE16(p + 94 + 2 * i);
        word124 = LoadLE16(p + 106);
        carrierLink = LoadLE16(p + 108);
    }
    if (version >= 3)
        turnPrestige = p[110];
    if (version >= 4)
        word104 = LoadLE16(p + 111);
    if (version >= 5)
        hangarCount = p[113];
    if (version >= 6) {
        byte130 = p[114];
        std::memcpy(medals, p + 115, 5);
    }
    if (version < 7)
        flagsA &= static_cast<uint16_t>(~kUnitA_New);
    CacheEqp();
}

void CUnit::WriteRecord(CByteWriter& out, unsigned version)
{
    EncodeRecord(out.Append(static_cast<size_t>(UnitRecordSize(version))), version);
}

void CUnit::EncodeRecord(uint8_t* p, unsigned version)
{
    if (reinfTurn != 0 && deploy != kDeployHQ)
        deploy = kDeployHQ;
    const auto* image = reinterpret_cast<const uint8_t*>(this);
    StoreLE16(p + 0, unitNumber);
    if (kImageIsRecord) {
        std::memcpy(p + 2, image + offsetof(CUnit, appearanceCode), 86);
    } else {
        StoreLE16(p + 2, appearanceCode);
        StoreLE16(p + 4, eqpCode);
        StoreLE16(p + 6, transportCode);
        StoreLE16(p + 8, carrierCode);
        p[10] = player;
        p[11] = side;
        p[12] = country;
        p[13] = randBonus;
        StoreLE16(p + 14, static_cast<uint16_t>(x));
        StoreLE16(p + 16, static_cast<uint16_t>(y));
        StoreLE16(p + 18, experience);
        std::memcpy(p + 20, image + offsetof(CUnit, bars), 20); // image 36..55
        StoreLE16(p + 40, flagsA);
        StoreLE16(p + 42, flagsB);
        StoreLE16(p + 44, playerNumber);
        StoreLE16(p + 46, nameIndex);
        StoreLE16(p + 48, aiFlags);
        StoreLE16(p + 50, splitFlags);
        p[52] = carried68[0];
        p[53] = carried68[1];
        p[54] = aiHoldTurn;
        p[55] = aiStance;
        StoreLE32(p + 56, static_cast<uint32_t>(aiObjective));
        StoreLE16(p + 60, aiFollowUnit);
        StoreLE16(p + 62, aiReleaseDist);
        for (int i = 0; i < 12; ++i)
            StoreLE16(p + 64 + 2 * i, kills[i]);
    }
    p[88] = airMission;
    p[89] = healer;
    std::memcpy(p + 90, carried108, 4);
    if (version >= 2 && kImageIsRecord) {
        std::memcpy(p + 94, image + offsetof(CUnit, hangar), 16);
    } else if (version >= 2) {
        for (int i = 0; i < kHangarSlots; ++i)
            StoreLE16(p + 94 + 2 * i, hangar[i]);
        StoreLE16(p + 106, word124);
        StoreLE16(p + 108, carrierLink);
    }
    if (version >= 3)
        p[110] = turnPrestige;
    if (version >= 4)
        StoreLE16(p + 111, word104);
    if (version >= 5)
        p[113] = hangarCount;
    if (version >= 6) {
        p[114] = byte130;
        std::memcpy(p + 115, medals, 5);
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

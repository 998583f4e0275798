/*
 * Answers questions about one equipment record: dates, prices, icon names, class rules, ownership,
 * and the texts that describe it. HasSpecial is the base of most rules; the letter code and the
 * attribute list both build on it and on CanGroundAttack and CanBarrage, so a change there shows
 * in both. Dates depend on the base year in theSettings, country names on the shared text tables,
 * and ownership on the game link and the nation lists. Setters write straight into the packed
 * record.
 */
#include "data/SEqp.h"

#include "core/CSet.h"
#include "core/TextFormat.h"
#include "data/EqpDateText.h"
#include "data/EqpGameLink.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "data/SNacInfo.h"

#include <algorithm>
#include <cstring>

// The position is the class number that the class tests below compare with, so entries can't be
// reordered: 16 to 23 are the naval ones, for example.
const char EqpClassAbbrev[kEqpClassCount][6] = {" --", "INF", " TK", "RCN", " AT", "FlaK", "FRT", "TPT",
                                                "RTP", "ATY", " AD", "FTR", " TB", " LB",  "ATP", "HTP",
                                                "SUB", "sDD", "sBS", "sCV", "NTP", "sBC",  "sCr", "sLC"};

namespace {

// The character the game's letter code uses for the rocket bomber (windows-1252 0xAE).
const char kRocketLetter = static_cast<char>(0xAE);

// Clearing the whole field first leaves no tail of a longer old name in a record that is copied
// byte for byte. At most 127 characters are copied, so the last byte stays zero. Null or empty
// text clears the name. The text must not lie inside the field, as it is wiped before being read.
void CopyName(char* field, const char* text)
{
    std::memset(field, 0, 128);
    if (text && *text)
        std::memcpy(field, text, std::min<size_t>(std::strlen(text), 127));
}

CString CountryForDescription(const SEqp& e)
{
    // The fallback is stored in the shared LookupTexts, so one description call also sets the
    // table for later users; a later change of CurrentTexts is not followed while LookupTexts is
    // set.
    if (!LookupTexts)
        LookupTexts = CurrentTexts;
    return LookupTexts ? LookupTexts->GetCountryName(e.Country) : CString();
}

} // namespace

BOOL SEqp::HasSpecial(int bit) const
{
    if (bit < 0 || bit > 63)
        return FALSE;
    // Bit 37 is byte 188, mask 0x20. Bits from 32 up fall into SpecialEx, which works because the
    // lowest byte comes first in memory.
    return (Bytes()[184 + bit / 8] >> (bit % 8)) & 1;
}

void SEqp::SetSpecial(int bit, BOOL on)
{
    // Bits 61 to 63 pass this check but hold the intercept range, so setting one of them changes
    // that range.
    if (bit < 0 || bit > 63)
        return;
    uint8_t mask = static_cast<uint8_t>(1u << (bit % 8));
    uint8_t& b = Bytes()[184 + bit / 8];
    b = on ? static_cast<uint8_t>(b | mask) : static_cast<uint8_t>(b & ~mask);
}

int SEqp::GetInterceptRange() const
{
    return static_cast<int>(SpecialEx >> 29) & 7;
}

void SEqp::SetInterceptRange(int range)
{
    // The mask keeps special bits 32 to 60. Only three bits of the range fit: 9 is stored as 1.
    SpecialEx = (SpecialEx & 0x1FFFFFFFu) | (static_cast<uint32_t>(range & 7) << 29);
}

CString SEqp::GetIcon(int set) const
{
    if (set < 0 || set >= kEqpIconSets)
        return CString();
    const char* f = IconNames[set];
    // A name of eight characters has no closing zero, so the length is bounded to keep from
    // running into the next set's name.
    return CString(f, static_cast<int>(strnlen(f, kEqpIconChars)));
}

CString SEqp::GetAvailDate() const
{
    return FormatYearMonth(theSettings.BaseYear + YearAvail, MonthAvail);
}

CString SEqp::GetExpireDate() const
{
    return FormatYearMonth(theSettings.BaseYear + YearExpired, MonthExpired);
}

CString SEqp::GetLastMonthDate() const
{
    // With base year 1900, expiry year 40 and month 0, this passes December 1940, where
    // GetExpireDate passes month 0.
    return FormatYearMonth(theSettings.BaseYear + YearExpired, LastExpiryMonth());
}

CString SEqp::GetAvailRange() const
{
    return FormatStr("%s > %s", GetAvailDate().GetString(), GetExpireDate().GetString());
}

CString SEqp::GetMonthsAvailable() const
{
    // Both end months count, hence the extra one: from year 39 month 9 to year 40 month 3 is 483 -
    // 477 = 6, shown as "+007". A negative span is shown without the addition.
    int m = (YearExpired * 12 + MonthExpired) - (YearAvail * 12 + MonthAvail);
    if (m >= 0)
        ++m;
    return FormatStr("%+04d", m);
}

CString SEqp::GetClassAbbrev() const
{
    return Class < kEqpClassCount ? CString(EqpClassAbbrev[Class]) : CString(" ??");
}

CString SEqp::GetDescription() const
{
    return FormatStr("E:%05d  %s - %s %s", ECode, Denomination, GetClassAbbrev().GetString(),
                     CountryForDescription(*this).GetString());
}

CString SEqp::GetDescriptionDated() const
{
    return FormatStr("%s * E:%05d  %s - %s %s", GetAvailRange().GetString(), ECode, Denomination,
                     GetClassAbbrev().GetString(), CountryForDescription(*this).GetString());
}

int SEqp::PrestigeCost(const int* value)
{
    // Null reads the price in prestige; otherwise the value is stored and the result is in stored
    // units. Division drops the remainder: 100 is stored and returned as 8, and then reads back as
    // 96.
    if (!value)
        return Cost * 12;
    Cost = static_cast<uint16_t>(*value / 12);
    return Cost;
}

void SEqp::SetName(const char* text)
{
    CopyName(Denomination, text);
}

void SEqp::SetCustomName(const char* text)
{
    CopyName(CustomName, text);
}

void SEqp::CopyFrom(const SEqp* source)
{
    // memcpy must not get overlapping blocks, so copying onto itself is skipped. The copy includes
    // the working values UsedCount and LinkCode.
    if (!source || source == this)
        return;
    std::memcpy(static_cast<void*>(this), source, sizeof(SEqp));
}

BOOL SEqp::IsGroundTransportable() const
{
    return MovMethod == 3 || MovMethod == 4 || MovMethod == 11 || MovMethod == 14;
}

BOOL SEqp::IsTransport() const
{
    return Class == 7 || Class == 8 || Class == 14 || Class == 15 || Class == 20;
}

BOOL SEqp::IsNaval() const
{
    return Class >= 16 && Class <= 23;
}

BOOL SEqp::CanBuy() const
{
    // Only the one bit decides; availability dates and kSpNoAiBuy play no part.
    return !HasSpecial(kSpCantBuy);
}

BOOL SEqp::IsOfPlayer(int player, BOOL allowNoCountry) const
{
    IEqpGameLink* game = GetEqpGameLink();
    if (!game || !game->IsGameLoaded())
        return FALSE;
    // This comes before the player check, so an item of country 0 passes even for an invalid
    // player number.
    if (Country == 0 && allowNoCountry)
        return TRUE;
    if (player < 0 || player >= kNationPlayers)
        return FALSE;
    // Once nation lists are loaded they alone decide; the countries of the game's player slots are
    // not tried as a fallback.
    if (NationsLoaded) {
        const auto& list = NationPlayerLists[player];
        return std::find(list.begin(), list.end(), static_cast<int>(Country)) != list.end();
    }
    for (int slot = 0; slot < 5; ++slot)
        if (game->PlayerCountry(player, slot) == Country)
            return TRUE;
    return FALSE;
}

BOOL SEqp::CanGroundAttack() const
{
    // Either "can't" bit is enough to refuse, even if the other attack value is above zero.
    return (Class == 10 || Class == 5) && (SA || HA) && !HasSpecial(kSpCantSoftAtk) &&
           !HasSpecial(kSpCantHardAtk);
}

BOOL SEqp::CanBarrage() const
{
    // Class > 20 takes in 21 to 23 and leaves out the naval transport, 20.
    return BombCode && (Class == 9 || Class == 12 || Class == 13 || Class == 18 || Class > 20);
}

CString SEqp::GetSpecialLetters() const
{
    CString s;
    auto add = [&](bool cond, char letter) {
        if (cond)
            s += letter;
    };
    auto bit = [&](int b) { return HasSpecial(b) != 0; };
    add(bit(kSpBridge), 'B');
    add(bit(kSpCombatSupport), 'C');
    // Lower case marks a class for which the same bit has another meaning; EqpSpecialsText spells
    // it out, such as "CannotOverrun" for class 2. The class tests in both methods have to stay in
    // step.
    add(bit(kSpDismount), Class == 1 ? 'd' : 'D');
    add(bit(kSpEngineer), 'E');
    add(bit(kSpCanAirAttack), 'F');
    add(CanGroundAttack(), 'G');
    add(bit(kSpCaptureFlags), 'H');
    add(bit(kSpNoIntercept), (Class == 5 || Class == 10 || Class == 11) ? 'i' : 'I');
    add(bit(kSpCarrierDeploy), 'K');
    add(bit(kSpLastingSup), Class == 12 ? 'l' : 'L');
    add(bit(kSpMountain), 'M');
    add(bit(kSpMarine), 'N');
    add(bit(kSpOverrun), Class == 2 ? 'o' : 'O');
    add(bit(kSpMechanized), 'Q');
    add(bit(kSpRecon), Class == 3 ? 'r' : 'R');
    add(bit(kSpSupportFire), Class == 9 ? 's' : 'S');
    add(bit(kSpAirTransportable), 'T');
    add(bit(kSpDismountAfterMove), 'U');
    add(bit(kSpNoSurrender), 'V');
    add(bit(kSpAllWeather), 'W');
    add(bit(kSpExploitSuccess), 'X');
    add(bit(kSpAntiSub), (Class == 12 || Class == 17) ? 'y' : 'Y');
    add(bit(kSpCanBuild), 'Z');
    add(CanBarrage(), '/');
    add(bit(kSpDropMines), '+');
    add(bit(kSpClearMines), '-');
    add((TransportFlags & kTrRail) != 0, '=');
    add(bit(kSpNoStation), ':');
    add(bit(kSpCBattery), '%');
    add(bit(kSpCanBlow), '#');
    add(bit(kSpRocketBomber), kRocketLetter);
    add(bit(kSpTorpedo), '~');
    add(bit(kSpPartizan), '*');
    add(bit(kSpNoAmmoPenalty), '@');
    add(bit(kSpEvade), '?');
    add(bit(kSpSupplyAirUnits), '^');
    return s.IsEmpty() ? CString("-") : s;
}

CString SEqp::GetTransportLetters() const
{
    CString s;
    // G comes from the movement method, while the other letters come from TransportFlags.
    if (IsGroundTransportable())
        s += 'G';
    if (TransportFlags & kTrAir)
        s += 'A';
    if (TransportFlags & kTrHelo)
        s += 'H';
    if (TransportFlags & kTrNaval)
        s += 'N';
    if (TransportFlags & kTrRail)
        s += 'R';
    if (TransportFlags & kTrAirborne)
        s += 'P';
    return s.IsEmpty() ? CString("-") : s;
}

CString EqpSpecialsText(const SEqp& e)
{
    CString s;
    auto add = [&](bool cond, const char* name) {
        if (cond)
            s += name;
    };
    auto bit = [&](int b) { return e.HasSpecial(b) != 0; };
    add((e.TransportFlags & kTrAir) != 0, "AirTra, ");
    add(bit(kSpBridge), "Bridge, ");
    add(bit(kSpCombatSupport), "CombatSupport, ");
    add(bit(kSpDismount), e.Class == 1 ? "Dismount, " : "NoDismount, ");
    add(bit(kSpEngineer), "Engineer, ");
    add(bit(kSpCanAirAttack), "CanAirAttack, ");
    add(e.CanGroundAttack(), "GroundAttack, ");
    add(bit(kSpCaptureFlags), "CaptureFlags, ");
    // Other classes get no text for this bit, though GetSpecialLetters still gives them an I.
    add(bit(kSpNoIntercept) && (e.Class == 11 || e.Class == 10 || e.Class == 5), "CannotIntercept, ");
    add(bit(kSpCarrierDeploy), "CarierDeploy, ");
    add(bit(kSpLastingSup), e.Class == 12 ? "NoLastingSup, " : "LastingSup, ");
    add(bit(kSpMountain), "Mountain, ");
    add(bit(kSpMarine), "Marine, ");
    add(bit(kSpOverrun), e.Class == 2 ? "CannotOverrun, " : "CanOverrun, ");
    add((e.TransportFlags & kTrAirborne) != 0, "Airborne, ");
    add(bit(kSpMechanized), "Mechanized, ");
    add(bit(kSpRecon), e.Class == 3 ? "ReconDisabled, " : "ReconSkill, ");
    add(bit(kSpSupportFire), e.Class == 9 ? "NoSupportFire, " : "SupportFire, ");
    add(bit(kSpAirTransportable), "AirTransp-able, ");
    add(bit(kSpDismountAfterMove), "DismountAfterMove, ");
    add(bit(kSpNoSurrender), "NoSurrender, ");
    add(bit(kSpAllWeather), "AllWeather, ");
    add(bit(kSpExploitSuccess), " ExploitSuccess, ");
    add(bit(kSpAntiSub), (e.Class == 12 || e.Class == 17) ? "CannotAttackSubs, " : "AntiSub, ");
    add(bit(kSpCanBuild), "CanBuild, ");
    add(e.CanBarrage(), "CanBarrage, ");
    add(bit(kSpDropMines), "DropMines, ");
    add(bit(kSpClearMines), "ClearMines, ");
    add((e.TransportFlags & kTrRail) != 0, "TrainTra, ");
    add(bit(kSpNoStation), "NoStation, ");
    add(bit(kSpCBattery), "C.Battery, ");
    add(bit(kSpCanBlow), "CanBlow, ");
    add(bit(kSpRocketBomber), "RocketBomber, ");
    add(bit(kSpTorpedo), "Torpedo, ");
    add(bit(kSpPartizan), "Partizan, ");
    add(bit(kSpNoAmmoPenalty), "NoAmmoPenalty, ");
    add(bit(kSpEvade), "Evade, ");
    add(bit(kSpSupplyAirUnits), "SupplyAirUnits, ");
    add(bit(kSpNoLeader), "NoLeader, ");
    add(bit(kSpNoDirt), "NoDirt, ");
    add((e.TransportFlags & kTrHelo) != 0, "HeloTra, ");
    add(bit(kSpCutLos), "CutLOS, ");
    add(bit(kSpAllowLof), "AllowLOF, ");
    add(bit(kSpNoZoc), "noZOC, ");
    add(bit(kSpNoProto), "noProto, ");
    add(bit(kSpAdSupport), "ADSupport, ");
    add(bit(kSpSfs), "SFS, ");
    add(bit(kSpKamikaze), "Kamikaze, ");
    add(bit(kSpAirLandMiner), "AirLandMiner, ");
    add(bit(kSpSaboteur), "Saboteur, ");
    add(bit(kSpJet), "Jet, ");
    add(bit(kSpSupply), "Supply, ");
    add((e.AirMissions & kAmRecon) != 0, "ReconA.Mission, ");
    add((e.AirMissions & kAmWildWeasel) != 0, "WildWeaseA.Mission, ");
    add((e.AirMissions & kAmSupply) != 0, "SupplyA.Mission, ");
    add((e.AirMissions & kAmNone) != 0, "NoAirMission, ");
    // Every name brings its own ", ", so the last two characters are cut: "Mountain, Marine, "
    // becomes "Mountain, Marine". With no attribute the text stays empty.
    if (s.GetLength() >= 2)
        s = s.Left(s.GetLength() - 2);
    return s;
}

BOOL EqpCanFireAtAir(const SEqp& e)
{
    // These conditions refuse before any class is looked at, so even a fighter without ammo or air
    // attack is turned down.
    if (e.HasSpecial(kSpNoIntercept) || e.AA == 0 || e.Ammo == 0)
        return FALSE;
    // Starting at 17 leaves out submarines, class 16, which then need kSpCanAirAttack or
    // kSpAdSupport like the land classes not listed.
    if (e.Class == 11 || e.Class == 5 || e.Class == 10 || e.Class >= 17 || e.HasSpecial(kSpCanAirAttack))
        return TRUE;
    return e.HasSpecial(kSpAdSupport);
}

void EqpDefaultAttachs(SEqp* e)
{
    if (!e)
        return;
    // Starts with bits 1 to 12 all allowed and then only takes away; the old Attachs value is
    // overwritten. A land unit with neither special bit ends at 0x1BFE, and an air or naval one at
    // 0x1AB6.
    uint16_t a = 0x1FFE;
    if (e->Air || e->Class >= 16)
        a &= static_cast<uint16_t>(~(0x0008 | 0x0100 | 0x0040));
    if (e->HasSpecial(kSpBridge))
        a &= static_cast<uint16_t>(~0x0008);
    if (!e->HasSpecial(kSpCanBuild))
        a &= static_cast<uint16_t>(~0x0400);
    e->Attachs = a;
}

/*
 * Narrows the current equipment file down to the entries one player may buy and turns the chosen
 * entry into a new unit of the game. A change of player, country filter or date ends in
 * FillEquipmentList, which rebuilds the items and picks one through SelectItem, and that rebuilds
 * the transports through FillTransportList. Buy then reads the selection and the public fields
 * this chain has left, so the lists have to be filled before it. Bought units are remembered by
 * their index in game.units, and RemoveAdded and EmbarkAdded find them again by it.
 */
#include "units/CUnitPurchaseData.h"

#include "core/MsgBox.h"
#include "core/TextFormat.h"
#include "data/EFile.h"
#include "data/EqpDateText.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "data/SNacInfo.h"
#include "app/EditorLinks.h"

#include <algorithm>

namespace {

constexpr int kClassFortification = 6;
constexpr int kClassGroundTransport = 7;
constexpr int kNoCountry = 255;

// The result is null when no equipment file is current or it has no entries, so callers test the
// pointer before reading from it.
const SEqp* ItemOf(int code)
{
    EFile* eqp = CurrentEFile();
    return eqp && eqp->HasEntries() ? eqp->GetEqpAt(code) : nullptr;
}

} // namespace

// The game is held by reference, so it has to outlive this object.
CUnitPurchaseData::CUnitPurchaseData(FileGAM& g) : game(g)
{
}

// Players without a country are skipped, so an entry's position is not the player number;
// playerOfEntry is filled in step to translate it. With countries set for players 0 and 2 only,
// the entries are "Player 1" and "Player 3" and playerOfEntry holds 0 and 2.
std::vector<CString> CUnitPurchaseData::PlayerItems()
{
    std::vector<CString> out;
    playerOfEntry.clear();
    for (int p = 0; p < kPlayers; ++p)
        if (game.player[p].country != 0) {
            out.push_back(FormatStr("Player %d", p + 1));
            playerOfEntry.push_back(p);
        }
    return out;
}

// The position of an entry equals its class number, with 0 for no filter, which is how Passes
// reads classFilter.
std::vector<CString> CUnitPurchaseData::ClassItems()
{
    std::vector<CString> out{"No Filter"};
    for (int c = 1; c <= 23; ++c)
        out.push_back(FormatStr("%-2d %s", c, CurrentTexts ? CurrentTexts->unitClasses[c] : ""));
    return out;
}

// The extra "None" entry moves the countries down one place: country 5 is entry 6 with the filter
// form and entry 5 without it. This is why the filter tests compare with countryFilter - 1.
std::vector<CString> CUnitPurchaseData::CountryItems(BOOL filter)
{
    std::vector<CString> out;
    if (filter)
        out.push_back("None");
    out.push_back("All Countries");
    const int count = CurrentTexts ? std::min(CurrentTexts->countryCount, kCountrySlots) : 0;
    for (int c = 1; c < count; ++c)
        out.push_back(FormatStr("%-2d %s", c, CurrentTexts->countries[c]));
    return out;
}

std::vector<CString> CUnitPurchaseData::SortItems()
{
    return {"Code number",   "Name", "Custom", "Available date", "Expiration Date", "Months Validity",
            "Prestige cost", "Icon", "Target", "Special Atrib.", "Transports",      "Country"};
}

// "Default name" takes the place of name 0, so entry i is game.unitNames[i] and ChooseName can
// index with it directly.
std::vector<CString> CUnitPurchaseData::NameItems() const
{
    std::vector<CString> out{"Default name"};
    for (size_t i = 1; i < game.unitNames.size(); ++i)
        out.push_back(FormatStr("[%03d]  %s", int(i), game.unitNames[i].GetString()));
    return out;
}

// With nations loaded the slots hold no country numbers: slot 0 is a 0 or 1 mark and the other
// four are zero. Otherwise slot 0 is the player's own country and slots 1 to 4 are the four
// allies.
void CUnitPurchaseData::ReadSlots()
{
    const SPlayer& pl = game.player[player];
    if (NationsLoaded) {
        slots[0] = pl.country == kNoCountry ? 1 : 0;
        for (int k = 1; k < 5; ++k)
            slots[k] = 0;
    } else {
        slots[0] = pl.country;
        for (int k = 1; k < 5; ++k)
            slots[k] = pl.allies[k - 1];
    }
}

// A player out of range becomes player 0. The slots are read before the checks and unitCountry,
// since both are derived from them.
void CUnitPurchaseData::Open(int forPlayer, const CString& date)
{
    player = forPlayer >= 0 && forPlayer < kPlayers ? forPlayer : 0;
    dateFilter = date;
    countryFilter = 0;
    ReadSlots();
    for (int k = 0; k < 5; ++k)
        slotChecks[k] = slots[k] > 0;
    allCountry = noCountry = 0;
    unitCountry = slots[0];
    FillEquipmentList(0);
}

// Without nations the checks are reset only when the player really changes, so choosing the same
// player again keeps the user's ticks. The selected item is handed to the refill, which stays on
// it if the new player may buy it too.
void CUnitPurchaseData::ChoosePlayer(int newPlayer)
{
    if (newPlayer < 0 || newPlayer >= kPlayers)
        return;
    const int keep = selectedItem;
    if (!NationsLoaded) {
        const BOOL changed = newPlayer != player;
        player = newPlayer;
        ReadSlots();
        if (changed)
            for (int k = 0; k < 5; ++k)
                slotChecks[k] = slots[k] != 0;
    } else {
        player = newPlayer;
    }
    FillEquipmentList(keep);
}

// allCountry follows the filter in both directions: entry 1 sets it and choosing another entry
// clears it. A negative selection counts as entry 0.
void CUnitPurchaseData::ChooseCountryFilter(int sel)
{
    countryFilter = sel < 0 ? 0 : sel;
    allCountry = countryFilter == 1;
    FillEquipmentList(selectedItem);
}

// The text has to be normalised before the refill because the filters compare dates as strings.
void CUnitPurchaseData::DateLeft()
{
    NormalizeYearMonthText(dateFilter, FALSE, CString());
    FillEquipmentList(0);
}

BOOL CUnitPurchaseData::Passes(const SEqp& e, int code) const
{
    if (!incTransports && e.IsTransport())
        return FALSE;
    if (classFilter && e.Class != classFilter)
        return FALSE;
    if (onlyPurchasables && !e.CanBuy())
        return FALSE;
    // Comparing text gives date order because a year and month of fixed width sort alike as text
    // and as dates. With the filter at "1941-06", an item available from "1941-07" is dropped,
    // while one that expires in "1941-06" still passes, since both ends are inclusive.
    if (!dateFilter.IsEmpty() &&
        (EqpAvailDateText(code).Compare(dateFilter) > 0 || EqpExpireDateText(code).Compare(dateFilter) < 0))
        return FALSE;
    const BOOL anyCountry = (allCountry && e.Country == 0) || (noCountry && e.Country == kNoCountry);
    if (NationsLoaded) {
        // A chosen country decides alone here, whatever IsOfPlayer would say: filter entry 9
        // admits country 8 and nothing else.
        if (countryFilter > 1)
            return e.Country == countryFilter - 1;
        return anyCountry || e.IsOfPlayer(player, FALSE);
    }
    BOOL match[5];
    BOOL any = FALSE;
    for (int k = 0; k < 5; ++k) {
        match[k] = slotChecks[k] && e.Country == slots[k];
        any = any || match[k];
    }
    const BOOL match6 = e.Country == countryFilter - 1;
    if (!any && !match6 && !anyCountry)
        return FALSE;
    // A country matched through a slot must also be on the player's fronts for that same slot, so
    // each match is kept separately in match. A match through the country filter needs no front.
    if (onlyPurchasables) {
        BOOL onFronts = match6;
        EFile* eqp = CurrentEFile();
        for (int k = 0; k < 5 && !onFronts; ++k)
            onFronts = match[k] && eqp->IsEqpOnPlayerFronts(code, player, k);
        if (!onFronts)
            return FALSE;
    }
    return TRUE;
}

void CUnitPurchaseData::FillEquipmentList(int keep)
{
    // While this option bit is set, every refill replaces the entered experience with the player's
    // default. The division is by whole hundreds, so 250 gives 2 bars.
    if (game.options1 & 0x0001) {
        experience = game.player[player].defaultExperience;
        bars = experience / 100;
    }
    const int oldPos = itemPos;
    items.clear();
    EFile* eqp = CurrentEFile();
    // The count includes entry 0, which the loop skips. It is 0 without a usable file, so the loop
    // never touches a null eqp. FillTransportList and Buy rely on this value later.
    itemCount = eqp && eqp->HasEntries() ? eqp->count : 0;
    for (int code = 1; code < itemCount; ++code) {
        const SEqp& e = *eqp->GetEqp(code);
        if (Passes(e, code))
            items.push_back({code, eqp->GetEqpListText(code, sortMode, -1)});
    }
    // The stable sort leaves items with equal texts in the order of their codes.
    std::stable_sort(items.begin(), items.end(), [](const SPurchaseLine& a, const SPurchaseLine& b) {
        return a.text.Compare(b.text) < 0;
    });
    int pos = items.empty() ? -1 : 0;
    // When the kept item has dropped out of the list, the selection stays near its old place:
    // position 12 in a list now 5 long becomes 4.
    if (keep > 0 && !items.empty()) {
        pos = std::min(std::max(oldPos, 0), int(items.size()) - 1);
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].code == keep)
                pos = int(i);
    }
    SelectItem(pos);
}

// A position outside the list selects nothing. The name is emptied with each selection, so one
// chosen for an earlier item is not given to the next. A base strength of 0 in the file is taken
// as 10.
void CUnitPurchaseData::SelectItem(int pos)
{
    itemPos = pos >= 0 && pos < int(items.size()) ? pos : -1;
    selectedItem = itemPos >= 0 ? items[itemPos].code : 0;
    unitName.Empty();
    if (const SEqp* e = ItemOf(selectedItem)) {
        const int strengthOfItem = e->BaseStrength ? e->BaseStrength : 10;
        baseStrength = strength = strengthOfItem;
        unitCountry = e->Country ? e->Country : slots[0];
    }
    FillTransportList();
}

BOOL CUnitPurchaseData::TransportPasses(const SEqp& e, int code, const SEqp& item) const
{
    if ((e.Class != kClassGroundTransport && e.Class != kClassFortification) ||
        (e.Class == kClassFortification && !incForts))
        return FALSE;
    // The weights are bit masks and clash only when both are set and share no bit: 2 against 4 is
    // refused, 6 against 4 passes. A zero on either side passes, and fortifications skip the test.
    if (matchWeight && e.Class != kClassFortification && e.GtpW && item.GtpW && !(e.GtpW & item.GtpW))
        return FALSE;
    if (!dateFilter.IsEmpty() &&
        (EqpAvailDateText(code).Compare(dateFilter) > 0 || EqpExpireDateText(code).Compare(dateFilter) < 0))
        return FALSE;
    if (NationsLoaded)
        return e.Country == countryFilter - 1 || e.IsOfPlayer(player, FALSE);
    EFile* eqp = CurrentEFile();
    const BOOL anyCountry = (allCountry && e.Country == 0) || (noCountry && e.Country == kNoCountry);
    BOOL ofCountry = e.Country == countryFilter - 1 || anyCountry;
    for (int k = 0; k < 5 && !ofCountry; ++k)
        ofCountry = slotChecks[k] && eqp->IsEqpOfCountry(code, slots[k]);
    if (!ofCountry)
        return FALSE;
    if (onlyPurchasables) {
        // A country picked in the filter, or an admitted country 0 or 255, waives the front test;
        // otherwise one checked slot with the item on its fronts is enough.
        BOOL onFronts = countryFilter > 1 || anyCountry;
        for (int k = 0; k < 5 && !onFronts; ++k)
            onFronts = slotChecks[k] && eqp->IsEqpOnPlayerFronts(code, player, k);
        if (!onFronts)
            return FALSE;
    }
    return TRUE;
}

// The former transport is selected again if it is still offered, otherwise entry 0, "None". An
// item that cannot be carried gets only that entry, so its transport code falls to 0. The loop
// runs to itemCount, so FillEquipmentList must have run for the current file.
void CUnitPurchaseData::FillTransportList()
{
    const int remembered = selectedTransport;
    transports.clear();
    transports.push_back({0, "0 -> None"});
    EFile* eqp = CurrentEFile();
    const SEqp* item = ItemOf(selectedItem);
    if (item && selectedItem > 0 && item->IsGroundTransportable())
        for (int code = 1; code < itemCount; ++code) {
            const SEqp& e = *eqp->GetEqpAt(code);
            if (TransportPasses(e, code, *item))
                transports.push_back({code, eqp->GetEqpListText(code, 22, -1)});
        }
    int pos = 0;
    for (size_t i = 1; i < transports.size(); ++i)
        if (remembered > 0 && transports[i].code == remembered)
            pos = int(i);
    SelectTransport(pos);
}

void CUnitPurchaseData::SelectTransport(int pos)
{
    transportPos = pos >= 0 && pos < int(transports.size()) ? pos : 0;
    selectedTransport = transports.empty() ? 0 : transports[transportPos].code;
}

CString CUnitPurchaseData::CountLine() const
{
    return FormatStr("UNITS FOR PLAYER %d = %d / %d", player + 1, int(game.player[player].unitCount),
                     game.unitsPerPlayer);
}

CString CUnitPurchaseData::ItemsLine() const
{
    return FormatStr("%d / %d items", int(items.size()), itemCount);
}

CString CUnitPurchaseData::SlotLabel(int slot) const
{
    // With nations loaded slot 0 is no country number, so the name of the player's side is shown
    // instead. The side is checked against kSideCount before it indexes the names.
    if (slot == 0 && NationsLoaded && CurrentTexts)
        return game.player[player].side < kSideCount ? CString(CurrentTexts->sides[game.player[player].side])
                                                     : CString();
    if (slots[slot] == 0 || !CurrentTexts)
        return "No Country";
    return CurrentTexts->GetCountryName(slots[slot]);
}

CString CUnitPurchaseData::SpecialsText() const
{
    const SEqp* e = ItemOf(selectedItem);
    return e && selectedItem > 0 ? EqpSpecialsText(*e) : CString();
}

CString CUnitPurchaseData::SpecialsLine() const
{
    const CString all = SpecialsText();
    return all.IsEmpty() ? CString("No specials") : CString("Click to see all specials:\n") + all;
}

BOOL CUnitPurchaseData::CanBuyMore() const
{
    return game.player[player].unitCount < game.unitsPerPlayer;
}

std::vector<std::pair<int, int>> CUnitPurchaseData::Statistics() const
{
    std::vector<std::pair<int, int>> out;
    SEqp none;
    const SEqp* found = ItemOf(selectedItem);
    SEqp e = found ? *found : none;
    const SEqp* foundT = selectedTransport > 0 ? ItemOf(selectedTransport) : nullptr;
    SEqp t = foundT ? *foundT : none;
    // A missing item or transport is stood in for by a default SEqp, so every id gets a value. The
    // item's fuel field shows the transport's fuel when one is selected, as Buy also stores it.
    out = {{1110, e.PrestigeCost(nullptr)},
           {1100, selectedTransport > 0 ? t.Fuel : e.Fuel},
           {1101, e.Ammo},
           {1105, e.MovRange},
           {1102, e.Range},
           {1103, e.Ini},
           {1104, e.Spot},
           {1130, e.BombCode},
           {1106, e.HA},
           {1107, e.SA},
           {1108, e.AA},
           {1109, e.NA},
           {1096, e.GD},
           {1097, e.AD},
           {1098, e.CD},
           {1099, e.RDM},
           {1938, t.PrestigeCost(nullptr)},
           {1942, t.Fuel},
           {1945, t.Spot},
           {1943, t.MovRange},
           {1937, t.GD},
           {1939, t.AD},
           {1940, t.CD},
           {1941, t.RDM}};
    return out;
}

void CUnitPurchaseData::StepFacing(int step)
{
    if (selectedItem <= 0)
        return;
    // Facings run from 0 to 15 and wrap: 15 steps up to 0, and 0 steps down to 15.
    facing = step > 0 ? (facing >= 15 ? 0 : facing + 1) : (facing <= 0 ? 15 : facing - 1);
}

int CUnitPurchaseData::LibraryFrame() const
{
    // Facings 0 to 8 give frames 1 to 9, and 9 to 15 give -8 to -2. Facings that add up to 16
    // share a frame number with opposite sign: 7 gives 8 and 9 gives -8.
    return facing <= 8 ? facing + 1 : facing - 17;
}

// Bars are capped at 5: an experience of 250 gives 2 and 700 gives 5.
void CUnitPurchaseData::ExperienceLeft()
{
    if (autoBars)
        bars = std::min(experience / 100, 5);
}

void CUnitPurchaseData::ChooseName(int entry)
{
    // "Default name" leaves the edit empty: the unit then takes its equipment's name.
    if (entry > 0 && entry < int(game.unitNames.size()))
        unitName = game.unitNames[entry];
    else
        unitName.Empty();
}

CString CUnitPurchaseData::AddedLine(int index) const
{
    CString line;
    game.GetUnitListLine(line, index, 0);
    return line;
}

// The questions and checks come before the fields are written, so a refusal leaves no half-made
// unit behind.
int CUnitPurchaseData::Buy()
{
    // Item 0 is the blank entry of the file: no unit is made of it.
    const SEqp* item = ItemOf(selectedItem);
    if (!item || selectedItem < 1 || selectedItem >= itemCount)
        return -1;
    if (game.unitCount > kMaxUnits) {
        MsgError("Cannot add more units!");
        return -1;
    }
    if ((strength == 0 || baseStrength == 0) &&
        !MsgYesNo("Do you really create a new unit with strenght 0 ?\nStrength is %d/%d\n", strength,
                  baseStrength))
        return -1;
    // At the player's limit the append itself asks whether to go on.
    const int n = game.AppendUnit(player);
    if (n < 0)
        return -1;
    const SEqp* transport = selectedTransport > 0 ? ItemOf(selectedTransport) : nullptr;
    CUnit& u = game.units[n];
    u.eqpCode = uint16_t(selectedItem);
    u.appearanceCode = uint16_t(selectedItem);
    u.carrierCode = 0;
    if (transport)
        u.transportCode = uint16_t(selectedTransport);
    // The equipment is cached again only after the codes above are set, because they have just
    // changed.
    u.CacheEqp();
    u.side = game.player[player].side;
    u.reinfTurn = uint8_t(reinfTurn);
    u.deploy = kDeployHQ;
    // A bought unit starts as auxiliary, so the free-core bit is cleared along with setting the
    // auxiliary one.
    u.flagsA = uint16_t((u.flagsA | kUnitA_Aux | kUnitA_CanMove | kUnitA_CanFire) & ~kUnitA_FreeCore);
    u.flagsB |= kUnitB_Valid | kUnitB_CanResupply;
    u.face = uint8_t(std::min(facing, 15));
    u.movesLeft = item->MovRange;
    u.fuel = transport ? transport->Fuel : item->Fuel;
    u.ammo = FullUnitAmmo(*item);
    u.country = uint8_t(unitCountry);
    u.experience = uint16_t(experience);
    u.bars = uint8_t(bars);
    u.entrench = uint8_t(entrench);
    int base = baseStrength, current = strength;
    // In this mode neither strength may exceed the item's own: with 10 in the file, an entered 11
    // of 12 becomes 10 of 10. A file strength of 0 sets no cap.
    if (BaseValuesMode && item->BaseStrength != 0) {
        base = std::min(base, int(item->BaseStrength));
        current = std::min(current, base);
    }
    u.baseStrength = uint8_t(base);
    u.strength = uint8_t(current);
    if (unitName.IsEmpty()) {
        u.ClearName();
    } else {
        // The name is used for one unit only; emptying it lets the next purchase fall back to the
        // default.
        game.AddUnitName(unitName, &u);
        unitName.Empty();
    }
    lastUnit = n;
    // The line is built last because its text is made from the finished unit.
    added.push_back({n, AddedLine(n)});
    addedPos = int(added.size()) - 1;
    ++unitsAdded;
    return n;
}

BOOL CUnitPurchaseData::RemoveAdded()
{
    EFile* eqp = CurrentEFile();
    if (!eqp || !eqp->HasEntries() || game.unitCount == 0 || added.empty())
        return FALSE;
    const int pos = addedPos >= 0 && addedPos < int(added.size()) ? addedPos : int(added.size()) - 1;
    const int index = added[pos].code;
    if (!MsgYesNo("Are you sure you want to REMOVE:\n%s", AddedLine(index).GetString()))
        return FALSE;
    game.RemoveUnit(index);
    --unitsAdded;
    added.erase(added.begin() + pos);
    // The units after the removed one moved down a place: the list follows them.
    for (SPurchaseLine& l : added)
        if (l.code > index)
            --l.code;
    // The selection keeps its place or moves to the new last entry: removing position 2 of three
    // selects position 1. An empty list gives -1, and lastUnit then becomes 0.
    addedPos = added.empty() ? -1 : std::min(pos, int(added.size()) - 1);
    lastUnit = addedPos >= 0 ? added[addedPos].code : 0;
    return TRUE;
}

BOOL CUnitPurchaseData::EmbarkAdded(wxWindow* anchor)
{
    EFile* eqp = CurrentEFile();
    const auto& ask = EditorLinks().askUnitEquipment;
    if (!eqp || !eqp->HasEntries() || game.unitCount == 0 || added.empty() || !ask)
        return FALSE;
    const int pos = addedPos >= 0 && addedPos < int(added.size()) ? addedPos : int(added.size()) - 1;
    const int index = added[pos].code;
    if (!game.IsValidIndex(index))
        return FALSE;
    lastUnit = index;
    const int start = game.GetUnitCode(index, kEqpKindCarrier);
    const int answer = ask(start, &game.units[index], kEqpKindCarrier, anchor);
    // Getting the starting carrier code back means no change, so the game is not marked as
    // modified.
    if (answer == start)
        return FALSE;
    CUnit& u = game.units[index];
    u.carrierCode = uint16_t(answer);
    u.CacheEqp();
    u.UpdateAppearance();
    game.FileZrv::SetModified(1);
    // The stored text was made before the carrier changed, so it is built again.
    added[pos].text = AddedLine(index);
    return TRUE;
}

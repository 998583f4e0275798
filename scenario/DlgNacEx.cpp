/*
 * Assigns nations to players and edits each nation's prestige and units to buy, plus the players'
 * side and AI settings. The lists in NationPlayerLists say who holds a nation, and its record in
 * NacInfo repeats the player, so a move has to update both. The list at index 3 doubles as the
 * pool of nations nobody holds: adding takes from it and removing returns to it. Nation edits take
 * effect at once and report through Changed, while the player controls are copies that reach the
 * game in StorePlayerControls.
 */
#include "scenario/DlgNacEx.h"

#include "core/MsgBox.h"
#include "core/TextFormat.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "data/SNacInfo.h"

#include <algorithm>

namespace {

CString SideName(int side)
{
    return CurrentTexts ? CurrentTexts->GetSideName(side, 60) : CString();
}

// Range check for indexing NacInfo. It lets 0 through, so callers for whom 0 means no nation test
// that separately.
BOOL ValidNation(int nation)
{
    return nation >= 0 && nation < kNacInfoCount;
}

} // namespace

std::vector<CString> DlgNacEx::AiVersionItems()
{
    return {"0  Default", "1  ver 0.91", "2  ver 2.0", "3  ver 3.0"};
}

std::vector<CString> DlgNacEx::OtherPlayerItems()
{
    return {"P2", "P3", "P4"};
}

std::vector<CString> DlgNacEx::AttitudeItems()
{
    return {"Defensive", "Aggressive"};
}

// A neutral side is offered for player 4 alone: players 1 to 3 are always on one of the two
// sides, and player 4 (the pool of the nations nobody holds) is neutral.
std::vector<CString> DlgNacEx::Side1Items() const
{
    return {SideName(0), SideName(1)};
}

std::vector<CString> DlgNacEx::SideOtherItems() const
{
    std::vector<CString> items{SideName(0), SideName(1)};
    if (OtherPlayerIndex() == 3)
        items.push_back("Neutral");
    return items;
}

// An index out of range gets the first or last list instead of memory outside the array.
std::vector<int>& DlgNacEx::List(int player)
{
    return NationPlayerLists[std::clamp(player, 0, kNationPlayers - 1)];
}

void DlgNacEx::Fill()
{
    // The panel is made again on every move of the main window: the lists are built from the
    // players once per game, never again because player 1's list is empty by now.
    if (!NationListsSettled && List(0).empty()) {
        for (SNacInfo& rec : NacInfo)
            rec = SNacInfo{};
        for (auto& list : NationPlayerLists)
            list.clear();
        const int c1 = theGame.player[0].country;
        const int c2 = theGame.player[1].country;
        for (auto [player, country] : {std::pair<int, int>{0, c1}, {1, c2}}) {
            if (country <= 0 || !ValidNation(country))
                continue;
            List(player).push_back(country);
            NacInfo[country].nation = static_cast<uint8_t>(country);
            NacInfo[country].player = static_cast<uint8_t>(player);
        }
        // Capped at the size of NacInfo because the ids index it. Without text tables the count is
        // 0 and the pool stays empty.
        const int count = CurrentTexts ? std::min(CurrentTexts->countryCount, kNacInfoCount) : 0;
        // With players on countries 5 and 9 and a count of 12, the pool gets 1 to 4, 6 to 8, 10
        // and 11.
        for (int id = 1; id < count; ++id) {
            if (id == c1 || id == c2)
                continue;
            List(3).push_back(id);
            NacInfo[id].nation = static_cast<uint8_t>(id);
            NacInfo[id].player = 3;
        }
        theGame.CountUnitsPerCountry();
    }
    // Set even when the lists were already filled, so that emptying player 1's list later does not
    // start a rebuild that would wipe the records.
    NationListsSettled = TRUE;
    otherPlayer = std::clamp(otherPlayer, 0, 2);
    lastList = 0;
    lastRow[0] = lastRow[1] = -1;
    selectedNation = 0;
    selectedPlayer = 0;
    if (!List(0).empty())
        SelectNation(1, 0);
    LoadPlayerControls();
}

std::vector<DlgNacEx::SRow> DlgNacEx::Rows(int player) const
{
    std::vector<SRow> rows;
    for (int id : List(player)) {
        if (!ValidNation(id))
            continue;
        const SNacInfo& rec = NacInfo[id];
        SRow row;
        row.text[0] = FormatStr("%2d", id);
        row.text[1] = CountryName(id);
        row.text[2] = FormatStr("P%d", rec.player + 1);
        row.text[3] = FormatStr("%d", rec.prestige);
        row.text[4] = FormatStr("%d", rec.unitsToBuy);
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::pair<CString, int>> DlgNacEx::AddItems() const
{
    // This entry takes index 0, so item n stands for pool entry n - 1. OnAddCountry rebuilds the
    // same list to translate the chosen item.
    std::vector<std::pair<CString, int>> items{{"0 none", 0}};
    const std::vector<int>& pool = List(3);
    // The width follows the size of the pool, not the largest id: nation 7 shows as "07" among 99
    // nations and "007" among 100.
    const char* pattern = pool.size() >= 100 ? "%03d %s" : "%02d %s";
    for (int id : pool)
        items.emplace_back(FormatStr(pattern, id, CountryName(id).GetString()), id);
    return items;
}

CString DlgNacEx::LeadersText() const
{
    return FormatStr("Leaders: %d", ValidNation(selectedNation) ? NacInfo[selectedNation].leaders : 0);
}

CString DlgNacEx::SelectedText() const
{
    if (lastList == 0 && selectedNation == 0)
        return "No selection... ";
    if (selectedPlayer == 0)
        return FormatStr("Selected: P1 - %s", CountryName(selectedNation).GetString());
    return FormatStr("Selected: P%d - %s", selectedPlayer + 1, CountryName(selectedNation).GetString());
}

CString DlgNacEx::TargetText() const
{
    return FormatStr("P%d", OtherPlayerIndex() == 3 ? 2 : OtherPlayerIndex() + 1);
}

// Selects a row and loads the nation's values into the boxes; a row out of range keeps the
// previous selection. `list` must be 1 or 2, because list - 1 indexes lastRow.
void DlgNacEx::SelectNation(int list, int row)
{
    const std::vector<int>& nations = List(ListPlayer(list));
    if (row < 0 || row >= static_cast<int>(nations.size()))
        return;
    lastList = list;
    lastRow[list - 1] = row;
    selectedNation = nations[static_cast<size_t>(row)];
    selectedPlayer = ListPlayer(list);
    if (ValidNation(selectedNation)) {
        prestige = NacInfo[selectedNation].prestige;
        buy = NacInfo[selectedNation].unitsToBuy;
    }
}

// Copies the game's settings into the controls. For a side or attitude, -1 means nothing chosen,
// and StorePlayerControls skips it.
void DlgNacEx::LoadPlayerControls()
{
    const SPlayer& p1 = theGame.player[0];
    side1 = p1.side <= 1 ? p1.side : -1;
    const int other = OtherPlayerIndex();
    const SPlayer& po = theGame.player[other];
    if (other == 3) {
        sideOther = 2;
        aiCheck = 0;
        attitude = -1;
    } else {
        sideOther = po.side <= 1 ? po.side : -1;
        aiCheck = po.aiPlayer ? 1 : 0;
        attitude = po.aiStance ? 1 : 0;
    }
    aiVersion = theGame.useAi <= 3 ? theGame.useAi : 0;
}

BOOL DlgNacEx::StorePlayerControls()
{
    BOOL wrote = FALSE;
    SPlayer& p1 = theGame.player[0];
    if (side1 >= 0 && side1 != (p1.side == 1 ? 1 : 0)) {
        p1.side = side1 > 0 ? 1 : 0;
        wrote = TRUE;
    }
    const int other = OtherPlayerIndex();
    SPlayer& po = theGame.player[other];
    if (sideOther >= 0 && sideOther != (po.side == 1 ? 1 : 0)) {
        const uint8_t side = other == 3 ? 2 : (sideOther > 0 ? 1 : 0);
        // For player 4 the control holds 2, which passes the test above even when nothing changed;
        // this second test keeps that from counting as a write.
        if (po.side != side) {
            po.side = side;
            wrote = TRUE;
        }
    }
    if (other != 3) {
        if (attitude >= 0 && (po.aiStance ? 1 : 0) != attitude) {
            po.aiStance = static_cast<uint8_t>(attitude);
            wrote = TRUE;
        }
        if ((po.aiPlayer ? 1 : 0) != (aiCheck ? 1 : 0)) {
            po.aiPlayer = aiCheck ? 1 : 0;
            wrote = TRUE;
        }
    }
    if (aiVersion >= 0 && aiVersion <= 3 && theGame.useAi != aiVersion) {
        theGame.useAi = static_cast<uint8_t>(aiVersion);
        wrote = TRUE;
    }
    if (wrote)
        Changed();
    return wrote;
}

void DlgNacEx::OnOtherPlayer(int item)
{
    otherPlayer = std::clamp(item, 0, 2);
    lastRow[1] = -1;
    // Zero stops OnBoxesLeft from storing until another row is selected; a selection in player 1's
    // list is kept.
    if (lastList == 2)
        lastList = 0;
    if (otherPlayer == 2)
        target = 0;
    LoadPlayerControls();
}

void DlgNacEx::OnRowClick(int list, int row)
{
    if (list == 1 || list == 2)
        SelectNation(list, row);
}

BOOL DlgNacEx::OnBoxesLeft()
{
    // The boxes show the selected nation: what is typed there is that nation's.
    if (lastList == 0 || !ValidNation(selectedNation) || selectedNation == 0)
        return FALSE;
    SNacInfo& rec = NacInfo[selectedNation];
    if (rec.prestige == prestige && rec.unitsToBuy == buy)
        return FALSE;
    rec.prestige = static_cast<uint16_t>(prestige);
    rec.unitsToBuy = static_cast<uint16_t>(buy);
    Changed();
    return TRUE;
}

BOOL DlgNacEx::OnAddCountry(int item)
{
    const std::vector<std::pair<CString, int>> items = AddItems();
    // "0 none" is no nation: choosing it adds nothing.
    if (item <= 0 || item >= static_cast<int>(items.size()))
        return FALSE;
    const int nation = items[static_cast<size_t>(item)].second;
    if (!ValidNation(nation) || nation == 0)
        return FALSE;
    // Target 0 means player 1. With player 4 as the other player the nation also goes to player 1,
    // since player 4's list is the pool it comes from.
    const int player = target == 0 || OtherPlayerIndex() == 3 ? 0 : OtherPlayerIndex();
    std::vector<int>& pool = List(3);
    auto it = std::find(pool.begin(), pool.end(), nation);
    if (it != pool.end())
        pool.erase(it);
    List(player).push_back(nation);
    NacInfo[nation].nation = static_cast<uint8_t>(nation);
    NacInfo[nation].player = static_cast<uint8_t>(player);
    const int list = player == 0 ? 1 : 2;
    // The nation was appended, so its row is the last one; the list has to be extended before this
    // call.
    SelectNation(list, static_cast<int>(List(player).size()) - 1);
    LoadPlayerControls();
    Changed();
    return TRUE;
}

BOOL DlgNacEx::OnRemove(int list, int row)
{
    if (list != 1 && list != 2)
        return FALSE;
    const int player = ListPlayer(list);
    if (player == 3) {
        MsgInfo("Cannot remove neutral");
        return FALSE;
    }
    std::vector<int>& nations = List(player);
    if (row < 0 || row >= static_cast<int>(nations.size()))
        return FALSE;
    // Copied out before the erase. The nation's prestige and units to buy stay in its record and
    // come back if it is added again.
    const int nation = nations[static_cast<size_t>(row)];
    nations.erase(nations.begin() + row);
    List(3).push_back(nation);
    if (ValidNation(nation))
        NacInfo[nation].player = 3;
    // The list keeps its last row selected; the boxes show the nation that went to the pool.
    lastRow[list - 1] = nations.empty() ? -1 : static_cast<int>(nations.size()) - 1;
    selectedNation = nation;
    selectedPlayer = 3;
    if (ValidNation(nation)) {
        prestige = NacInfo[nation].prestige;
        buy = NacInfo[nation].unitsToBuy;
    }
    Changed();
    return TRUE;
}

void DlgNacEx::Changed()
{
    // Nations built here from the players' countries are the scenario's nations from now on:
    // the side file is written with the scenario, so the edits are not lost.
    if (!List(0).empty())
        NationsLoaded = TRUE;
    // A callback replaces the default: the game is marked here only when none is set and a
    // scenario is loaded.
    if (onModified)
        onModified();
    else if (theGame.loaded)
        theGame.FileZrv::SetModified(1);
}

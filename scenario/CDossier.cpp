/*
 * Shows and edits the dossier of a saved campaign game. Open fills the boxes for player 0, and
 * changing the player parks the typed values in a kept copy per player, which LoadPlayer lays over
 * the stored ones when that player comes back. OnOK writes the kept copies to the game. The
 * campaign slot and the campaign file do not wait for OK: their handlers change the game at once
 * and set changed.
 */
#include "scenario/CDossier.h"

#include "app/FileSelect.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/FileCAM.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "data/SNacInfo.h"

#include <algorithm>
#include <cstring>

const int kDossierLossIds[kDossierClasses] = {1052, 1054, 1056, 1058, 2617, 2619, 1060, 1062,
                                              1064, 1065, 2621, 2624, 2625, 2626, 2627, 2628};
const int kDossierKillIds[kDossierClasses] = {1066, 1069, 1071, 1073, 2618, 2620, 1075, 1078,
                                              1080, 1082, 2622, 2629, 2630, 2631, 2632, 2633};

namespace {

// A campaign entry with this option gets no score in the list and is left out of the divisor of
// the average.
constexpr uint32_t kCamNoScore = 0x0100;
// Results of a played entry, 0 brilliant victory .. 3 loss; 4 not played.
const char* const kResultTexts[] = {" VB ", "  V ", " TV ", " LS ", " -- "};

// Joins two bytes, low byte first, so the record needs no alignment. The result is signed: FF FF
// gives -1, where U16 gives 65535.
int16_t I16(const uint8_t* p)
{
    return static_cast<int16_t>(p[0] | (p[1] << 8));
}

uint16_t U16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

} // namespace

CDossier::CDossier(FileGAM& game) : m_game(game)
{
}

// Slots without a country get an item too, so that the position in the list equals the player
// number OnPlayer takes. Without loaded texts the country name is simply left out.
std::vector<CString> CDossier::PlayerItems() const
{
    std::vector<CString> items;
    for (int p = 0; p < kPlayers; ++p) {
        const int country = m_game.player[p].country;
        items.push_back(
            country == 0 ? FormatStr("Player %d", p + 1)
                         : FormatStr("Player %d %s", p + 1,
                                     CurrentTexts ? CurrentTexts->GetCountryName(country).GetString() : ""));
    }
    return items;
}

// low and high are set even for an unknown control, so the caller has to test the result before
// using them.
BOOL CDossier::FieldRange(int id, int& low, int& high)
{
    low = 0;
    high = 65535;
    if (id == 1861) {
        high = kCamEntries - 1;
        return TRUE;
    }
    if (id == 1730 || id == 1227 || id == 1133 || id == 1135 || id == 1137 || id == 1141)
        return TRUE;
    return std::find(std::begin(kDossierLossIds), std::end(kDossierLossIds), id) !=
               std::end(kDossierLossIds) ||
           std::find(std::begin(kDossierKillIds), std::end(kDossierKillIds), id) != std::end(kDossierKillIds);
}

void CDossier::Open()
{
    // Data is shown only for a loaded game that is not a scenario, outside nations mode. Every
    // handler that writes to the game checks this flag first.
    m_hasData = m_game.loaded && !NationsLoaded && !m_game.IsScenario();
    if (!m_hasData)
        return;
    // player is read by LoadPlayer and slot by ShowCampaign, so both are set before those calls.
    player = 0;
    // A saved game may hold no slot (0xFFFF): the box stays empty and the word is kept.
    slot = m_game.campaignIndex < kCamEntries ? int(m_game.campaignIndex) : kNoSlot;
    ShowCampaign();
    LoadPlayer();
    BuildList();
}

void CDossier::ShowCampaign()
{
    campaignFile = FieldText(m_game.campaignName, sizeof m_game.campaignName);
    const SGameCampaign& cam = m_game.campaignFile;
    if (cam.loaded) {
        campaignTitle = cam.title;
        // Guards the index into the entry table. It refuses kNoSlot as well as a slot past the
        // end: with 30 entries, slot 30 shows "[?]".
        const bool inCampaign = slot >= 0 && slot < theGameCampaign.EntryCount();
        scenarioText = inCampaign ? FormatStr("%s  [%s]", m_game.title.GetString(),
                                              FieldText(theGameCampaign.scenario[slot].name,
                                                    sizeof theGameCampaign.scenario[slot].name)
                                                  .GetString())
                                  : FormatStr("%s  [?]", m_game.title.GetString());
    } else {
        campaignTitle = FormatStr("CAM: %s [not found]", cam.path.GetString());
        scenarioText = FormatStr("%s  [?]", m_game.title.GetString());
    }
}

void CDossier::LoadPlayer()
{
    // A choice of -1 reads player 0, and one past the end reads the last player.
    const int p = std::clamp(player, 0, kPlayers - 1);
    armyCap = m_game.GetPlayerValue(p, TRUE);
    armyCore = m_game.GetPlayerCoreValue(p);
    armyAux = m_game.GetPlayerValue(p, FALSE);
    const SPlayerStatus& st = m_game.playerStatus[p];
    for (int i = 0; i < kDossierClasses; ++i) {
        losses[i] = st.losses[i];
        kills[i] = st.killed[i];
    }
    generalName = FieldText(st.generalName, sizeof st.generalName);
    protoChance = m_game.protoChance;
    modifier = m_game.player[p].prestigeModifier;
    for (int i = 0; i < 4; ++i)
        battles[i] = st.battles[i];
    // What was typed for the player before another was chosen, not yet stored.
    if (const SKept& k = m_kept[p]; k.kept) {
        generalName = k.generalName;
        modifier = k.modifier;
        std::copy(std::begin(k.battles), std::end(k.battles), battles);
        std::copy(std::begin(k.losses), std::end(k.losses), losses);
        std::copy(std::begin(k.kills), std::end(k.kills), kills);
    }
    // There is one chance for the whole game, so the kept value applies to whichever player is
    // shown. A value of -1 means nothing has been kept yet.
    if (m_keptProto >= 0)
        protoChance = m_keptProto;
    // Summed after the kept values are laid over the stored ones, so that typed battles count.
    totalBattles = 0;
    for (int i = 0; i < 4; ++i)
        totalBattles += battles[i];
}

// Files the boxes under the current player, replacing an earlier copy. It must therefore run
// before player changes, or the values would land with the wrong player.
void CDossier::KeepPlayer()
{
    SKept& k = m_kept[std::clamp(player, 0, kPlayers - 1)];
    k.kept = true;
    k.generalName = generalName;
    k.modifier = modifier;
    std::copy(std::begin(battles), std::end(battles), k.battles);
    std::copy(std::begin(losses), std::end(losses), k.losses);
    std::copy(std::begin(kills), std::end(kills), k.kills);
    m_keptProto = protoChance;
}

void CDossier::BuildList()
{
    rows.clear();
    average = 0;
    if (!m_game.campaignFile.loaded)
        return;
    // The stored count is capped so that a larger one cannot lead past the table of records.
    const int played = std::min<int>(m_game.dossierCount, kCamEntries);
    int scored = 0;
    for (int n = 0; n < played; ++n) {
        // Byte 0 of a record is the campaign slot and byte 1 the result; bytes 4 and 5 hold the
        // signed score, bytes 6 and 7 the equipment number of the prototype.
        const uint8_t* rec = m_game.dossierRecord[n];
        const int s = rec[0];
        const int result = rec[1];
        SRow row;
        // A slot outside the campaign's table names nothing: it shows "?".
        const bool inTable = s < kCamEntries;
        // Separate from inTable: the game's own texts and flags are indexed up to kCamEntries,
        // while the campaign may have fewer entries. A row can thus have a name but "?" as its
        // score.
        const bool inCampaign = s < theGameCampaign.EntryCount();
        if (!inTable) {
            row.played = FormatStr("%02d ?", n + 1);
        } else {
            const CString name = FieldText(m_game.dossierText[s], sizeof m_game.dossierText[s]);
            row.played =
                name.IsEmpty() ? FormatStr("%02d ???", n + 1) : FormatStr("%02d %s", n + 1, name.GetString());
        }
        row.scenario =
            inCampaign
                ? FormatStr("#%d: %s", s,
                            FieldText(theGameCampaign.scenario[s].name, sizeof theGameCampaign.scenario[s].name)
                                .GetString())
                : FormatStr("#%d: ?", s);
        // The result byte counts only if the slot's flag is set. The limit of 5 keeps it inside
        // kResultTexts.
        if (inTable && m_game.dossierFlag[s])
            row.result = result < 5 ? CString(kResultTexts[result]) : CString("?");
        else
            row.result = kResultTexts[4];
        if (!inCampaign) {
            row.score = "?";
        } else if (theGameCampaign.scenario[s].options & kCamNoScore) {
            row.score = "(no score)";
        } else {
            // A score can be negative: bytes 9C FF read as -100.
            row.score = FormatStr("%d", I16(rec + 4));
            ++scored;
        }
        const uint16_t proto = U16(rec + 6);
        // Number 0 means no prototype; a number at or beyond the equipment count is shown as a
        // blank too.
        if (proto > 0 && theFileEQP.HasEntries() && proto < theFileEQP.count)
            row.proto =
                FieldText(theFileEQP.entries[proto].Denomination, sizeof theFileEQP.entries[proto].Denomination);
        else
            row.proto = " ";
        rows.push_back(row);
    }
    // The sum is the total kept in the game, not an addition of the rows, and is read as a signed
    // 16-bit number.
    const int sum = static_cast<int16_t>(m_game.dossierScore);
    // With fewer than two scored entries the sum is shown as it is, which also avoids dividing by
    // 0. A sum of 250 over 3 entries gives 83.
    average = scored >= 2 ? sum / scored : sum;
}

// The order matters: the boxes are kept under the old player, then the player changes, then the
// new player's values replace the boxes.
void CDossier::OnPlayer(int chosen)
{
    if (m_hasData)
        KeepPlayer();
    player = std::clamp(chosen, 0, kPlayers - 1);
    LoadPlayer();
}

void CDossier::OnSlotLeft()
{
    // Without the kNoSlot test an empty box would be written as 65535 over the stored slot.
    if (!m_hasData || slot == kNoSlot || slot == int(m_game.campaignIndex))
        return;
    m_game.campaignIndex = static_cast<uint16_t>(slot);
    // The qualified name selects the FileZrv version, even where a derived class has one of its
    // own.
    m_game.FileZrv::SetModified(1);
    changed = TRUE; // written at once: the opener refreshes what it shows
    ShowCampaign();
}

BOOL CDossier::OnChangeCamFile()
{
    if (!m_hasData)
        return FALSE;
    const CString picked = SelectFile(m_game.campaignFile.path, "Select Campaign file",
                                      "Halv Campaign Files (*.XCAM)|*.xcam|", ".xcam", TRUE);
    if (picked.IsEmpty())
        return FALSE;
    // The saved game keeps the bare name in a field of 20 bytes: a longer one would name a
    // campaign that does not exist.
    const CString name = SplitPath(picked, 3);
    // The limit is 19 characters plus the terminator. It is checked before loading, so a refused
    // name leaves the game as it was.
    if (!FileNameFitsField(name, kCampaignNameChars + 1, "campaign", "a saved game"))
        return FALSE;
    // Loaded into a local copy first: if loading fails, the game still has its former campaign.
    SGameCampaign cam;
    cam.path = picked;
    if (!GameFileHost().LoadCampaign(picked, cam)) {
        MsgCannotOpen(picked);
        return FALSE;
    }
    m_game.campaignFile = cam;
    CopyTextField(m_game.campaignName, sizeof m_game.campaignName, name, kCampaignNameChars);
    m_game.FileZrv::SetModified(1);
    changed = TRUE;
    // These run after the new campaign is in the game, because the titles are taken from it and
    // BuildList gives no rows unless it is loaded.
    ShowCampaign();
    LoadPlayer();
    BuildList();
    return TRUE;
}

void CDossier::OnOK()
{
    if (!m_hasData)
        return;
    // Brings in the player on display, who has not been kept since the last switch, and makes sure
    // m_keptProto holds a real value instead of -1.
    KeepPlayer();
    BOOL differs = m_keptProto != m_game.protoChance;
    for (int p = 0; p < kPlayers; ++p) {
        const SKept& k = m_kept[p];
        if (!k.kept)
            continue;
        const SPlayerStatus& st = m_game.playerStatus[p];
        // The typed name is cut to 49 characters, as it will be stored. Otherwise a longer name
        // would differ from its own stored form each time.
        differs = differs || k.generalName.Left(49) != FieldText(st.generalName, sizeof st.generalName) ||
                  k.modifier != m_game.player[p].prestigeModifier;
        for (int i = 0; i < kDossierClasses; ++i)
            differs = differs || k.losses[i] != st.losses[i] || k.kills[i] != st.killed[i];
        for (int i = 0; i < 4; ++i)
            differs = differs || k.battles[i] != st.battles[i];
    }
    // Without a difference the game is neither written nor marked modified.
    if (!differs)
        return;
    changed = TRUE;
    // One difference is enough to write every kept player; those without changes receive the
    // values they already had. Players never shown are skipped.
    for (int p = 0; p < kPlayers; ++p) {
        const SKept& k = m_kept[p];
        if (!k.kept)
            continue;
        SPlayerStatus& st = m_game.playerStatus[p];
        for (int i = 0; i < kDossierClasses; ++i) {
            // The boxes are int but the game holds 16 bits, which is why FieldRange limits them to
            // 65535.
            st.losses[i] = static_cast<uint16_t>(k.losses[i]);
            st.killed[i] = static_cast<uint16_t>(k.kills[i]);
        }
        for (int i = 0; i < 4; ++i)
            st.battles[i] = static_cast<uint16_t>(k.battles[i]);
        m_game.player[p].prestigeModifier = static_cast<uint16_t>(k.modifier);
        CopyTextField(st.generalName, sizeof st.generalName, k.generalName.Left(49), 49);
    }
    m_game.protoChance = static_cast<uint16_t>(m_keptProto);
    m_game.FileZrv::SetModified(1);
}

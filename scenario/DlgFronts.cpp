/*
 * Parses a text file into per-country name tables and edits the 32-bit masks whose bits those
 * names describe. Starting the dialog pulls masks from the game data or an equipment item. In
 * scenario mode, choosing another slot or player files the masks on display in a 20-entry buffer,
 * and OK writes back what differs. Filing has to happen before the player or slot index moves,
 * because those indexes say where the masks belong. The bit editor at the end borrows its names
 * from the dialog.
 */
#include "scenario/DlgFronts.h"

#include "core/CSet.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

const CString kNoName;

// Lines as the game's text reader gives them: at most 1,023 characters, a longer line going on
// as the next one.
constexpr size_t kLineMax = 1023;

// The top index, 255, is refused along with anything below `low`. The parser passes 1 for fronts,
// so country 0 can hold factions and information but no fronts.
bool IsCountryIndex(int country, int low)
{
    return country >= low && country < kFrontCountries - 1;
}

FileGUI* Texts()
{
    return CurrentTexts;
}

CString SideName(int side)
{
    return Texts() ? Texts()->GetSideName(side, 6) : CString();
}

CString CountryNameOf(int country)
{
    return Texts() ? Texts()->GetCountryName(country) : CString();
}

int CountryCount()
{
    return Texts() ? Texts()->countryCount : 0;
}

} // namespace

SFrontsNames::SFrontsNames()
    : fronts(kFrontCountries * kFrontBits), factions(kFrontCountries * kFrontBits), info(kFrontCountries)
{
}

// Empties the strings but keeps the vectors at full size, since the getters and the parser index
// them without looking at size().
void SFrontsNames::Clear()
{
    for (CString& s : fronts)
        s.Empty();
    for (CString& s : factions)
        s.Empty();
    for (CString& s : info)
        s.Empty();
}

const CString& SFrontsNames::Front(int country, int bit) const
{
    if (country < 0 || country >= kFrontCountries || bit < 0 || bit >= kFrontBits)
        return kNoName;
    // One flat table: country 2, bit 5 is entry 2 * 32 + 5 = 69.
    return fronts[static_cast<size_t>(country * kFrontBits + bit)];
}

const CString& SFrontsNames::Faction(int country, int bit) const
{
    if (country < 0 || country >= kFrontCountries || bit < 0 || bit >= kFrontBits)
        return kNoName;
    return factions[static_cast<size_t>(country * kFrontBits + bit)];
}

const CString& SFrontsNames::Info(int country) const
{
    if (country < 0 || country >= kFrontCountries)
        return kNoName;
    return info[static_cast<size_t>(country)];
}

// Walks the text once, carrying three values from line to line: the current country and its next
// free front and faction bit. The first character after the indentation decides what a line does;
// lines of other forms are ignored.
void ReadFrontsText(const char* text, size_t size, SFrontsNames& names)
{
    names.Clear();
    int country = -1; // lines before the first country line belong to none
    int front = 0, faction = 0;
    size_t pos = 0;
    while (pos < size) {
        size_t end = pos;
        // Stops at a line feed, at the end of the text or after 1,023 characters. A line of 1,500
        // characters gives pieces of 1,023 and 477, the second judged by its own first character.
        while (end < size && end - pos < kLineMax && text[end] != '\n')
            ++end;
        const size_t next = end < size && text[end] == '\n' ? end + 1 : end;
        // Only the line end goes: a last line without one keeps its last letter.
        size_t len = end - pos;
        while (len > 0 && (text[pos + len - 1] == '\r' || text[pos + len - 1] == '\n'))
            --len;
        const std::string line(text + pos, len);
        pos = next;
        if (line.empty() || line[0] == '*')
            continue;
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos)
            continue;
        const char* p = line.c_str() + first;
        if (*p >= '0' && *p <= '9') {
            errno = 0;
            const long n = std::strtol(p, nullptr, 10);
            // Text behind the number is ignored. A number above 254 gives -1, and the lines below
            // it are dropped until the next country line.
            country = errno == 0 && n >= 0 && n <= 254 ? static_cast<int>(n) : -1;
            // Numbering restarts even when the country came up before: its names are then
            // overwritten from bit 0, while its information text keeps growing.
            front = faction = 0;
        } else if (*p == '#') {
            if (front < kFrontBits && IsCountryIndex(country, 1))
                names.fronts[static_cast<size_t>(country * kFrontBits + front)] = p + 1;
            // Counted even when nothing was stored, so a bare "#" uses up a bit with an empty
            // name, and the 33rd line falls outside the table.
            ++front;
        } else if (*p == '@') {
            if (faction < kFrontBits && IsCountryIndex(country, 0))
                names.factions[static_cast<size_t>(country * kFrontBits + faction)] = p + 1;
            ++faction;
        } else if (*p == '>') {
            if (IsCountryIndex(country, 0)) {
                names.info[static_cast<size_t>(country)] += p + 1;
                names.info[static_cast<size_t>(country)] += "\r\n";
            }
        }
    }
}

CString FrontsTxtPath()
{
    if (Texts() && !Texts()->path.IsEmpty()) {
        const CString beside = SplitPath(Texts()->path, 0) + "Fronts.txt";
        if (FileExists(beside))
            return beside;
    }
    return theSettings.GetFrontsTxtPath(TRUE);
}

BOOL LoadFrontsFile(SFrontsNames& names)
{
    names.Clear();
    CString path = FrontsTxtPath();
    std::vector<uint8_t> bytes;
    while (!plat::ReadWholeFile(path.GetString(), bytes)) {
        plat::FilePickRequest req;
        req.path = path;
        req.title = "Select FRONTS file";
        req.filter = "TXT Files |*.txt|";
        req.defExt = ".txt";
        path = plat::UiHost().PickFile(req);
        if (path.IsEmpty())
            return FALSE;
    }
    ReadFrontsText(reinterpret_cast<const char*>(bytes.data()), bytes.size(), names);
    return TRUE;
}

std::vector<CString> MaskLines(uint32_t mask, const SFrontsNames& names, int country, BOOL fronts)
{
    std::vector<CString> lines;
    for (int n = 0; n < kFrontBits; ++n) {
        if (!((mask >> n) & 1u))
            continue;
        const CString& name = fronts ? names.Front(country, n) : names.Faction(country, n);
        // Captions count from 1 while the brackets hold the bit's weight: bit 4 gives "Bit05> name
        // (16)". The weight is printed signed, so bit 31 shows -2147483648.
        lines.push_back(FormatStr("Bit%02d> %s (%d)", n + 1, name.GetString(),
                                  static_cast<int>(static_cast<int32_t>(1u << n))));
    }
    return lines;
}

BOOL ParseMask(const CString& text, uint32_t& mask)
{
    CString t = text;
    t.Trim();
    if (t.IsEmpty())
        return FALSE;
    // strtoull would accept a sign and turn "-1" into a huge value, so nothing but digits may
    // reach it.
    for (int i = 0; i < t.GetLength(); ++i)
        if (t[i] < '0' || t[i] > '9')
            return FALSE;
    errno = 0;
    const unsigned long long v = std::strtoull(t.GetString(), nullptr, 10);
    // unsigned long long is wider than the mask: 4294967296 parses without error but does not fit.
    // `mask` is left alone on each refusal.
    if (errno == ERANGE || v > 0xFFFFFFFFull)
        return FALSE;
    mask = static_cast<uint32_t>(v);
    return TRUE;
}

// ---- DlgFronts ----

DlgFronts::DlgFronts() = default;

EFile& DlgFronts::File() const
{
    return EqpFile ? *EqpFile : theFileEQP;
}

void DlgFronts::OnInitDialog()
{
    Start();
    // The result is not needed: when the user gives up, the lists still show the set bits, with
    // blank names.
    LoadFrontsFile(m_names);
}

void DlgFronts::InitWithNames(const SFrontsNames& names)
{
    Start();
    m_names = names;
}

// Brings indexes, lists and masks in line with the mode. ShowItem runs it again for each item, so
// it has to reset what the previous run left.
void DlgFronts::Start()
{
    EFile& file = File();
    const int count = file.HasEntries() ? file.count : 0;
    if (ItemIndex >= count)
        ItemIndex = count - 1;
    if (ItemIndex < 0)
        ItemIndex = 0;
    playerItems.clear();
    countryItems.clear();
    countryItemSlots.clear();
    playerSel = countrySel = -1;
    switch (Mode) {
    case ModeScenario: {
        if (PlayerIndex < 0 || PlayerIndex >= kPlayers)
            PlayerIndex = 0;
        if (SlotIndex < 0 || SlotIndex > 4)
            SlotIndex = 0;
        for (int p = 0; p < kPlayers; ++p) {
            const SPlayer& pl = theGame.player[p];
            playerItems.push_back(pl.country ? FormatStr("P%d %s", p + 1, SideName(pl.side).GetString())
                                             : FormatStr("P%d No set", p + 1));
        }
        playerSel = PlayerIndex;
        std::copy(std::begin(theGame.frontsMask), std::end(theGame.frontsMask), m_slotFronts);
        std::copy(std::begin(theGame.factionsMask), std::end(theGame.factionsMask), m_slotFactions);
        // The items come first: TakeSlot searches countryItemSlots for the row to select.
        FillCountryItems();
        TakeSlot(SlotIndex);
        break;
    }
    case ModeEqpItem: TakeItem(); break;
    case ModeGivenWithCountries:
        if (SlotIndex < 0 || SlotIndex > CountryCount())
            SlotIndex = 0;
        FillCountryItems();
        countrySel = SlotIndex < static_cast<int>(countryItems.size()) ? SlotIndex : -1;
        break;
    default: break;
    }
}

void DlgFronts::FillCountryItems()
{
    countryItems.clear();
    countryItemSlots.clear();
    if (Mode == ModeScenario) {
        // Only the filled slots are listed; each item keeps the slot it stands for, so an empty
        // slot before a filled one does not shift the slots edited.
        const SPlayer& pl = theGame.player[PlayerIndex];
        for (int slot = 0; slot < 5; ++slot) {
            // Slot 0 is the player's own country; slots 1 to 4 map to allies[0] to allies[3].
            const int country = slot == 0 ? pl.country : pl.allies[slot - 1];
            if (country == 0)
                continue;
            countryItems.push_back(CountryNameOf(country));
            countryItemSlots.push_back(slot);
        }
    } else {
        countryItems.push_back("All Countries");
        // Starts at 1 because row 0 is taken, which keeps row and country number equal; OnCountry
        // relies on that.
        for (int c = 1; c < CountryCount(); ++c)
            countryItems.push_back(FormatStr("%-2d %s", c, CountryNameOf(c).GetString()));
    }
}

// Loads the slot's masks from the buffer, not from the game, so edits made earlier in the dialog
// reappear. An empty slot has no row, and countrySel then stays -1.
void DlgFronts::TakeSlot(int slot)
{
    SlotIndex = slot;
    const SPlayer& pl = theGame.player[PlayerIndex];
    CountryId = slot == 0 ? pl.country : pl.allies[slot - 1];
    // Five slots per player: player index 2, slot 3 is entry 13.
    FrontsMask = m_slotFronts[PlayerIndex * 5 + slot];
    FactionsMask = m_slotFactions[PlayerIndex * 5 + slot];
    countrySel = -1;
    for (size_t i = 0; i < countryItemSlots.size(); ++i)
        if (countryItemSlots[i] == slot)
            countrySel = static_cast<int>(i);
}

// Start copies the whole game arrays into the members, so a larger source would overrun them.
// Twenty masks of four bytes make 80 bytes each.
static_assert(sizeof(SGameData::frontsMask) == DlgFronts::kSlotMasks * sizeof(uint32_t) &&
                  sizeof(SGameData::factionsMask) == DlgFronts::kSlotMasks * sizeof(uint32_t),
              "the dialog holds a mask for every player's slot");

// Counterpart of TakeSlot: files the masks on display under the current player and slot.
void DlgFronts::KeepSlot()
{
    if (Mode != ModeScenario || PlayerIndex < 0 || PlayerIndex >= kPlayers || SlotIndex < 0 || SlotIndex >= 5)
        return;
    m_slotFronts[PlayerIndex * 5 + SlotIndex] = FrontsMask;
    m_slotFactions[PlayerIndex * 5 + SlotIndex] = FactionsMask;
}

void DlgFronts::TakeItem()
{
    EFile& file = File();
    if (!file.HasEntries())
        return;
    const SEqp* e = file.GetEqpAt(ItemIndex);
    SlotIndex = CountryId = e->Country;
    FrontsMask = e->Fronts;
    FactionsMask = e->Factions;
}

std::vector<CString> DlgFronts::FrontLines() const
{
    return MaskLines(FrontsMask, m_names, CountryId, TRUE);
}

std::vector<CString> DlgFronts::FactionLines() const
{
    return MaskLines(FactionsMask, m_names, CountryId, FALSE);
}

BOOL DlgFronts::InfoVisible() const
{
    return !m_names.Info(CountryId).IsEmpty();
}

CString DlgFronts::CountryName() const
{
    return CountryNameOf(CountryId);
}

CString DlgFronts::Title() const
{
    if (Mode == ModeScenario)
        return FormatStr("P%d  %s -- %s", PlayerIndex + 1,
                         SideName(theGame.player[PlayerIndex].side).GetString(), CountryName().GetString());
    // The line of the item in the file the dialog edits (the current one unless told).
    EFile& file = File();
    return file.HasEntries() ? file.GetEqpListText(ItemIndex, 0, 0) : CString();
}

void DlgFronts::OnCountry(int item)
{
    if (Mode == ModeScenario) {
        if (item >= 0 && item < static_cast<int>(countryItemSlots.size())) {
            KeepSlot();
            TakeSlot(countryItemSlots[static_cast<size_t>(item)]);
        }
    } else if (Mode == ModeGivenWithCountries) {
        if (item >= 0 && item < static_cast<int>(countryItems.size())) {
            // The masks stay the same in this mode; the new country decides which names their bits
            // are listed under.
            countrySel = SlotIndex = item;
            CountryId = item;
        }
    }
}

BOOL DlgFronts::OnPlayer(int item)
{
    // Refusing a player without a country guarantees that slot 0, chosen below, is filled.
    if (Mode != ModeScenario || item < 0 || item >= kPlayers || theGame.player[item].country == 0)
        return FALSE;
    // Must precede the change of PlayerIndex, or the masks on display would be filed under the new
    // player.
    KeepSlot();
    PlayerIndex = playerSel = item;
    FillCountryItems();
    TakeSlot(0);
    return TRUE;
}

BOOL DlgFronts::ShowItem(int item)
{
    if (Mode != ModeEqpItem)
        return FALSE;
    // StoreItem writes to the entry at ItemIndex, so it has to run while that still names the item
    // being left.
    const BOOL wrote = item != ItemIndex ? StoreItem() : FALSE;
    ItemIndex = item;
    Start();
    return wrote;
}

BOOL DlgFronts::StoreItem()
{
    EFile& file = File();
    if (!file.HasEntries() || ItemIndex < 0 || ItemIndex >= file.count)
        return FALSE;
    SEqp& e = file.entries[ItemIndex];
    // Equal masks return early, so paging through items does not mark the file as modified.
    if (e.Fronts == FrontsMask && e.Factions == FactionsMask)
        return FALSE;
    e.Fronts = FrontsMask;
    e.Factions = FactionsMask;
    file.SetModified(1);
    return TRUE;
}

BOOL DlgFronts::OnOK()
{
    BOOL wrote = FALSE;
    if (Mode == ModeEqpItem) {
        wrote = StoreItem();
    } else if (Mode == ModeScenario && PlayerIndex >= 0 && PlayerIndex < kPlayers) {
        // The slot on display has not been filed yet; without this its last edits would be missing
        // from the comparison below.
        KeepSlot();
        for (int k = 0; k < kSlotMasks; ++k) {
            if (theGame.frontsMask[k] != m_slotFronts[k]) {
                theGame.frontsMask[k] = m_slotFronts[k];
                wrote = TRUE;
            }
            if (theGame.factionsMask[k] != m_slotFactions[k]) {
                theGame.factionsMask[k] = m_slotFactions[k];
                wrote = TRUE;
            }
        }
        if (wrote)
            theGame.FileZrv::SetModified(1);
    }
    return wrote;
}

// ---- DlgFrontEdit ----

CString DlgFrontEdit::Title() const
{
    return FormatStr(Fronts ? "Editing FRONTS for %s" : "Editing FACTIONS for %s",
                     CountryNameOf(CountryId).GetString());
}

CString DlgFrontEdit::BitCaption(int bit) const
{
    if (!Parent)
        return CString();
    const CString& name =
        Fronts ? Parent->Names().Front(CountryId, bit) : Parent->Names().Faction(CountryId, bit);
    return name.IsEmpty() ? CString("No description") : name;
}

BOOL DlgFrontEdit::InfoVisible() const
{
    return Parent && !Parent->Names().Info(CountryId).IsEmpty();
}

// Builds the mask from zero, so unchecked boxes clear their bits: checks 0 and 2 alone give 1 + 4
// = 5.
void DlgFrontEdit::SetFromChecks(const bool checks[kFrontBits])
{
    uint32_t m = 0;
    for (int n = 0; n < kFrontBits; ++n)
        if (checks[n])
            m |= 1u << n;
    Mask = m;
}

int FrontEditCheckId(int bit)
{
    return bit < 27 ? 1532 + bit : 1561 + bit - 27;
}

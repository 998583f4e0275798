#pragma once
// Fronts and factions: two 32-bit masks per scenario player's country slot and per equipment
// item, bit n standing for front (or faction) n of a country. The names of the bits come from
// the text file "Fronts.txt":
//
//   * comment                 (skipped, as are empty lines; leading blanks and tabs skipped)
//   12                        a line starting with a digit: the country the next lines name
//   #Eastern Front            the next front of that country (countries 1..254, 32 at most)
//   @Comintern                the next faction (countries 0..254, 32 at most)
//   >free text                a line of the country's information text
//
// DlgFronts holds the decisions of the fronts dialog (dialog 515) in its four modes, DlgFrontEdit
// those of the bit-by-bit editor (dialog 516). The windows only move values to and from them.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class EFile;

constexpr int kFrontCountries = 256;
constexpr int kFrontBits = 32;

// The names read from a fronts file.
struct SFrontsNames {
    SFrontsNames();
    void Clear();
    const CString& Front(int country, int bit) const;
    const CString& Faction(int country, int bit) const;
    const CString& Info(int country) const;

    std::vector<CString> fronts;   // country * 32 + bit
    std::vector<CString> factions; // country * 32 + bit
    std::vector<CString> info;     // per country, lines joined by CR LF
};

// Reads the text of a fronts file (as its bytes stand) into names, which are emptied first.
void ReadFrontsText(const char* text, size_t size, SFrontsNames& names);
// "Fronts.txt" beside the current text tables' file, else that of the equipment-file folder.
CString FrontsTxtPath();
// Reads the fronts file, asking for one while it cannot be opened; FALSE when the user gave up
// (names stay empty).
BOOL LoadFrontsFile(SFrontsNames& names);

// The lines a list shows for a mask: "Bit%02d> %s (%d)" for every set bit.
std::vector<CString> MaskLines(uint32_t mask, const SFrontsNames& names, int country, BOOL fronts);
// A mask box's text: an unsigned decimal number up to 4294967295; FALSE for anything else.
BOOL ParseMask(const CString& text, uint32_t& mask);

class DlgFronts {
public:
    enum : int { ModeScenario = 0, ModeEqpItem = 1, ModeGiven = 2, ModeGivenWithCountries = 3 };
    // Country slots of the scenario: five for each of the four players.
    static constexpr int kSlotMasks = 4 * 5;

    DlgFronts();

    // Set by the opener.
    int Mode = ModeScenario;
    int PlayerIndex = -1;
    int SlotIndex = 0;
    int ItemIndex = 0;
    EFile* EqpFile = nullptr;
    int CountryId = 0;
    uint32_t FrontsMask = 0;
    uint32_t FactionsMask = 0;

    // Starting the dialog: lists, masks and names (the fronts file is read here).
    void OnInitDialog();
    // As OnInitDialog, with the names given instead of read (tests, and the editor reuses them).
    void InitWithNames(const SFrontsNames& names);

    // Lists: the player list (mode 0), the country list (modes 0 and 3) and what each shows.
    std::vector<CString> playerItems;
    std::vector<CString> countryItems;
    std::vector<int> countryItemSlots; // mode 0: the country slot of each item
    int playerSel = -1;
    int countrySel = -1;
    BOOL ShowsCountryList() const { return Mode == ModeScenario || Mode == ModeGivenWithCountries; }
    BOOL ShowsPlayerList() const { return Mode == ModeScenario; }

    std::vector<CString> FrontLines() const;
    std::vector<CString> FactionLines() const;
    BOOL InfoVisible() const;
    CString Title() const;
    CString CountryName() const;

    // Responses. OnCountry / OnPlayer: an item of the list was chosen; FALSE when refused (the
    // previous player stays chosen). The masks of the slot left are kept for OK, which stores
    // every slot whose masks changed (Cancel stores none).
    void OnCountry(int item);
    BOOL OnPlayer(int item);
    // The equipment view's selection moved (mode 1 only): the masks of the item left are stored
    // into it first; TRUE when that wrote them.
    BOOL ShowItem(int item);
    // OK: stores in modes 0 and 1; TRUE when something was written.
    BOOL OnOK();

    const SFrontsNames& Names() const { return m_names; }

private:
    void Start();
    void FillCountryItems();
    void TakeSlot(int slot);
    void KeepSlot();
    void TakeItem();
    BOOL StoreItem();
    EFile& File() const;

    SFrontsNames m_names;
    // Mode 0: the masks of the four players' five slots as the dialog holds them until OK.
    uint32_t m_slotFronts[kSlotMasks] = {};
    uint32_t m_slotFactions[kSlotMasks] = {};
};

// The bit-by-bit editor of one mask.
class DlgFrontEdit {
public:
    uint32_t Mask = 0;
    BOOL Fronts = TRUE;
    int CountryId = 0;
    const DlgFronts* Parent = nullptr;

    // FALSE without a parent ("Parent no defined" is the caller's to show).
    BOOL HasParent() const { return Parent != nullptr; }
    CString Title() const;
    CString BitCaption(int bit) const;
    BOOL InfoVisible() const;
    BOOL BitSet(int bit) const { return (Mask >> bit) & 1u; }
    void SetFromChecks(const bool checks[kFrontBits]);
};

// The control ids of the 32 check boxes of dialog 516 (bits 0..26 on 1532..1558, 27..31 on
// 1561..1565).
int FrontEditCheckId(int bit);

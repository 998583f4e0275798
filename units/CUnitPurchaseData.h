#pragma once
// The decisions of the purchase dialog (dialog 369, "Puchasing Units"): which items of the current
// equipment file a player may buy, which organic transports go with the chosen item, and the
// unit each press of the buy button appends to the game. The dialog is a thin window over this.
//
// Units bought while the dialog is open are listed by their index in the unit array; removing
// one of them shifts every later unit down, so the indexes of the list follow that shift.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <utility>
#include <vector>

class FileGAM;
class wxWindow;
struct SEqp;

struct SPurchaseLine {
    int code = 0; // e-code, or the unit index in the list of units added
    CString text;
};

class CUnitPurchaseData {
public:
    explicit CUnitPurchaseData(FileGAM& game);

    // --- the dialog's state (defaults of the dialog) ---
    int player = 0;
    int classFilter = 0;
    CString dateFilter;
    int slots[5] = {};
    int slotChecks[5] = {};
    int countryFilter = 0; // 0 "None", 1 "All Countries", 1 + n country n
    int allCountry = 0;
    int noCountry = 0;
    int incTransports = 0;
    int onlyPurchasables = 1;
    int incForts = 0;
    int matchWeight = 1;
    int sortMode = 0;
    int selectedItem = 0;
    int selectedTransport = 0;
    int facing = 0;
    int entrench = 0;
    int reinfTurn = 0;
    int experience = 0;
    int bars = 0;
    int baseStrength = 10;
    int strength = 10;
    int autoBars = 1;
    int unitCountry = 0;
    CString unitName;
    int unitsAdded = 0;
    int lastUnit = 0;

    // The lists: equipment (sorted by text), transports (first "0 -> None"), units added.
    std::vector<SPurchaseLine> items;
    std::vector<SPurchaseLine> transports;
    std::vector<SPurchaseLine> added;
    int itemPos = -1;
    int transportPos = 0;
    int addedPos = -1;

    // --- combo items ---
    // "Player %d" of the defined players; playerOfEntry gives each entry's player.
    std::vector<CString> PlayerItems();
    std::vector<int> playerOfEntry;
    static std::vector<CString> ClassItems();
    // "All Countries" (or "None", "All Countries" for the filter), then "%-2d %s".
    static std::vector<CString> CountryItems(BOOL filter);
    static std::vector<CString> SortItems();
    std::vector<CString> NameItems() const;

    // Opening: the caller's player and date, the slots and the first fill.
    void Open(int forPlayer, const CString& date);
    // Player combo: a new player re-reads the slots (checks follow them) and refills.
    void ChoosePlayer(int newPlayer);
    // Country filter: "All Countries" also admits country-0 items.
    void ChooseCountryFilter(int sel);
    // The date edit left: normalised to "YYYY-MM", then refilled.
    void DateLeft();

    // Refills the equipment list keeping the item of code keep (0: the first entry).
    void FillEquipmentList(int keep);
    // Selects list entry pos (the item, its name, strengths, country, transports).
    void SelectItem(int pos);
    void FillTransportList();
    void SelectTransport(int pos);

    // Texts of the dialog.
    CString CountLine() const; // "UNITS FOR PLAYER %d = %d / %d"
    CString ItemsLine() const; // "%d / %d items"
    CString SlotLabel(int slot) const;
    CString SpecialsLine() const;
    CString SpecialsText() const;
    BOOL CanBuyMore() const;
    // The statistic fields of the item and the transport: id -> value.
    std::vector<std::pair<int, int>> Statistics() const;

    // Facing buttons (+1 next, -1 previous); the icon library frame the facing gives.
    void StepFacing(int step);
    int LibraryFrame() const;
    // The experience edit left: bars follow when auto bars is on.
    void ExperienceLeft();
    // Names combo entry (0 "Default name").
    void ChooseName(int entry);

    // Buy: appends one unit; its index, or -1 when nothing was added.
    int Buy();
    // Remove / embark the added unit at addedPos (the last when none); FALSE when nothing changed.
    BOOL RemoveAdded();
    BOOL EmbarkAdded(wxWindow* anchor = nullptr);

    FileGAM& game;

private:
    void ReadSlots();
    BOOL Passes(const SEqp& e, int code) const;
    BOOL TransportPasses(const SEqp& e, int code, const SEqp& item) const;
    CString AddedLine(int index) const;
    int itemCount = 0;
};

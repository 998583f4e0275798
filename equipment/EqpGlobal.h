#pragma once
// The global equipment changes without their window: a filter over every item of an e-file
// and one pass of changes over the items that pass it. The dialog moves its controls into this
// record and back; the opener presets the filter from the equipment view.
//
// Every value written is clamped to its field. The misc. page's face offset and maximum units
// start at 255, "no change", and the hangar count and intercept range at -1: a pass in which
// the user set nothing changes no byte. Icon copies write the whole 8-byte field.
#include "equipment/EqpPages.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <vector>

class EFile;
struct SEqp;

// The statistics and sounds that have a condition box, in the order the filter tests them.
enum EqpGlobalStat : int {
    kGsAA,
    kGsAD,
    kGsAmmo,
    kGsCD,
    kGsCost,
    kGsFuel,
    kGsGD,
    kGsHA,
    kGsIni,
    kGsNA,
    kGsRange,
    kGsRDM,
    kGsSA,
    kGsSpot,
    kGsMov,
    kGsBomber,
    kGsMovSound,
    kGsAtkSound,
    kGsDieSound,
    kGsCount
};
// The change boxes that take an expression besides the statistics and sounds, which keep their
// EqpGlobalStat numbers: a change box is 0 .. kGcCount - 1.
enum EqpGlobalChangeBox : int { kGcYearFrom = kGsCount, kGcYearTo, kGcFronts, kGcFactions, kGcCount };
// The filter boxes that take typed text to test by: the conditions keep their EqpGlobalStat
// numbers, the two masks follow; a filter box is 0 .. kGfCount - 1.
enum EqpGlobalFilterBox : int { kGfFronts = kGsCount, kGfFactions, kGfCount };
struct SEqpGlobalStatInfo {
    int condId;        // condition box
    const char* label; // its label
    int changeId;      // change box
    const char* key;   // picture key of the change box; null for the sounds
};
extern const SEqpGlobalStatInfo kEqpGlobalStats[kGsCount];
// The sixteen movement methods as the dialog lists them.
extern const char* const kEqpGlobalMoveMethods[16];
extern const char* const kEqpGlobalMonths[12];
// Entries of "By Special" from index 2 on (bit = index - 2); null past bit 49.
const char* EqpGlobalSpecialEntry(int bit);

struct SEqpGlobalMisc {
    BOOL recon = FALSE, wildWeasel = FALSE, supply = FALSE;
    int hangars = -1; // -1: no change
    uint16_t hangarWeight = 0;
    int baseStrength = 0;    // 0: no change
    int faceOffset = 255;    // 255: no change
    int maxUnits = 255;      // 255: no change
    int interceptRange = -1; // -1: no change
};

class CEqpGlobalData {
public:
    explicit CEqpGlobalData(EFile& efile);

    // ---- filter ----
    std::vector<int> countryList, classList; // preset by the opener; empty: no test
    int countryFilter = 0;                   // 0 none, k: IsEqpOfCountry(k - 1)
    int classFilter = 0;                     // 0 none, k: class k - 1
    int movementFilter = 0;                  // 0 none, k: method k - 1
    int targetFilter = 0;
    int airFilter = 0;
    int specialFilter = 0; // 0 none, 1 without any attribute, k: special bit k - 2
    CString conditions[kGsCount];
    CString nameFilter, customFilter;
    int codeFrom = 0, codeTo = 0;
    CString availFrom, availTo, expireFrom, expireTo;
    CString frontsFilter, factionsFilter;
    BOOL exactFronts = FALSE, exactFactions = FALSE;

    // Trims every filter box; the first whose text is neither empty (no test) nor what it
    // tests by (a condition, an unsigned mask), or -1 when every box passes.
    int FirstBadFilter();
    // The refusal of a filter box's text: its name, the text and what it may hold.
    CString BadFilterText(int box) const;

    // ---- changes ----
    CString expressions[kGsCount]; // by EqpGlobalStat; kGsAA.. kGsDieSound
    CString frontsChange, factionsChange, yearFrom, yearTo;
    int monthFrom = 0, monthTo = 0; // 0 no change, 1 "not set", 2..13 January..December
    int countryChange = 0;          // 0 no change, k: country k - 1
    int classChange = 0;            // 0 no change, k: class k
    int movementChange = 0, targetChange = 0, airChange = 0;
    CString defaultIcon;
    int enable = 1; // 1 sets the marked bits, 0 clears them
    BOOL setAllIcons = FALSE, emptyItem = FALSE;
    CString newName, newCustom;
    uint64_t specialBoxes = 0; // bit k: box of attribute k checked
    SEqpTransportPage transports;
    SEqpGlobalMisc misc;
    uint16_t attachBoxes = 0; // bits 1..12

    // ---- results ----
    int matchCount = 0;
    int checked = 0, changed = 0;
    // Whether any pass of this opening changed an item (the opener then refreshes), and how many
    // items all passes changed.
    BOOL changedFlag = FALSE;
    int totalChanged = 0;

    // Dialog start: the code range 0 .. item count and the misc. page's "no change" values.
    void Start();
    // The filter over every item; the codes that pass appended to *list when given.
    int CountMatches(std::vector<int>* list = nullptr);
    BOOL Passes(int code);
    // The text of a change box (EqpGlobalStat or EqpGlobalChangeBox) and the name a refusal
    // gives it.
    CString& ChangeText(int box);
    static const char* ChangeName(int box);
    // Trims every change box; the first whose text is neither empty (no change), a number nor a
    // change expression, or -1 when every box passes.
    int FirstBadChange();
    // The refusal of a change box's text: its name, the text and what it may hold.
    CString BadChangeText(int box);
    // One "Make changes" pass (nothing at all while a change or filter box holds a text
    // FirstBadChange or FirstBadFilter refuses: the dialog refuses it first): nothing without a match; else the changes applied to every match,
    // "%d Units Checked \n%d Units Changed settings\n\n" shown and, when an item changed, the
    // e-file marked modified. Returns the number of items changed.
    int MakeChanges();
    // The changes on one item; TRUE when a byte of it changed.
    BOOL ChangeItem(int code);
    // "=" in an upper bound copies the lower bound; each date box normalised to "YYYY-MM".
    void NormalizeDates();
    CString MatchText() const;

    EFile& efile;
};

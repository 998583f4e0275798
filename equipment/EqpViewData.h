#pragma once
// The equipment view's decisions without its window: the list with its filters and sort, the
// edits of the current entry's fields (each writes only what differs and refuses what the
// record cannot hold), entry 0's "BYEAR" and "SPBASE" switches, and the "Misc." page.
#include "equipment/EqpPickerList.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <vector>

class EFile;
struct SEqp;

// The sort kinds of the view (the list mode given to the list texts).
extern const char* const kEqpViewSorts[22];
// The special filter's entries: 0 none, 1 "Without any attribute", 2..54 special bit k - 2.
constexpr int kEqpSpecialFilterCount = 55;

struct SEqpViewFilters {
    int country = 0;  // 0 none, else country + 1
    int cls = 0;      // 0 none, else the class
    int movement = 0; // 0 none, else method + 1
    CString availFrom, availTo, expireFrom, expireTo, availAt;
    int sortKind = 0;
    BOOL bySortKey = FALSE;
    CString sortKey;
    BOOL canBuy = FALSE, noBuy = FALSE, noOrgTransport = FALSE, orgTransport = FALSE, airborne = FALSE;
    unsigned fronts = 0, factions = 0;
    BOOL exactFronts = FALSE, exactFactions = FALSE;
    int special = 0;
    BOOL havingSpecial = TRUE;
    CString nameSearch; // lower case
    BOOL countryList = FALSE, classList = FALSE, keepList = FALSE, validCountry = FALSE;
    std::vector<int> countries, classes;
    int iconSet = 0;

    // "Clear Filter": everything but the sort kind, "Having special" and "If Country".
    void Clear();
};

class CEqpViewData {
public:
    explicit CEqpViewData(EFile& efile) : efile(efile) {}

    // Refills the list; the row of the current entry, else row 0 and its entry become current. Returns the number of lines.
    int FillList();
    BOOL Passes(int i) const;
    // " Shown: %d / %d".
    CString ShownText() const;
    // The current entry's line rewritten in place.
    void RefreshListLine();
    // The entry of a list row becomes current.
    void SelectRow(int row);
    // "Filter by SortKey": the current entry's value of the sort kind, in the icon set the list
    // shows, becomes the key.
    void TakeSortKey();
    // "><": the filters take the current entry's country and class.
    void FilterOnCurrent();
    // A typed date rewritten (1738 takes 1737 as "=", 1596 takes 1595).
    void NormalizeDates();

    EFile& efile;
    SEqpViewFilters f;
    std::vector<SEqpListLine> lines;
    int row = 0;
    int current = 0; // e-code of the current entry

private:
    // The date filters as year * 100 + month (-1 for none), taken by each FillList.
    struct {
        int availFrom = -1, availTo = -1, expireFrom = -1, expireTo = -1, availAt = -1;
        bool any = false;
    } m_dates;
};

// Edits of the current entry. Each returns TRUE when it wrote something; a value the record
// cannot hold is refused with *error set (the entry keeps its value).
class CEqpFieldEdits {
public:
    explicit CEqpFieldEdits(EFile& efile) : efile(efile) {}

    // A statistic box (the ids of the view's boxes; 1110 the prestige cost, 0..786,420).
    BOOL EditStat(int code, int id, int value, CString* error);
    // Combos: movement 1132, target 1134, type 1139, class 1129, months 1113 / 1127; -1 writes
    // nothing. Country 1128: the last entry (the texts' country count) stores 255.
    BOOL EditCombo(int code, int id, int index);
    // Years 1112 / 1115: base year .. base year + 255.
    BOOL EditYear(int code, int id, int year, CString* error);
    BOOL EditMask(int code, int id, unsigned value);
    // The name; for entry 0 also its switches: "BYEAR" followed by digits sets the base year
    // (none: 1900), "SPBASE" turns base strengths on. *listChanged: the list must be refilled.
    BOOL EditName(int code, const CString& name, BOOL* switchesChanged);
    BOOL EditCustomName(int code, const CString& name);
    // The icon name of a set: upper-cased, at most six characters and a terminating zero.
    BOOL EditIcon(int code, int set, CString name);
    // "All same": the default icon into the other three sets.
    BOOL CopyDefaultIcon(int code);
    // The rarity box: the cost that rarity gives is stored; a rarity that is no number of 0 or
    // more, or whose cost the cost word cannot hold, is refused, and so is any rarity for an item
    // whose statistics give no power (its cost stays).
    BOOL EditRarity(int code, double rarity, CString* error);
    // The rarity box's text: the rarity shown is rounded (EqpRarityText), so that very text is
    // no new rarity and changes nothing; other text must be a number (a dot for decimals).
    BOOL EditRarityText(int code, CString text, CString* error);

    EFile& efile;

private:
    SEqp* Entry(int code);
};

// The base year and "SPBASE" switch that entry 0's name sets.
void ApplyEntryZeroSwitches(const char* name);

// The "Misc." page.
struct SEqpMiscValues {
    BOOL recon = FALSE, wildWeasel = FALSE, supply = FALSE, noMissions = FALSE;
    int hangars = 0;
    int faceOffset = 0;
    int baseStrength = 0;
    int maxUnits = 0;
    uint16_t hangarWeight = 0;
    int interceptRange = -1;

    void Load(const SEqp& e);
    // What the page writes, unless in bulk-change mode (then nothing): TRUE when the entry
    // changed. A negative hangar count or more than 255 units are refused.
    BOOL Store(SEqp& e, int mode, CString* error) const;
};
// The entry may intercept: fighters, flak, air defence, classes from 17, or the "CAN Air Atk"
// or "AD Support" attributes.
BOOL EqpCanIntercept(const SEqp& e);
// "No use A.Mission" and the three mission boxes: enabled only for fighters and bombers of an
// e-file that may be edited, the three only while "No use A.Mission" is clear.
void EqpMissionBoxes(const SEqp& e, BOOL canEdit, BOOL* noMissionsOn, BOOL* missionsOn);

// The tool tip of a control of the view; empty for a control without one. The computed "Change"
// text needs the current entry (null: none).
CString EqpViewTooltip(int id, BOOL specialMode, const SEqp* current);

// "Carrier Weight": every other entry that can be hosted by the entry (when it has hangars) or
// that can host it (of its country when it is multi-country); the list for "View Data" kind 5.
std::vector<uint16_t> EqpCarrierMatches(EFile& efile, int code);

// An item's power: range cubed, movement, initiative, the squares of the attacks on soft, hard
// and air targets and of the ground and air defences, and ten times the target type; 0 for an
// item without cost or a power below 1.
double EqpPower(const SEqp& e);
// cost word squared / power; 0 without cost, 99.9 for a power below 1.
double EqpRarity(const SEqp& e);
// The rarity as the rarity box shows it (rounded to six digits).
CString EqpRarityText(const SEqp& e);
// The prestige cost a rarity gives: ceil(sqrt(rarity x power)) x 12, the power taken from the
// statistics also for an item without a cost yet.
long long EqpCostFromRarity(double rarity, const SEqp& e);
// The hidden label of the names' total length: the names text holds at most 65,535 characters.
CString EqpNamesText(int totalLength);

/*
 * Builds the list of equipment items a view shows from the e-file's entries, and applies
 * single-field edits to those entries. FillList turns the date filters into numbers, runs Passes
 * over the entries, sorts the lines that remain and finds the current item's row again. The edit
 * methods get their entry through Entry, check the input and return TRUE only for a change, so
 * FALSE means either refused or already so. The base year and the base-values mode are shared
 * program settings, set again when entry 0 is renamed. Tooltips, carrier matches and the
 * arithmetic between cost and rarity follow the same entries.
 */
#include "equipment/EqpViewData.h"

#include "core/CSet.h"
#include "core/TextFormat.h"
#include "data/EFile.h"
#include "data/EqpDateText.h"
#include "data/FileEQP.h"
#include "data/GameTexts.h"
#include "data/SEqp.h"
#include "equipment/EqpItemCommands.h"
#include "icons/CFakefile.h"
#include "platform/base/CodePage.h"
#include "data/CarrierHangars.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <strings.h>

// The position of a text is its sort kind. Passes tests kinds 1, 2, 19 and 20 by number, so a text
// moved or inserted here needs those tests changed with it.
const char* const kEqpViewSorts[22] = {"Code number",
                                       "Name",
                                       "Custom",
                                       "Available date",
                                       "Expiration Date",
                                       "Months Validity",
                                       "Prestige cost",
                                       "Icon",
                                       "Target",
                                       "Special Atrib.",
                                       "Transports",
                                       "Speed",
                                       "Country",
                                       "Class",
                                       "Movement Sound",
                                       "Attack Sound",
                                       "Die Sound",
                                       "Containers",
                                       "Transport weight",
                                       "Only Flagged as used",
                                       "Not Flagged (unused)",
                                       "Pedia"};

// Zero, an empty text or FALSE switches a filter off. The sort kind, the icon set, the sort key
// and the chosen country and class lists are not touched; the key and the two lists have no effect
// while their switches are FALSE.
void SEqpViewFilters::Clear()
{
    country = cls = movement = 0;
    availFrom.Empty();
    availTo.Empty();
    expireFrom.Empty();
    expireTo.Empty();
    availAt.Empty();
    nameSearch.Empty();
    bySortKey = countryList = classList = keepList = FALSE;
    fronts = factions = 0;
    special = 0;
    exactFronts = exactFactions = FALSE;
    canBuy = noBuy = noOrgTransport = orgTransport = airborne = FALSE;
}

namespace {

// Without exact, a 0 on either side matches everything and otherwise one common bit is enough:
// filter 6 passes mask 4 and mask 0, but not mask 1. With exact, filter 6 passes only mask 6, and
// filter 0 only mask 0.
BOOL MaskPasses(unsigned filter, unsigned mask, BOOL exact)
{
    if (exact)
        return mask == filter;
    return filter == 0 || mask == 0 || (filter & mask) != 0;
}

// Reads the eight bytes starting at Special1 as one number, so that a special can be tested by its
// bit position. The memcpy avoids a misaligned or wrongly typed read; which byte holds the low
// bits follows the machine's byte order.
uint64_t SpecialBits(const SEqp& e)
{
    uint64_t v = 0;
    std::memcpy(&v, &e.Special1, 8);
    return v;
}

// The code page's case folds as tables: the filters fold every name of the file on each fill.
struct FoldTables {
    char upper[256];
    char lower[256];
};

// The tables are built on the first call and shared afterwards. Index them with an unsigned char:
// a plain char above 127 may be negative and would read before the table.
const FoldTables& Folds()
{
    static const FoldTables t = [] {
        FoldTables f{};
        for (int c = 0; c < 256; ++c) {
            f.upper[c] = plat::ToUpper1252(static_cast<char>(c));
            f.lower[c] = plat::ToLower1252(static_cast<char>(c));
        }
        return f;
    }();
    return t;
}

} // namespace

// An item has to pass each filter that is set; the first one it fails ends the test. The index is
// not checked here, and m_dates must already match the date texts, which FillList sees to before
// its loop.
BOOL CEqpViewData::Passes(int i) const
{
    const SEqp& e = efile.entries[i];
    if (f.countryList && !f.countries.empty() &&
        std::find(f.countries.begin(), f.countries.end(), e.Country) == f.countries.end())
        return FALSE;
    if (f.classList && !f.classes.empty() &&
        std::find(f.classes.begin(), f.classes.end(), e.Class) == f.classes.end())
        return FALSE;
    if (f.validCountry && (e.Country == 0 || e.Country > efile.texts.countryCount))
        return FALSE;
    // The filter value is one above the country index because 0 means no filter: 1 asks for
    // country 0.
    if (f.country > 0 && !efile.IsEqpOfCountry(i, f.country - 1))
        return FALSE;
    if (f.cls > 0 && e.Class != f.cls)
        return FALSE;
    // Shifted by one for the same reason: filter 1 selects MovMethod 0.
    if (f.movement > 0 && e.MovMethod + 1 != f.movement)
        return FALSE;
    // The two switches are tested separately, so with both set no item passes. The transport pair
    // below works the same way.
    if ((f.canBuy && !e.CanBuy()) || (f.noBuy && e.CanBuy()))
        return FALSE;
    if ((f.noOrgTransport && e.IsGroundTransportable()) || (f.orgTransport && !e.IsGroundTransportable()))
        return FALSE;
    if (m_dates.any) {
        // Year and month as one number: the order of the "YYYY-MM" texts without formatting them.
        const int base = theSettings.BaseYear;
        // With base year 1900, YearAvail 39 and MonthAvail 9 give 193909. The expiry key is added
        // to base * 100, so both numbers are on the scale that YearMonthKey produces.
        const int a = (base + e.YearAvail) * 100 + e.MonthAvail;
        const int x = base * 100 + e.ExpiryKey();
        // A bound of -1 is off, and the bounds themselves are included. The availAt date asks for
        // both ends: with 194106, an item available from 194001 and expiring at 194212 passes, and
        // one expiring at 194105 does not.
        if ((m_dates.availFrom >= 0 && a < m_dates.availFrom) ||
            (m_dates.availTo >= 0 && a > m_dates.availTo) ||
            (m_dates.expireFrom >= 0 && x < m_dates.expireFrom) ||
            (m_dates.expireTo >= 0 && x > m_dates.expireTo) ||
            (m_dates.availAt >= 0 && (a > m_dates.availAt || x < m_dates.availAt)))
            return FALSE;
    }
    if (!MaskPasses(f.fronts, e.Fronts, f.exactFronts) ||
        !MaskPasses(f.factions, e.Factions, f.exactFactions))
        return FALSE;
    // These two sort kinds filter by themselves, without bySortKey. They depend on the usage
    // counters, so their result changes when items are flagged or cleared.
    if ((f.sortKind == 20 && e.UsedCount > 0) || (f.sortKind == 19 && e.UsedCount < 1))
        return FALSE;
    if (f.airborne && !(e.TransportFlags & kTrAirborne))
        return FALSE;
    // The key may stand anywhere in the item's value, not only at its start. It is compared as it
    // is, without folding it here.
    if (f.bySortKey) {
        if (f.sortKind == 1 || f.sortKind == 2) {
            // The name keys, folded in place: the same text the mode value gives, without
            // building it for every item.
            const char* src = f.sortKind == 1 ? e.Denomination : e.CustomName;
            // One byte more than the field, because a name that fills its field has no terminator
            // of its own.
            char key[sizeof e.Denomination + 1];
            size_t n = strnlen(src, sizeof e.Denomination);
            const FoldTables& fold = Folds();
            for (size_t c = 0; c < n; ++c)
                key[c] = fold.upper[static_cast<unsigned char>(src[c])];
            // TakeSortKey trims trailing blanks from its key, so they are dropped on this side
            // too.
            while (n > 0 && key[n - 1] == ' ')
                --n;
            key[n] = '\0';
            if (!std::strstr(key, f.sortKey.GetString()))
                return FALSE;
        } else {
            CString key = efile.GetEqpModeValue(i, f.sortKind, f.iconSet);
            key.TrimRight(" ");
            if (key.Find(f.sortKey.GetString()) < 0)
                return FALSE;
        }
    }
    // 1 stands for no special at all, and from 2 on the value picks bit value - 2: 2 tests bit 0
    // and 5 tests bit 3.
    if (f.special > 0) {
        const uint64_t bits = SpecialBits(e);
        BOOL pass = f.special == 1 ? bits == 0 : ((bits >> (f.special - 2)) & 1) != 0;
        // Turned round, value 1 selects the items that have at least one special.
        if (!f.havingSpecial)
            pass = !pass;
        if (!pass)
            return FALSE;
    }
    // Only the item's name is folded to lower case here, so the search text has to arrive in lower
    // case to match letters.
    if (!f.nameSearch.IsEmpty()) {
        char name[sizeof e.Denomination + 1];
        const size_t n = strnlen(e.Denomination, sizeof e.Denomination);
        const FoldTables& fold = Folds();
        for (size_t c = 0; c < n; ++c)
            name[c] = fold.lower[static_cast<unsigned char>(e.Denomination[c])];
        name[n] = '\0';
        if (!std::strstr(name, f.nameSearch.GetString()))
            return FALSE;
    }
    if (f.keepList && !UsesFakeIcon(efile, i))
        return FALSE;
    return TRUE;
}

namespace {

// A "YYYY-MM" filter text as year * 100 + month; -1 for an empty text.
int YearMonthKey(const CString& text)
{
    // -1 cannot result from digits, which makes it a clear mark for a filter that is off.
    if (text.IsEmpty())
        return -1;
    // "1939-09" gives 193909 and "1939" alone gives 193900. A text that is not empty but has no
    // digits gives 0, which still counts as a set filter.
    int year = 0, month = 0, i = 0;
    const int n = text.GetLength();
    // The limit ends the loop at seven digits at most, so that year * 100 + month still fits an
    // int.
    while (i < n && text[i] >= '0' && text[i] <= '9' && year < 1000000)
        year = year * 10 + (text[i++] - '0');
    if (i < n && text[i] == '-')
        ++i;
    while (i < n && text[i] >= '0' && text[i] <= '9' && month < 1000)
        month = month * 10 + (text[i++] - '0');
    return year * 100 + month;
}

// The list's order is strcasecmp's, stable. Comparing whole lines through strcasecmp was most of a
// fill's time, so each line carries its first 16 bytes folded the way strcasecmp folds them (the
// locale's tolower), packed big-endian so that integer order is byte order; strcasecmp only looks
// at the rest of two lines whose beginnings fold alike.
struct SCaselessRef {
    // Unused bytes stay 0, which puts a shorter text before a longer one that begins with it: "ab"
    // comes before "abc".
    uint64_t head[2];
    // Points into the string of the line, so the lines must not be moved or changed before the
    // sort is finished.
    const char* text;
    // The line's place before sorting, used to fetch it afterwards.
    uint32_t pos;
    bool shortText; // the whole line fits in the head
};

// Sorts small references instead of the lines and then moves each line once into its new place.
// Lines that read alike keep the order they came in, which from FillList is item order.
void SortCaseless(std::vector<SEqpListLine>& lines)
{
    if (lines.size() < 2)
        return;
    unsigned char fold[256];
    for (int c = 0; c < 256; ++c)
        fold[c] = static_cast<unsigned char>(std::tolower(c));
    std::vector<SCaselessRef> refs(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        SCaselessRef& r = refs[i];
        // Read as unsigned bytes, so that accented letters above 127 are valid table indexes and
        // sort after ASCII.
        const unsigned char* p = reinterpret_cast<const unsigned char*>(lines[i].text.GetString());
        uint64_t h[2] = {0, 0};
        int n = 0;
        // The first byte goes to the top of its word: n = 0 shifts by 56, n = 7 by 0, and n = 8
        // starts the second word at 56 again.
        for (; n < 16 && p[n]; ++n)
            h[n >> 3] |= uint64_t(fold[p[n]]) << (56 - 8 * (n & 7));
        r.head[0] = h[0];
        r.head[1] = h[1];
        r.text = reinterpret_cast<const char*>(p);
        r.pos = static_cast<uint32_t>(i);
        // A text of exactly 16 characters does not count as short; its rest is the empty string at
        // text + 16, which can still be compared.
        r.shortText = n < 16;
    }
    std::stable_sort(refs.begin(), refs.end(), [](const SCaselessRef& a, const SCaselessRef& b) {
        if (a.head[0] != b.head[0])
            return a.head[0] < b.head[0];
        if (a.head[1] != b.head[1])
            return a.head[1] < b.head[1];
        // Equal folded heads end at the same byte: a short line equals the other.
        return !a.shortText && strcasecmp(a.text + 16, b.text + 16) < 0;
    });
    std::vector<SEqpListLine> sorted;
    sorted.reserve(lines.size());
    // The text pointers in refs are not used from here on, so the strings may now be moved out of
    // the old lines.
    for (const SCaselessRef& r : refs)
        sorted.push_back(std::move(lines[r.pos]));
    lines.swap(sorted);
}

} // namespace

// Rebuilds the whole list and returns the number of lines. The current item stays selected if the
// filters still let it through. With no entries, or when nothing passes, current keeps its value
// and row is 0.
int CEqpViewData::FillList()
{
    // Parsed once per fill rather than once per item; Passes reads only these numbers, not the
    // texts.
    m_dates.availFrom = YearMonthKey(f.availFrom);
    m_dates.availTo = YearMonthKey(f.availTo);
    m_dates.expireFrom = YearMonthKey(f.expireFrom);
    m_dates.expireTo = YearMonthKey(f.expireTo);
    m_dates.availAt = YearMonthKey(f.availAt);
    m_dates.any = m_dates.availFrom >= 0 || m_dates.availTo >= 0 || m_dates.expireFrom >= 0 ||
                  m_dates.expireTo >= 0 || m_dates.availAt >= 0;
    lines.clear();
    row = 0;
    if (!efile.HasEntries() || efile.count == 0)
        return 0;
    lines.reserve(efile.count);
    for (int i = 0; i < efile.count; ++i)
        if (Passes(i))
            lines.push_back({efile.GetEqpListText(i, f.sortKind, f.iconSet), i});
    // Has to come before the search for the current item, as sorting changes the rows.
    SortCaseless(lines);
    row = 0;
    bool found = false;
    // The row is found by its item: two items may read alike (a clone, a copied e-code).
    for (size_t r = 0; r < lines.size(); ++r)
        if (lines[r].code == current) {
            row = static_cast<int>(r);
            found = true;
            break;
        }
    // A current entry the filters leave out gives way to the first line.
    if (!found && !lines.empty())
        current = lines[0].code;
    return static_cast<int>(lines.size());
}

// The total is the entry count of the file, with entry 0 included, as the list loop also starts
// there.
CString CEqpViewData::ShownText() const
{
    return FormatStr(" Shown: %d / %d", static_cast<int>(lines.size()), static_cast<int>(efile.count));
}

// Replaces the text in place. The line is neither sorted nor filtered again, so after an edit it
// may stand out of order until the next FillList.
void CEqpViewData::RefreshListLine()
{
    // Only the current item's own row: another item's row keeps its line.
    if (row < 0 || row >= static_cast<int>(lines.size()) || lines[static_cast<size_t>(row)].code != current)
        return;
    lines[static_cast<size_t>(row)].text = efile.GetEqpListText(current, f.sortKind, f.iconSet);
}

// A row outside the list is pulled to the nearest end: with 10 lines, -3 selects row 0 and 50
// selects row 9. On an empty list both row and current stay as they are.
void CEqpViewData::SelectRow(int r)
{
    if (lines.empty())
        return;
    if (r < 0)
        r = 0;
    if (r >= static_cast<int>(lines.size()))
        r = static_cast<int>(lines.size()) - 1;
    row = r;
    current = lines[static_cast<size_t>(r)].code;
}

// Takes the current item's value for the chosen sort kind as the key that Passes looks for. Only
// the key is set: bySortKey has to be switched on, and the list filled again, by the caller.
void CEqpViewData::TakeSortKey()
{
    f.sortKey = efile.GetEqpModeValue(current, f.sortKind, f.iconSet);
    f.sortKey.TrimRight(" ");
}

// Sets the class and country filters only; other filters stay in force and the list is not
// refilled here. A current index outside the file leaves the filters alone.
void CEqpViewData::FilterOnCurrent()
{
    if (current < 0 || current >= efile.count)
        return;
    f.cls = efile.entries[current].Class;
    f.country = efile.texts.CountryFilterIndex(efile.entries[current].Country);
}

// The order matters: each "from" text is brought into form first because it is then handed on when
// its "to" text is normalized.
void CEqpViewData::NormalizeDates()
{
    NormalizeYearMonthText(f.availFrom, FALSE, CString());
    NormalizeYearMonthText(f.availTo, TRUE, f.availFrom);
    NormalizeYearMonthText(f.expireFrom, FALSE, CString());
    NormalizeYearMonthText(f.expireTo, TRUE, f.expireFrom);
    NormalizeYearMonthText(f.availAt, FALSE, CString());
}

// The one way the edit methods reach an entry. A null result makes them return FALSE without an
// error text.
SEqp* CEqpFieldEdits::Entry(int code)
{
    // A code at or past the count names no entry: nothing is written (entry 0 describes the file).
    if (!efile.HasEntries() || code < 0 || code >= efile.count)
        return nullptr;
    return &efile.entries[code];
}

// An error text is set only for a value out of range. An unknown code or id and an unchanged value
// return FALSE silently, so the caller can tell them from a refusal by the text.
BOOL CEqpFieldEdits::EditStat(int code, int id, int value, CString* error)
{
    SEqp* e = Entry(code);
    if (!e)
        return FALSE;
    if (id == 1110) {
        // The highest cost is 65535 * 12 = 786420, the most that 16 bits of stored units can hold.
        if (value < 0 || value > 0xFFFF * 12) {
            if (error)
                *error = FormatStr("Please enter an integer between 0 and %d.", 0xFFFF * 12);
            return FALSE;
        }
        // The cost is kept in units of 12: 100 and 96 store the same 8.
        if (value / 12 == e->Cost)
            return FALSE;
        e->PrestigeCost(&value);
        return TRUE;
    }
    // The remaining ids name fields of one byte, so a pointer to the field lets them share the
    // range check, the comparison and the write.
    uint8_t* field = nullptr;
    switch (id) {
    case 1108: field = &e->AA; break;
    case 1097: field = &e->AD; break;
    case 1101: field = &e->Ammo; break;
    case 1098: field = &e->CD; break;
    case 1100: field = &e->Fuel; break;
    case 1096: field = &e->GD; break;
    case 1106: field = &e->HA; break;
    case 1103: field = &e->Ini; break;
    case 1109: field = &e->NA; break;
    case 1102: field = &e->Range; break;
    case 1099: field = &e->RDM; break;
    case 1107: field = &e->SA; break;
    case 1104: field = &e->Spot; break;
    case 1105: field = &e->MovRange; break;
    case 1130: field = &e->BombCode; break;
    default: return FALSE;
    }
    if (value < 0 || value > 255) {
        if (error)
            *error = "Please enter an integer between 0 and 255.";
        return FALSE;
    }
    if (*field == value)
        return FALSE;
    *field = static_cast<uint8_t>(value);
    return TRUE;
}

// The position in the combo box is itself the stored value, so the order of the box must match the
// codes in the file. Country is the one exception.
BOOL CEqpFieldEdits::EditCombo(int code, int id, int index)
{
    SEqp* e = Entry(code);
    if (!e || index < 0)
        return FALSE;
    uint8_t* field = nullptr;
    int value = index;
    switch (id) {
    case 1132: field = &e->MovMethod; break;
    case 1134: field = &e->Target; break;
    case 1139: field = &e->Air; break;
    case 1129: field = &e->Class; break;
    case 1113: field = &e->MonthAvail; break;
    case 1127: field = &e->MonthExpired; break;
    case 1128:
        field = &e->Country;
        // The last entry is "-- No Country".
        if (index >= efile.texts.countryCount) {
            // A stored code at or past the country count already reads as no country. Choosing
            // that line again leaves such a code as it is instead of turning it into 255 and
            // reporting a change.
            if (e->Country >= efile.texts.countryCount)
                return FALSE;
            value = 255;
        }
        break;
    default: return FALSE;
    }
    if (*field == value)
        return FALSE;
    *field = static_cast<uint8_t>(value);
    return TRUE;
}

// The entry keeps the years since the base year in one byte. With base 1900 the range is 1900 to
// 2155, and 1939 is stored as 39; a change of the base year therefore shifts the dates of the
// items without touching them.
BOOL CEqpFieldEdits::EditYear(int code, int id, int year, CString* error)
{
    SEqp* e = Entry(code);
    if (!e)
        return FALSE;
    const int base = theSettings.BaseYear;
    if (year < base || year > base + 255) {
        if (error)
            *error = FormatStr("Please enter a year between %d and %d.", base, base + 255);
        return FALSE;
    }
    // 1112 is the available year; whatever other id arrives here edits the expiry year.
    uint8_t& field = id == 1112 ? e->YearAvail : e->YearExpired;
    if (field == year - base)
        return FALSE;
    field = static_cast<uint8_t>(year - base);
    return TRUE;
}

// 2367 edits the fronts and whatever other id the factions. The full 32 bits are accepted, so
// there is no range check or error text.
BOOL CEqpFieldEdits::EditMask(int code, int id, unsigned value)
{
    SEqp* e = Entry(code);
    if (!e)
        return FALSE;
    uint32_t& field = id == 2367 ? e->Fronts : e->Factions;
    if (field == value)
        return FALSE;
    field = value;
    return TRUE;
}

// Sets the two program settings from the words in a name, in capitals as written here. Without
// BYEAR the base year goes back to 1900, and without SPBASE the base-values mode is switched off.
void ApplyEntryZeroSwitches(const char* name)
{
    const char* by = std::strstr(name, "BYEAR");
    if (!by) {
        theSettings.BaseYear = 1900;
    } else {
        const char* p = by + 5;
        // Skips what stands between the word and its number: "BYEAR 1930" and "BYEAR=1930" both
        // give 1930. With no digit after the word the base year stays as it was.
        while (*p && (*p < '0' || *p > '9'))
            ++p;
        if (*p) {
            int year = 0;
            while (*p >= '0' && *p <= '9' && year < 100000)
                year = year * 10 + (*p++ - '0');
            theSettings.BaseYear = static_cast<uint16_t>(year);
        }
    }
    BaseValuesMode = std::strstr(name, "SPBASE") ? TRUE : FALSE;
}

// Changes the name and keeps the file's character total up to date. For entry 0 the name also
// carries settings, so those are applied at once and *switchesChanged tells the caller that values
// shown elsewhere may be out of date.
BOOL CEqpFieldEdits::EditName(int code, const CString& name, BOOL* switchesChanged)
{
    SEqp* e = Entry(code);
    if (switchesChanged)
        *switchesChanged = FALSE;
    if (!e)
        return FALSE;
    // Looked up before SetName overwrites the old name.
    const BOOL hadYear = std::strstr(e->Denomination, "BYEAR") != nullptr;
    const BOOL hadBase = std::strstr(e->Denomination, "SPBASE") != nullptr;
    // Cut before the comparison, so that a long text whose first 127 characters match the stored
    // name counts as no change.
    const CString cut = name.Left(127);
    if (std::strncmp(cut.GetString(), e->Denomination, sizeof e->Denomination) == 0)
        return FALSE;
    e->SetName(cut);
    efile.CountNameChars();
    if (code == 0) {
        // Kept from before the switches are applied, to compare with afterwards.
        const int oldYear = theSettings.BaseYear;
        const BOOL oldBase = BaseValuesMode;
        ApplyEntryZeroSwitches(e->Denomination);
        const BOOL hasYear = std::strstr(e->Denomination, "BYEAR") != nullptr;
        // A BYEAR in the old or the new name is enough for TRUE, even when the year comes out the
        // same; SPBASE counts only when it appears or disappears.
        if (switchesChanged)
            *switchesChanged =
                (hadYear || hasYear || hadBase != (std::strstr(e->Denomination, "SPBASE") != nullptr) ||
                 oldYear != theSettings.BaseYear || oldBase != BaseValuesMode)
                    ? TRUE
                    : FALSE;
    }
    return TRUE;
}

// Besides the name itself this keeps efile.customNameCount, the number of items with a custom
// name, in step: it changes only when a name goes from empty to filled or back, not when one text
// replaces another.
BOOL CEqpFieldEdits::EditCustomName(int code, const CString& name)
{
    SEqp* e = Entry(code);
    if (!e)
        return FALSE;
    const CString cut = name.Left(127);
    if (std::strncmp(cut.GetString(), e->CustomName, sizeof e->CustomName) == 0)
        return FALSE;
    // Has to be read before SetCustomName, or the old state is lost and the count drifts.
    const BOOL wasEmpty = e->CustomName[0] == '\0';
    e->SetCustomName(cut);
    const BOOL isEmpty = e->CustomName[0] == '\0';
    if (wasEmpty && !isEmpty)
        ++efile.customNameCount;
    else if (!wasEmpty && isEmpty && efile.customNameCount > 0)
        --efile.customNameCount;
    return TRUE;
}

// Upper case and the cut to six characters come before the comparison, so "tank0123" is compared
// and stored as "TANK01".
BOOL CEqpFieldEdits::EditIcon(int code, int set, CString name)
{
    SEqp* e = Entry(code);
    if (!e || set < 0 || set >= kEqpIconSets)
        return FALSE;
    name.MakeUpper();
    name = name.Left(6);
    if (name == e->GetIcon(set))
        return FALSE;
    CopyTextField(e->IconField(set), kEqpIconChars, name.GetString(), 6);
    return TRUE;
}

// Copies the icon of set 0 into the other sets. TRUE when at least one of them changed.
BOOL CEqpFieldEdits::CopyDefaultIcon(int code)
{
    SEqp* e = Entry(code);
    if (!e)
        return FALSE;
    const CString def = e->GetIcon(0).Left(6);
    BOOL changed = FALSE;
    for (int s = 1; s < kEqpIconSets; ++s) {
        // The whole field is compared, not just its text, so a difference in the bytes behind the
        // terminator counts as a change too.
        char before[kEqpIconChars];
        std::memcpy(before, e->IconField(s), sizeof before);
        CopyTextField(e->IconField(s), kEqpIconChars, def.GetString(), 6);
        changed = changed || std::memcmp(before, e->IconField(s), sizeof before) != 0;
    }
    return changed;
}

// Decides whether an item may keep an intercept range: Store sets the range to 0 for an item that
// fails this test.
BOOL EqpCanIntercept(const SEqp& e)
{
    return (e.Class == 11 || e.Class == 5 || e.Class == 10 || e.Class >= 17 ||
            e.HasSpecial(kSpCanAirAttack) || e.HasSpecial(kSpAdSupport))
               ? TRUE
               : FALSE;
}

// Tells which of the mission check boxes can be used. The "no missions" box stays usable while it
// is ticked, since the others are locked until it is cleared. Either result pointer may be null.
void EqpMissionBoxes(const SEqp& e, BOOL canEdit, BOOL* noMissionsOn, BOOL* missionsOn)
{
    const BOOL flyer = canEdit && (e.Class == 11 || e.Class == 12 || e.Class == 13);
    if (noMissionsOn)
        *noMissionsOn = flyer;
    if (missionsOn)
        *missionsOn = flyer && !(e.AirMissions & kAmNone);
}

void SEqpMiscValues::Load(const SEqp& e)
{
    recon = (e.AirMissions & kAmRecon) != 0;
    wildWeasel = (e.AirMissions & kAmWildWeasel) != 0;
    supply = (e.AirMissions & kAmSupply) != 0;
    noMissions = (e.AirMissions & kAmNone) != 0;
    hangars = e.HangarCap;
    faceOffset = e.FaceOffset;
    baseStrength = e.BaseStrength;
    maxUnits = e.MaxUnits;
    hangarWeight = e.HangarW;
    // An item that cannot fire at air shows 0, whatever range it has stored.
    interceptRange = EqpCanFireAtAir(e) ? e.GetInterceptRange() : 0;
}

// Writes the values back and returns TRUE only if the entry's bytes differ afterwards. Mode 1
// writes nothing. Both checks that can refuse come before the first write, so a refused call
// leaves the entry untouched.
BOOL SEqpMiscValues::Store(SEqp& e, int mode, CString* error) const
{
    if (mode == 1)
        return FALSE;
    if (hangars < 0) {
        if (error)
            *error = "Please enter an integer between 0 and 6.";
        return FALSE;
    }
    if (maxUnits < 0 || maxUnits > 255) {
        if (error)
            *error = "Please enter an integer between 0 and 255.";
        return FALSE;
    }
    SEqp before;
    std::memcpy(static_cast<void*>(&before), &e, sizeof e);
    // Only the low four bits are cleared for the four check boxes; the higher bits of the field
    // keep what they held.
    uint16_t missions = static_cast<uint16_t>(e.AirMissions & ~0x000F);
    missions |= (recon ? kAmRecon : 0) | (wildWeasel ? kAmWildWeasel : 0) | (supply ? kAmSupply : 0) |
                (noMissions ? kAmNone : 0);
    e.AirMissions = missions;
    // Too many hangars are lowered to 6 without a message, while a negative number was refused
    // above.
    e.HangarCap = static_cast<uint8_t>(hangars > 6 ? 6 : hangars);
    e.FaceOffset = static_cast<uint8_t>(faceOffset < 0 ? 0 : faceOffset > 255 ? 255 : faceOffset);
    // Outside the base-values mode, or with 0 or less, the stored base strength is kept.
    if (BaseValuesMode && baseStrength > 0)
        e.BaseStrength = static_cast<uint8_t>(baseStrength > 255 ? 255 : baseStrength);
    e.MaxUnits = static_cast<uint8_t>(maxUnits);
    e.HangarW = hangarWeight;
    // -1 means leave the range alone. For an item that can intercept, another negative number
    // becomes 1 and anything above 3 becomes 3, so 7 is stored as 3.
    if (interceptRange != -1) {
        int r = interceptRange;
        if (!EqpCanIntercept(e))
            r = 0;
        else if (r < 0)
            r = 1;
        else if (r > 3)
            r = 3;
        e.SetInterceptRange(r);
    }
    return std::memcmp(&before, &e, sizeof e) != 0 ? TRUE : FALSE;
}

namespace {

struct STipRow {
    int id;
    const char* text;
};

// Searched from the top by control id, and the first match wins: a second row with the same id
// would not be shown.
const STipRow kTips[] = {
    {1096, "Ground defense"},
    {1097, "Air Defense"},
    {1098, "Close defense"},
    {1099, "Range defense modifier"},
    {1100, "Fuel"},
    {1101, "Ammunition"},
    {1102, "Range"},
    {1103, "Initiative"},
    {1104, "Spotting range"},
    {1105, "Movement"},
    {1106, "Hard attack"},
    {1107, "Soft attack"},
    {1108, "Air attack"},
    {1109, "Naval attack"},
    {1110, "Cost. What you see is 12 * file stored data, so set multiples of 12"},
    {1118, "20XX.MEL file when Attack"},
    {1119, "10XX.MEL file when move"},
    {1125, "Name of the unit"},
    {1128, "Unit's country"},
    {1130, "How much fuel,Ammo for supression/destroyed a levelbomber makes on an attacked ground Unit"},
    {1132, "Movement method"},
    {1142, "Icon to be used for the selected iconset (might be included in the Datfile)"},
    {1857, "Rarity factor. Change this value and press TAB key (or select another textbox) to recalculate "
           "equipment "
           "cost. Use a dot for decimals"},
    {2367, "Define 'fronts' value for this item\r\nLeave zero to match any other 'front' value"},
    {2462, "Define 'factions' value for this item\r\nLeave zero to match any other 'factions' value"},
    {2471, "Items for first 31 countries can be set as available for multiple countries.\r\nWhen this button "
           "shows a "
           "'+' it means this unit is set as multi-country, otherwise is valid only for one country.\r\nThis "
           "was kept "
           "only for compatibility with PG2 equipment files, but it is not recomended to use in equipment "
           "having more "
           "than 31 countries"},
    {2553, "Alternative name of the unit.\r\nCan be a generic name, translation,or a detailed explanation "
           "not longer "
           "than 255 characters"},
    {1533, "Allow defining fronts and factions for this equipment"},
    {1393, "Paste any text from the Clipboard as selected item's name. You can use also Ctrl+T hotkey."},
    {1507, "Appends new items (1 or more). May be added empty or clone. You can use also Ctrl+A hotkey."},
    {1509, "Cut selected item to the clipboard."},
    {1511,
     "Inserts a new item before selected. May be inserted empty or clone. You can use also Ctrl+I hotkey."},
    {1746, "Empties selected item."},
    {1748, "Copy item to Clipboard."},
    {1749, "Paste Clipboard into selected item if it holds a text ot an equipment."},
    {2125, "Save current item to disk as single item file"},
    {2126, "Replace current item with data from a single item file."},
    {2130, "Report how many scenarios from a campaign use current item"},
    {2131, "Report how many scenarios on a folder, use current item"},
    {2133, "Click to see all 9 icons zoomed (similar as they will show in game at 640x480)"},
    {2223, "Data exchange. Copy, Swap or Move current item data to a new slot."},
    {2404,
     "Select 'active' iconset. Icon selection (either by typyng or hiting 'change' button) is made for this "
     "'active' iconset.\r\nScenarios can define a given iconset to change how units look (which icon to "
     "use)\r\nThe term 'Iconset' refers to the line of this combo"},
    {2612, "Click to make all icons same then defaul"},
    {2792, "Next view of this icon"},
    {2793, "Previous view of this icon"},
    {1595, "Only items expiring >= this YYYY-MM. You can type just two digit and it will become 19yy-12"},
    {1596, "Only items expiring <= this YYYY-MM. You can type just two digit and it will become 19yy-00"},
    {1606, "Clear Filter, so view all equipment"},
    {1728, "Use selected item sort key as filter"},
    {1737, "Only items available >= this YYYY-MM. You can type just two digit and it will become 19yy-00"},
    {1738, "Only items available <= this YYYY-MM. You can type just two digit and it will become 19yy-12"},
    {2030, "Load country and class filter based on current selected item"},
    {2218, "Filters those units which are available at a certain date defined in yyyy-mm format.\r\n(similar "
           "to avail / "
           "expire fields left to it)"},
    {2376, "filter items matching this 'fronts' value (using boolean AND condition)\r\nLeave empty or zero "
           "to disable"},
    {2377,
     "filter items matching this 'factions' value (using boolean AND condition)\r\nLeave empty or zero to "
     "disable"},
    {2498,
     "Can filter units having or not-having any special (depending if previous check-box is ticked or not)"},
    {2638,
     "When checked only exact values will be included (set to 0 to include only items with 0 f/f), otherwise "
     "items having the value will be included (0 will include all items)"},
    {2639,
     "When checked only exact values will be included (set to 0 to include only items with 0 f/f), otherwise "
     "items having the value will be included (0 will include all items)"},
    {2924, "Click to set, change or reset a multi-country filter"},
    {2940,
     "Show only items using a 'Fake' icon.\r\nA 'fake' icon is a kind of icon's nickname for a real icon "
     "(replacement icon)"},
    {2991,
     "Defines if special item selected in combo-box is filtering units having that special or not having it"},
    {3094, "When ticked, only itmes having a country (neither 'All-Countries' nor 'No-Country') are included "
           "in the "
           "list"},
};

// Holds only the ids whose meaning differs in special mode; other ids fall through to kTips.
const STipRow kSpecialModeTips[] = {
    {1097, "Naval Defense"}, {1099, "Artillery Attack"}, {1108, "Naval attack"}, {1109, "Fortress Siege"}};

} // namespace

// The text for a control id, or an empty string if there is none. The icon button 1373 is handled
// first because its text is built from the item, listing its icons for sets 0 to 3.
CString EqpViewTooltip(int id, BOOL specialMode, const SEqp* current)
{
    if (id == 1373) {
        if (!current)
            return "Click to select another icon";
        return FormatStr("%s , %s , %s , %s", current->GetIcon(0).GetString(),
                         current->GetIcon(1).GetString(), current->GetIcon(2).GetString(),
                         current->GetIcon(3).GetString());
    }
    if (specialMode)
        for (const STipRow& t : kSpecialModeTips)
            if (t.id == id)
                return t.text;
    for (const STipRow& t : kTips)
        if (t.id == id)
            return t.text;
    return CString();
}

// Works in both directions: for an item with hangars it finds the items that fit into them, and
// for one without it finds the carriers that can take it. The result holds item codes in ascending
// order and is empty for an invalid code.
std::vector<uint16_t> EqpCarrierMatches(EFile& efile, int code)
{
    std::vector<uint16_t> out;
    if (!efile.HasEntries() || code < 0 || code >= efile.count)
        return out;
    const SEqp& c = efile.entries[code];
    for (int i = 0; i < efile.count; ++i) {
        if (i == code)
            continue;
        const SEqp& e = efile.entries[i];
        // Two items that both have hangars are not matched with each other.
        if (c.HangarCap > 0 && e.HangarCap > 0)
            continue;
        // With a country mask of 0 the item is matched against those of all countries; otherwise
        // the other item must be valid for this item's own country.
        if (c.CountryMask != 0 && !efile.IsEqpOfCountry(i, c.Country))
            continue;
        if ((c.HangarCap > 0 && EqpFitsCarrier(&e, &c)) || (e.HangarCap > 0 && EqpFitsCarrier(&c, &e)))
            out.push_back(static_cast<uint16_t>(i));
    }
    return out;
}

namespace {

// The power the statistics give, whatever the cost: an item not priced yet is priced from it.
double StatsPower(const SEqp& e)
{
    auto sq = [](double v) { return v * v; };
    // Range counts cubed, movement and initiative singly, the attacks and defences squared. Range
    // 1, movement 5, initiative 5, SA 8, HA 10, AA 2, GD 10, AD 8 and target 1 give 1 + 5 + 5 + 64
    // + 100 + 4 + 100 + 64 + 10 = 353.
    const double power = sq(e.Range) * e.Range + e.MovRange + e.Ini + sq(e.SA) + sq(e.HA) + sq(e.AA) +
                         sq(e.GD) + sq(e.AD) + 10.0 * e.Target;
    return power < 1.0 ? 0.0 : power;
}

} // namespace

// An item without a cost reports no power; pricing such an item goes through StatsPower instead.
double EqpPower(const SEqp& e)
{
    return e.Cost == 0 ? 0.0 : StatsPower(e);
}

// The square of the stored cost divided by the power: a stored cost of 20 (240 prestige) with
// power 353 gives 400 / 353, about 1.133. A priced item without power gets the fixed value 99.9,
// which avoids a division by zero.
double EqpRarity(const SEqp& e)
{
    if (e.Cost == 0)
        return 0.0;
    const double power = EqpPower(e);
    if (power < 1.0)
        return 99.9;
    // The cast makes the product a double; as integers, large costs squared would overflow.
    return static_cast<double>(e.Cost) * e.Cost / power;
}

CString EqpRarityText(const SEqp& e)
{
    return FormatStr("%g", EqpRarity(e));
}

// The inverse of EqpRarity: the root of rarity times power, rounded up to a whole unit of 12.
// Rarity 1.5 with power 353 gives 23.01, so 24 units and a cost of 288. -1 stands for a result
// that cannot be used.
long long EqpCostFromRarity(double rarity, const SEqp& e)
{
    const double root = std::ceil(std::sqrt(rarity * StatsPower(e)));
    // Written as a negation so that a NaN, the root of a negative number, is caught too. The upper
    // limit keeps the conversion to an integer in range.
    if (!(root >= 0.0) || root > 1e12)
        return -1;
    return static_cast<long long>(root) * 12;
}

// Prices an item from a rarity. Power is taken from the statistics, not through EqpPower, so an
// item that has no cost yet can be priced.
BOOL CEqpFieldEdits::EditRarity(int code, double rarity, CString* error)
{
    SEqp* e = Entry(code);
    if (!e)
        return FALSE;
    // Without range, movement, attacks, defences or target type any rarity gives a cost of 0:
    // the cost the item has stays.
    if (StatsPower(*e) < 1.0) {
        if (error)
            *error = "This item has no power (range, movement, attack, defence): a rarity cannot price it.";
        return FALSE;
    }
    // Infinite, NaN and negative rarities become -1 and are refused below together with costs that
    // are too high.
    const long long cost = std::isfinite(rarity) && rarity >= 0.0 ? EqpCostFromRarity(rarity, *e) : -1;
    if (cost < 0 || cost > 0xFFFF * 12) {
        if (error)
            *error =
                FormatStr("The rarity gives a cost above %d: please enter a smaller rarity.", 0xFFFF * 12);
        return FALSE;
    }
    if (cost == e->PrestigeCost(nullptr))
        return FALSE;
    const int value = static_cast<int>(cost);
    e->PrestigeCost(&value);
    return TRUE;
}

// Takes the rarity as typed and hands a valid number on to EditRarity, which does the range check
// and the write.
BOOL CEqpFieldEdits::EditRarityText(int code, CString text, CString* error)
{
    SEqp* e = Entry(code);
    if (!e)
        return FALSE;
    text.Trim();
    // The cost gives the rarity exactly, the box only six digits of it: read back, those digits
    // would give a cost a step off for most costs.
    if (text == EqpRarityText(*e))
        return FALSE;
    char* end = nullptr;
    const double r = std::strtod(text.GetString(), &end);
    // An empty text needs its own test, since strtod then stops at the terminator as it does after
    // a good number. Characters left behind the number, as in "1.5x", are refused.
    if (text.IsEmpty() || *end) {
        if (error)
            *error = "Please enter a number (use a dot for decimals).";
        return FALSE;
    }
    return EditRarity(code, r, error);
}

// A total of 65535 still reads "Ok"; from 65536 on, one more than 16 bits can count, it reads
// "Err!".
CString EqpNamesText(int totalLength)
{
    return FormatStr("Names: %d %s", totalLength, totalLength > 65535 ? "Err!" : "Ok");
}

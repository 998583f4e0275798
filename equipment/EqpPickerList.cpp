/*
 * Decides which e-file items a picker offers and which code it answers with. The constructor
 * copies the request, Start repairs its indexes and fills in defaults, Fill runs the slots through
 * Passes and sorts the lines that result, and OkAnswer turns the selected line back into a code.
 * Start has to run before Fill, because the reference item, the default date and the stored sort
 * mode that Fill relies on are set there. The free functions at the end keep the sort choice in
 * the settings, build a request from a unit and hand it to the installed picker function.
 */
#include "equipment/EqpPickerList.h"

#include "core/CAppState.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/TextFormat.h"
#include "data/CGameUnits.h"
#include "data/EFile.h"
#include "data/EqpGameLink.h"
#include "data/FileGAM.h"
#include "data/ScnSummary.h"
#include "equipment/EqpEntryZero.h"
#include "equipment/EqpShown.h"

#include <algorithm>
#include <strings.h>

const char* const kEqpPickerSorts[12] = {
    "Code number",   "Name", "Custom", "Available date", "Expiration Date", "Months Validity",
    "Prestige cost", "Icon", "Target", "Special Atrib.", "Transports",      "Country"};

namespace {

// The transport classes other than ground: 8 rail, 14 air, 15 helo and 20 naval. Class 7, ground
// transport, is not among them, so a test that wants it has to name it as well.
BOOL IsPoolTransportClass(int cls)
{
    return cls == 8 || cls == 14 || cls == 15 || cls == 20;
}

BOOL ProtoWindowOn(const ScnSummary* s)
{
    // Both ends are needed; with one of them empty the ordinary date test applies instead.
    return s && !s->windowStart.IsEmpty() && !s->windowEnd.IsEmpty();
}

} // namespace

CEqpPickerList::CEqpPickerList(const SEqpPickRequest& request) : req(request)
{
    efile = req.efile ? req.efile : CurrentEFile();
}

int CEqpPickerList::CountryCount() const
{
    return efile ? efile->texts.countryCount : 0;
}

int CEqpPickerList::ListMode() const
{
    // The last entry reads "Country": it lists the country line, not the movement line that
    // follows the transports among the list texts.
    return sortIndex == 11 ? 12 : (sortIndex < 0 ? 0 : sortIndex);
}

void CEqpPickerList::FilterTouched()
{
    theSettings.OptionsLow |= kOptSelFilter;
}

void CEqpPickerList::Start()
{
    // An item or unit without a country (255) or of a country past the texts would give an
    // index the combo has no country for: such a pick starts without a country filter.
    if (req.countryIndex < 1 || req.countryIndex > CountryCount())
        req.countryIndex = 0;
    if (req.classIndex < 0 || req.classIndex > 23)
        req.classIndex = 0;
    // The opener's reference wins; without one the item behind the start code serves the title and
    // the weight match.
    reference = req.reference ? req.reference : (efile ? efile->GetEqpAt(req.code) : nullptr);
    if (req.date.IsEmpty())
        theGame.GetScenarioDate(req.date);
    if (ProtoWindowOn(req.protoWindow)) {
        title = FormatStr(" Select prototype from %s to %s", req.protoWindow->windowStart.GetString(),
                          req.protoWindow->windowEnd.GetString());
    } else {
        const int refCode = reference ? reference->ECode : 0;
        const CString country =
            reference && efile ? efile->texts.GetCountryName(reference->Country) : CString();
        title = req.title +
                FormatStr(" for E:%05d (%s) * Date: %s", refCode, country.GetString(), req.date.GetString());
    }
    // A sort index that is already set is kept; -1 means the stored choice is still to be read.
    if (sortIndex < 0)
        sortIndex = LoadPickerSort();
}

BOOL CEqpPickerList::Passes(int code, BOOL frontsTest) const
{
    // The slot must exist: Fill passes codes from 1 to count - 1, after checking that the file has
    // entries.
    const SEqp& e = *efile->GetEqpAt(code);
    BOOL country = TRUE;
    if (req.countryIndex > 0) {
        // Index 0 means no filter, so index n + 1 stands for country n: index 5 tests country 4.
        // With allCountries set, a transport that belongs to country 0 passes as well.
        country = efile->IsEqpOfCountry(code, req.countryIndex - 1);
        if (!country && req.allCountries && (e.Class == 7 || IsPoolTransportClass(e.Class)) &&
            efile->IsEqpOfCountry(code, 0))
            country = TRUE;
    }
    // A mismatch excludes the item only while the SelFilter option is on.
    if (!country && (theSettings.OptionsLow & kOptSelFilter))
        return FALSE;
    if (req.onlyPurchasable) {
        if (!e.CanBuy())
            return FALSE;
        // The item's dates count from its own e-file's base year, the scenario's from the one in use.
        const CString avail = EqpAvailDateIn(e, *efile);
        // Dates are compared as text, so they must have a form that sorts by time. Both ends of
        // the prototype window are included.
        if (ProtoWindowOn(req.protoWindow)) {
            if (avail.Compare(req.protoWindow->windowStart) < 0 ||
                avail.Compare(req.protoWindow->windowEnd) > 0)
                return FALSE;
        } else if (!req.date.IsEmpty()) {
            if (avail.Compare(req.date) > 0 || EqpLastMonthDateIn(e, *efile).Compare(req.date) < 0)
                return FALSE;
        }
        if (frontsTest && !efile->IsEqpOnPlayerFronts(code, req.player, -(req.countryIndex - 1)))
            return FALSE;
    }
    if (req.classIndex > 0 && e.Class != req.classIndex &&
        !(req.allTransports && IsPoolTransportClass(e.Class)))
        return FALSE;
    if (req.matchingWeight && !(reference && EqpWeightMatches(e, *reference)))
        return FALSE;
    return TRUE;
}

void CEqpPickerList::Fill()
{
    // Read before the lines are cleared, since SelectedCode looks the code up in them.
    const int keep = selection >= 0 ? SelectedCode() : req.code;
    lines.clear();
    selection = -1;
    if (!efile || !efile->HasEntries())
        return;
    if (req.kind == 1 || req.kind == 2)
        lines.push_back({" - None", 0});
    // The fronts test needs a chosen country that the player owns; with none chosen there is
    // no country of the player to test against.
    BOOL frontsTest = FALSE;
    if (req.onlyPurchasable && req.countryIndex >= 2) {
        IEqpGameLink* game = GetEqpGameLink();
        for (int s = 0; s < 5 && game && !frontsTest; ++s)
            if (game->PlayerCountry(req.player, s) == req.countryIndex - 1)
                frontsTest = TRUE;
    }
    const int mode = ListMode();
    IEqpGameLink* game = GetEqpGameLink();
    const int iconSet = game ? game->IconSet() : 0;
    for (int code = 1; code < efile->count; ++code)
        if (Passes(code, frontsTest))
            lines.push_back({efile->GetEqpListText(code, mode, iconSet), code});
    // The list box keeps its lines in alphabetical order, whatever the case; " - None" first.
    std::stable_sort(lines.begin() + (req.kind == 1 || req.kind == 2 ? 1 : 0), lines.end(),
                     [](const SEqpListLine& a, const SEqpListLine& b) {
                         // Lines with equal text keep their slot order, because the sort is
                         // stable.
                         return strcasecmp(a.text.GetString(), b.text.GetString()) < 0;
                     });
    // A kept code of 0 searches nothing and falls through to the first line, which is " - None"
    // for kinds 1 and 2.
    if (keep > 0)
        for (size_t i = 0; i < lines.size() && selection < 0; ++i)
            if (lines[i].code == keep)
                selection = static_cast<int>(i);
    if (selection < 0 && !lines.empty())
        selection = 0;
}

int CEqpPickerList::SelectedCode() const
{
    if (selection < 0 || selection >= static_cast<int>(lines.size()))
        return 0;
    return lines[static_cast<size_t>(selection)].code;
}

void CEqpPickerList::Select(int line)
{
    selection = (line >= 0 && line < static_cast<int>(lines.size())) ? line : -1;
}

int CEqpPickerList::OkAnswer() const
{
    if (selection < 0 || selection >= static_cast<int>(lines.size()))
        return req.code;
    return SelectedCode();
}

int LoadPickerSort()
{
    const int v = theAppState.GetProfileInt("Settings", "AskEqpSort", 3);
    // A stored value outside 0..11 falls back to 3, so it can index kEqpPickerSorts.
    return (v < 0 || v > 11) ? 3 : v;
}

void StorePickerSort(int index)
{
    theAppState.WriteProfileInt("Settings", "AskEqpSort", index);
}

BOOL UnitEquipmentRequest(int code, const CUnit& unit, int kind, SEqpPickRequest& out)
{
    if (unit.player > 3) {
        MsgNotice("Error : bad player:%d", unit.player);
        return FALSE;
    }
    EFile* efile = CurrentEFile();
    out = EqpCodeRequest(efile, code, kind, nullptr);
    // Country n becomes index n + 1. A unit with country 255 gives 256, which Start resets to 0
    // when the texts have fewer countries.
    out.countryIndex = unit.country + 1;
    out.player = unit.player;
    out.reference = efile ? efile->GetEqpAt(unit.eqpCode) : nullptr;
    return TRUE;
}

int AskUnitEquipment(int code, CUnit* unit, int kind, wxWindow* anchor)
{
    int number = 0;
    // A unit inside theUnitArray is numbered by its position there, another one by its own number
    // field.
    if (unit)
        number = (unit >= theUnitArray && unit < theUnitArray + kUnitSlots)
                     ? static_cast<int>(unit - theUnitArray)
                     : unit->unitNumber;
    // This also catches a missing unit, whose number stayed 0, so the unit can be dereferenced
    // below. Slot 0 of the array counts as no unit too.
    if (number < 1)
        return code;
    SEqpPickRequest r;
    // After the bad-player notice the unit keeps its code: an answer of 0 would clear it.
    if (!UnitEquipmentRequest(code, *unit, kind, r))
        return code;
    r.anchor = anchor;
    EqpPickerFn picker = GetEqpPicker();
    return picker ? picker(r) : code;
}

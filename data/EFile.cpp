/*
 * Keeps the array of equipment entries, edits it, and answers lookups and country or front tests
 * on it. Append, delete and insert build a new array and free the old one only once the new one
 * exists; the units' cached pointers into it are then renewed. A file with shared set borrows
 * another file's array: it never frees it and refuses those three edits. Lookups go through
 * GetEqpAt, which gives a record for any code, so callers need no null check.
 */
#include "data/EFile.h"

#include "core/CSet.h"
#include "core/TextFormat.h"
#include "data/EqpGameLink.h"
#include "data/GameTexts.h"
#include "data/SNacInfo.h"

#include <cstring>
#include <new>
#include <utility>

namespace {
EqpDialogFn g_eqpDialog = nullptr;

// Null means out of memory. A size of 0 or less still gives a non-null array of no entries, so a
// file emptied this way reports HasEntries.
SEqp* NewEntries(int n)
{
    return new (std::nothrow) SEqp[static_cast<size_t>(n > 0 ? n : 0)];
}
} // namespace

BOOL HasEqpDialog()
{
    return g_eqpDialog != nullptr;
}

// Hands back the dialog installed before, so a caller can restore it later.
EqpDialogFn InstallEqpDialog(EqpDialogFn fn)
{
    return std::exchange(g_eqpDialog, fn);
}

EFile::EFile(int mode_) : mode(mode_)
{
}

EFile::~EFile()
{
    if (!shared)
        delete[] entries;
    entries = nullptr;
}

BOOL EFile::IsCurrentEFile() const
{
    return this == CurrentEFile();
}

void EFile::ReplaceEntries(SEqp* array, int n)
{
    if (!shared)
        delete[] entries;
    shared = 0;
    entries = array;
    count = static_cast<uint16_t>(n);
    // Units cache pointers into the current file's entries only, so other files skip this.
    if (IsCurrentEFile())
        CacheUnitsEqp();
}

// Falls back to 0 even when the file is empty, so a result of 0 does not prove that an entry
// exists.
int EFile::ValidIndex(int index) const
{
    return entries && index >= 0 && index < count ? index : 0;
}

void EFile::ClearEqp(int index)
{
    if (!entries || index < 0 || index >= count)
        return;
    // The whole record is reset, its ECode too; callers that need a code set it afterwards.
    entries[index] = SEqp();
    entries[index].Denomination[0] = '.';
}

void EFile::FreeEqps()
{
    neverWritten = 0;
    // A borrowed array is only hidden by the zero count: pointer and flag stay until
    // ReplaceEntries drops them.
    if (shared) {
        count = 0;
        return;
    }
    nameLength = 0;
    ReplaceEntries(nullptr, 0);
}

BOOL EFile::SetSize(int n)
{
    // The old entries go before the size is checked, so a refused size leaves the file without
    // them.
    FreeEqps();
    if (n < 0 || n > 0xFFFF)
        return FALSE;
    SEqp* array = NewEntries(n);
    if (!array)
        return FALSE;
    ReplaceEntries(array, n);
    return TRUE;
}

void EFile::CreateNew(const CString& description)
{
    if (!SetSize(1))
        return;
    ClearEqp(0);
    CString name =
        description.IsEmpty() ? FormatStr("New EQP created on %s", TodayText().GetString()) : description;
    entries[0].SetName(name);
    loaded = 1;
    // Must follow SetSize, whose FreeEqps clears this flag.
    neverWritten = 1;
    path = FormatStr("%sNEW_EQUIP.xeqp", theSettings.EFileFolder.GetString());
}

void EFile::ShareFrom(EFile* source)
{
    if (!source || mode)
        source = CurrentEFile();
    if (!source || source == this)
        return;
    if (!shared)
        delete[] entries;
    // Only the pointer is taken, so the source must keep its array for as long as this file uses
    // it.
    entries = source->entries;
    count = source->count;
    path = source->path;
    namesPath = source->namesPath;
    modified = source->modified;
    texts.CopyFrom(source->texts);
    shared = 1;
}

namespace {

// A new slot made as a copy of another item takes the model's record, but its working words (the
// usage counter and link tag worked out for the units and tables that name a slot) start as
// those of a blank slot: nothing names the new one yet.
void StartAsNewSlot(SEqp& slot)
{
    const SEqp blank;
    slot.UsedCount = blank.UsedCount;
    slot.LinkCode = blank.LinkCode;
}

} // namespace

void EFile::AppendEqps(int n, const SEqp* model)
{
    // The count is 16 bits wide: 65,530 entries can take 5 more, but not 6.
    if (shared || n <= 0 || count + n > 0xFFFF)
        return;
    SEqp local;
    if (model)
        local = *model; // the model may lie in the array about to be freed
    SEqp* array = NewEntries(count + n);
    if (!array)
        return;
    // A raw byte copy, which needs SEqp to stay trivially copyable.
    if (entries && count)
        std::memcpy(static_cast<void*>(array), entries, sizeof(SEqp) * count);
    int old = count;
    delete[] entries;
    entries = array;
    count = static_cast<uint16_t>(old + n);
    for (int i = old; i < old + n; ++i) {
        if (model) {
            entries[i] = local;
            StartAsNewSlot(entries[i]);
        } else
            ClearEqp(i);
        // Comes after the copy or clear, which both overwrite ECode; with 10 entries and n 3, the
        // new codes are 10 to 12.
        entries[i].ECode = static_cast<uint16_t>(i);
    }
    modified = 1;
    CacheUnitsEqp();
}

void EFile::DeleteEqp(int index, BOOL renumber)
{
    if (shared || !entries || index < 0 || index >= count)
        return;
    SEqp* array = NewEntries(count - 1);
    if (!array)
        return;
    for (int i = 0, j = 0; i < count; ++i) {
        if (i == index)
            continue;
        array[j] = entries[i];
        // Without renumber the entries behind the gap keep their old ECode, which is then one
        // above their index.
        if (renumber)
            array[j].ECode = static_cast<uint16_t>(j);
        ++j;
    }
    int n = count - 1;
    delete[] entries;
    entries = array;
    count = static_cast<uint16_t>(n);
    modified = 1;
    CacheUnitsEqp();
}

void EFile::InsertEqp(int index, BOOL duplicate, BOOL renumber)
{
    if (shared || !entries || index < 0 || index >= count || count + 1 > 0xFFFF)
        return;
    SEqp* array = NewEntries(count + 1);
    if (!array)
        return;
    for (int i = 0; i <= index; ++i)
        array[i] = entries[i];
    // Starts at index again, so that entry is copied twice: A B C with index 1 becomes A B B C.
    // The first B is the new slot, blanked or kept as the duplicate; the original moves up.
    for (int i = index; i < count; ++i)
        array[i + 1] = entries[i];
    int n = count + 1;
    delete[] entries;
    entries = array;
    count = static_cast<uint16_t>(n);
    if (renumber)
        for (int i = 0; i < n; ++i)
            entries[i].ECode = static_cast<uint16_t>(i);
    if (!duplicate) {
        ClearEqp(index);
        entries[index].ECode = static_cast<uint16_t>(index);
    } else {
        StartAsNewSlot(entries[index]);
    }
    modified = 1;
    CacheUnitsEqp();
}

SEqp* EFile::GetEqp(int code)
{
    LookupTexts = &texts;
    return GetEqpAt(code);
}

// With 3 entries, code 7 gives entry 0 and code -1 gives blank. Both fallbacks are writable, so a
// write through them changes a record other callers also get.
SEqp* EFile::GetEqpAt(int code)
{
    if (code < 0 || !entries)
        return &blank;
    if (code < count)
        return &entries[code];
    return count > 0 ? &entries[0] : &blank;
}

CString EFile::GetEqpCountryName(int code)
{
    return texts.GetCountryName(GetEqpAt(code)->Country);
}

BOOL EFile::IsEqpOfCountry(int code, int country)
{
    const SEqp& e = *GetEqpAt(code);
    if (NationsLoaded && country == 255)
        return TRUE;
    // Countries outside the table count as one group: with 20 countries, 25 matches an item whose
    // Country is 200.
    if (country >= texts.countryCount)
        return e.Country >= texts.countryCount;
    // A non-zero mask overrides Country: mask 6 has bits 1 and 2 set, so only countries 1 and 2
    // match.
    if (e.CountryMask && country >= 0 && country <= 31)
        return (e.CountryMask >> country) & 1;
    return e.Country == country;
}

BOOL EFile::IsEqpOnPlayerFronts(int code, int player, int slot)
{
    if (NationsLoaded)
        return TRUE;
    if (player < 0 || player > 3)
        return FALSE;
    IEqpGameLink* game = GetEqpGameLink();
    // A negative slot is a negated country: -7 searches the player's five slots for country 7 and
    // takes the first. Country 0 cannot be asked for this way, as 0 is a slot.
    if (slot < 0) {
        int country = -slot;
        int found = -1;
        for (int s = 0; s < 5 && found < 0; ++s)
            if (game && game->PlayerCountry(player, s) == country)
                found = s;
        if (found < 0)
            return FALSE;
        slot = found;
    }
    if (slot > 4)
        return FALSE;
    const SEqp& e = *GetEqpAt(code);
    if (!e.Fronts && !e.Factions)
        return TRUE;
    uint32_t f = game ? game->FrontsMask(player, slot) : 0;
    uint32_t g = game ? game->FactionsMask(player, slot) : 0;
    // A zero mask on either side sets no limit. Item fronts 4 against player fronts 3 share no bit
    // and are refused; against 0 they pass. Fronts and factions must both pass.
    if (e.Fronts && f && !(e.Fronts & f))
        return FALSE;
    if (e.Factions && g && !(e.Factions & g))
        return FALSE;
    return TRUE;
}

// Returns the country asked for, even when 255 was stored or nothing was written.
int EFile::SetEqpCountry(int code, int country)
{
    if (entries && code >= 0 && code < count)
        entries[code].Country = static_cast<uint8_t>(country > texts.countryCount ? 255 : country);
    return country;
}

int EFile::CountNameChars()
{
    nameLength = 0;
    // Each name counts one character more than its length, so "Tank" adds 5. The sum stays in
    // nameLength; the return value is the number of entries.
    for (int i = 0; entries && i < count; ++i)
        nameLength += static_cast<int>(strnlen(entries[i].Denomination, sizeof(entries[i].Denomination))) + 1;
    return count;
}

void EFile::CountCustomNames()
{
    customNameCount = 0;
    for (int i = 0; entries && i < count; ++i)
        if (entries[i].CustomName[0])
            ++customNameCount;
}

void EFile::FillCountryCombo(IComboList* combo, const char* firstItem) const
{
    texts.FillCountryCombo(combo, firstItem);
}

void EFile::FillClassCombo(IComboList* combo, const char* firstItem, int firstClass) const
{
    texts.FillClassCombo(combo, firstItem, firstClass);
}

// Works from path, so path has to be set first.
int EFile::LoadTexts()
{
    return texts.LoadTextsForFile(path);
}

int EFile::ShowEqpDialog(int index, BOOL readOnly)
{
    // An index equal to the count names no entry: refused like any other outside one.
    if (index < 0 || index >= count)
        return 3;
    // No installed dialog gives the same 0 as one closed without saving; HasEqpDialog tells them
    // apart.
    if (!g_eqpDialog)
        return 0;
    return g_eqpDialog(*this, index, readOnly) == 1 ? 1 : 0;
}

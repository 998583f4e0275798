/*
 * Builds the texts of the country and class filters and edits one item's 32-bit country mask as 32
 * check boxes. The CEqpNac constructor spreads the record's mask over the boxes, Clear and the
 * dialog work on that copy, and Store alone folds it back into the record.
 */
#include "equipment/EqpFilters.h"

#include "core/TextFormat.h"
#include "data/EFile.h"
#include "data/SEqp.h"

SEqpFilter theEqpFilter;

int NacCheckId(int country)
{
    if (country < 0 || country >= kNacCountries)
        return -1;
    return country <= 26 ? 1532 + country : 1561 + (country - 27);
}

CEqpNac::CEqpNac(EFile& f, int i) : efile(f), item(i)
{
    // The result is dereferenced untested, so item must name an existing entry.
    const SEqp& e = *efile.GetEqpAt(item);
    own = e.Country;
    mask = e.CountryMask;
    for (int c = 0; c < kNacCountries; ++c)
        checks[c] = (mask >> c) & 1 ? TRUE : FALSE;
}

CString CEqpNac::Label(int country) const
{
    if (country == 0)
        return "No Country";
    const CString name = efile.texts.GetCountryName(country);
    if (name.IsEmpty())
        return CString();
    return FormatStr("%-2d %s", country, name.GetString());
}

CString CEqpNac::Caption() const
{
    return FormatStr("Countries for item: %s", efile.GetEqpDescription(item).GetString());
}

void CEqpNac::Clear()
{
    for (BOOL& c : checks)
        c = FALSE;
    mask = 0; // the record keeps its mask until OK stores the empty boxes
}

BOOL CEqpNac::Store()
{
    // An own country of 32 or more must be turned away here, since shifting by it below would be
    // undefined.
    if (!Usable() || item < 0 || item >= efile.count || !efile.entries)
        return FALSE;
    uint32_t m = 0;
    for (int c = 0; c < kNacCountries; ++c)
        if (checks[c])
            m |= 1u << c;
    // With boxes 3 and 5 checked and own country 1, bits 1, 3 and 5 are stored (0x2A). With no box
    // checked the mask stays 0.
    if (m)
        m |= 1u << own;
    SEqp& e = efile.entries[item];
    const BOOL changed = e.CountryMask != m;
    e.CountryMask = m;
    return changed;
}

std::vector<CString> NacFilterLines(const EFile& efile)
{
    std::vector<CString> out;
    for (int c = 0; c < efile.texts.countryCount; ++c)
        out.push_back(FormatStr("%-2d %s", c, efile.texts.GetCountryName(c).GetString()));
    return out;
}

std::vector<CString> ClassFilterLines(const EFile& efile)
{
    std::vector<CString> out;
    for (int c = 0; c < kEqpClassCount; ++c)
        out.push_back(FormatStr("%-2d %s", c, efile.texts.unitClasses[c]));
    return out;
}

CString NacFilterCountText(int selected)
{
    return FormatStr("%d countries selected", selected);
}

CString ClassFilterCountText(int selected)
{
    return FormatStr("%d classes selected", selected);
}

#pragma once
// The list of "View Data": items an opener matched (the transports of an item, the items a
// carrier takes, the items a player can get), narrowed by the dialog's own filters, with the
// caption and the selected item's texts. Items are looked up in the current equipment file.
#include "equipment/EqpPickerList.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <vector>

struct SEqp;

class CEqpMatchList {
public:
    // codes: the candidates; count: the matches the opener reports (the list's size when 0 or
    // less); kind: 0 ground, 1 air, 2 naval, 3 rail, 4 helo, 5 carrier (hangar).
    CEqpMatchList(const std::vector<uint16_t>& codes, int count, const SEqp* reference, int kind);

    void Fill();
    // The window's caption for the list as filled.
    CString Caption() const;
    // "%d items".
    CString CountText() const;
    // The date typed: rewritten as "YYYY-MM" (empty switches the date filter off).
    void SetDate(const CString& typed);
    // "F/F.." needs the reference item to work on.
    BOOL CanEditFrontsFactions() const { return reference != nullptr && !ignore; }

    // Texts of the selected item.
    CString FromText(const SEqp& e) const;
    CString UntilText(const SEqp& e) const;
    CString TransportText(const SEqp& e) const;

    std::vector<uint16_t> codes;
    int count;
    const SEqp* reference;
    int kind;
    unsigned fronts = 0;
    unsigned factions = 0;
    BOOL dated = TRUE;
    int countryIndex = 0; // 0 none, else the country
    int classIndex = 0;
    BOOL excludeTransports = FALSE;
    BOOL ignore = FALSE;
    CString date;
    std::vector<SEqpListLine> lines;
};

// An item's expiry as "YYYY-MM", a month of 0 reading as December.
CString EqpExpiryForFilter(const SEqp& e);

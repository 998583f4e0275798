#pragma once
// The equipment view's country and class filters: the global single-choice filter record, the
// multi-country mask of one item ("Countries for item: %s") and the lines of the multi-country
// and multi-class filter lists.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <vector>

class EFile;

// The view's filters, kept for the whole run and never saved; zeroed at start.
struct SEqpFilter {
    int shown = 0;   // items the view lists
    int country = 0; // 0 none, else country + 1
    int cls = 0;     // 0 none, else the class
};
extern SEqpFilter theEqpFilter;

// Countries 0..26 are boxes 1532..1558, 27..31 boxes 1561..1565.
int NacCheckId(int country);
constexpr int kNacCountries = 32;

class CEqpNac {
public:
    CEqpNac(EFile& efile, int item);

    // FALSE for an item whose own country is 32 or more (no mask to edit).
    BOOL Usable() const { return own < kNacCountries; }
    // The box labels: "No Country" for 0, "%-2d %s" for a country with a name, empty otherwise.
    CString Label(int country) const;
    CString Caption() const;
    BOOL CanClear() const { return mask != 0; }
    // "Clear as Multicountry": every box unchecked; the record's mask becomes 0 only when OK
    // stores the boxes (Cancel keeps it).
    void Clear();
    // OK: the checked boxes, with the own country's bit added to a mask that is not empty;
    // stored in the record. TRUE when the record's mask changed.
    BOOL Store();

    EFile& efile;
    int item;
    int own;
    uint32_t mask; // the record's mask when the dialog started (0 after Clear)
    BOOL checks[kNacCountries] = {};
};

// The lines of the multi-country filter ("%-2d %s" for countries 0..n-1) and of the multi-class
// filter (classes 0..23).
std::vector<CString> NacFilterLines(const EFile& efile);
std::vector<CString> ClassFilterLines(const EFile& efile);
CString NacFilterCountText(int selected);
CString ClassFilterCountText(int selected);

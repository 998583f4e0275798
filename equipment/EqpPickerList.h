#pragma once
// The decisions of the equipment picker ("Select Equipment"): its start from an opener's
// request, the filtered and sorted item list, the selected item's texts and the answer. The
// window only moves these into its controls.
#include "data/EqpPicker.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

class CUnit;
class EFile;
class wxWindow;

// The sort entries of the picker, index 0..11.
extern const char* const kEqpPickerSorts[12];

struct SEqpListLine {
    CString text;
    int code = 0; // the item's slot in the e-file, what a unit holds (not its e-code field)
};

class CEqpPickerList {
public:
    explicit CEqpPickerList(const SEqpPickRequest& request);

    // The start: a country index outside the combo's countries (no country, or a number past
    // the texts) becomes "No Filter"; the date defaults to the game's; the title is completed.
    void Start();
    // Refills the list with the current filters and selects the start code's line (or the
    // previous selection's code), else the first line.
    void Fill();
    // The code of the selected line, 0 without one.
    int SelectedCode() const;
    void Select(int line);
    // The answer of OK: the selected line's code, or the start code for an empty list.
    int OkAnswer() const;

    // The sort mode given to the list texts: the sort entry, "Country" giving the country line.
    int ListMode() const;
    // The combo's country count (countries of the texts); index n + 1 is "-- No Country".
    int CountryCount() const;
    // A filter control was changed: the option "SelFilter" is switched on.
    static void FilterTouched();

    SEqpPickRequest req;
    EFile* efile = nullptr;
    const SEqp* reference = nullptr;
    int sortIndex = -1;
    std::vector<SEqpListLine> lines;
    int selection = -1;
    CString title;

private:
    BOOL Passes(int code, BOOL frontsTest) const;
};

// The sort index kept between pickers ("AskEqpSort", default 3 "Available date").
int LoadPickerSort();
void StorePickerSort(int index);

// The request of a unit's pick: country and player from the unit; the reference is the item of
// the unit's equipment. A unit whose player byte is above 3 gives "Error : bad player:%d" and
// FALSE.
BOOL UnitEquipmentRequest(int code, const CUnit& unit, int kind, SEqpPickRequest& out);
// The picker for a unit: the start code without a unit or after a bad player; otherwise the
// installed picker's answer. With an anchor the picker opens under it.
int AskUnitEquipment(int code, CUnit* unit, int kind, wxWindow* anchor);

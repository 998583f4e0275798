#pragma once
// "Change slot item": the slots an item can be moved, swapped or copied to, and the three
// actions on the two records. An item's code is its slot: units, scenarios and tables keep
// referring to the slot, so each record keeps its own slot's e-code.
#include "equipment/EqpPickerList.h"
#include "platform/base/WinTypes.h"

#include <vector>

class EFile;
struct SEqp;

enum EqpMoveAction : int { kEqpMoveNone = 0, kEqpMove = 1, kEqpSwap = 2, kEqpCopy = 3 };

class CEqpMover {
public:
    explicit CEqpMover(EFile& efile, int source) : efile(efile), source(source) {}

    // The candidates: every slot but 0 and the source, by the country and class filters and,
    // with "Only empty items", only slots of class 0 without a default icon name. The previous
    // destination stays selected when listed, else the first line.
    void Fill();
    int Destination() const;
    // "Equip's Filter": the view's filters, "Only empty items" cleared.
    void TakeViewFilters();

    EFile& efile;
    int source;
    int countryIndex = 0; // 0 none, 1 all countries (country 0), k + 1 country k
    int classIndex = 0;
    BOOL onlyEmpty = TRUE;
    int viewCountry = 0;
    int viewClass = 0;
    std::vector<SEqpListLine> lines;
    int selection = -1;
};

// Puts item's record into slot, which keeps its own words: the e-code, and the usage counter and
// link tag the editor works out for the slot (units and scenarios refer to the slot, not to the
// record that sits in it).
void PutEqpInSlot(SEqp& slot, const SEqp& item);

// Move, swap or copy record source onto destination of the e-file; each slot keeps its e-code,
// usage counter and link tag, a moved-from slot is cleared and named "NO". FALSE (nothing done)
// for a slot outside the entries, the same slot twice or no action, and (after a message) for
// entry 0, the file's description. Marks the file modified and recounts names.
BOOL ApplyEqpMove(EFile& efile, int source, int destination, int action);

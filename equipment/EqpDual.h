#pragma once
// Two equipment items side by side, each of its own equipment file, and the copy of one onto the
// other ("Update with #2 data" / "Update with  #1 data"): the texts of each side and what a copy
// writes. The copy writes straight into the target record; the opener marks its file modified
// from the answer.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <functional>

class EFile;
struct SEqp;

// The four questions of a copy, each answered Yes (TRUE) or No.
using EqpDualAsk = std::function<BOOL(const char* question)>;

// Copies source onto target: the statistics, the cost, the ground weight, the first 32 special
// bits, the dates; after asking, the name, the class, the country and the whole default icon
// name; then the target type, the layer, the movement method and the transport flags. The
// e-code, the other weights, the carrier weight, the fronts and the factions stay.
void CopyEqpData(SEqp& target, const SEqp& source, const EqpDualAsk& ask);

// The texts of one side, in the order of the dialog's boxes.
struct SEqpDualSide {
    CString header;     // "E:%d - %s  [%s  %s]"
    int stats[16] = {}; // as EqpStatValues
    CString icon;       // icon set 0
    CString target;     // "%s target"
    CString layer;      // "%s unit"
    CString movement;   // the movement method
    CString transportKind;
    CString validity;
    CString specials;
    CString weightBits; // 16 characters, bit 0 first
    CString weightHigh; // bits 8..15 as "%c%c%c%c %c%c%c%c"
    // The transport half: "E:%d - %s" and "%s  %s".
    CString transportHeader;
    CString transportClass;
};
SEqpDualSide EqpDualSide(EFile& efile, const SEqp& e);

class CEqpDual {
public:
    // mode bit 0 allows the copy onto #1, bit 1 onto #2; both go when the current equipment
    // file may not be edited.
    CEqpDual(EFile* file1, int item1, EFile* file2, int item2, int mode, int transport1 = -1,
             int transport2 = -1);

    BOOL Valid() const { return file1 && file2; }
    BOOL CanUpdate1() const { return (mode & 1) != 0; }
    BOOL CanUpdate2() const { return (mode & 2) != 0; }
    BOOL ShowsTransports() const { return transport1 >= 0 || transport2 >= 0; }
    // "Update with #2 data" (onto #1) and "Update with  #1 data" (onto #2); nothing without its
    // mode bit, and nothing onto an e-file's entry 0 (a message says why).
    void Update1(const EqpDualAsk& ask);
    void Update2(const EqpDualAsk& ask);
    // 3 without both files, else bit 0 for #1 updated and bit 1 for #2.
    int Result() const;

    EFile* file1;
    EFile* file2;
    SEqp* eqp1 = nullptr;
    SEqp* eqp2 = nullptr;
    int mode;
    int transport1;
    int transport2;
    SEqp* trans1 = nullptr;
    SEqp* trans2 = nullptr;
    int updated1 = 0;
    int updated2 = 0;
};

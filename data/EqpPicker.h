#pragma once
// The equipment picker that every editor opens to choose one code of an equipment file (the
// equipment of a unit, a prototype, an item for a purchase list or a code table). The equipment
// editor installs it at start-up; until then GetEqpPicker() is null and the commands that need
// it are disabled.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>

class EFile;
class ScnSummary;
class wxWindow;
struct SEqp;

// What the opener presets. The answer is the chosen code, or `code` when the user cancelled.
struct SEqpPickRequest {
    EFile* efile = nullptr;                  // null: the current equipment file
    int code = 0;                            // start code: its line is preselected
    int kind = 0;                            // 0 equipment, 1 transport, 2 embarkment
    int player = 0;                          // 0..3, whose countries and fronts the purchasable test uses
    int countryIndex = 0;                    // 0 "No Filter", 1 all countries (country 0), k + 1 country k
    int classIndex = 0;                      // 0 "No Filter", else the class
    BOOL allTransports = FALSE;              // "All transports"
    BOOL allCountries = FALSE;               // "All Countries"
    BOOL matchingWeight = FALSE;             // "Matchng Weight"
    BOOL onlyPurchasable = TRUE;             // "Only if purchasable"
    const SEqp* reference = nullptr;         // weight test and title; null: the start item
    CString title;                           // window caption before the picker adds its details
    CString date;                            // "YYYY-MM" of the availability test; empty: the game's date
    const ScnSummary* protoWindow = nullptr; // a scenario summary whose prototype window to offer
    wxWindow* anchor = nullptr;              // a control the picker opens under (null: centred)
};

using EqpPickerFn = int (*)(const SEqpPickRequest& request);
EqpPickerFn InstallEqpPicker(EqpPickerFn fn);
EqpPickerFn GetEqpPicker();

// The request of a pick without a unit: country and class from the start item (class 7 for a
// transport, 20 for an embarkment), "All transports" for an embarkment, "Matchng Weight" for a
// transport, the title by kind.
SEqpPickRequest EqpCodeRequest(EFile* efile, int code, int kind, const ScnSummary* protoWindow);
// Runs the installed picker on EqpCodeRequest, under the anchor when one is given; `code` when
// none is installed.
int AskEqpCode(EFile* efile, int code, int kind, wxWindow* anchor, const ScnSummary* protoWindow);

// The fronts and factions dialog, on an item (mode 1: the item's e-code of the current file;
// mode 2: the e-file given, an e-code, a country and the two masks; mode 3: as mode 2 with a
// country list, for filters). TRUE on OK with the
// edited masks in fronts and factions. The scenario editor installs it; until then the
// equipment dialogs' buttons that open it are disabled.
using EqpFrontsDialogFn = BOOL (*)(int mode, EFile* efile, int code, int country, uint32_t& fronts,
                                   uint32_t& factions);
EqpFrontsDialogFn InstallEqpFrontsDialog(EqpFrontsDialogFn fn);
EqpFrontsDialogFn GetEqpFrontsDialog();

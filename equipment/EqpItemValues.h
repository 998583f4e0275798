#pragma once
// The values of the item dialog ("E-File Unit type data") as its controls hold them, read from
// one equipment record and written back into it: only the values the user changed are stored,
// so saving an untouched item leaves every byte as it was, also bytes the combos have no entry
// for (no country, a class past the table).
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>

class EFile;
struct SEqp;

// Ids of the dialog's boxes (the edits of the statistics are those of EqpShown.h).
enum EqpDlgIds : int {
    IDC_EQD_NAME = 1125,
    IDC_EQD_COUNTRY = 1128,
    IDC_EQD_CLASS = 1129,
    IDC_EQD_TYPE = 1139,
    IDC_EQD_MOVEMENT = 1132,
    IDC_EQD_TARGET = 1134,
    IDC_EQD_FRONTS = 2367,
    IDC_EQD_FACTIONS = 2462,
    IDC_EQD_FROM_MONTH = 1113,
    IDC_EQD_UNTIL_MONTH = 1127,
    IDC_EQD_FROM_YEAR = 1112,
    IDC_EQD_UNTIL_YEAR = 1115,
    IDC_EQD_HANGARS = 2785,
    IDC_EQD_ICON = 1142,
    IDC_EQD_SPECIALS = 1909,
    IDC_EQD_EDIT_FF = 1533,
    IDC_EQD_MOVE_LINK = 2152,
    IDC_EQD_PREVIEW = 1366,
    IDC_EQD_LOCKED = 2140,
};
// The check boxes of the weight words, bit 0 first.
extern const int kEqdCarrierIds[16];
extern const int kEqdGroundIds[16];
extern const int kEqdAirIds[8];
extern const int kEqdNavalIds[8];
extern const int kEqdRailIds[8];
extern const int kEqdHeloIds[8];
// "Pool transport" boxes for bits 0..4 of the transport flags: Naval, Air, Airborne, Rail, Helo.
extern const int kEqdPoolIds[5];
// The controls enabled only while the item may be edited.
extern const int kEqdEditIds[31];

struct SEqpDlgValues {
    CString name;
    int country = -1; // combo index: 0 "All Countries", k country k, n "-- No Country"; -1 none
    int cls = -1;
    int layer = -1;
    int movement = -1;
    int target = -1;
    int stats[16] = {}; // in the order of kEqpStatIds, the first the prestige cost
    unsigned fronts = 0;
    unsigned factions = 0;
    int fromMonth = -1; // 0 "not set", 1..12
    int untilMonth = -1;
    int baseYear = 1900; // the one the e-file's year bytes count from
    int fromYear = 0;    // shown with the base year added
    int untilYear = 0;
    int hangars = 0;
    CString icon;
    int iconSet = 0; // the set the icon name was read from
    uint16_t carrierWeight = 0;
    uint16_t groundWeight = 0;
    uint8_t air = 0, naval = 0, rail = 0, helo = 0;
    uint16_t pool = 0; // bits 0..4

    // countryCount: the countries of the e-file's texts (the "-- No Country" entry's index);
    // fileBaseYear: the base year of the record's e-file (EqpBaseYearOf), -1 the one in use.
    void Load(const SEqp& e, int countryCount, int iconSet, int fileBaseYear = -1);
    // The first value the record cannot hold, as the message to show (empty when all fit), and
    // the id of its box.
    CString Check(int* badId) const;
};

// The dialog's values with their starting copy.
struct SEqpDlgState {
    SEqpDlgValues now;
    SEqpDlgValues start;
    void Load(const SEqp& e, int countryCount, int iconSet, int fileBaseYear = -1)
    {
        now.Load(e, countryCount, iconSet, fileBaseYear);
        start = now;
    }
    // Stores each value the user changed since Load (the name through the e-file's name count,
    // "-- No Country" as 255, the prestige cost divided by 12, hangars above 6 as 6, years less
    // the base year Load was given, icon names cut to 5 characters); TRUE when a byte of the record changed.
    BOOL Store(SEqp& e, EFile& efile) const;
};

#pragma once
// The decisions of the icon report dialog (CRepIcons): which icon names the equipment file (or
// the game's units) use and how often, which are missing from the libraries, kept under another
// name, empty, too long or shared; the list the dialog shows, its texts, and the three report
// files. The dialog only moves these items and texts into its controls.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

// The usage of one icon label.
struct stIconInfo {
    CString label;
    uint16_t count = 0;
    uint16_t code = 0; // equipment code of the first use
    BYTE fake = 0;     // the library holds it only under another name (keep list)
    BYTE missing = 0;  // the library does not hold it
    BYTE tooLong = 0;  // more than 6 characters
    BYTE empty = 0;    // the default icon name is empty
};

// One use in the shared list.
struct stIcoData {
    CString label; // cut to 8 characters
    uint16_t code = 0;
};

// One item of the dialog's list box: its text and its data (code x 65,536 + count).
struct SIconListItem {
    CString text;
    uint32_t data = 0;
    int Count() const { return static_cast<int>(data % 65536); }
    int Code() const { return static_cast<int>(data / 65536); }
};

enum EIconReportFilter { kIconAll = 0, kIconMissing, kIconFake, kIconEmpty, kIconTooLong, kIconShared };

class CIconReport {
public:
    // ---- settings the dialog's controls hold ----
    int mode = 5;          // 5 the equipment file's entries, 3 the game's units
    int lineKind = 0;      // 0 one line per icon, 1 one line per unit and icon
    int countryFilter = 0; // combo index: 0 none, 1 "All Countries", k: country k - 1
    int filter = kIconAll;
    int reportType = 0; // 0 stat info, 1 repack (icons only), 2 icon list
    int onlyMissing = 0;
    int rememberedCode = -1;

    // ---- results ----
    std::map<CString, stIconInfo> scan;
    std::vector<SIconListItem> items; // sorted as the list box sorts
    int selection = -1;
    int walked = 0;
    int emptyCount = 0, tooLongCount = 0, missingCount = 0, fakeCount = 0;
    CString text1033 = "Total Icons used";
    CString text1505 = "Select an icon to see how many units use it";
    CString text1610 = "All icons found in Datfile and no empty defined";

    // The country combo's items.
    static std::vector<CString> CountryComboItems();
    // Rebuilds the scan map and the counters, then ShowIconList.
    void Scan();
    // The list from the scan map with the filter.
    void ShowIconList();
    // The list of the uses of shared icons.
    void SetSharingLista();
    // The list holds real items (not the one empty item).
    BOOL HasItems() const
    {
        return !(items.size() == 1 && items[0].data == 0 && items[0].text.IsEmpty()) && !items.empty();
    }

    // Texts 1036 and 1037 for an item.
    static CString UsedByText(const SIconListItem& item);
    static CString EquipmentText(const SIconListItem& item);
    // The icon name the preview draws for an item's text.
    static CString PreviewIconName(const CString& text);
    // The first item after the selection (wrapping) whose text begins with the text, in any
    // case; -1 when none.
    int FindPrefix(const CString& text) const;

    // The report file's default path, extension and filter for the report type.
    void ReportFileChoice(CString& path, CString& defExt, CString& filterText) const;
    // Writes the report for the list into an open file.
    void WriteReport(FILE* f);
    // The whole REPORT command: asks for the file, writes and shows it. TRUE when the dialog
    // closes (written, or nothing to report).
    BOOL RunReport();
    // The listing of units without icons and names the library does not find; the number of
    // empty names and the number of names not found.
    void WriteMissingIcons(FILE* f, BOOL withEmpty, int* emptyNames, int* notFound);

private:
    // Calls take(code, name, set) for every used name of the walked entries or units.
    template <class Fn> void Walk(BOOL withCountry, Fn&& take);
    int CodeOfCountryFilter() const;
};

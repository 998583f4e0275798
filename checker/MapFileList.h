#pragma once
// The file checker's list of map files: the game's .mapx files or the older game's .map files
// of one folder, each with the picture it needs and whether that picture is there; its three
// column layouts (the first column orders the list), the heading moves, the selected entry and
// the text report "MapsReport.log".
#include "checker/CLstMap.h"
#include "checker/OrderedMap.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <array>
#include <vector>

class CMapFileList {
public:
    // Lists folder's .mapx files (format 1) or .map files (format 0): key the lower-case name
    // without extension. The number of files listed.
    int Scan(const CString& folder, int format, const CString& pictureFolder);
    void Clear();

    // "%d Mapfiles", or "%d Mapfiles / %d maps missing" (distinct missing pictures).
    CString CountLabel() const;

    // Headings of a sort column's layout (0 "Mapfile", 1 "Pic ", 2 "Ok?" in front).
    static std::array<CString, 3> Headings(int sortColumn);
    // The rows in the layout of the sort column, ordered by their first cell.
    std::vector<std::array<CString, 3>> Rows(int sortColumn) const;
    // The sort column after a click on a heading (a click on the first column changes nothing).
    static int SortAfterClick(int sortColumn, int clickedColumn);
    // The entry of a row of the layout; false for a name not listed.
    bool NodeOfRow(const std::array<CString, 3>& row, int sortColumn, MAP_Node& node) const;
    // After a double click: the picture is tested again (a file that came since counts).
    void Recheck(const CString& key);
    // "MapsReport.log": the rows of the layout under their heading line. FALSE when it cannot
    // be written (the message is shown).
    BOOL WriteReport(const CString& path, int sortColumn) const;

    COrderedMap<MAP_Node> m_files;
    int m_count = 0;
    int m_missingPictures = 0;
};

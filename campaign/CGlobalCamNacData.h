#pragma once
// The decisions of "Global country replacement in scenarios" (dialog 574): a table of source
// countries and their replacements, kept in a country replacement table file, applied to the
// players, units and hex owners of every scenario of the loaded campaign or of a folder. Each
// scenario is loaded into a batch scenario of its own and rewritten whole, inside the
// document's bracket: a loaded scenario among them is offered for saving first and read again
// when it was written.
//
//   country table file   "* Replacement country table for campaign: <file>  \"<title>\""
//                        an empty line, then "<source> , <replacement>" a row (a line is split
//                        at its first " , ", or at its first comma without one: a country name
//                        may hold a comma). Only the number a cell starts with counts; lines
//                        starting with "*" are comments.
#include "data/FileGUI.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <map>
#include <vector>

class CBatchWriter;

// Control ids of dialog 574.
enum : int {
    IDC_GN_TABLE = 1740,
    IDC_GN_COMBO = 1534,
    IDC_GN_PLAYERS = 2895,
    IDC_GN_UNITS = 2893,
    IDC_GN_HEXES = 2894,
    IDC_GN_LOAD_TABLE = 1686,
    IDC_GN_SAVE_TABLE = 2896,
    IDC_GN_SOURCE_NATIONS = 1924,
    IDC_GN_COMBO_NATIONS = 1685,
    IDC_GN_SET = 2900,
};

struct SNacRow {
    CString source;
    CString replacement;
};

class CGlobalCamNacData {
public:
    // The number a cell starts with (blanks skipped); 0 without one.
    static int CellNumber(const CString& cell);
    // Rows read from a table file's text, in the order the dialog shows them.
    static std::vector<SNacRow> ParseTable(const std::string& text);
    // The file's text for rows (campaign file name and title in its first line).
    static std::string TableText(const std::vector<SNacRow>& rows, const CString& campaignFile,
                                 const CString& campaignTitle);

    // Opening: FALSE (an empty table) in folder mode without a folder. A folder without a
    // Nations.txt above it asks for the nations file.
    BOOL OnInitDialog();
    // Rows and combo for every country 1 .. count - 1 of the source nations, each replaced
    // by itself.
    void FillFromNations();
    CString DefaultTableName() const;
    BOOL OnLoadTable();
    BOOL OnSaveTable();
    // "<<": the selected row's replacement becomes the combo's country.
    void OnSetReplacement(int row);
    void OnLoadComboNations();
    void OnLoadSourceNations();
    // "Make changes": FALSE, nothing changed, when a replacement does not fit a country byte.
    BOOL OnOK();
    // The source -> replacement map of the rows; FALSE with a message for a replacement
    // above 255.
    BOOL BuildCountryMap();
    // The scenarios "Make changes" rewrites (those that exist): the .xscn of every slot of the
    // loaded campaign that names a file of its folder (never "sub\x" taken for "x"), or every
    // .xscn of the folder.
    std::vector<CString> TargetFiles() const;
    // One scenario changed and written through batch (opened over TargetFiles()).
    void ReplaceInScenario(CBatchWriter& batch, const CString& path);

    int mode = 1; // 1 the loaded campaign's scenarios, 0 a folder's
    CString folder;
    int applyPlayers = 1, applyUnits = 1, applyHexes = 1;
    FileGUI nations;
    std::vector<SNacRow> rows;
    std::vector<CString> comboItems;
    int comboSel = 0;
    CString title = "Global country replacement in scenarios";

    int changed = 0, notOpened = 0, playersChanged = 0, unitsChanged = 0, hexesChanged = 0;
    std::vector<CString> notSaved;
    std::map<int, int> countryMap;

private:
    BOOL PickNations(FileGUI& into) const;
};

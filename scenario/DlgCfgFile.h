#pragma once
// A rules file (.cfg) of the game: one "name = value" line per rule variable ("$Var"), at the
// scenario level (<e-file folder>SCENARIO\<name>.cfg), the campaign level or the equipment level
// (beside the campaign or equipment file, with its name). This is the editor's state without a
// window: the table of the variables the program knows, the "Current Config file" list of the
// lines the file sets and the "Available $Vars" list of the rows still to add.
//
// Saving rewrites the file in place of the old one: every line of the file read comes back as
// it was (comments, blank lines, lines of other forms, values of any kind), an edited line in
// its own place, removed lines left out and added lines at the end.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <set>
#include <string>
#include <vector>

struct SCfgVar {
    CString name;
    CString defaultValue;
    CString help;
};

constexpr int kCfgVarRows = 83;
constexpr int kCfgNewVarRow = 82; // the placeholder standing for every name outside the table
constexpr int kCfgSubExRow = 54;
constexpr int kCfgFirstAttachRow = 70;
constexpr int kCfgLastAttachRow = 81;

// The line the editor keeps for a variable of the file.
struct SCfgLine {
    CString text; // as shown: indentation removed, tabs made blanks
    int row = kCfgNewVarRow;
    int source = -1;     // index of the file line it came from; -1 for a line added here
    bool edited = false; // written as `text` instead of the file's own line
};

// The note shown behind a line whose name the table does not know; never written to the file.
extern const char* const kCfgNotFoundNote;

class DlgCfgFile {
public:
    DlgCfgFile();

    void BuildVarTable();
    // Reads the file into the current list; FALSE when the path is empty or the file cannot be
    // opened (nothing reported).
    BOOL ReadCfgFile();
    // Writes the file; FALSE (reported as "Error on creating [%s]") when it cannot be created.
    BOOL WriteCfgFile();

    // Opening: the table, the file and both lists.
    void FillLists();
    // The help and value shown for the selected current line.
    void ShowCurrentLine();
    CString AvailableHelp() const;
    // The value box's text applied to the selected current line.
    void ApplyValue();
    // "<<": the selected available row. For the placeholder, `newName` is the name the user
    // gave (empty: cancelled).
    void AddAvailable(const CString& newName = CString());
    // "<< New ".
    void AddNew(const CString& name);
    // ">>".
    void RemoveCurrent();
    // "Save file": TRUE when the dialog may close (a failed write keeps it open).
    [[nodiscard]] BOOL SaveFile();

    BOOL IsAttachRow(int row) const { return row >= kCfgFirstAttachRow && row <= kCfgLastAttachRow; }

    CString path;
    CString caption = "CFG editor";
    std::vector<SCfgVar> table;
    std::vector<unsigned char> used;
    std::vector<SCfgLine> current;
    std::vector<int> available; // rows, kept sorted by name
    int currentSel = -1;
    int availableSel = -1;
    CString value; // the value box
    CString help;  // help of the selected current line
    bool showAttachHelp = false;

private:
    void InsertAvailable(int row);
    std::vector<std::string> m_fileLines; // the file as read, line ends removed
    size_t m_headerLines = 0;             // our own header at the file's start, rewritten anew
    std::set<int> m_removedSources;       // file lines whose variable was removed
};

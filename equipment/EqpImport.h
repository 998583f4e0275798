#pragma once
// "Import from external E-File": items of a source equipment file brought into the current one
// through a list of actions (append as a new item, replace an item), carried out together on
// "OK, Import" in the order of the action list. A country can be set for chosen source items.
#include "data/EFile.h"
#include "equipment/EqpExport.h"

#include <cstdint>
#include <vector>

// The line of an item in the import and comparer lists (display modes 0..8 of the import's
// "Sort" combos, "Code number" .. "Target"): the record of the code, or entry 0 for a code
// outside the file; the country named from the file's own texts.
CString EqpFileToolLine(EFile& efile, int code, int mode);

class CEqpImport {
public:
    static const char* const kDisplayModes[9];

    // One action: its line and its word (source code in the low half; for a replacement the
    // target code + 1 in the high half).
    struct SAction {
        CString text;
        uint32_t word = 0;
        BOOL IsAppend() const { return (word >> 16) == 0; }
        int Source() const { return static_cast<int>(word & 0xFFFF); }
        int Target() const { return static_cast<int>(word >> 16) - 1; }
    };

    explicit CEqpImport(EFile& current);

    // The current list filled, the expected total the current count.
    void Start();
    // Loads the source from sourcePath. A new source starts a new action list: the actions
    // named codes of the old one. FALSE when nothing was loaded (the loader told why).
    BOOL LoadSource();
    // "...": a chosen path loaded; the same-file warning when it is the current file's.
    BOOL ChooseSource(const CString& chosen);
    // The source's own text tables; TRUE when loaded (else the current file's serve).
    BOOL LoadSourceTexts();

    void FillSourceList();
    void FillCurrentList();
    CString SourceCountText() const;
    CString TotalText() const;

    // The source line with its suffixes: "  >%d" for a country to set and, in action texts,
    // "  (> %s)" with the name of the item's own country in the current file.
    CString SourceLine(int code, BOOL forAction);

    // "Set Country to" (combo index: 0 "No replacement", 1 "All Countries", k + 1 country k).
    void SetCountry(const std::vector<int>& sourceRows, int comboIndex);
    // "Append as new items".
    void AppendActions(const std::vector<int>& sourceRows);
    // "Replace from current selected" (rule 0) and "Update items\nReplace / Append" (rule 1).
    void ReplaceActions(const std::vector<int>& sourceRows, int currentRow, int replaceRule);
    void RemoveAction(int row);
    void ClearActions();

    // "OK, Import": the actions carried out; the number of items changed or added.
    int Execute();

    EFile& current;
    EFile source{0};
    CString sourcePath;
    BOOL sourceTexts = FALSE; // the source's own text tables were loaded
    int classFilter1 = 0, countryFilter1 = 0, classFilter2 = 0, countryFilter2 = 0;
    int displayMode1 = 0, displayMode2 = 0;
    int rule = 0;
    int expectedTotal = 0;
    int selectedAction = -1;
    std::vector<SEqpLine> sourceList;  // sorted
    std::vector<SEqpLine> currentList; // sorted
    std::vector<SAction> actions;      // sorted by text, as the list box keeps them

private:
    // Adds an action unless the same one is listed (refused with its message). The index of
    // the new line, or -1.
    int AddAction(const CString& text, uint32_t word, BOOL fromReplace);
    static CString Line(EFile& efile, int code, int mode);
};

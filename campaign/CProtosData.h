#pragma once
// Prototype lists: the .xproto file beside a scenario (one equipment code a line, comments after
// it) and the decisions of the "Prototypes" dialog (382): the list computed from a scenario's
// window or a custom list read from its file, its order, the window length, adding, removing
// and saving.
//
//   .xproto   a header of comment lines ("'"), then "%4d  '  name  [class  country]  Cost: n"
//             a line. Reading takes the number a line starts with (blanks skipped) when it is
//             an item of the equipment file (1 .. count - 1); "$ignore_xproto" at a line's
//             start (any case) flags the file.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <string>
#include <vector>

class EFile;
class ScnSummary;

// The file's bytes for codes (CR LF line ends); codes outside the equipment file are left out.
std::string XprotoText(const std::vector<int>& codes, EFile& efile);
BOOL WriteXprotoFile(const CString& path, const std::vector<int>& codes, EFile& efile);
// Appends the codes of the file; FALSE (nothing appended) when it cannot be opened.
BOOL ReadXprotoFile(const CString& path, int itemCount, std::vector<int>& codes, BOOL& flagged);

// Control ids of dialog 382.
enum : int {
    IDC_PR_ORDER_COST = 1856,
    IDC_PR_ORDER_DATE = 1857,
    IDC_PR_ORDER_CODE = 1858,
    IDC_PR_ORDER_CLASS = 1859,
    IDC_PR_LIST = 1804,
    IDC_PR_FRAME = 1860,
    IDC_PR_CAPTION1 = 1009,
    IDC_PR_CAPTION2 = 1010,
    IDC_PR_ICON = 1366,
    IDC_PR_COUNT = 1801,
    IDC_PR_DISABLED = 1447,
    IDC_PR_WINDOW = 2302,
    IDC_PR_SAVE = 1924,
    IDC_PR_ADD = 2577,
    IDC_PR_REMOVE = 2578,
};

class CProtosData {
public:
    // The list as the dialog opens (the summary, mode, custom file and captions set first).
    void OnInitDialog();
    // The list's lines in the chosen order, each with its code; selectCode picks the line.
    void FillList(int selectCode);
    // "Proto Frame" left: 0 .. 12 months recompute the list; a larger value is refused (FALSE).
    BOOL OnProtoFrame(int value);
    // A code chosen with "Add Equipment to list" (the picker's answer; equal to the selected
    // line's code: nothing).
    void OnAdd(int code);
    void OnRemove();
    // "Save List": asks for the file, writes it; FALSE when nothing was written.
    BOOL OnSaveList();
    // "Close": an edited list not saved is offered for saving; FALSE when the user said Yes and
    // the list was not written (the window stays open, the edits with it).
    BOOL OnClose();
    int SelectedCode() const;
    // The item the preview box shows: the selected line's code (kept as the current code) and
    // its country, 0 when the item has none. FALSE, an empty box, without an equipment file or
    // a selected item.
    BOOL IconItem(int& code, int& country);

    ScnSummary* summary = nullptr;
    int mode = 1; // 1 the scenario's computed list, 0 a custom list from its file
    int order = 1;
    int selection = 0;
    int windowMonths = 0;
    int modified = 0;
    int currentCode = 0;
    CString caption1, caption2, customFile;
    std::vector<int> codes;

    // What the dialog shows.
    std::vector<std::pair<CString, int>> lines; // text, code
    CString title = "Prototypes";
    CString countText, windowText, disabledText;
    CString saveText = "Create Proto List";
    BOOL saveEnabled = TRUE, frameEnabled = TRUE, editShown = FALSE;
};

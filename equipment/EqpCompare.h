#pragma once
// "E-File comparer": the current equipment file (panel #1) beside a second one (panel #2), at
// first a view of the current file itself. Statistics are copied from the item of one panel onto
// the item of the other, items appended to the other file, the second file saved.
//
// While panel #2 is that view, everything it would change is the current file behind the
// document's back: copying onto #2, appending to #2 and saving #2 are then not offered.
#include "data/EFile.h"
#include "data/FileEQP.h"
#include "equipment/EqpExport.h"

#include <array>
#include <functional>
#include <vector>

// A Yes/No question; TRUE for Yes.
using EqpCompareAsk = std::function<BOOL(const char* question)>;

// "Update with #n data": source's statistics, weights, special words, dates and the like onto
// target; after asking, the name, class, country and the four icon names (whole fields); then
// the target type, layer, movement method, transports, sounds, fronts and factions. The e-code,
// the country mask, the attachments and the custom name stay.
void CopyCompareData(SEqp& target, const SEqp& source, const EqpCompareAsk& ask);

// The texts of one panel for its item.
struct SEqpComparePanel {
    std::array<int, 16> stats = {};
    CString icon;       // icon set 0
    CString weightBits; // ground weight word, bit 0 first
    CString weightHigh; // its high byte as "%c%c%c%c %c%c%c%c"
    CString specials;
    CString valid;  // "Valid:  %s, %d -> %s, %d"
    CString header; // "%s  [%s  %s]"
    CString target, layer, movement, transport;
};
SEqpComparePanel EqpComparePanel(EFile& efile, int item);

class CEqpCompare {
public:
    static const char* const kDisplayModes[12];

    explicit CEqpCompare(EFile& current);

    // Panel #2 the view of the current file, both items `item`, the button mode.
    void Open(int item, int buttonMode);
    BOOL Shared() const { return file2.shared != 0; }

    // The lists, each selecting the row of its current item (the first when it is not shown).
    void FillList1();
    void FillList2();
    void Select1(int row);
    void Select2(int row);
    CString CountText1() const;
    CString CountText2() const;
    // "><": the panel's filters from its selected item.
    void FilterFromItem(int panel);
    // "Filter #1= #2" and "Filter #2= #1".
    void CopyFilters(int toPanel);

    // Link 1052: another file for panel #2, after the closing question about unsaved changes of
    // e-file #2 (Cancel, or a save that failed, keeps it). FALSE when nothing was loaded.
    BOOL LoadFile2(const CString& chosen);

    // The copy onto item #1 and the append to the current file follow its "LockEquip" lock.
    BOOL CanUpdate1() const { return (buttonMode & 1) != 0 && theFileEQP.CanEdit(); }
    BOOL CanUpdate2() const { return (buttonMode & 2) != 0 && !Shared(); }
    BOOL CanAdd1() const { return !Shared(); }
    BOOL CanAdd2() const { return theFileEQP.CanEdit(); }
    BOOL CanSave2() const { return saveEnabled && !Shared(); }
    // "Update with #2 data" (onto item #1) and "Update with #1 data" (onto item #2).
    void Update1(const EqpCompareAsk& ask);
    void Update2(const EqpCompareAsk& ask);
    // "Add item #2" (a copy of item #2 appended to the current file) and "Add item #1".
    // FALSE when nothing was appended.
    BOOL AddItem2();
    BOOL AddItem1();
    // "Save E-File #2". Never onto the current e-file's set (a copy of it chosen for panel #2,
    // or the set a Panzer General 2 file is saved as); another existing file is replaced only
    // when the user agrees.
    [[nodiscard]] BOOL Save2();
    // Closing: FALSE keeps the dialog open (also when the save of e-file #2 was refused).
    BOOL CanClose();
    // An item dialog changed item #2.
    void Item2Edited();

    // The step buttons: enabled while both panels filter alike. kind: 0 "| <", 1 "<<",
    // 2 ">>", 3 "> |".
    BOOL CanStep() const { return country1 == country2 && class1 == class2; }
    void Step(int kind);

    int Item1() const { return ValidItem(file1, item1); }
    int Item2() const { return ValidItem(file2, item2); }

    EFile& file1;
    EFile file2{0};
    int country1 = 0, class1 = 0, country2 = 0, class2 = 0;
    int displayMode = 0;
    int buttonMode = 3;
    std::vector<SEqpLine> list1, list2;
    int row1 = -1, row2 = -1;
    int item1 = 0, item2 = 0;
    BOOL saveEnabled = FALSE;
    int titleFlag = 0; // the current file changed: the frame's title needs refreshing

private:
    static int ValidItem(const EFile& f, int item) { return item >= 0 && item < f.count ? item : 0; }
    // Entry 0 describes its e-file: no copy lands on it (the message is shown).
    static BOOL RefusesTarget(int item);
    // Whether e-file #2 may be written where its save would put it (asks or says why not).
    BOOL MayWrite2();
    // Writes e-file #2 where its save puts it and says so; FALSE (shown) when it was not written.
    BOOL Write2();
    BOOL Append(EFile& to, const SEqp& copy);
    void FillList(EFile& f, int panel);
    // A shared panel #2 follows the current file's entries (they move when it grows).
    void Resync();
};

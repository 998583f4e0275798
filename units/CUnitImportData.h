#pragma once
// The decisions of the unit import dialog: the records read from a .xud file or a units CSV
// table, the filtered list, the record shown, and appending the chosen records to a game with
// the reset options.
#include "data/SUnitXud.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <utility>
#include <vector>

class CGame;

// The reset options, in the order of their check boxes.
struct SImportResets {
    BOOL status = TRUE;
    BOOL embark = FALSE;
    BOOL reinforce = TRUE;
    BOOL deployment = TRUE;
    BOOL disband = TRUE;
    BOOL position = TRUE;
    BOOL ai = TRUE;
};

struct SImportLine {
    int record;
    CString text;
};

class CUnitImportData {
public:
    explicit CUnitImportData(CGame& game) : m_game(game) {}

    // Reads the file of the mode; FALSE (with the message shown) when nothing new was read, in
    // which case the previous records stay.
    BOOL ReadFile(const CString& path);
    // The list after the filters (country: 0 none, 1 country 0, 1 + n country n; class: 0
    // none, else that class).
    void FillList();
    CString ListLine(int record) const;
    // "P%d:%d  [%s]  ..." of a record: where it comes from and where it goes.
    CString MappingLine(int record) const;
    // Appends the records at the given list positions; returns the units appended and shows
    // the closing message.
    int Append(const std::vector<int>& positions);
    // The same on one record: the new unit's index, -1 when it was not appended.
    int AppendRecord(SUnitXud& record);

    BOOL csvMode = FALSE;
    SImportResets resets;
    int countryFilter = 0;
    int classFilter = 0;
    CString header;
    std::vector<SUnitXud> records;
    std::vector<SImportLine> lines;
    int unitsAdded = 0;
    int lastUnit = -1;
    int refused = 0; // records whose player is not one of the four

private:
    // The append without the follow link's fitting, which needs the whole run.
    int AppendOne(SUnitXud& record);
    static int SourceNumber(const SUnitXud& record);
    // Units of the run (source number, new number) that follow another unit of the run follow
    // it under its new number; every other follow link is cleared.
    void FollowWithinRun(const std::vector<std::pair<int, int>>& added);

    CGame& m_game;
    int m_overLimitAnswer = -1; // the player's-limit answer of this import: -1 not yet asked
};

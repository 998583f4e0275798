#pragma once
// The deploy list beside the map settings view without its window: the units still waiting to
// be deployed, one side and one layer (air, or ground and naval) at a time, in HQ or as
// reinforcements not yet placed; the face given to a deployed unit; and what a click on the
// map does while the list is open (place the list's unit, or take a deployed unit back).
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

class FileGAM;
struct SUnitFilter;

// The sort keys of combo 1140. Entries 0..12 are the display modes of the unit list lines of
// the same number; entry 13 is mode 14.
extern const char* const kDeploySortNames[14];
// The display mode of the unit list lines for an entry of the sort combo.
int DeploySortMode(int sortIndex);

class CDeployData {
public:
    explicit CDeployData(FileGAM& game) : m_game(game) {}

    struct SLine {
        CString text;
        int unit = 0;
    };

    // The form's values.
    int airUnits = 0;       // list air units instead of ground and naval ones
    int side = 0;           // 0 both sides, 1 first side, 2 second side
    int reinforcements = 0; // reinforcements not yet placed instead of units in HQ
    int face = 4;           // 0..15, given to a unit deployed from the list
    int sameFace = 0;       // keep the face instead of taking each unit's own
    int sort = 0;           // entry of the sort combo (DeploySortMode gives the lines' mode)
    int selection = -1;     // the selected line
    int currentUnit = 0;    // the unit of the selected line, 0 without lines

    // The lines in the order the sorted list shows them.
    const std::vector<SLine>& Lines() const { return m_lines; }
    // "%d Units to deploy".
    CString CountText() const;

    // A unit the list holds under the current switches.
    BOOL Wants(int unit) const;
    // Refills the lines and selects the wanted unit's line by its unit number (the first line
    // when it is not listed).
    void Fill(int wanted);
    // Selects the line of that unit, else the first; the face follows unless it is kept.
    void SelectUnit(int unit);
    // The user chose a line.
    void SelectLine(int index);
    // Deletes the selected line and selects the line now at that place (or the last one).
    void RemoveCurrent();
    // The face buttons: "next" turns one step down from 0 to 15, "previous" one up from 15 to 0.
    BOOL FaceNext();
    BOOL FacePrev();
    // "Same face to each Unit" switched: off takes the current unit's facing again.
    void OnSameFace();
    // The map view's filter while the list is open: deployed units (or reinforcements) of the
    // list's layer.
    void SetMapFilter(SUnitFilter& filter) const;

    // A plain left click on a map hex while the list is open. shownUnit is the unit shown on
    // the hex (0 none). TRUE when the game changed.
    struct SClick {
        BOOL changed = FALSE;
        BOOL tookBack = FALSE; // a deployed unit went back to HQ and into the list
        int placed = 0;        // the unit put on the hex
    };
    SClick ClickHex(int row, int col, int shownUnit);

private:
    void TakeFaceFromCurrent();

    FileGAM& m_game;
    std::vector<SLine> m_lines;
};

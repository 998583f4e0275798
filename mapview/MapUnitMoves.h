#pragma once
// The mouse side of the map settings view without its windows: the hit test, the paste tool
// that Ctrl+Click puts on the current hex (a hex value or a unit), the rules a unit move
// checks, the record exchanges of a stack, the selection set, objective hexes and target
// units of computer-played units, and the status texts of a hex.
#include "mapview/CMapViewData.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <functional>
#include <vector>

struct SUnitMoves;

enum EPasteMode : uint8_t {
    kPasteNone = 0,
    kPasteTerrain = 1,
    kPasteRoads = 2,
    kPasteRails = 3,
    kPasteName = 4,
    kPasteUnit = 5,
    kPasteTrigger = 6,
    kPasteOwner = 7,
    kPasteSupply = 8,
    kPasteDeploy = 9,
    kPasteVictory = 10,
    kPasteAllMarks = 12,
};

// Bits of the tool's marks word.
enum : uint16_t {
    kMarkSupplyShift = 0,    // bits 0..3 supply of players 1..4
    kMarkDeployShift = 4,    // bits 4..7 deploy of players 1..4
    kMarkVictory1Shift = 8,  // bits 8..10 side 1 BV, V, TV
    kMarkVictory2Shift = 11, // bits 11..13 side 2 BV, V, TV
    kMarkEscapeAir = 0x4000,
    kMarkEscapeGround = 0x8000,
};

// Status pane 1 of the map settings view while no paste mode and no movement range is shown:
// what the mouse does on the map, the double click (strategic and real-size pictures) last.
inline constexpr const char* kMapClickHelp =
    "Click Select, Right-Click View, Shift+RightClick Assign OH, DblClick Strategic V.";

struct SPasteTool {
    uint8_t mode = kPasteNone;
    uint16_t terrain = 0;
    uint8_t roads = 0;
    uint8_t rails = 0;
    uint16_t name = 0; // map-name index + 1, 0 clears the name
    uint16_t unit = 0;
    uint8_t trigType = 0;
    uint8_t trigParam = 0;
    int16_t trigEqp = 0;
    int16_t trigTransport = 0;
    uint8_t flag = 0;
    uint8_t owner = 0;
    uint16_t marks = 0;
};

// Escape-hex bits of the hex flags word: air 0x0010, ground 0x0800.
constexpr uint16_t kHexEscapeAir = 0x0010;
constexpr uint16_t kHexEscapeGround = 0x0800;

// What a Ctrl+Click or a drop did.
struct SPasteResult {
    BOOL changed = FALSE; // the game was modified
    CString message;      // to show the user ("Cannot move into enemy hex")
    int movedUnit = 0;    // the moved unit's index after the move
    CPos oldHex;          // the moved unit's hex before the move
    BOOL redrawTiles = FALSE;
};

class CMapMouse {
public:
    explicit CMapMouse(CMapViewData& view) : m_view(view) {}

    SPasteTool tool;

    // The hex under a point of the map area: FALSE off the map (row 0..rows - 1, column
    // 0..columns - 1) or, outside the strategic view, away from the visible area.
    BOOL HitTest(int x, int y, CPos& out) const;

    // Clears the tool and sets a mode.
    void SetPasteMode(int mode);
    // The capture commands: the mode and the current hex's value (the selected unit for 5).
    BOOL Capture(int mode);
    // The tool's text for the status pane.
    CString PasteToolText() const;
    // Ctrl+Click or a drop: the tool on the current hex.
    SPasteResult PasteAtCurrentHex();
    // The unit move of mode 5.
    SPasteResult MoveUnit(int unit, int row, int col);

    // Insert: the second unit of the current hex's stack comes on top; TRUE when moved.
    BOOL RotateStack();
    // Exchanges the records at a and b; carried units follow their carriers.
    void SwapUnitRecords(int a, int b);
    // Links to moved records (to[old] = new index) follow them, in the game and in the view.
    void FollowMovedRecords(const std::vector<int>& to);
    // Every unit number the view holds follows records that moved or went (0): the selection
    // set, the tool's unit (a gone unit clears the tool), then whatever the window side keeps
    // (onUnitsMoved). Every operation that moves or removes records calls it once.
    void FollowMovedUnits(const SUnitMoves& moves);
    std::function<void(const SUnitMoves&)> onUnitsMoved;

    // Shift+Click on a unit: in or out of the selection set.
    void ToggleSelection(int unit);
    // "Clear selection": the set emptied and "Select" switched off.
    void ClearSelection();
    // "Add selection from UnitsView": the units join the set; "Select" goes on when the set is
    // not empty.
    void AddToSelection(const std::vector<int>& units);
    // Shift+Right-click: the objective hex of the selected unit, or of every selected unit;
    // the number of units given the hex (0 when the selected unit's hex was cleared).
    int SetObjectiveHex(int row, int col, BOOL& changed);
    // Ctrl+Right-click: the selected unit's target unit; TRUE when handled.
    BOOL SetTargetUnit(int row, int col, BOOL& changed);
    // The units the unit dialog of a right-click may browse: when the hex holds more than one
    // unit, every deployed unit standing there outside a carrier that the view's filter
    // accepts, in ascending number; else empty.
    std::vector<uint16_t> UnitDialogList(int row, int col) const;
    // A left click: the objective line of the selected unit.
    void ShowObjectiveLine();

    // The texts of the status pane 0, of label 2790 and of status pane 1 for a hex.
    struct SStatus {
        CString pane0, label, pane1;
    };
    SStatus HexStatus(int row, int col, int unit, BOOL selected) const;

private:
    CMapViewData& m_view;
};

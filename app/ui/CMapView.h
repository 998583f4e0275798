#pragma once
// The map settings view (kind 5).
// Built once on its first showing and kept until the program ends; until its editor fills it,
// it shows its caption.
#include "app/ui/CKindFormView.h"

struct SUnitMoves;

class CMapView : public CKindFormView {
public:
    CMapView();
    ~CMapView() override;

    int m_selectedUnit = -1;
    // 1 at construction and after the view's scenario reset: simple unit marks, no icons.
    int m_simpleMarks = 1;

    // Resets the view's state and empties its per-hex unit lists.
    virtual void ClearScenario();
    // Recomputes the map area from the view and the main window and redraws.
    virtual void LayoutMapArea(BOOL redraw);
    // Scrolls the map rows by the wheel step when the screen point lies in the map area.
    virtual void ScrollByWheel(short delta, int x, int y);
    // The global unit changes on the units selected on the map.
    virtual void RunGlobalUnitChanges();
    // Records of the game moved or went (to[old] = new number, 0 gone): the unit numbers the
    // view keeps of its own follow them.
    virtual void FollowMovedUnits(const SUnitMoves&) {}
    // Counts of the calls the frame makes, which the map work will replace.
    int m_layoutCount = 0;
    int m_wheelCount = 0;
};

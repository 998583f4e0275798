#pragma once
// The map editor (kind 7).
// Built once on its first showing and kept until the program ends; until its editor fills it,
// it shows its caption.
#include "app/ui/CKindFormView.h"

class CMapEdit : public CKindFormView {
public:
    CMapEdit();
    ~CMapEdit() override;

    // Recomputes the map area from the view and the main window and redraws.
    virtual void LayoutMapArea(BOOL redraw);
    // Scrolls the map rows by the wheel step when the screen point lies in the map area.
    virtual void ScrollByWheel(short delta, int x, int y);
    int m_layoutCount = 0;
    int m_wheelCount = 0;
};

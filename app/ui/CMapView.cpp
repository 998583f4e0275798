/*
 * Keeps theMapView pointing at the live view, counts its layout and wheel calls, and resets its
 * selection state in ClearScenario.
 */
#include "CMapView.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"

CMapView::CMapView() : CKindFormView(5)
{
    theMapView = this;
}

CMapView::~CMapView()
{
    if (theMapView == this)
        theMapView = nullptr;
}

void CMapView::ClearScenario()
{
    m_selectedUnit = -1;
    m_simpleMarks = 1;
    m_filled = 0;
}

void CMapView::LayoutMapArea(BOOL)
{
    ++m_layoutCount;
}

void CMapView::ScrollByWheel(short, int, int)
{
    ++m_wheelCount;
}

void CMapView::RunGlobalUnitChanges()
{
}

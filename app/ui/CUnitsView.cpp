/*
 * Keeps theUnitsView pointing at the live view; clearing the scenario drops the selection and
 * marks the view unfilled.
 */
#include "CUnitsView.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"

CUnitsView::CUnitsView() : CKindFormView(4)
{
    theUnitsView = this;
}

CUnitsView::~CUnitsView()
{
    if (theUnitsView == this)
        theUnitsView = nullptr;
}

void CUnitsView::ClearScenario()
{
    m_selectedUnit = -1;
    m_filled = 0;
}

void CUnitsView::RunGlobalUnitChanges()
{
}

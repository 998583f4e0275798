/*
 * Keeps theScenView pointing at the live view, and marks the view unfilled when the scenario is
 * cleared.
 */
#include "CScenView.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"

CScenView::CScenView() : CKindFormView(3)
{
    theScenView = this;
}

CScenView::~CScenView()
{
    if (theScenView == this)
        theScenView = nullptr;
}

void CScenView::ClearScenario()
{
    m_filled = 0;
}

void CScenView::ShowNationsPanel()
{
}

/*
 * Publishes the view through theEquipView while it exists; the two command methods do nothing
 * here.
 */
#include "CEquipView.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"

CEquipView::CEquipView() : CKindFormView(6)
{
    theEquipView = this;
}

CEquipView::~CEquipView()
{
    if (theEquipView == this)
        theEquipView = nullptr;
}

void CEquipView::OnReportsDialog()
{
}

void CEquipView::RunEqpGlobal()
{
}

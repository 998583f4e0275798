/*
 * Publishes the view through theCampView while it exists; RunCamGlobal does nothing here.
 */
#include "CCampView.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"

CCampView::CCampView() : CKindFormView(2)
{
    theCampView = this;
}

CCampView::~CCampView()
{
    if (theCampView == this)
        theCampView = nullptr;
}

void CCampView::RunCamGlobal()
{
}

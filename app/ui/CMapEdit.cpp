/*
 * Keeps theMapEdit pointing at the live map editor view and counts the layout and wheel calls it
 * receives.
 */
#include "CMapEdit.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"

CMapEdit::CMapEdit() : CKindFormView(7)
{
    theMapEdit = this;
}

CMapEdit::~CMapEdit()
{
    if (theMapEdit == this)
        theMapEdit = nullptr;
}

void CMapEdit::LayoutMapArea(BOOL)
{
    ++m_layoutCount;
}

void CMapEdit::ScrollByWheel(short, int, int)
{
    ++m_wheelCount;
}

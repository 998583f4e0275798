/*
 * Defines the shared image lists and window slots, and empties the lists on request.
 */
#include "SharedWindows.h"

plat::CImageList theImageLists[kImageListCount];
wxWindow* theModelessWindows[4] = {};
wxWindow* theFrontsWindow = nullptr;

void DeleteSharedImageLists()
{
    for (plat::CImageList& l : theImageLists)
        l.DeleteImageList();
}

#pragma once
// Window-side global objects of the application frame: the eight shared image lists and the
// modeless tool windows that belong to one view each.
#include "platform/ui/CImageList.h"

class wxWindow;

// The shared image lists, by index: 0 experience bars, 1 unit marks, 2 attachments, 3..6 the
// strength figures of players 1..4; the frame's constructor creates those seven, the eighth
// stays empty.
enum : int {
    kImgExperience = 0,
    kImgMarks = 1,
    kImgAttachments = 2,
    kImgStrength1 = 3,
    kImgStrength2 = 4,
    kImgStrength3 = 5,
    kImgStrength4 = 6,
    kImgUnused = 7,
    kImageListCount = 8,
};
extern plat::CImageList theImageLists[kImageListCount];
// Releases the lists' pictures before the toolkit shuts down.
void DeleteSharedImageLists();

// Modeless windows, null while closed. Each window stores itself when it opens and clears its
// slot when it is destroyed. Indexes are the kModeless* values of app/SwitchView.h (deploy list,
// medals window, icon-sharing window, nations panel); the fronts window is apart because the
// view switch does not close it.
extern wxWindow* theModelessWindows[4];
extern wxWindow* theFrontsWindow;

#pragma once
// What the file checker view's missing-map commands decide, without the window: the check of
// the view's map files whose picture is missing, the download of a scan's missing pictures,
// the download of one picture chosen in the missing-maps list, and that list's lines.
#include "checker/CamChecker.h"
#include "platform/base/CString.h"

#include <vector>

// The map files of the view's list whose picture is missing, counted in a picture list of
// their own (reports in pictureFolder); asks, downloads, and writes "LostShpFiles.html" when
// something was downloaded. The number downloaded.
int CheckMissingMaps(const COrderedMap<MAP_Node>& mapFiles, const CString& pictureFolder);
// "Download missing maps as jpg": asks, downloads the scan's missing pictures and tells how
// many came. The number downloaded (above 0: the view rescans).
int DownloadMissingMapsAsJpg(CamChecker& checker);
// A double click on a missing map: asks, downloads it as .png into the game's MAP folder and
// marks it found. True when it came (the list drops its line).
bool DownloadMissingMap(CamChecker& checker, const CString& name);
// The lines of the missing-maps list: every picture of the scan not found, in list order.
std::vector<CString> MissingMapNames(const CamChecker& checker);

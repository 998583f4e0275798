#pragma once
// The scenario and campaign pickers: the desktop's open dialog with two lines under the file
// list telling what the highlighted file is about (title, and a campaign's scenario count).
#include "app/FileSelect.h"

// The picker the program installs for SelectScenarioFile and SelectCampaignFile.
CString RunPreviewPicker(const SPreviewPick& pick);

// The two lines the panel shows for a highlighted path (empty: a folder change).
void PreviewPanelLines(int previewKind, const CString& path, CString& line1, CString& line2);

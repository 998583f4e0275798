#pragma once
// The recent-file lists in the File menu: each list's entries (or its placeholder, disabled)
// directly under the Load command of its kind, rebuilt whenever a menu opens.
class wxMenuBar;

void RefreshRecentMenus(wxMenuBar* bar);

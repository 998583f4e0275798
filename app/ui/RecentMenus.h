#pragma once
// The recent-file lists in the File menu: each list's entries (or its placeholder, disabled)
// directly under the Load command of its kind. A list whose items changed is rebuilt; one that
// did not is left alone (so the frame can call this whenever it is idle, before a menu opens).
class wxMenuBar;

void RefreshRecentMenus(wxMenuBar* bar);

#pragma once
// A scrolled window whose scroll bars always show: GTK's overlay bars stay hidden until the
// pointer moves over them, so nothing tells the user that a form goes on past the window.
class wxWindow;

namespace plat {

void ShowScrollBarsAlways(wxWindow* scrolled);

} // namespace plat

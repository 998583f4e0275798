#pragma once
// Tool tips and modal boxes: while a modal dialog or message box is up, the windows behind it
// show no tool tip. A tip that is up when the box opens would otherwise stay drawn over the box
// (the desktop hides it only when the pointer moves), hiding the box's text.
//
// One guard, a modal-dialog hook installed once at start-up, sees every modal box the program
// opens (its own dialogs, the message boxes, the file and folder pickers): when the first one
// opens, tips are switched off and the tip of the window under the pointer is taken away, which
// hides it at once; when the last one closes, both come back.

class wxWindow;

namespace plat {

// Installs the guard (once; later calls do nothing).
void InstallModalTipGuard();
// Whether tips are paused now: a modal box the guard saw open is still up.
bool ModalTipsPaused();
// The window whose tip was taken away while the modal boxes are up (nullptr when none).
wxWindow* TipWindowPaused();

} // namespace plat

#pragma once
// The mouse wheel over a form: GTK lets a combo box or a spin control change its value when the
// wheel turns over it, focused or not, so that scrolling a long form through the pointer would
// change the fields it passes. Here a control only takes the wheel while it has the focus;
// otherwise the turn scrolls the form that holds it.
class wxWindow;

namespace plat {

// Applies the rule to every combo, choice, spin control and slider inside form (call it once
// the form's controls exist).
void KeepWheelForFocusedControls(wxWindow* form);

} // namespace plat

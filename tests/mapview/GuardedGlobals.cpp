// What every test of this suite gets back as it found it (tests/support/GlobalsGuard.h): the
// settings, the current game and equipment file, and the icon hooks its tests replace.
#include "data/EqpPicker.h"
#include "data/GameLinks.h"
#include "data/UnitViewLinks.h"
#include "tests/support/GlobalsGuard.h"

namespace {

[[maybe_unused]] const bool g_guarded = [] {
    tktest::GlobalsGuard& guard = tktest::GuardSettingsGameAndEquipment();
    guard.Hook(&InstallRefreshUnitIcon);
    guard.Hook(&InstallDeleteUnitIcon);
    guard.Hook(&InstallEqpPicker);
    return true;
}();

} // namespace

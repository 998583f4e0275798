// What every test of this suite gets back as it found it (tests/support/GlobalsGuard.h): the
// settings, the current game and equipment file, and the hooks its tests replace.
#include "core/BatchProgress.h"
#include "data/EqpPicker.h"
#include "tests/support/GlobalsGuard.h"

namespace {

[[maybe_unused]] const bool g_guarded = [] {
    tktest::GlobalsGuard& guard = tktest::GuardSettingsGameAndEquipment();
    guard.Hook(&InstallEqpPicker);
    guard.Hook(&InstallBatchProgress);
    return true;
}();

} // namespace

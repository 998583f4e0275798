// What every test of this suite gets back as it found it (tests/support/GlobalsGuard.h): the
// settings, the current game and equipment file.
#include "tests/support/GlobalsGuard.h"

namespace {

[[maybe_unused]] const tktest::GlobalsGuard& g_guard = tktest::GuardSettingsGameAndEquipment();

} // namespace

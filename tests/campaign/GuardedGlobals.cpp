// What every test of this suite gets back as it found it (tests/support/GlobalsGuard.h): the
// settings, the current game and equipment file, and the hooks its tests replace.
#include "core/MediaPlayback.h"
#include "data/CGame.h"
#include "data/EqpFileIO.h"
#include "tests/support/GlobalsGuard.h"

namespace {

[[maybe_unused]] const bool g_guarded = [] {
    tktest::GlobalsGuard& guard = tktest::GuardSettingsGameAndEquipment();
    guard.Hook(&InstallGameFileFormats);
    guard.Hook(&InstallPg2ScenarioReader);
    guard.Hook(&InstallPg2EqpRecordReader);
    guard.Hook(&InstallMediaPlayer);
    return true;
}();

} // namespace

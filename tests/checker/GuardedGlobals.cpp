// What every test of this suite gets back as it found it (tests/support/GlobalsGuard.h): the
// settings, the current game and equipment file, and the hooks its tests replace.
#include "checker/CRepoClient.h"
#include "map/MapPicture.h"
#include "map/RepoLink.h"
#include "tests/support/GlobalsGuard.h"

namespace {

[[maybe_unused]] const bool g_guarded = [] {
    tktest::GlobalsGuard& guard = tktest::GuardSettingsGameAndEquipment();
    guard.Hook(&InstallRepoDownloads);
    guard.Hook(&InstallPicturePicker);
    guard.Hook(&InstallRepoProgress);
    return true;
}();

} // namespace

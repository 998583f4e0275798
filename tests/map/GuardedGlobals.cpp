// What every test of this suite gets back as it found it (tests/support/GlobalsGuard.h): the
// settings and the hooks its tests replace.
#include "core/CSet.h"
#include "map/CTileFileSet.h"
#include "map/MapPicture.h"
#include "map/RepoLink.h"
#include "tests/support/GlobalsGuard.h"

namespace {

[[maybe_unused]] const bool g_guarded = [] {
    tktest::GlobalsGuard& guard = tktest::GlobalsGuard::Program();
    guard.Copy(theSettings);
    guard.Hook(&InstallTileGameQuery);
    guard.Hook(&InstallRepoDownloads);
    guard.Hook(&InstallPicturePicker);
    return true;
}();

} // namespace

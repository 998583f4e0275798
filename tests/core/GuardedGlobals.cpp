// What every test of this suite gets back as it found it (tests/support/GlobalsGuard.h): the
// settings and the hooks its tests replace.
#include "core/CAppState.h"
#include "core/CSet.h"
#include "core/MediaPlayback.h"
#include "tests/support/GlobalsGuard.h"

namespace {

[[maybe_unused]] const bool g_guarded = [] {
    tktest::GlobalsGuard& guard = tktest::GlobalsGuard::Program();
    guard.Copy(theSettings);
    guard.Hook(&InstallTextViewer);
    guard.Hook(&InstallMediaPlayer);
    guard.Hook(&InstallShowSettings);
    return true;
}();

} // namespace

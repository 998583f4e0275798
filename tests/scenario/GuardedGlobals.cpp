// What every test of this suite gets back as it found it (tests/support/GlobalsGuard.h): the
// settings, the current game and equipment file, and the hooks its tests replace.
#include "app/LoadState.h"
#include "data/EqpPicker.h"
#include "scenario/ScenTemplate.h"
#include "scenario/ScenViewCommands.h"
#include "app/EditorLinks.h"
#include "data/ScenarioSideFiles.h"
#include "tests/support/GlobalsGuard.h"

namespace {

[[maybe_unused]] const bool g_guarded = [] {
    tktest::GlobalsGuard& guard = tktest::GuardSettingsGameAndEquipment();
    guard.Hook(&InstallEqpPicker);
    guard.Hook(&InstallTurnPrestige);
    guard.Hook(&InstallScnTemplateAsk);
    guard.Hook(&InstallAskMapSize);
    guard.Hook(&InstallLoadStateQuery);
    guard.Copy(theTurnMessages).Copy(theTurnMessagesModified).Copy(theTriggerMessages);
    guard.Copy(EditorLinks());
    return true;
}();

} // namespace

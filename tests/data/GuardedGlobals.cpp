// What every test of this suite gets back as it found it (tests/support/GlobalsGuard.h): the
// settings, the current game and equipment file, and the hooks its tests replace.
#include "data/CGame.h"
#include "data/CampaignReports.h"
#include "data/EFile.h"
#include "data/EqpFileIO.h"
#include "data/EqpGameLink.h"
#include "data/GameFileHost.h"
#include "data/GameLinks.h"
#include "data/SNacInfo.h"
#include "data/ScenarioSideFiles.h"
#include "data/UnitViewLinks.h"
#include "map/RepoLink.h"
#include "tests/support/GlobalsGuard.h"

namespace {

[[maybe_unused]] const bool g_guarded = [] {
    tktest::GlobalsGuard& guard = tktest::GuardSettingsGameAndEquipment();
    guard.Hook(&InstallGameFileFormats);
    guard.Hook(&InstallPg2ScenarioReader);
    guard.Hook(&InstallPg2EqpRecordReader);
    guard.Hook(&InstallGameFileHost);
    guard.Hook(&InstallCacheUnitsEqp);
    guard.Hook(&InstallEqpGameLink);
    guard.Hook(&InstallRepoDownloads);
    guard.Hook(&InstallRefreshUnitIcon);
    guard.Hook(&InstallDeleteUnitIcon);
    guard.Hook(&InstallNationsViewReset);
    guard.Hook(&InstallIconLibraryLoad);
    guard.Hook(&InstallEqpDialog);
    guard.Hook(&InstallDeployList);
    guard.Hook(&InstallCurrentViewKind);
    guard.Hook(&InstallCamMissingFilesReport);
    guard.Copy(theTurnMessages).Copy(theTurnMessagesModified).Copy(theTriggerMessages);
    return true;
}();

} // namespace

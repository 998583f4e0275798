#pragma once
// What the game data need of the editors above them. Each editor installs its part at
// start-up; tests install fakes. Until something is installed every call does the least:
// nothing happens, the trigger list is unknown.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// The scenario editor's side files of the current scenario: its program-wide trigger list and
// turn messages.
class IScenarioEditorLink {
public:
    virtual ~IScenarioEditorLink() = default;
    // Lines of the program-wide trigger list; it bounds the trigger index of map cells.
    virtual int TriggerLineCount() = 0;
    virtual void LoadScenarioTriggers() = 0;
    virtual void SaveScenarioTriggers() = 0;
    virtual void LoadTurnMessages() = 0;
    virtual void SaveTurnMessages() = 0;
    virtual BOOL TurnMessagesChanged() = 0;
};

// Installs the link (nullptr: none); returns the previous one.
IScenarioEditorLink* InstallScenarioEditorLink(IScenarioEditorLink* link);
IScenarioEditorLink* GetScenarioEditorLink();
// -1 (unknown: no index is cleared) without a link.
int ScenarioTriggerLineCount();

// The unit editor's hangar rebuild of a carrier (unit number; 0 does nothing).
using RebuildCarrierHangarsFn = void (*)(int unit);
RebuildCarrierHangarsFn InstallRebuildCarrierHangars(RebuildCarrierHangarsFn fn);
void RebuildCarrierHangars(int unit);

// The unit editor's checks after every successful load of a game, which the open router runs
// before the river connections: every carrier's hangar list, then the leader table.
using GameLoadChecksFn = void (*)();
GameLoadChecksFn InstallGameLoadChecks(GameLoadChecksFn fn);
void RunGameLoadChecks();

// The document's "mark the other views for refilling" (all: the current view too).
using InvalidateOtherViewsFn = void (*)(BOOL all);
InvalidateOtherViewsFn InstallInvalidateOtherViews(InvalidateOtherViewsFn fn);
void InvalidateOtherViews(BOOL all);

// The unit icons' release of one record's bitmaps (unit record index).
using DeleteUnitIconFn = void (*)(int index);
DeleteUnitIconFn InstallDeleteUnitIcon(DeleteUnitIconFn fn);
void DeleteUnitIcon(int index);

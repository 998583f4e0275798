#pragma once
// The main frame's decisions that need no window: which commands are enabled for what is
// loaded and which view is current, and where the frame's view-dependent commands go.
#include "app/LoadState.h"
#include "platform/base/WinTypes.h"

struct SCommandState {
    bool known = false; // the frame gives this command an enabling rule
    bool enabled = false;
    bool checkSet = false; // the rule also sets the check mark
    int check = 0;
};

// The frame's enabling rule for command at view kind; known is false for commands the frame
// gives no rule (the View menu commands are included: every kind but the current one).
SCommandState FrameCommandState(UINT command, const SLoadState& s, int kind);

// Where "Report" (32784) goes.
enum class EReportAction {
    Nothing,
    CampaignsFolder,  // ReportCampaignsFolder
    CheckerReports,   // CLstCam::OnMoreReports
    Campaign,         // ReportCampaign on the current campaign
    ScenarioReport,   // RunScenarioReport
    EquipmentReports, // CEquipView::OnReportsDialog
};
// hasActiveView: the frame has an active view; checkerRows: rows of the file checker's list.
EReportAction ReportActionFor(int kind, bool hasActiveView, int checkerRows, const SLoadState& s);

// Where "Global editing" (32857) goes: 0 nothing, else the view kind whose own global changes
// run (2 campaign, 4 units, 5 map settings, 6 equipment).
int GlobalEditingTarget(int kind, bool hasActiveView);

// The view that follows "Clear Scenario/SaveGame": the units view from the scenario view,
// the scenario view from any other.
int ViewAfterClearGame(int kind);

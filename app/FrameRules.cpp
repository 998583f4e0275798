#include "FrameRules.h"

#include "app/AppIds.h"
#include "app/ViewKinds.h"

namespace {

bool In(int kind, int a, int b = -1, int c = -1)
{
    return kind == a || kind == b || kind == c;
}

SCommandState Enabled(bool on)
{
    SCommandState st;
    st.known = true;
    st.enabled = on;
    return st;
}

} // namespace

SCommandState FrameCommandState(UINT command, const SLoadState& s, int kind)
{
    if (int viewKind = ViewKindOfCommand(command))
        return Enabled(viewKind != kind);

    const bool game = s.gameLoaded;
    switch (command) {
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS: {
        // Save and Save As write the object of the view: with none loaded there is nothing to
        // write (an empty game would become a new file), so neither is offered.
        switch (kind) {
        case kViewCampaign: return Enabled(s.campaignLoaded);
        case kViewScenario:
        case kViewUnits:
        case kViewMapSettings: return Enabled(game);
        case kViewEquipment: return Enabled(s.efileLoaded);
        case kViewMapEditor: return Enabled(s.mapEditorOnGame ? game : s.mapDefined);
        default: return Enabled(false);
        }
    }
    case ID_ICONS_REPORT: return Enabled(game || s.efileLoaded);
    // The items used by the game's units come from the loaded e-file: without one there is
    // nothing to export.
    case ID_EXPORT_EQP_USED: return Enabled(game && s.efileLoaded);
    case ID_EXPORT_EQUIPMENT: return Enabled(s.efileLoaded);
    case ID_REVERSE_SCENARIO: return Enabled(game && s.scenario);
    case ID_GLOBAL_MAP_SETTINGS: return Enabled(game && In(kind, 3, 4, 5));
    case ID_RELOAD_SCEN_DATA: return Enabled(game && s.csvSave);
    case ID_TURN_PRESTIGE: return Enabled(game && In(kind, 3, 4));
    case ID_CAMPAIGN_DOSSIER: return Enabled(game && In(kind, 3, 4) && s.dossierByte);
    case ID_PURCHASE_UNITS: return Enabled(game && s.scenario && In(kind, 4, 5));
    case ID_CLONE_UNIT:
    case ID_REMOVE_UNIT: return Enabled(game && s.scenario && kind == kViewUnits);
    case ID_GLOBAL_UNIT_DATA:
    case ID_GLOBAL_UNIT_CODES: return Enabled(game && In(kind, 4, 5));
    case ID_GLOBAL_EDITING:
        return Enabled((kind == kViewEquipment && s.efileLoaded) || (In(kind, 4, 5) && game) ||
                       (kind == kViewCampaign && s.campaignLoaded));
    case ID_GAME_DATA_REPORT: return Enabled(game);
    case ID_CLEAR_GAME: return Enabled(game && In(kind, 3, 4, 5));
    case ID_EDIT_CFG_FILE: return Enabled(game || s.campaignLoaded || s.efileLoaded);
    // The scenario, units and map settings views run it whatever their state; without a game
    // it says so.
    case ID_PURCHASE_LISTS: return Enabled(In(kind, 3, 4, 5));
    case ID_LOAD_FLAGSET:
    case ID_LOAD_UI_FILE: return Enabled(s.efileLoaded);
    case ID_CREATE_SOUNDS_LIST: return Enabled(s.efileLoaded && kind == kViewEquipment);
    // Reading a sounds list writes the items: not into a locked e-file.
    case ID_UPDATE_SOUNDS: return Enabled(s.efileLoaded && !s.efileLocked && kind == kViewEquipment);
    case ID_EMBARK_ON_DRAG:
    case ID_SHOW_REINFORCE: {
        // Outside the map settings view the frame only takes the check mark away; nothing
        // carries the command out there, so the item ends up disabled.
        SCommandState st;
        st.known = true;
        st.enabled = false;
        st.checkSet = true;
        st.check = 0;
        return st;
    }
    default: return SCommandState{};
    }
}

EReportAction ReportActionFor(int kind, bool hasActiveView, int checkerRows, const SLoadState& s)
{
    switch (kind) {
    case kViewCheckFiles:
        if (!hasActiveView)
            return EReportAction::Nothing;
        return checkerRows == 0 ? EReportAction::CampaignsFolder : EReportAction::CheckerReports;
    case kViewCampaign:
        if (!hasActiveView)
            return EReportAction::Nothing;
        return s.campaignLoaded ? EReportAction::Campaign : EReportAction::CampaignsFolder;
    case kViewScenario:
    case kViewUnits:
    case kViewMapSettings: return EReportAction::ScenarioReport;
    case kViewEquipment: return EReportAction::EquipmentReports;
    default: return EReportAction::Nothing;
    }
}

int GlobalEditingTarget(int kind, bool hasActiveView)
{
    if (!hasActiveView)
        return 0;
    return In(kind, kViewCampaign, kViewUnits, kViewMapSettings) || kind == kViewEquipment ? kind : 0;
}

int ViewAfterClearGame(int kind)
{
    return kind == kViewScenario ? kViewUnits : kViewScenario;
}

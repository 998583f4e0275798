#include "app/program/ProgramEditors.h"

#include "app/FrameServices.h"
#include "campaign/ui/CampaignEditor.h"
#include "checker/ui/CheckerWindows.h"
#include "equipment/EqpPickerList.h"
#include "equipment/ui/EquipmentEditor.h"
#include "mapview/MapUnitTools.h"
#include "mapview/ui/CAskData2.h"
#include "mapview/ui/CMapEditForm.h"
#include "mapview/ui/CMapFormView.h"
#include "mapview/ui/CMapa.h"
#include "scenario/ScenViewCommands.h"
#include "scenario/ui/CScenSummaryView.h"
#include "scenario/ui/ScenarioCommands.h"
#include "units/UnitEditorServices.h"
#include "units/UnitEquipmentPicker.h"
#include "units/ui/CUnitPurchase.h"
#include "units/ui/CUnitsFormView.h"

void InstallProgramEditors()
{
    InstallUnitEditor();
    InstallScenarioViews();
    InstallUnitsView();
    InstallMapSettingsView();
    InstallMapEditorView();
    InstallMapPictureTools();
    InstallScenarioCommands();
    InstallCampaignEditor();
    InstallEquipmentEditor();
    InstallAskUnitEquipment(AskUnitEquipment);
    InstallEqpMatch(ShowEqpMatchList);
    InstallMapPurchase(RunUnitPurchaseForMap);
    InstallMapSizeAsk(AskMapSizeByDialog);
    InstallAskMapSize(AskNewTiledMapSize);
    InstallFileChecker();
}

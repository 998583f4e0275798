#pragma once
// The campaign view's commands that rewrite the campaign's scenario files through a dialog:
// global changes to their options and data, code remapping by the equipment file's log or by a
// table, and the campaign-specific equipment file; and the unit editor's equipment-code changes
// and unit checker over the campaign's scenarios.
constexpr int ID_CV_CAM_GLOBAL_SCN = 32913;       // "Global changes in scenarios' options and data"
constexpr int ID_CV_UNITS_PLAYABLE = 32917;       // "&Set all scen's units playable"
constexpr int ID_CV_EQUIP_BY_TABLE = 32920;       // "Change all Scen Equip. using a &Table"
constexpr int ID_CV_CAMPAIGN_EFILE = 32930;       // "Convert to Campaign-&Specific e-file"
constexpr int ID_CV_CAMPAIGN_UNIT_CODES = 33043;  // "Global changes to campaign's units equipment"
constexpr int ID_CV_CHECK_CAMPAIGN_UNITS = 33041; // "Check Campaign units"

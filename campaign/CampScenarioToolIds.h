#pragma once
// The campaign view's commands that rewrite the campaign's scenario files through a dialog:
// global changes to their options and data, code remapping by the equipment file's log or by a
// table, and the campaign-specific equipment file.
constexpr int ID_CV_CAM_GLOBAL_SCN = 32913; // "Global changes in scenarios' options and data"
constexpr int ID_CV_UNITS_PLAYABLE = 32917; // "&Set all scen's units playable"
constexpr int ID_CV_EQUIP_BY_TABLE = 32920; // "Change all Scen Equip. using a &Table"
constexpr int ID_CV_CAMPAIGN_EFILE = 32930; // "Convert to Campaign-&Specific e-file"

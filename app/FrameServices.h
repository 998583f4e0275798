#pragma once
// What the main frame's commands call in the libraries above and beside the frame: reports,
// the game's reset, the tile set. Each owner installs its function at start-up; a command whose
// function is not installed does nothing.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <functional>

struct SNewScenarioChoice;
class EFile;

struct SFrameServices {
    std::function<void()> reportCampaignsFolder; // the campaign report of the whole scenario folder
    std::function<void()> reportCampaign;        // the detailed report of the current campaign
    std::function<void()> runScenarioReport;     // the scenario text report of the loaded game
    std::function<void()> resetGame;             // empties the current game
    std::function<void(int)> reloadTiles;        // clears the tile set's loaded flag, loads set n
    std::function<void()> showSettingsDialog;    // the settings dialog, run modally
    std::function<void()> editCfgFile;           // the rules-file editor of the current view's file
    // The new-scenario dialog, run modally: TRUE after OK with the choice filled.
    std::function<BOOL(SNewScenarioChoice&)> newScenarioDialog;
    // The campaign dossier of the current saved game, run modally: TRUE when OK changed the game.
    std::function<BOOL()> campaignDossier;
    std::function<void()> hideCampaignScenarios; // marks the current campaign's scenarios hidden in the game
    std::function<void()> newCampaign;           // the new campaign's dialog (the campaign view shown)
    std::function<void()> checkCampaignFolder;   // missing files of every campaign of a folder (HTML)
    std::function<void()> checkCampaignFile;     // missing files of one campaign (HTML)
    std::function<void()> editPurchaseLists;     // the AI purchase lists of the loaded scenario
    std::function<void()> fixMapSizes;           // the map-size checker and fixer of a scenario folder
    std::function<void()> showMapPicture;        // the map picture viewer on the game's MAP pictures
    std::function<void()> convertMapPictures;    // the batch converter of a folder's map pictures
    // The map picture viewer on one picture (an empty path starts with the file dialog), fitted
    // to its window, first shown at the given size.
    std::function<void(const CString& path, int width, int height)> viewMapPictureFile;
    std::function<void(int)> exportEquipment;    // a new e-file of chosen items (0 all, 1 used by units)
    std::function<void()> globalMapSettings;     // the loaded game's flags, owners, names and players in bulk
    std::function<bool(unsigned)> canRunEqpTool; // the equipment view's import or comparer may run now
    std::function<void(unsigned)> runEqpTool;    // runs it for the view's current item and filters

    // The scenario tools: players 1 and 2 exchanged in the loaded scenario (the summary view is
    // shown first), the Check Scenarios list, the People's General import, and the options
    // usage report (1: of the loaded campaign's scenarios). The import calls makeRoom when its
    // dialog ends with OK, before converting into the game: it asks to save and clears the
    // game, and false (the user kept the game) stops the conversion.
    std::function<void()> reverseScenario;
    std::function<void()> checkScenarios;
    std::function<void(std::function<bool()> makeRoom)> importPeoplesScenario;
    std::function<void(int)> reportScenarioOptions;

    // Country replacement over the scenario files of a folder.
    std::function<void()> replaceCountriesInFolder;
    // Equipment-code replacement over the units of the scenario files of a folder.
    std::function<void()> globalCodesInFolder;
    // The same over the loaded campaign's scenarios, and the unit checker over them.
    std::function<void()> globalCodesInCampaign;
    std::function<void()> checkCampaignUnits;
    // Two items of two equipment files side by side, for looking only (the equipment editor).
    std::function<void(EFile*, int, EFile*, int)> compareEqpItems;
    std::function<void()> campaignRemover;    // the campaign backup and remover, run modally
    std::function<void()> campaignsCsvEditor; // the campaigns.csv editor, run modally
};

SFrameServices& FrameServices();

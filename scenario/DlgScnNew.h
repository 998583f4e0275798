#pragma once
// "Create New Scenario" (dialog 304): the scenario file name, title, intro file name and how
// the map is made (a picture only, an imported map file, or an empty tiled map of a size). The
// decisions of the dialog; the new-scenario command builds the scenario from what OK leaves.
#include "data/GameFileHost.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

constexpr int kNewMapMaxCols = 120;
constexpr int kNewMapMaxRows = 109;

class DlgScnNew {
public:
    enum : int { MapPicture = 0, MapImport = 1, MapTiled = 2 };

    DlgScnNew();

    CString scenarioFolder;
    CString scenarioName = "ScenNew";
    CString introName = "ScenNew_i";
    CString proposedIntro = "ScenNew_i"; // the last intro name OnScenarioLeft proposed
    CString mapFile;
    CString title = "Scenario created by Tesselkit";
    int mapKind = MapImport;
    int browseEfile = 0;
    int cols = 60;
    int rows = 71;
    CString efolderText; // 2391

    BOOL browseEnabled = TRUE;

    void OnInitDialog();
    // "..." of the scenario file; TRUE when a file was chosen.
    BOOL OnPickScenario();
    // The scenario box was left: the intro name follows it while the intro box is empty or still
    // holds the name proposed before; an intro the user picked or typed stays.
    void OnScenarioLeft();
    BOOL OnPickIntro();
    void OnMapKind(int kind);
    BOOL OnPickMap();
    // The size boxes were left: a value outside its range is refused (previous comes back).
    void OnColsLeft(int previous);
    void OnRowsLeft(int previous);
    // OK pressed (the controls read): TRUE when the dialog may close.
    BOOL OnOK();
    // What the new-scenario command takes after OK.
    SNewScenarioChoice Choice() const;

    BOOL MapFileEnabled() const { return mapKind != MapTiled; }
    BOOL SizeEnabled() const { return mapKind == MapTiled; }
    // The start path the map picker opens at.
    CString MapPickStart();
};

#pragma once
// The application frame's share of the program's global objects: the document, the frame, the
// seven views and the view kinds. The loaded files (the game, the equipment file, the campaign,
// the editor's map...) are globals of the libraries that own their types, and the settings
// object and the two status texts are core's; all of them are built before the application
// starts and live until the program ends.
#include "platform/base/Geom.h"

class CAppDoc;
class CMainFrame;
class CLstCam;
class CCampView;
class CScenView;
class CUnitsView;
class CMapView;
class CEquipView;
class CMapEdit;

// Set by the document's and the frame's constructors.
extern CAppDoc* theDoc;
extern CMainFrame* theFrame;

// Each view's constructor stores itself; the start-up clears the scenario, units, map settings
// and equipment view pointers.
extern CLstCam* theLstCam;
extern CCampView* theCampView;
extern CScenView* theScenView;
extern CUnitsView* theUnitsView;
extern CMapView* theMapView;
extern CEquipView* theEquipView;
extern CMapEdit* theMapEdit;

// The current and the previous view kind (1..7); both 1 from the start-up on.
extern int theViewKind;
extern int thePrevViewKind;

// Set by the units view's deploy and purchase commands; cleared with the deploy list.
extern int theDeployMode;

// The screen area not covered by panels, as the frame last read it.
extern CRect theWorkArea;

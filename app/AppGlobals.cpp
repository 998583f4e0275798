/*
 * Defines the shared document, frame and view pointers, null until set, and starts both view kinds
 * at 1.
 */
#include "AppGlobals.h"

CAppDoc* theDoc = nullptr;
CMainFrame* theFrame = nullptr;

CLstCam* theLstCam = nullptr;
CCampView* theCampView = nullptr;
CScenView* theScenView = nullptr;
CUnitsView* theUnitsView = nullptr;
CMapView* theMapView = nullptr;
CEquipView* theEquipView = nullptr;
CMapEdit* theMapEdit = nullptr;

int theViewKind = 1;
int thePrevViewKind = 1;
int theDeployMode = 0;

CRect theWorkArea;

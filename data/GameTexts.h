#pragma once
// The program-wide name tables of the game texts (terrain types, movement methods, target
// types, transport kinds, spaces) and the two pointers to the text tables in use. The tables
// start with the built-in names; the text-file readers of FileGUI overwrite them and nothing
// restores them while the program runs.
#include "platform/base/CString.h"

constexpr int kTerrainNameCount = 21;
constexpr int kMoveMethodNameCount = 16;
constexpr int kTargetTypeNameCount = 4;
constexpr int kTransportKindNameCount = 6;
constexpr int kSpaceNameCount = 2;

extern char TerrainTypeNames[kTerrainNameCount][64];
extern char MoveMethodNames[kMoveMethodNameCount][20];
extern char TargetTypeNames[kTargetTypeNameCount][16];
extern char TransportKindNames[kTransportKindNameCount][35];
extern char SpaceNames[kSpaceNameCount][20];

class FileGUI;
// The text tables of the current equipment file; set once at start and never moved, so country
// names and the nations side file always belong to the current equipment file.
extern FileGUI* CurrentTexts;
// The text tables of the equipment file looked up last (EFile::GetEqp); only the equipment
// descriptions take their country names from here.
extern FileGUI* LookupTexts;

// Copies text into a fixed character field: at most maxChars bytes, always zero-terminated
// within size bytes, the rest of the field zero-filled.
void CopyTextField(char* field, int size, const char* text, int maxChars);

// The name of a country in the current text tables (empty without tables).
CString CountryName(int country);

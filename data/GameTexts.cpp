/*
 * Supplies the built-in name tables, a helper that fills fixed text fields and a country name
 * lookup through CurrentTexts.
 */
#include "data/GameTexts.h"

#include "data/FileGUI.h"

#include <algorithm>
#include <cstring>

char TerrainTypeNames[kTerrainNameCount][64] = {
    "Clear", "City",   "Airfield",   "Forest",        "Bocage", "Hill",   "Mountain",   "Sand",
    "Swamp", "Ocean",  "River",      "Fortification", "Port",   "Stream", "Escarpment", "Impassable River",
    "Rough", "Custom", "ShallowSea", "Roads",         "Rails"};

// Three names keep the trailing blank the game's own tables have.
char MoveMethodNames[kMoveMethodNameCount][20] = {
    "Tracked ",   "Half Tracked", "Wheeled ",    "Leg ",       "Towed", "Air",
    "Deep Naval", "Coastal",      "All Terrain", "Amphibious", "Naval", "Mountain (Leg)",
    "Rail",       "Helicopter",   "Custom",      "Hovercraft"};

char TargetTypeNames[kTargetTypeNameCount][16] = {"Soft", "Hard", "Air", "Naval"};

char TransportKindNames[kTransportKindNameCount][35] = {
    "Cannot be transported", "Naval", "Airmobile and Naval", "Airborne, Air and Naval", "Rail", "Helicopter"};

char SpaceNames[kSpaceNameCount][20] = {"Ground", "Air"};

void CopyTextField(char* field, int size, const char* text, int maxChars)
{
    if (!field || size <= 0)
        return;
    // A null text counts as empty, so the field is just cleared.
    int n = text ? static_cast<int>(std::strlen(text)) : 0;
    // With size 20 and maxChars 30, at most 19 bytes are copied, which leaves the last one for the
    // terminator.
    n = std::min({n, maxChars, size - 1});
    if (n < 0)
        n = 0;
    // Clearing first supplies the terminator and removes the rest of a longer old text; text must
    // not point into field, or it is wiped before the copy.
    std::memset(field, 0, static_cast<size_t>(size));
    if (n > 0)
        std::memcpy(field, text, static_cast<size_t>(n));
}

CString CountryName(int country)
{
    return CurrentTexts ? CurrentTexts->GetCountryName(country) : CString();
}

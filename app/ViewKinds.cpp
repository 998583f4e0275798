/*
 * Keeps the fixed facts of each view kind in one table and answers lookups by kind or by menu
 * command. Unknown input gives null, 0 or an empty word, so callers can pass unchecked numbers.
 */
#include "ViewKinds.h"

#include "app/AppIds.h"

namespace {

// Row n holds kind n + 1, because ViewKindInfo reads kKinds[kind - 1]; a row out of order would
// give a view its neighbour's title and command.
const SViewKindInfo kKinds[kViewKindCount] = {
    {1, "CLstCam", 102, "BROWSER", ID_VIEW_CHECK_FILES, "&1 Check Files", "Browser View (check files)"},
    {2, "CCampView", 281, "CAMPAIGN", ID_VIEW_CAMPAIGN, "&2 Campaign", "Campaign View"},
    {3, "CScenView", 144, "SUMMARY", ID_VIEW_SCENARIO, "&3 Scenario Summary", "Scenario Summary View"},
    {4, "CUnitsView", 143, "UNITS", ID_VIEW_UNITS, "&4  Unit Settings", "Unit Settings View"},
    {5, "CMapView", 192, "MAP", ID_VIEW_MAP_SETTINGS, "&5  Map Settings", "Map Settings View"},
    {6, "CEquipView", 148, "EQUIP", ID_VIEW_EQUIPMENT, "&6 Equipment", "Equipment File Maintenance View"},
    {7, "CMapEdit", 374, "MAPEDIT", ID_VIEW_MAP_EDITOR, "&7 Map Editor", "Map Editor View"},
};

} // namespace

const SViewKindInfo* ViewKindInfo(int kind)
{
    if (kind < 1 || kind > kViewKindCount)
        return nullptr;
    return &kKinds[kind - 1];
}

int ViewKindOfCommand(UINT command)
{
    for (const SViewKindInfo& k : kKinds)
        if (k.command == command)
            return k.kind;
    return 0;
}

const char* ViewTitleWord(int kind)
{
    const SViewKindInfo* k = ViewKindInfo(kind);
    return k ? k->titleWord : "";
}

int NextViewKind(int kind)
{
    int next = kind + 1;
    // Kind 7 gives 8, past the count, so it wraps to 1; PrevViewKind takes 1 to 7.
    return next > kViewKindCount ? 1 : next;
}

int PrevViewKind(int kind)
{
    int prev = kind - 1;
    return prev < 1 ? kViewKindCount : prev;
}

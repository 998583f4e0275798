// The map editor's imports: maps from Panzer General and Allied General data, a tiled map from
// a template picture, and the tile sheets made from the older games' sprites.
#include "app/AppGlobals.h"
#include "app/CAppDoc.h"
#include "app/FileSelect.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "map/CTileSpriteImport.h"
#include "mapview/MapEditCommands.h"
#include "mapview/MapTemplate.h"
#include "mapview/OldMapImport.h"
#include "mapview/ui/CDlgImportMapTemplate.h"
#include "mapview/ui/CMapEditForm.h"
#include "mapview/ui/CMapPG1.h"

#include <wx/utils.h>

void CMapEditForm::RegisterImportCommands()
{
    OnCommand(ID_ME_IMPORT_PG, [this] { OnImportOldMap(CMapPG1Data::kPanzerGeneral); });
    OnCommand(ID_ME_IMPORT_AG, [this] { OnImportOldMap(CMapPG1Data::kAlliedGeneral); });
    OnCommand(ID_ME_TEMPLATE_BITMAP, [this] { OnTemplateBitmap(); });
    OnCommand(ID_ME_TACMAP_TILES, [] {
        const CString path =
            SelectFile(GetParentFolder(WithTrailingSep(theSettings.GameFolder)) + "tacmap.shp",
                       "Select PG TACMAP.shp", kTacmapShpFilter, ".shp", TRUE);
        if (!path.IsEmpty())
            ConvertTacmapShp(path);
    });
    OnCommand(ID_ME_PACGEN_TILES, [] {
        const CString path = SelectFile(GetParentFolder(WithTrailingSep(theSettings.GameFolder)) + "til.pfp",
                                        "Select PacGen's TIL.pfp", kPacGenPfpFilter, ".pfp", TRUE);
        if (!path.IsEmpty())
            ConvertPacGenTiles(path);
    });
}

void CMapEditForm::OnImportOldMap(int mode)
{
    const bool pg = mode == CMapPG1Data::kPanzerGeneral;
    // The import replaces every hex: on the scenario's map, its deployed units are asked about first.
    if (!m_data.ConfirmClearingUnderUnits())
        return;
    if (m_data.IsDefined() && !MsgYesNo(pg ? "Are you sure you want to discard current MAP ?"
                                           : "Are you sure you want to discard current MAPX ?"))
        return;
    // The editor's own map may hold unsaved work; the game's map is marked by the import.
    if ((!pg || !m_data.IsGameMap()) && theDoc && !theDoc->AskSave(5))
        return;
    CMapPG1 dlg(this);
    dlg.m_data.mode = mode;
    if (dlg.DoModal() != IDOK)
        return;
    EOldMapImport result;
    {
        wxBusyCursor wait;
        result = pg ? ImportPgMap(m_data, dlg.m_data) : ImportAgMap(m_data, dlg.m_data);
    }
    if (result != EOldMapImport::Imported)
        return;
    RefillView();
    InvalidateMapArea();
    if (theDoc)
        theDoc->UpdateTitle();
}

void CMapEditForm::OnTemplateBitmap()
{
    CGameMap& m = m_data.Map();
    if (!m_data.ConfirmClearingUnderUnits())
        return;
    if (m_data.IsDefined() &&
        MsgYesNo(
            "  It seems like you have map data defined\n  Do you want to save your map data now ?  \n") &&
        !SaveMapBeforeReplacing(m, !m_data.IsGameMap()))
        return; // the map was not saved: it is not replaced either
    CDlgImportMapTemplate dlg(this);
    if (dlg.DoModal() != IDOK || !dlg.m_data.picture.Loaded())
        return;
    SImportMapTemplate t = dlg.m_data;
    t.exclude = dlg.m_result;
    FillMapFromTemplate(m, t);
    m_data.tiled = 1;
    // The road pixels became AutoMarks: joined as A>R joins them (cities and ports included
    // when that option is on).
    m_data.AutoMarksToRoads();
    m_data.SetMapModified();
    RefillView();
    InvalidateMapArea();
    if (theDoc)
        theDoc->UpdateTitle();
}

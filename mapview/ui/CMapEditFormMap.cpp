// The map editor's commands on the map's picture, its shape and its files: load a picture or
// SHP/S16 tiles, save the image, tiles or picture, the overlay, convert to tiled, resize, grow
// at the top-left, append or paste a second map, clean outside the map, global changes, the
// PG2 export and saving the game the map belongs to.
#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/DocObjects.h"
#include "app/FileSelect.h"
#include "app/MapFileSelect.h"
#include "app/ViewKinds.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/FileGAM.h"
#include "map/TiledMapPicture.h"
#include "analysis/MapSizeTools.h"
#include "mapview/MapFileCommands.h"
#include "mapview/MapPictureCommands.h"
#include "mapview/ui/CDlgAppendMapx.h"
#include "mapview/ui/CDlgPasteMapx.h"
#include "mapview/ui/CGlobalMap.h"
#include "mapview/ui/CMapEditForm.h"
#include "platform/base/FileSys.h"

#include <wx/choice.h>

#include <cstring>
#include <functional>
#include <vector>

void CMapEditForm::RegisterWholeMapCommands()
{
    auto always = [](plat::CCmdUI* ui) { ui->Enable(TRUE); };
    auto defined = [this](plat::CCmdUI* ui) { ui->Enable(m_data.IsDefined()); };
    auto drawable = [this](plat::CCmdUI* ui) { ui->Enable(m_data.IsDefined() && m_data.IsDrawable()); };
    const struct {
        UINT id;
        std::function<void(plat::CCmdUI*)> update;
    } kCommands[] = {
        {ID_ME_LOAD_PICTURE, always},
        {ID_ME_LOAD_SHP, always},
        {ID_ME_SAVE_IMAGE, drawable},
        {ID_TOGGLE_MAP_TILES,
         [this](plat::CCmdUI* ui) {
             // A map drawn from tiles only has nothing to switch to.
             ui->Enable(m_data.IsDefined() && ToggleTiles(m_data.Map(), m_data.tiled).tiled != m_data.tiled);
         }},
        {ID_ME_TOGGLE_OVERLAY, drawable},
        {ID_ME_CONVERT_TILED,
         [this](plat::CCmdUI* ui) { ui->Enable(m_data.IsDefined() && !m_data.Map().HasNoPicture()); }},
        {ID_ME_SAVE_GAME, [this](plat::CCmdUI* ui) { ui->Enable(m_data.IsGameMap() && theGame.loaded); }},
        {ID_ME_EXPORT_PG2, defined},
        {ID_ME_GLOBAL_MAP, defined},
        {ID_ME_RESIZE, defined},
        {ID_ME_GROW_TOP_LEFT, defined},
        {ID_ME_APPEND, defined},
        {ID_ME_PASTE, always},
        {ID_ME_CLEAN_OUTSIDE, defined},
    };
    for (const auto& c : kCommands) {
        const UINT id = c.id;
        OnCommand(id, [this, id] { OnWholeMapCommand(id); });
        plat::CCmdTarget::OnUpdate(id, c.update);
    }
}

void CMapEditForm::AfterReshape()
{
    m_data.tiled = 1;
    m_data.PreparePicture();
    m_data.SetMapModified();
    // An appended or pasted map brings names of its own.
    FillNameCombo();
    m_data.AfterReshape();
    LayoutMapArea(FALSE);
    ShowMapStatus();
    PushControls();
    InvalidateMapArea();
    if (theDoc)
        theDoc->UpdateTitle();
}

void CMapEditForm::OnWholeMapCommand(UINT id)
{
    ReadControls();
    CGameMap& m = m_data.Map();
    // The shape tools work on maps drawn from tiles only.
    auto refusePictured = [this, &m] {
        if (m_data.IsDefined() && m.HasNoPicture())
            return FALSE;
        MsgNotice("Only can be used if no picture is loaded.\n");
        return TRUE;
    };
    switch (id) {
    case ID_ME_LOAD_PICTURE:
    case ID_ME_LOAD_SHP: OnLoadPicture(id == ID_ME_LOAD_SHP); return;
    case ID_ME_SAVE_IMAGE: {
        if (!m_data.IsDefined())
            return;
        if (!m_data.tiled) {
            // Written, the picture has its file: it is no longer one the editor assembled.
            if (m.m_Picture.valid && m_data.picture.GetBits() && m_data.picture.SaveAs(CString())) {
                m_data.picture.m_assembled = 0;
                m.m_Picture.assembled = 0;
            }
            return;
        }
        const CString path =
            SelectSaveFile(TiledImageProposal(m, "MAP_exported"), "Select file to save image",
                           "Picture files (PNG/JPG/BMP/GIF)|*.png;*.jpg;*.bmp;*.gif|", ".png");
        if (!path.IsEmpty()) {
            static_cast<void>(SaveTiledImageTo(m_data.picture, m, path)); // it tells how it went
            ++m_data.pictureGeneration;
        }
        // Saved or not, the editor keeps its zoom and scroll and paints as before.
        InvalidateMapArea();
        return;
    }
    case ID_TOGGLE_MAP_TILES: {
        if (!m_data.IsDefined())
            return;
        const STilesToggle t = ToggleTiles(m, m_data.tiled);
        const int before = m_data.tiled;
        m_data.tiled = t.tiled;
        if (t.reload) {
            m.m_Picture.valid = 0;
            if (!LoadPictureKeepingOld(m_data.picture, m.m_Picture.fileName)) {
                MsgNotice("Could not load the picture\n%s\nThe map keeps its current picture.",
                          m.m_Picture.fileName.GetString());
                m_data.tiled = before;
            } else {
                m.SetHexMetrics(45, 50, 60, 0);
                const CSize size(m_data.picture.GetWidth(), m_data.picture.GetHeight());
                m.SetPictureSize(&size, 1, 0);
                m.m_Picture.valid = 1;
                ++m_data.pictureGeneration;
            }
        }
        if (m_data.tiled)
            m_data.PreparePicture();
        PushControls();
        ApplyZoomAfterPicture();
        return;
    }
    case ID_ME_TOGGLE_OVERLAY:
        if (ToggleOverlay(m, m_data.overlayShown, [](const CString& path, const CString& title) {
                return SelectPictureFile(path, title);
            }))
            m_data.SetMapModified();
        InvalidateMapArea();
        ShowModeHelp();
        return;
    case ID_ME_CONVERT_TILED:
        if (!m_data.IsDefined() || m.HasNoPicture())
            return;
        MakeMapTiled(m);
        AfterReshape();
        return;
    case ID_ME_SAVE_GAME: {
        if (!m_data.IsGameMap() || !theGame.loaded || !theDoc)
            return;
        // The game's Save As, by the document's one save path.
        static_cast<void>(theDoc->SaveDocument(kSaveDocGame, true));
        return;
    }
    case ID_ME_EXPORT_PG2:
        if (m_data.IsDefined())
            m.ExportPg2Map(m.m_FilePath);
        return;
    case ID_ME_GLOBAL_MAP: {
        if (!m_data.IsDefined())
            return;
        // The dialog may change cells and close with OK, or reset prestige and be closed: the
        // map (or the game it belongs to) is modified when any cell or the name list changed.
        const std::vector<SHex> before(m.m_Grid.begin(), m.m_Grid.end());
        const auto tilesBefore = m_data.TileState();
        const int names = m.GetNameListSize();
        CGlobalMap dlg(this);
        dlg.m_map = &m;
        m_holdRefill = TRUE;
        m_refillHeld = FALSE;
        const BOOL ok = dlg.DoModal() == IDOK;
        m_holdRefill = FALSE;
        const BOOL changed = names != m.GetNameListSize() ||
                             std::memcmp(before.data(), m.m_Grid.data(), before.size() * sizeof(SHex)) != 0;
        if (changed)
            m_data.SetMapModified();
        // The refill the dialog asked for, without painting the whole picture again.
        if (m_refillHeld)
            RefillView(TRUE);
        if (!ok && !changed)
            return;
        FillNameCombo();
        // Only the hexes the dialog changed: the others keep their tiles.
        m_data.RefreshTilesSince(tilesBefore);
        PushControls();
        InvalidateMapArea();
        if (theDoc)
            theDoc->UpdateTitle();
        return;
    }
    case ID_ME_RESIZE:
        if (refusePictured())
            return;
        if (ResizeTiledMap(&m, m_data.curRow, m_data.curCol))
            AfterReshape();
        return;
    case ID_ME_GROW_TOP_LEFT: {
        if (refusePictured())
            return;
        const SAddRowsCols q = AddRowsColsQuestion(m_data.curRow, m_data.curCol, TRUE);
        if (!q.ok) {
            MsgNoticeStr(q.text);
            return;
        }
        if (MsgYesNo("%s", q.text.GetString()) && ExpandMapTopLeft(&m, q.rows, q.cols))
            AfterReshape();
        return;
    }
    case ID_ME_APPEND:
    case ID_ME_PASTE: {
        if (refusePictured())
            return;
        if (m_data.IsGameMap()) {
            MsgNotice("The map is loaded in MapView, cannot modify from here.\n");
            return;
        }
        CString name;
        BOOL done = FALSE;
        if (id == ID_ME_APPEND) {
            CDlgAppendMapx dlg(this);
            dlg.m_current = &m;
            if (dlg.DoModal() != IDOK || !dlg.HasSecondMap())
                return;
            done = AppendMapx(&m, dlg.AppendRequest());
            name = SplitPath(dlg.m_file, 3);
        } else {
            CDlgPasteMapx dlg(this);
            dlg.m_current = &m;
            dlg.m_startRow = m_data.curRow;
            dlg.m_startCol = m_data.curCol;
            if (dlg.DoModal() != IDOK || !dlg.HasSecondMap())
                return;
            done = PasteMapx(&m, dlg.PasteRequest());
            name = SplitPath(dlg.m_file, 3);
        }
        if (!done)
            return;
        AfterReshape();
        if (id == ID_ME_APPEND)
            MsgNotice("Done ... %s appended sucesfully", name.GetString());
        else
            MsgNotice("Done ... %s pasted sucesfully", name.GetString());
        return;
    }
    case ID_ME_CLEAN_OUTSIDE:
        if (m_data.IsDefined() && ClearOutOfBoundsHexes(&m)) {
            m_data.SetMapModified();
            RefillView();
        }
        return;
    default: return;
    }
}

void CMapEditForm::ApplyZoomAfterPicture()
{
    if (m_data.IsDrawable())
        ApplyZoom();
    LayoutMapArea(FALSE);
    ShowMapStatus();
    InvalidateMapArea();
}

void CMapEditForm::OnLoadPicture(BOOL tiles)
{
    const CString folder = WithTrailingSep(theSettings.GameFolder);
    const CString path =
        tiles ? SelectFile(FormatStr("%sMAP%c*.shp", folder.GetString(), kPathSep), "Select a SHP/S16 file",
                           "Files (*.SHP)|*.shp|Files (*.S16)|*.s16|", ".shp", TRUE)
              : SelectFile(FormatStr("%sMAP%c*.png", folder.GetString(), kPathSep), "Select file to load",
                           "Png |*.png|Jpg |*.jpg|Bmp |*.bmp|Gif |*.gif|Shp (*.shp)|*.shp|S16 (*.s16)|*.s16|",
                           "", TRUE);
    if (path.IsEmpty() || !plat::FileExists(path))
        return;
    // The map keeps the picture's name (tiles keep none): one that does not fit is refused first.
    if (!tiles && !PictureFileFitsMap(path))
        return;
    // The file is read aside first, before any question: a picture that cannot be read leaves
    // the map, its names and its picture as they are.
    {
        CDibPic probe;
        if (!probe.Load(path)) {
            MsgNotice("Could not load the picture\n%s\nThe map keeps its current picture.", path.GetString());
            return;
        }
    }
    if (!tiles && !theGame.loaded && m_data.IsGameMap())
        theViewMap = &theEditorMap;
    CGameMap& m = m_data.Map();
    if (m_data.IsDefined()) {
        BOOL fresh = FALSE;
        if (tiles) {
            const int answer =
                MsgYesNoCancel("\nDo you want to create a new MAPX with the image you picked ?\n(Press "
                               "NO, to replace current image with the one you picked)\n");
            if (answer == IDCANCEL)
                return;
            fresh = answer == IDYES;
            // A new map clears the scenario's hexes under its units: asked as every such command asks.
            if (fresh && !m_data.ConfirmClearingUnderUnits())
                return;
            if (fresh && theDoc && !theDoc->AskSave(5))
                return;
        } else {
            fresh =
                MsgYesNo("\nDo you want to create a new mapx with the image you picked ?\n(Press cancel to "
                         "replace current image with the one you picked)\n");
            if (fresh && !m_data.ConfirmClearingUnderUnits())
                return;
            if (fresh && !m_data.IsGameMap() && theDoc && !theDoc->AskSave(5))
                return;
        }
        if (fresh) {
            // A new map has no names: no hex keeps an index into the list of the map it
            // replaces (a name given later would rename those hexes too).
            m.Clear(FALSE, TRUE);
            m_data.picture.Free();
            m.m_Picture.valid = 0;
            m.m_MapDefined = 0;
        }
    }
    if (!LoadPictureKeepingOld(m_data.picture, path)) {
        MsgNotice("Could not load the picture\n%s\nThe map keeps its current picture.", path.GetString());
        return;
    }
    if (!m_data.IsDefined()) {
        m.m_FilePath = theSettings.GetMapFolder() + "NewMap.mapx";
        // A proposal only: the first save asks for the name (a second new map must not
        // replace the first).
        m.m_NeverWritten = 1;
        m.ClearNames();
    }
    m.m_MapDefined = 1;
    m.m_Picture.valid = 1;
    m.m_Picture.fileName = path;
    if (!tiles)
        SetPictureNameFromFile(m, path);
    m_data.tiled = 0;
    ++m_data.pictureGeneration;
    m.SetModified();
    m_data.SetMapModified();
    m.SetHexMetrics(45, 50, 60, 0);
    const CSize size(m_data.picture.GetWidth(), m_data.picture.GetHeight());
    m.SetPictureSize(&size, 1, 0);
    ApplyZoomAfterPicture();
    if (!tiles && !m_data.ready)
        RefillView();
    else
        FillNameCombo();
    InvalidateMapArea();
    if (theDoc)
        theDoc->UpdateTitle();
}

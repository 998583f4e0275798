#include "mapview/MapPictureCommands.h"

#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "graphics/CDibPic.h"
#include "map/MapId.h"
#include "map/MapPicture.h"
#include "map/TiledMapPicture.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cstring>
#include <map>

CString TiledImageProposal(const CGameMap& map, const CString& unnamed)
{
    const CString folder = WithTrailingSep(theSettings.GameFolder);
    if (map.m_MapNumber != kNoMapNumber)
        return FormatStr("%sMAP%cMAP%d_tiled.png", folder.GetString(), kPathSep, int(map.m_MapNumber));
    const CString base = SplitPath(map.m_Picture.fileName, 1);
    if (base.IsEmpty())
        return FormatStr("%sMAP%c%s_tiled.png", folder.GetString(), kPathSep, unnamed.GetString());
    const uint16_t number = GetMapNumber(base);
    // A picture whose name carries no number keeps its own name rather than 65535.
    if (number == kNoMapNumber)
        return FormatStr("%sMAP%c%s_tiled.png", folder.GetString(), kPathSep, base.GetString());
    return FormatStr("%sMAP%cMAP%d_tiled.png", folder.GetString(), kPathSep, int(number));
}

BOOL SaveTiledImageTo(CDibPic& pic, CGameMap& map, const CString& path)
{
    if (!SaveTiledMapPicture(pic, &map, path)) {
        MsgNotice("Error saving %s!", path.GetString());
        return FALSE;
    }
    if (!(theSettings.Options2 & kOpt2SkipOKs))
        MsgNotice("%s saved succesfully!", path.GetString());
    return TRUE;
}

BOOL LoadPictureKeepingOld(CDibPic& pic, const CString& path)
{
    if (path.IsEmpty() || !plat::FileExists(path))
        return FALSE;
    // Decoded aside first: a file that cannot be read must not cost the map its picture.
    {
        CDibPic probe;
        if (!probe.Load(path))
            return FALSE;
    }
    const CString previous = pic.m_fileName;
    if (pic.Load(path))
        return TRUE;
    if (!previous.IsEmpty())
        pic.Load(previous);
    return FALSE;
}

STilesToggle ToggleTiles(const CGameMap& map, int tiled)
{
    STilesToggle t;
    // A map without a picture of its own can only be drawn from tiles.
    if (tiled && (SplitPath(map.m_Picture.fileName, 3).IsEmpty() || map.HasNoPicture())) {
        t.tiled = 1;
        return t;
    }
    t.tiled = tiled ? 0 : 1;
    t.reload = !t.tiled;
    return t;
}

FileIMG& MapOverlay(const CGameMap& map)
{
    static std::map<const CGameMap*, FileIMG> overlays;
    return overlays[&map];
}

// The picked file's own name (its folder is where it was picked); a name that is not a plain
// file name is not stored.
static CString PickedPictureName(const CString& path)
{
    CString base = SplitPath(path, 1);
    if (!plat::IsPlainFileName(base))
        base.Empty();
    return base;
}

BOOL SetOverlayName(CGameMap& map, const CString& path)
{
    const CString base = PickedPictureName(path);
    // The field has no room for a terminator when it is full (readers stop at its end); a longer
    // name, cut, would name a picture that is not there. The map keeps the name it had.
    if (!FileNameFitsField(base, sizeof map.m_OverlayName + 1, "overlay picture", "a map"))
        return FALSE;
    std::memset(map.m_OverlayName, 0, sizeof map.m_OverlayName);
    std::memcpy(map.m_OverlayName, base.GetString(), static_cast<size_t>(base.GetLength()));
    return TRUE;
}

BOOL ToggleOverlay(CGameMap& map, int& shown, const OverlayPicker& pick)
{
    shown = shown ? 0 : 1;
    FileIMG& overlay = MapOverlay(map);
    if (!shown || overlay.m_Loaded)
        return FALSE;
    const CString name(map.m_OverlayName,
                       static_cast<int>(strnlen(map.m_OverlayName, sizeof map.m_OverlayName)));
    if (!name.IsEmpty() && LoadMapOverlay(map, overlay))
        return FALSE;
    const CString folder = WithTrailingSep(theSettings.EFileFolder);
    const CString initial =
        name.IsEmpty() ? FormatStr("%sMAP%c*.png", folder.GetString(), kPathSep)
                       : FormatStr("%sMAP%c%s", folder.GetString(), kPathSep, PlainStoredName(name).GetString());
    const CString path = pick ? pick(initial, "Select overlay map picture") : CString();
    if (path.IsEmpty()) {
        shown = 0;
        return FALSE;
    }
    if (!SetOverlayName(map, path)) {
        shown = 0;
        return FALSE;
    }
    // The picture just chosen is read from where it was picked; later loads look the name up.
    overlay.Load(path.GetString());
    overlay.m_Loaded = overlay.IsNull() ? 0 : 1;
    if (overlay.m_Loaded)
        overlay.m_TransparentColor = overlay.GetPixel(0, 0);
    else
        LoadMapOverlay(map, overlay);
    shown = overlay.IsNull() ? 0 : 1;
    return TRUE;
}

BOOL RemoveOverlay(CGameMap& map)
{
    const BOOL named = map.m_OverlayName[0] != 0 ? TRUE : FALSE;
    std::memset(map.m_OverlayName, 0, sizeof map.m_OverlayName);
    FileIMG& overlay = MapOverlay(map);
    overlay.Destroy();
    overlay.m_Loaded = 0;
    return named;
}

void RefreshOverlay(const CGameMap& map, int shown)
{
    FileIMG& overlay = MapOverlay(map);
    overlay.Destroy();
    overlay.m_Loaded = 0;
    if (shown && map.m_OverlayName[0])
        LoadMapOverlay(map, overlay);
}

BOOL SeeStoredSize(CGameMap& map, int& seeSize, CSize& saved)
{
    if (!map.m_MapDefined && map.m_Picture.valid)
        return FALSE;
    if (!seeSize) {
        map.m_Cols = static_cast<uint8_t>(std::min(map.m_Cols + 1, kMapMaxCols));
        map.m_Rows = static_cast<uint8_t>(std::min(map.m_Rows + 1, kMapMaxRows));
        saved = CSize(map.m_PicWidth, map.m_PicHeightFull);
        const CSize none;
        map.SetPictureSize(&none, 0, 1);
    } else {
        map.SetPictureSize(&saved, 1, 0);
    }
    seeSize = seeSize ? 0 : 1;
    return TRUE;
}

const char* SeeSizeMenuText(int seeSize)
{
    return seeSize ? "Show Map according picture size" : "Show Map with size stored in file";
}

BOOL SeeSizeMenuEnabled(const CGameMap& map, BOOL loaded, int seeSize)
{
    if (!loaded)
        return FALSE;
    if (seeSize)
        return TRUE;
    return map.m_FileCols >= 1 && map.m_FileRows >= 1 &&
           (map.m_FileCols != map.m_Cols || map.m_FileRows != map.m_Rows);
}

BOOL PictureFileFitsMap(const CString& path)
{
    // Cut to the map's field of 20 bytes, the name would lead to a picture that does not exist.
    return FileNameFitsField(PickedPictureName(path), sizeof CGameMap::m_PictureName, "picture", "a map");
}

BOOL SetPictureNameFromFile(CGameMap& map, const CString& path)
{
    if (!PictureFileFitsMap(path))
        return FALSE;
    const CString base = PickedPictureName(path);
    std::memset(map.m_PictureName, 0, sizeof map.m_PictureName);
    std::memcpy(map.m_PictureName, base.GetString(), static_cast<size_t>(base.GetLength()));
    return TRUE;
}

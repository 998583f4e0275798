#include "map/TiledMapPicture.h"

#include "map/CGameMap.h"
#include "map/CTileFileSet.h"

#include <algorithm>

BOOL CreateTiledMapPicture(CDibPic& pic, CGameMap* map)
{
    if (!map)
        return FALSE;
    const int rows = std::min<int>(map->m_Rows, kMapMaxRows);
    const int cols = std::min<int>(map->m_Cols, kMapMaxCols);
    int width = (cols - 1) * 45 + 15;
    int height = rows * 50;
    if (width < 1)
        width = 1920;
    if (height < 1)
        height = 1920;
    pic.SetSize(width, height);

    // The geometry of a picture that fits the grid exactly, at real size; the views keep
    // their view area.
    map->m_PicWidth = std::min(width, kMaxPictureWidth);
    map->m_PicHeight = std::min(height, kMaxPictureHeight);
    map->m_PicHeightFull = height;
    map->m_LastRow = rows - 1;
    map->m_LastCol = cols - 1;
    map->m_PictureValid = map->m_PicWidth >= 1 && map->m_PicHeight >= 1;
    map->SetHexMetrics(45, 50, 60, 0);

    map->CalcRiverConnections();
    const int ok = theTileSet.RenderMap(map, &pic);
    pic.m_valid = ok;
    return ok ? TRUE : FALSE;
}

BOOL RenderTiledMap(CDibPic& pic, CGameMap* map)
{
    if (!map)
        return FALSE;
    map->CalcRiverConnections();
    const int ok = theTileSet.RenderMap(map, &pic);
    if (!ok)
        pic.m_valid = 0;
    return ok ? TRUE : FALSE;
}

BOOL SaveTiledMapPicture(CDibPic& pic, CGameMap* map, const CString& path)
{
    // The tile writers cut a converted copy, so the painted picture stays as saved and needs
    // no second painting afterwards.
    if (!RenderTiledMap(pic, map))
        return FALSE;
    return pic.Save(path);
}

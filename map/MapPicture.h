#pragma once
// How a map finds its picture and overlay: the folders and names a picture is looked for
// under, the fetch of a missing picture from the online map repository, and what the map
// records once found. The map ids and numbers of file names are in map/MapId.h.
//
// The map's own operations (CGameMap::LoadPicture, CGameMap::LoadOverlay,
// CGameMap::GetPictureTitle) are these functions on a map.
#include "map/CGameMap.h"
#include "map/FileIMG.h"
#include "platform/base/CString.h"

// The first existing of <folder><t>.png, <folder><t>.jpg and, when name holds a map number n,
// <folder><n>.png, <folder><n>.jpg (t: name's file name without extension); else empty.
CString FindMapPictureInFolder(const CString& name, const CString& folder);

// Looks for a map's picture: a name "map" + digits is looked for by its number; with
// scenarioFirst the scenario folder first, then the MAP folder of the equipment-file folder,
// then the game folder's MAP folder (made when missing); with download, a picture fetched
// from the map repository into that folder. Empty when none is found.
CString FindMapPicture(const CString& name, BOOL download, BOOL scenarioFirst);

// The picture picker with preview of the application (title, start name) -> the chosen path,
// empty when cancelled. The application installs it; without one the picker answers empty.
using PicturePickerFn = CString (*)(const CString& title, const CString& name);
PicturePickerFn InstallPicturePicker(PicturePickerFn picker);

// CGameMap::LoadPicture: finds the picture file of the map (an empty name means the map
// number), records its path with the valid flag cleared (the pixels are read when the map is
// drawn) and takes the picture name from it. 0 when no file was found or chosen: the map keeps
// its picture name and the picture stays invalid.
int LoadMapPicture(CGameMap& map, CString name);

// CGameMap::GetPictureTitle: the picture file's name without folder and extension.
CString GetMapPictureTitle(const CGameMap& map);

// CGameMap::LoadOverlay: loads the overlay named in the map (looked for scenario folder first,
// never downloaded) into overlay; its transparent colour becomes that of the top-left pixel.
// 1 when loaded.
int LoadMapOverlay(const CGameMap& map, FileIMG& overlay);

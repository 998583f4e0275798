#pragma once
// The picture commands both map views share, without their windows: the file a tiled map's
// picture is proposed under, saving it, loading another picture or SHP/S16 tile set without
// losing the current one when the new file cannot be read, the tiles/picture switch, and the
// overlay picture drawn over the map (Alt+M, Ctrl+M).
#include "map/CGameMap.h"
#include "map/FileIMG.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <functional>

class CDibPic;

// "<game folder>MAP/MAP<number>_tiled.png" for a map with a number; else, when the picture has
// no file, "<game folder>MAP/<unnamed>_tiled.png"; else the number in the picture file's name.
CString TiledImageProposal(const CGameMap& map, const CString& unnamed);
// Paints the tiled picture and saves it under path, telling the user how it went
// ("%s saved succesfully!" unless OK-only messages are skipped, "Error saving %s!").
[[nodiscard]] BOOL SaveTiledImageTo(CDibPic& pic, CGameMap& map, const CString& path);

// Reads path into pic only when the file can be read: otherwise pic keeps its pixels and file
// name and FALSE is returned (the caller tells the user).
BOOL LoadPictureKeepingOld(CDibPic& pic, const CString& path);

// The tiles/picture switch of a map view. tiled: the view's flag. Returns the flag to use;
// reload is set when the picture must be read again from its file (back to the picture).
struct STilesToggle {
    int tiled = 0;
    BOOL reload = FALSE;
};
STilesToggle ToggleTiles(const CGameMap& map, int tiled);

// The overlay picture of a map, shared by both views while they show that map.
FileIMG& MapOverlay(const CGameMap& map);
// Overlay name from a chosen file: its base name, cut to the 20-byte field.
// FALSE (refused with a box, the map unchanged) when the picked file's name does not fit.
BOOL SetOverlayName(CGameMap& map, const CString& path);

// The picker the overlay switch opens (initial path, title) -> chosen path, empty when none.
using OverlayPicker = std::function<CString(const CString& path, const CString& title)>;
// Alt+M: flips shown; when it turns on without a loaded overlay, loads the one the map names or
// asks for a picture (under the equipment-file folder's MAP folder). Returns TRUE when the map
// took a new overlay name (the caller marks it modified).
BOOL ToggleOverlay(CGameMap& map, int& shown, const OverlayPicker& pick);
// Ctrl+M: the overlay name cleared and the picture dropped. TRUE when the map named an overlay
// (the map changed: the caller marks it modified).
BOOL RemoveOverlay(CGameMap& map);
// After a map was (re)loaded: the overlay the map names is read again when it is shown, and
// dropped otherwise, so that no overlay of an earlier map stays on.
void RefreshOverlay(const CGameMap& map, int shown);

// "See +Size" (check box 2994, menu 33288): switched on, the map shows one more column and row
// than its picture (the picture's size is kept in saved); switched off, the size comes from the
// picture again. FALSE when nothing can be done (a picture loaded for an undefined map).
BOOL SeeStoredSize(CGameMap& map, int& seeSize, CSize& saved);
// The menu item's text and whether it can be chosen.
const char* SeeSizeMenuText(int seeSize);
BOOL SeeSizeMenuEnabled(const CGameMap& map, BOOL loaded, int seeSize);

// Whether a picture file's bare name fits the map's 20-byte picture field; when not, a box
// names the limit.
BOOL PictureFileFitsMap(const CString& path);
// The picture name taken from a picture file: its base name as a bare name. One that does not
// fit the 20-byte field is refused with a box and the map keeps its name.
BOOL SetPictureNameFromFile(CGameMap& map, const CString& path);

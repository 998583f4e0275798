#include "map/MapPicture.h"

#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "map/MapId.h"
#include "map/RepoLink.h"
#include "platform/base/FileSys.h"

#include <cstring>
#include <utility>
#include <vector>

namespace {

PicturePickerFn g_picker = nullptr;

CString NumberText(unsigned n)
{
    return FormatString("%u", n);
}

// The folders a picture is looked for in, made from settings that may be empty (a folder of
// an empty setting is not searched: it would mean the current folder).
CString MapFolderOf(const CString& folder)
{
    return folder.IsEmpty() ? CString() : WithTrailingSep(WithTrailingSep(folder) + "MAP");
}

} // namespace

PicturePickerFn InstallPicturePicker(PicturePickerFn picker)
{
    return std::exchange(g_picker, picker);
}

CString FindMapPictureInFolder(const CString& name, const CString& folder)
{
    // A stored name is the picture's name without its extension, and may hold a dot of its own
    // ("front.1941" for front.1941.png): it is tried whole first, then without what follows its
    // last dot (a name stored with its extension).
    const char* exts[] = {"png", "jpg"};
    const CString whole = SplitPath(name, 3);
    const CString t = SplitPath(name, 1);
    std::vector<CString> stems{whole};
    if (t != whole)
        stems.push_back(t);
    for (const CString& stem : stems) {
        if (stem.IsEmpty())
            continue;
        for (const char* ext : exts) {
            CString p = FormatString("%s%s.%s", folder.GetString(), stem.GetString(), ext);
            if (plat::FileExists(p))
                return p;
        }
    }
    const uint16_t n = GetMapNumber(name);
    if (n != 0xFFFF) {
        for (const char* ext : exts) {
            CString p = FormatString("%s%u.%s", folder.GetString(), static_cast<unsigned>(n), ext);
            if (plat::FileExists(p))
                return p;
        }
    }
    return CString();
}

CString FindMapPicture(const CString& nameIn, BOOL download, BOOL scenarioFirst)
{
    CString name = nameIn;
    CString t = SplitPath(name, 1);
    t.MakeLower();
    if (t.Left(3) == "map") {
        // The old game's picture title map0100 is looked for as 1.
        const CString rest = t.Mid(3);
        const CString id = rest.GetLength() > 2 ? rest.Left(rest.GetLength() - 2) : CString();
        if (!id.IsEmpty() && id[0] >= '0' && id[0] <= '9')
            name = NumberText(static_cast<unsigned>(std::strtoul(id.GetString(), nullptr, 10)));
    }
    CString found;
    if (scenarioFirst && !theSettings.EFileFolder.IsEmpty()) {
        found = FindMapPictureInFolder(name, theSettings.GetScenarioFolder(TRUE));
        if (!found.IsEmpty())
            return found;
    }
    const CString efileMap = MapFolderOf(theSettings.EFileFolder);
    if (!efileMap.IsEmpty()) {
        found = FindMapPictureInFolder(name, efileMap);
        if (!found.IsEmpty())
            return found;
    }
    const CString gameMap = MapFolderOf(theSettings.GameFolder);
    if (gameMap.IsEmpty())
        return CString();
    if (!plat::FolderExists(gameMap))
        plat::CreateFolder(gameMap);
    found = FindMapPictureInFolder(name, gameMap);
    if (!found.IsEmpty())
        return found;
    if (download) {
        // The repository stores pictures as <lower-case name>.jpg.
        CString title = SplitPath(name, 1);
        title.MakeLower();
        if (DownloadMapJpg(name)) {
            CString p = FormatString("%s%s.jpg", gameMap.GetString(), title.GetString());
            if (plat::FileExists(p))
                return p;
        }
        const uint16_t n = GetMapNumber(name);
        if (n != 0xFFFF && DownloadMapJpg(NumberText(n))) {
            CString p = FormatString("%s%u.jpg", gameMap.GetString(), static_cast<unsigned>(n));
            if (plat::FileExists(p))
                return p;
        }
    }
    return CString();
}

int LoadMapPicture(CGameMap& map, CString name)
{
    if (name.IsEmpty() && map.m_MapNumber != kNoMapNumber)
        name = NumberText(map.m_MapNumber);
    if (name.IsEmpty()) {
        map.m_Picture.valid = 0;
        map.m_Picture.assembled = 0;
        return 0;
    }
    CString path = name;
    if (!plat::FileExists(path))
        path = FindMapPicture(name, TRUE, FALSE);
    if (path.IsEmpty() && g_picker) {
        path = g_picker("Map not found. Select picture map file", name);
        // The map keeps the picked picture's name in its field of 20 bytes: cut, it would name a
        // picture that does not exist. The map keeps its name.
        if (!path.IsEmpty() &&
            !FileNameFitsField(MapIdFromFileName(path), sizeof map.m_PictureName, "picture", "a map"))
            path.Empty();
    }
    if (path.IsEmpty() || !plat::FileExists(path)) {
        map.m_Picture.fileName = map.GetPictureName();
        map.m_Picture.valid = 0;
        return 0;
    }
    map.m_Picture.valid = 0;
    map.m_Picture.fileName = path;
    MapIdToPictureName(path, map.m_PictureName);
    std::memset(map.m_UnfoundPicture, 0, sizeof map.m_UnfoundPicture);
    return 1;
}

CString GetMapPictureTitle(const CGameMap& map)
{
    return SplitPath(map.m_Picture.fileName, 1);
}

int LoadMapOverlay(const CGameMap& map, FileIMG& overlay)
{
    // The overlay's name comes from the map's data: only a plain file name is looked for.
    const CString name = PlainStoredName(
        CString(map.m_OverlayName, static_cast<int>(strnlen(map.m_OverlayName, sizeof map.m_OverlayName))));
    const CString path = name.IsEmpty() ? CString() : FindMapPicture(name, FALSE, TRUE);
    if (path.IsEmpty()) {
        overlay.m_Loaded = 0;
        return 0;
    }
    overlay.Load(path);
    overlay.m_Loaded = overlay.IsNull() ? 0 : 1;
    if (!overlay.m_Loaded)
        return 0;
    overlay.m_TransparentColor = overlay.GetPixel(0, 0);
    return 1;
}

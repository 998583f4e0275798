/*
 * Prepares the requests for picking a map or a picture and works out what a preview shows for the
 * highlighted file. The request builders fill in defaults from theSettings, and RunPick passes the
 * result to the installed picker or, without one, to the UI host. For a map preview,
 * ReadMapPicSearch turns the file's first bytes into an ordered list of picture paths, and
 * DescribeMapFile loads the first that exists. Both describe functions free the caller's CDibPic
 * before anything else, so an early return leaves no old picture behind.
 */
#include "MapFileSelect.h"

#include "core/CSet.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "graphics/CDibPic.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// Shared by every pick; while it is null, RunPick falls back to the UI host's dialog.
MapPickerFn g_mapPicker = nullptr;

const char kMapFilter[] = "HV mapx Files (*.MAPX)|*.mapx|PG2 map Files (*.MAP)|*.map|";
const char kPicFilter[] = "Map picture files|*.png;*.bmp;*.jpg|SHP flagset|*.shp|";

// The result ends with a separator, so callers append file names to it directly.
CString MapFolderOf(const CString& gameFolder)
{
    return WithTrailingSep(gameFolder) + "MAP" + CString(kPathSep);
}

CString RunPick(const SMapPick& pick)
{
    if (g_mapPicker)
        return g_mapPicker(pick);
    plat::FilePickRequest req;
    req.path = pick.path;
    req.title = pick.title;
    req.filter = pick.filter;
    // The host takes the extension without its dot: ".mapx" becomes "mapx".
    req.defExt = pick.defExt.Mid(1);
    req.open = true;
    return plat::UiHost().PickFile(req);
}

// A picture name from a map file names a file of the MAP folder: whatever folders it carries
// are dropped, so that a crafted name cannot point elsewhere.
CString BareFileName(const CString& name)
{
    // With no separator or colon, cut stays -1 and Mid(0) keeps the whole name; "a/b.png" gives
    // cut 1 and "b.png".
    int cut = -1;
    for (int i = 0; i < name.GetLength(); ++i)
        if (IsPathSep(name[i]) || name[i] == ':')
            cut = i;
    CString bare = name.Mid(cut + 1);
    // These two pass the loop unchanged but name folders, so they count as no name.
    return bare == "." || bare == ".." ? CString() : bare;
}

} // namespace

// Hands back the picker that was installed before, so a caller can put it back later.
MapPickerFn InstallMapPicker(MapPickerFn fn)
{
    return std::exchange(g_mapPicker, fn);
}

SMapPick MapFilePick(CString path, CString title)
{
    if (SplitPath(path, 3).IsEmpty())
        path = FormatStr("%s*.mapx", theSettings.GetMapxFolder().GetString());
    SMapPick pick;
    pick.kind = kPickMapFile;
    pick.path = path;
    // Taken after the default is applied, so a pattern path starts in its own folder; a bare file
    // name has no folder and falls back to MAP.
    pick.startFolder = SplitPath(path, 0);
    if (pick.startFolder.IsEmpty())
        pick.startFolder = MapFolderOf(theSettings.GameFolder);
    pick.title = title.IsEmpty() ? CString("Select MAP file") : title;
    pick.filter = kMapFilter;
    pick.defExt = ".mapx";
    return pick;
}

SMapPick PictureFilePick(CString path, CString title)
{
    const CString mapFolder = MapFolderOf(theSettings.GameFolder);
    if (SplitPath(path, 3).IsEmpty())
        path = mapFolder + "*.png";
    SMapPick pick;
    pick.kind = kPickPicture;
    pick.path = path;
    pick.startFolder = mapFolder;
    pick.title = title.IsEmpty() ? CString("Select a Picture file") : title;
    pick.filter = kPicFilter;
    pick.defExt = ".png";
    return pick;
}

CString SelectMapFile(CString path, CString title)
{
    CString chosen = RunPick(MapFilePick(path, title));
    // A cancelled pick returns an empty text and must leave the remembered folder alone.
    if (!chosen.IsEmpty())
        theSettings.SetMapxFolder(chosen);
    return chosen;
}

CString SelectPictureFile(CString path, CString title)
{
    return RunPick(PictureFilePick(path, title));
}

// The longer side fills the box and the other is scaled by integer division, rounding down: 1200 x
// 800 gives 240 x 160. The product is formed in long long so that a large side cannot overflow
// int.
CSize PreviewFitSize(int width, int height)
{
    if (width <= 0 || height <= 0 || width == height)
        return CSize(kPreviewBox, kPreviewBox);
    if (width > height)
        return CSize(kPreviewBox, static_cast<int>(static_cast<long long>(kPreviewBox) * height / width));
    return CSize(static_cast<int>(static_cast<long long>(kPreviewBox) * width / height), kPreviewBox);
}

CString PickTitleLine(const CString& title, const CString& folder, BOOL afterFolderChange)
{
    return FormatStr(afterFolderChange ? "%s  in: %s" : "%s  in %s", title.GetString(), folder.GetString());
}

std::vector<CString> MapPictureCandidates(const CString& gameFolder, const CString& key, int number)
{
    const CString map = MapFolderOf(gameFolder);
    std::vector<CString> out;
    for (const char* ext : {".png", ".jpg", ".bmp"})
        out.push_back(map + key + ext);
    out.push_back(FormatStr("%sMAP%s.shp", map.GetString(), key.GetString()));
    // The number is padded to two digits and followed by tile 00: 7 gives MAP0700.shp.
    if (number >= 0)
        out.push_back(FormatStr("%sMAP%02d00.shp", map.GetString(), number));
    return out;
}

BOOL ReadMapPicSearch(const CString& mapPath, const CString& gameFolder, SMapPicSearch& search)
{
    // Clears a reused struct, so no candidates or flags of an earlier file survive, even when
    // opening fails.
    search = SMapPicSearch{};
    FILE* f = plat::FOpen(mapPath, "rb");
    if (!f)
        return FALSE;
    search.isMapx = GetExtLower(mapPath) == ".mapx" ? TRUE : FALSE;
    if (search.isMapx) {
        // The 12-byte tag ("HV-XMap " and its version) comes first; the picture name follows
        // in 20 zero-padded bytes.
        unsigned char head[32] = {};
        size_t got = std::fread(head, 1, sizeof head, f);
        std::fclose(f);
        CString name;
        // Stops at the first zero byte or at the end of what was read, so a name filling all 20
        // bytes needs no terminator and a truncated file yields a shorter or empty one.
        for (size_t i = 12; i < got && head[i]; ++i)
            name += static_cast<char>(head[i]);
        if (name.IsEmpty()) {
            search.tiled = TRUE;
            return TRUE;
        }
        const CString bare = BareFileName(name);
        CString key = SplitPath(bare, 1);
        key.MakeLower();
        if (key.Left(3) == "map")
            key = key.Mid(3);
        search.key = key;
        // Reads only leading digits: "12_x" gives 12, while "map12" gives 0, which the next test
        // turns into -1 so that no numbered tile is tried for it.
        search.number = static_cast<int>(std::strtol(name.GetString(), nullptr, 10));
        if (search.number == 0 && !key.IsEmpty())
            search.number = -1;
        if (bare.IsEmpty())
            return TRUE; // nothing to look for
    } else {
        unsigned char head[2] = {};
        size_t got = std::fread(head, 1, sizeof head, f);
        std::fclose(f);
        // The number is a signed 16-bit little-endian value: bytes 2C 01 give 300, and FF FF give
        // -1, which adds no numbered candidate. A file shorter than two bytes counts as map 0.
        search.number = got == 2 ? static_cast<int16_t>(head[0] | head[1] << 8) : 0;
        search.key = FormatStr("%d", search.number);
    }
    search.candidates = MapPictureCandidates(gameFolder, search.key, search.number);
    return TRUE;
}

SPreviewResult DescribeMapFile(const CString& path, const CString& gameFolder, CDibPic& pic)
{
    SPreviewResult r;
    // The box never keeps the picture of a file highlighted before.
    pic.Free();
    if (path.IsEmpty() || !plat::FileExists(path)) {
        r.description = "Select any file...";
        return r;
    }
    SMapPicSearch search;
    if (!ReadMapPicSearch(path, gameFolder, search)) {
        r.description = "Error opening file";
        return r;
    }
    if (search.tiled) {
        r.description = "Tiled map";
        return r;
    }
    // When nothing is found, last holds the final path tried, which the .mapx message shows.
    CString found, last;
    for (const CString& c : search.candidates) {
        last = c;
        if (plat::FileExists(c)) {
            found = c;
            break;
        }
    }
    const CString fileName = SplitPath(path, 3);
    if (!found.IsEmpty()) {
        r.hasPicture = TRUE;
        pic.Load(found);
        // A picture that was found but failed to load is reported as 0 x 0, with hasPicture still
        // TRUE.
        const int w = pic.m_valid ? pic.GetWidth() : 0;
        const int h = pic.m_valid ? pic.GetHeight() : 0;
        const CString picName = SplitPath(found, 3);
        if (search.isMapx)
            r.description =
                FormatStr("Image: %s \n%s   Size: %d x %d", fileName.GetString(), picName.GetString(), w, h);
        else
            r.description = FormatStr("Image: %s  ( #%d )\n%s   Size: %d x %d", fileName.GetString(),
                                      search.number, picName.GetString(), w, h);
    } else if (search.isMapx) {
        r.description = FormatStr("%s  \n * No Pic: %s  *", fileName.GetString(), last.GetString());
    } else {
        r.description = FormatStr("%s  ( #%d )\n * No Pic *", fileName.GetString(), search.number);
    }
    return r;
}

CString ShpFirstTilePath(const CString& path)
{
    CString name = SplitPath(path, 1);
    // Shorter names lack the two characters at indices 5 and 6, so they are not touched.
    if (name.GetLength() >= 7) {
        name.SetAt(5, '0');
        name.SetAt(6, '0');
    }
    return SplitPath(path, 0) + name + ".shp";
}

SPreviewResult DescribePictureFile(const CString& path, CDibPic& pic)
{
    SPreviewResult r;
    pic.Free();
    if (path.IsEmpty() || !plat::FileExists(path)) {
        r.description = "Select any file...";
        return r;
    }
    // For a .shp, the size and name shown are those of the first tile, not of the highlighted one.
    CString file = path;
    if (GetExtLower(path) == ".shp")
        file = ShpFirstTilePath(path);
    r.hasPicture = TRUE;
    pic.Load(file);
    const int w = pic.m_valid ? pic.GetWidth() : 0;
    const int h = pic.m_valid ? pic.GetHeight() : 0;
    r.description = FormatStr("Image: %s   %d x %d", SplitPath(file, 3).GetString(), w, h);
    return r;
}

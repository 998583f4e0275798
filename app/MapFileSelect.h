#pragma once
// The map-file and map-picture questions: SelectMapFile (.mapx and Panzer General 2 .map
// files) and SelectPictureFile (map pictures and SHP map tiles) show, beside the file list, the
// picture that belongs to the highlighted file in a 240 x 240 box with a line describing it.
// The windows install the dialog (app/ui/DlgOpenPreview); without one the UI host's plain file
// dialog answers. What the dialog shows for a file is decided here.
#include "platform/base/CString.h"
#include "platform/base/Geom.h"
#include "platform/base/WinTypes.h"

#include <vector>

class CDibPic;

enum EPicPickKind { kPickMapFile = 0, kPickPicture = 1 };

// What the installed dialog is asked to show.
struct SMapPick {
    int kind = kPickMapFile;
    CString path;        // initial file (a pattern such as "*.mapx" when none)
    CString startFolder; // with its separator
    CString title;       // shown in the panel's first line
    CString filter;      // "Desc|*.a;*.b|...|"
    CString defExt;      // ".mapx" or ".png"
};
using MapPickerFn = CString (*)(const SMapPick& pick);
MapPickerFn InstallMapPicker(MapPickerFn fn);

// The chosen map file or an empty text. A path without a file name starts with "*.mapx" in
// the remembered map-file folder; the folder of a chosen file is remembered.
CString SelectMapFile(CString path, CString title);
// The chosen picture or an empty text. A path without a file name becomes "<game>MAP/*.png";
// the dialog always starts in the game folder's MAP folder.
CString SelectPictureFile(CString path, CString title);

// The request each function hands to the dialog (defaults applied).
SMapPick MapFilePick(CString path, CString title);
SMapPick PictureFilePick(CString path, CString title);

// The preview box and the fit of a w x h picture into it, proportions kept (240 x 240 without
// a picture).
constexpr int kPreviewBox = 240;
CSize PreviewFitSize(int width, int height);

// The panel's first line: "%s  in %s" (dialog ready, map file highlighted) or "%s  in: %s"
// (folder changed, picture highlighted).
CString PickTitleLine(const CString& title, const CString& folder, BOOL afterFolderChange);

// Where a map file's picture is looked for. The key is the picture name of a .mapx (bare file
// name, no extension, lower case, a leading "map" dropped) or a .map's number in decimal;
// number is the map number (-1 when a named .mapx picture holds none).
struct SMapPicSearch {
    CString key;
    int number = -1;
    BOOL tiled = FALSE; // a .mapx without picture name
    BOOL isMapx = FALSE;
    std::vector<CString> candidates; // in the order they are tried
};
// Fills search from the file's first bytes; FALSE when it cannot be opened.
BOOL ReadMapPicSearch(const CString& mapPath, const CString& gameFolder, SMapPicSearch& search);
// The names tried: <MAP>key.png, .jpg, .bmp, <MAP>MAPkey.shp, then <MAP>MAPnn00.shp when the
// number is not negative.
std::vector<CString> MapPictureCandidates(const CString& gameFolder, const CString& key, int number);

// What the panel shows for a highlighted file: its description line and (when found) the
// picture loaded into pic. previewShown: whether the description replaces the old one (the
// map picker's box being ticked); FALSE only when it keeps its previous text.
struct SPreviewResult {
    CString description; // of the file given, whether or not its picture is shown
    BOOL hasPicture = FALSE; // a picture file was found (it may still fail to decode)
};
SPreviewResult DescribeMapFile(const CString& path, const CString& gameFolder, CDibPic& pic);
SPreviewResult DescribePictureFile(const CString& path, CDibPic& pic);

// Any tile of an SHP map picture stands for the first: the 6th and 7th characters of a name of
// at least 7 become "0" (MAP0123.shp -> MAP0100.shp); other names are kept.
CString ShpFirstTilePath(const CString& path);

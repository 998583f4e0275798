#pragma once
// The map picture viewer's arithmetic and the batch map picture converter's decisions, without
// windows: where the picture is drawn and from which part of it, how the scroll bars move, which
// files a folder holds for conversion and what each becomes.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

class IPicStatus;

// --- the viewer ---

// Where a picture of picW x picH is drawn in a client area of clientW x clientH (the view is the
// area less 10 pixels on each side), fitted or at real size from the offsets given.
struct SMapaLayout {
    int dstX = 10, dstY = 10, dstW = 0, dstH = 0;
    // The source rectangle, rows counted from the picture's bottom.
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    // The scroll limits (0 when the picture fits the view that way).
    int limitX = 0, limitY = 0;
};
// Offsets are brought into 0..limit on the way.
SMapaLayout MapaLayout(int clientW, int clientH, int picW, int picH, BOOL fit, int& xOff, int& yOff);

enum class EMapaScroll { LineUp, LineDown, PageUp, PageDown, Thumb, Top, Bottom };
// The new offset of a bar: lines of 10, pages of 30, kept within 0..limit.
int MapaScroll(int pos, EMapaScroll code, int thumb, int limit);

// The load dialog of the viewer: its start path and filter, by the shown file's type.
struct SMapaLoadDialog {
    CString path;
    CString filter;
};
SMapaLoadDialog MapaLoadDialog(const CString& currentFile);
// " %s  (%d x %d) %d bits".
CString MapaCaption(const CString& file, int width, int height, int bpp);

// --- the converter ---

extern const char* const kConvertExt[6]; // .png .jpg .gif .bmp .shp .s16

class CMapConvertData {
public:
    int inType = 4, outType = 0; // 0..3 pictures, 4 and 5 tile sets
    CString inFolder, outFolder; // each ending with a separator
    CString prefix = "map_";
    int overwrite = 0;

    struct SItem {
        CString listName;   // what the input list shows
        CString fileName;   // the input file found (for a tile set, its first tile)
        int n = 0;          // the map number
        CString createName; // the output's name, with its existence note
        BOOL exists = FALSE;
    };
    std::vector<SItem> items;

    static BOOL IsTileType(int t) { return t >= 4 ? TRUE : FALSE; }

    // From and to the profile section "Settings" ("no-prefix" stands for an empty prefix).
    void Load();
    void Store() const;

    CString InputMask() const;
    CString OutputMask() const;
    // The input file read for an item (the file listed), the path given to the picture's save
    // routine for map n, and the name of the file that save creates (tested for existence and
    // listed).
    CString InputPath(const SItem& item) const { return inFolder + item.fileName; }
    CString SavePath(int n) const;
    CString ExistName(int n) const;
    CString ExistPath(int n) const { return outFolder + ExistName(n); }

    // Lists the input folder's maps; names without a map number are left out.
    int Scan();
    // Listed inputs that would be converted onto one output ("012.png" and "12.png" both make
    // map 12): the refusal to show before anything is written, or empty when every listed map
    // has an output of its own.
    CString SharedOutputs() const;
    // The picture and tile files of the output folder.
    std::vector<CString> OutputFiles() const;

    // A side's type set equal to the other's flips the other: the notice to show, or empty.
    CString SetInputType(int t);
    CString SetOutputType(int t);
    // The folder picker's title for a type.
    static const char* FolderTitle(int type);

    enum class EStep { Skipped, SameFile, LoadFailed, SaveFailed, Converted };
    // Converts the item's file to its map's output (existing outputs are skipped without
    // overwrite unless force); text gets what the status line shows.
    EStep Convert(const SItem& item, BOOL force, CString& text, int statusId, IPicStatus* status) const;
};

/*
 * Computes how a picture is laid out and scrolled in its view, and converts batches of map
 * pictures between file types. The layout and scroll functions are plain arithmetic on sizes and
 * offsets. For a conversion, Load fetches folders, prefix and types from the profile, SetInputType
 * and SetOutputType keep the two types different, Scan fills items, and Convert handles one item
 * per call. SharedOutputs reads the items of the last Scan, so a changed folder, type or prefix
 * calls for a new Scan before it.
 */
#include "mapview/MapPictureTools.h"

#include "core/CAppState.h"
#include "core/CSet.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "graphics/CDibPic.h"
#include "platform/base/CFileFind.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

// The index is the type number that Store writes to the profile and that FolderTitle and the
// defaults use, so a new order would change what saved settings mean.
const char* const kConvertExt[6] = {".png", ".jpg", ".gif", ".bmp", ".shp", ".s16"};

namespace {

constexpr int kLine = 10;
constexpr int kPage = 30;

int ClampType(int t, int fallback)
{
    return t >= 0 && t <= 5 ? t : fallback;
}

// The leading digits of a text as a number; -1 when it does not start with a digit.
int LeadingNumber(const CString& s)
{
    // The cast matters for bytes above 127: as a negative char they would be undefined input for
    // isdigit.
    if (s.IsEmpty() || !std::isdigit(static_cast<unsigned char>(s[0])))
        return -1;
    // atoi stops at the first character that is no digit, so "12_old.png" gives 12.
    return std::atoi(s.GetString());
}

} // namespace

SMapaLayout MapaLayout(int clientW, int clientH, int picW, int picH, BOOL fit, int& xOff, int& yOff)
{
    SMapaLayout l;
    const int w = std::max(clientW - 20, 0);
    const int h = std::max(clientH - 20, 0);
    // A height can be negative, as it is for a top-down bitmap; only the extent counts here.
    const int W = std::abs(picW);
    const int H = std::abs(picH);
    if (fit) {
        l.srcW = W, l.srcH = H;
        if (W > 0 && H > 0 && w > 0 && h > 0) {
            // The larger ratio rules, so both sides fit. A 2000 x 1000 picture in 500 x 400 gives
            // max(4, 2.5) = 4 and is drawn 500 x 250. A small picture gets a scale below 1 and is
            // enlarged.
            const double scale = std::max(double(W) / w, double(H) / h);
            l.dstW = static_cast<int>(W / scale);
            l.dstH = static_cast<int>(H / scale);
        }
        return l;
    }
    // A picture smaller than the view is shown whole at its own size: nothing to scroll.
    l.srcW = std::min(w, W);
    l.srcH = std::min(h, H);
    l.limitX = std::max(W - w, 0);
    l.limitY = std::max(H - h, 0);
    // The caller's offsets are corrected in place, so one left from a larger picture or a smaller
    // window cannot point past the edge: 300 with a limit of 120 becomes 120.
    xOff = std::clamp(xOff, 0, l.limitX);
    yOff = std::clamp(yOff, 0, l.limitY);
    l.srcX = xOff;
    // The source y is counted from the bottom of the picture while yOff counts from its top. With
    // H 1000 and 400 rows visible, yOff 0 gives 600, the top part, and yOff 600 gives 0.
    l.srcY = (H - l.srcH) - yOff;
    l.dstW = l.srcW;
    l.dstH = l.srcH;
    return l;
}

int MapaScroll(int pos, EMapaScroll code, int thumb, int limit)
{
    // std::clamp needs an upper bound that is not below the lower one, so a negative limit is
    // raised to 0 first.
    limit = std::max(limit, 0);
    switch (code) {
    case EMapaScroll::LineUp: pos -= kLine; break;
    case EMapaScroll::LineDown: pos += kLine; break;
    case EMapaScroll::PageUp: pos -= kPage; break;
    case EMapaScroll::PageDown: pos += kPage; break;
    case EMapaScroll::Thumb: pos = thumb; break;
    case EMapaScroll::Top: pos = 0; break;
    case EMapaScroll::Bottom: pos = limit; break;
    }
    return std::clamp(pos, 0, limit);
}

SMapaLoadDialog MapaLoadDialog(const CString& currentFile)
{
    SMapaLoadDialog d;
    const CString folder = SplitPath(currentFile, 0);
    // The first filter entry matches the mask in path, so the dialog starts with the kind of file
    // now shown.
    if (GetExtUpper(currentFile) == ".SHP") {
        d.path = folder + "MAP*.shp";
        d.filter = "Shp (*.shp)|*.shp|Png |*.png|Jpg |*.jpg|Bmp |*.bmp|Gif |*.gif|S16 (*.s16)|*.s16|";
    } else {
        d.path = folder + "*.png";
        d.filter = "Png |*.png|Jpg |*.jpg|Bmp |*.bmp|Gif |*.gif|Shp (*.shp)|*.shp|S16 (*.s16)|*.s16|";
    }
    return d;
}

CString MapaCaption(const CString& file, int width, int height, int bpp)
{
    return FormatStr(" %s  (%d x %d) %d bits", SplitPath(file, 3).GetString(), width, height, bpp);
}

void CMapConvertData::Load()
{
    const CString map = WithTrailingSep(theSettings.GetMapFolder());
    inFolder = WithTrailingSep(theAppState.GetProfileString("Settings", "ConvertShp", map.GetString()));
    outFolder = WithTrailingSep(theAppState.GetProfileString("Settings", "ConvertBmp", map.GetString()));
    prefix = theAppState.GetProfileString("Settings", "ConvertPrefix", "map_");
    // Store writes this word for an empty prefix, so that a prefix left empty on purpose differs
    // from a missing entry, which gives "map_".
    if (prefix == "no-prefix")
        prefix.Empty();
    // A stored number outside 0..5 would index past kConvertExt; it falls back to .shp for input
    // and .png for output.
    inType = ClampType(theAppState.GetProfileInt("Settings", "ConvertFromType", 4), 4);
    outType = ClampType(theAppState.GetProfileInt("Settings", "ConvertToType", 0), 0);
}

void CMapConvertData::Store() const
{
    theAppState.WriteProfileInt("Settings", "ConvertFromType", inType);
    theAppState.WriteProfileInt("Settings", "ConvertToType", outType);
    theAppState.WriteProfileString("Settings", "ConvertShp", inFolder.GetString());
    theAppState.WriteProfileString("Settings", "ConvertBmp", outFolder.GetString());
    theAppState.WriteProfileString("Settings", "ConvertPrefix",
                                   prefix.IsEmpty() ? "no-prefix" : prefix.GetString());
}

CString CMapConvertData::InputMask() const
{
    return FormatStr("%s*%s", inFolder.GetString(), kConvertExt[inType]);
}

CString CMapConvertData::OutputMask() const
{
    if (IsTileType(outType))
        return FormatStr("%s###%s", outFolder.GetString(), kConvertExt[outType]);
    return FormatStr("%s%s###%s", outFolder.GetString(), prefix.GetString(), kConvertExt[outType]);
}

// For tiles the prefix is left out and only the number is passed on: map 7 gives "7.shp", while
// ExistName gives "map0700.shp", the first tile, to test for.
CString CMapConvertData::SavePath(int n) const
{
    if (IsTileType(outType))
        return FormatStr("%s%d%s", outFolder.GetString(), n, kConvertExt[outType]);
    return FormatStr("%s%s%d%s", outFolder.GetString(), prefix.GetString(), n, kConvertExt[outType]);
}

CString CMapConvertData::ExistName(int n) const
{
    if (IsTileType(outType))
        return FormatStr("map%02d00%s", n, kConvertExt[outType]);
    return FormatStr("%s%d%s", prefix.GetString(), n, kConvertExt[outType]);
}

int CMapConvertData::Scan()
{
    items.clear();
    const bool tiles = IsTileType(inType);
    CFileFind ff;
    const CString pattern =
        FormatStr("%s%s*%s", inFolder.GetString(), tiles ? "MAP" : "", kConvertExt[inType]);
    bool more = ff.FindFile(pattern);
    while (more) {
        // FindNextFile makes the found entry current and tells whether another follows. It has to
        // run before the entry is read, and the continues below rely on it to move on.
        more = ff.FindNextFile();
        if (ff.IsDirectory())
            continue;
        SItem it;
        // The file found is the file converted: its number only names the output.
        it.fileName = ff.GetFileName();
        if (tiles) {
            const CString name = Lower(ff.GetFileTitle());
            // Only the first tile of each picture (row 0, column 0) stands for its map.
            if (name.GetLength() < 6 || name.Right(2) != "00")
                continue;
            // Cuts off the three leading letters and the closing "00": "map1200" has 7 characters,
            // so Mid(3, 2) leaves "12".
            const CString digits = name.Mid(3, name.GetLength() - 5);
            it.n = LeadingNumber(digits);
            it.listName = FormatStr("Map%02d00%s", it.n, kConvertExt[inType]);
        } else {
            const CString name = Lower(ff.GetFileName());
            // A whole picture must start with its number: "12_desert.png" is map 12, while
            // "map_12.png" gives -1 and is left out.
            it.n = LeadingNumber(name);
            it.listName = name;
        }
        // A name without a map number names no map: converting it would read and write the
        // files of map 0.
        if (it.n < 0)
            continue;
        it.createName = IsTileType(outType)
                            ? FormatStr("map%02d00%s", it.n, kConvertExt[outType])
                            : FormatStr("%s%d%s", prefix.GetString(), it.n, kConvertExt[outType]);
        // This only words the list entry; Convert looks at the disk again when the item's turn
        // comes.
        it.exists = plat::FileExists(ExistPath(it.n)) ? TRUE : FALSE;
        if (it.exists)
            it.createName += overwrite ? "  *** will be over-written" : "  *** will be skipped";
        items.push_back(it);
    }
    return static_cast<int>(items.size());
}

CString CMapConvertData::SharedOutputs() const
{
    CString refusal;
    // Two inputs can carry the same number, as "12.png" and "012.png" do, and the later one would
    // replace the earlier one's output. Each item is reported once, against the first with its
    // number, so three files of one map give two lines. An empty result means no clash.
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (items[j].n == items[i].n) {
                refusal += FormatStr("%s and %s would both be converted to %s\n", items[j].fileName.GetString(),
                                     items[i].fileName.GetString(), ExistName(items[i].n).GetString());
                break;
            }
    if (!refusal.IsEmpty())
        refusal += "Rename one of each; nothing was converted.";
    return refusal;
}

std::vector<CString> CMapConvertData::OutputFiles() const
{
    std::vector<CString> files;
    CFileFind ff;
    bool more = ff.FindFile(outFolder + "*");
    while (more) {
        more = ff.FindNextFile();
        if (ff.IsDirectory())
            continue;
        const CString name = ff.GetFileName();
        const CString ext = GetExtLower(name);
        // An empty extension occurs in the list as well, as it always did.
        if (CString(".png.jpg.gif.bmp.shp.s16").Find(ext) < 0)
            continue;
        // A tile set is listed once, by its first tile, as Scan does for the input.
        if ((ext == ".shp" || ext == ".s16") && SplitPath(name, 1).Right(2) != "00")
            continue;
        files.push_back(name);
    }
    return files;
}

CString CMapConvertData::SetInputType(int t)
{
    inType = ClampType(t, 4);
    if (inType != outType)
        return CString();
    // Equal types are resolved by moving the other side to the opposite kind: tiles as input
    // switch the output to .png, whole pictures switch it to .shp. An empty return tells the
    // caller that the output was left alone.
    outType = IsTileType(inType) ? 0 : 4;
    return FormatStr("\n Output changed to %s\n", kConvertExt[outType]);
}

CString CMapConvertData::SetOutputType(int t)
{
    outType = ClampType(t, 0);
    if (inType != outType)
        return CString();
    // The same rule the other way round: here the output just chosen stands and the input gives
    // way.
    inType = IsTileType(outType) ? 0 : 4;
    return FormatStr("\n Input changed to %s\n", kConvertExt[inType]);
}

const char* CMapConvertData::FolderTitle(int type)
{
    if (type == 4)
        return "Select folder for MAP*.shp files";
    if (type == 5)
        return "Select folder for MAP*.s16 files";
    return "Select folder for map image files";
}

CMapConvertData::EStep CMapConvertData::Convert(const SItem& item, BOOL force, CString& text, int statusId,
                                                IPicStatus* status) const
{
    const int n = item.n;
    const CString in = InputPath(item);
    const CString out = ExistPath(n);
    // Comes before any loading, so skipped items cost no decoding; text is left untouched in this
    // case.
    if (!force && !overwrite && plat::FileExists(out))
        return EStep::Skipped;
    // Reached for an existing output only with force or overwrite set, where saving would replace
    // the very file being read. Letter case is ignored, as both spellings can mean one file.
    if (in.CompareNoCase(out.GetString()) == 0) {
        text = FormatStr("error ... input and output are the same file %s", SplitPath(in, 3).GetString());
        return EStep::SameFile;
    }
    CDibPic pic;
    if (!pic.Load(in)) {
        text = FormatStr("error ... could not open %s", SplitPath(in, 3).GetString());
        return EStep::LoadFailed;
    }
    // On success text keeps this path for the caller; a failed save replaces it with the error.
    text = SavePath(n);
    // The output's name is on the status line while the picture is written.
    if (status)
        status->SetStatusText(statusId, text);
    if (!pic.Save(SavePath(n), statusId, status)) {
        text = FormatStr("error ... could not create %s", SplitPath(out, 3).GetString());
        return EStep::SaveFailed;
    }
    return EStep::Converted;
}

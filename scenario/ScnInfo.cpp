/*
 * Turns the scenario files of the SCENARIO and USERSCEN folders into a list to choose from, with
 * details, a picture and a report. CListaData::Scan makes one ScnInfo per file; ScnInfo::Load
 * reads the names at fixed offsets, walks on to the title and unit count, and sets flags for the
 * music, intro and map files it finds. ListItems filters and sorts the rows into items that refer
 * back to rows by index, so items taken before a new Scan must not be used after it.
 */
#include "scenario/ScnInfo.h"

#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/CGame.h"
#include "graphics/CDibPic.h"
#include "map/MapPicture.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/ByteIO.h"
#include "platform/base/CFileFind.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

// Offsets in a scenario file: the header line is 14 bytes, the data block opens with the
// campaign byte, the hidden mark and a spare byte, then the 50-byte scenario name and the five
// 20-byte names.
constexpr size_t kHiddenOffset = 15;
// 14 bytes of header, 3 single bytes and the 50-byte name give 67. The five names end at 167, the
// smallest file size from which Load takes them.
constexpr size_t kNamesOffset = 67;
constexpr size_t kNameField = 20;

// A 20-byte name field as text: up to its first zero, or all 20 bytes when it has none.
CString NameField(const uint8_t* p)
{
    size_t n = 0;
    while (n < kNameField && p[n])
        ++n;
    return CString(reinterpret_cast<const char*>(p), static_cast<int>(n));
}

CString BareName(const CString& name)
{
    return SplitPath(name, 1);
}

} // namespace

void ScnInfo::Clear()
{
    fileName.Empty();
    mapName.Empty();
    title.Empty();
    introName.Empty();
    introText.Empty();
    music1.Empty();
    music2.Empty();
    unitsText.Empty();
    mapPicture.Empty();
    flags = 0;
}

// An empty name passes, as no file is wanted. Otherwise only the bare name is used, so a folder or
// extension stored in the scenario is ignored, and SOUND is searched for an .mp3 under
// EFileFolder, then under GameFolder if one is set.
BOOL ScnMusicFound(const CString& name)
{
    if (name.IsEmpty())
        return TRUE;
    const CString bare = SplitPath(name, 1);
    if (bare.IsEmpty())
        return FALSE;
    if (plat::FileExists(FormatStr("%sSOUND%c%s.mp3", WithTrailingSep(theSettings.EFileFolder).GetString(),
                                   kPathSep, bare.GetString())))
        return TRUE;
    return !theSettings.GameFolder.IsEmpty() &&
           plat::FileExists(FormatStr("%sSOUND%c%s.mp3", WithTrailingSep(theSettings.GameFolder).GetString(),
                                      kPathSep, bare.GetString()));
}

// Walks the sections in file order, since the title comes after all of them. A failure on the way
// leaves title empty but keeps whatever unit count was already read.
void ReadScnTitleAndUnits(const std::vector<uint8_t>& bytes, const CString& path, CString& title, int& units)
{
    title.Empty();
    units = 0;
    CByteReader in(bytes, path);
    SkipXscnHeader(in);
    SkipXscnMapSection(in);
    SkipXscnUnitSection(in, &units);
    if (!in.ok() || in.Remaining() < 8)
        return;
    // The tag is "<N:" followed by four digits: "<N:0001>" gives version 1. Copying four
    // characters into a zeroed array of six leaves atoi a closing zero.
    const uint8_t* tag = in.Take(8);
    if (std::memcmp(tag, "<N:", 3) != 0)
        return;
    char digits[6] = {};
    std::memcpy(digits, tag + 3, 4);
    const int version = std::atoi(digits);
    unsigned length = in.U16();
    if (length == 0)
        return;
    // Below version 1 the first number only tells that a title is there, and its length follows as
    // a second number.
    if (version < 1)
        length = in.U16();
    if (!in.ok())
        return;
    // A damaged length never reads past the file; only 254 characters are kept.
    const size_t take = std::min<size_t>(length, in.Remaining());
    const uint8_t* p = in.Take(take);
    if (!p)
        return;
    size_t keep = std::min<size_t>(take, kScnTitleMax);
    const void* zero = std::memchr(p, 0, keep);
    if (zero)
        keep = static_cast<size_t>(static_cast<const uint8_t*>(zero) - p);
    title = CString(reinterpret_cast<const char*>(p), static_cast<int>(keep));
}

// FALSE means the path was empty or the file could not be read. In the second case the file name
// and user mark are already set, so Scan still gets a row with a name.
BOOL ScnInfo::Load(const CString& path)
{
    Clear();
    if (path.IsEmpty())
        return FALSE;
    folder = SplitPath(path, 0);
    folder.MakeLower();
    if (folder.Find("userscen") >= 0)
        flags |= kScnUser;
    fileName = SplitPath(path, 3);

    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(path, bytes)) {
        MsgError("[%s] Not found", path.GetString());
        return FALSE;
    }
    // Only the value 1 hides a scenario. A file too short to hold the byte is not marked as shown,
    // so it is listed with the hidden ones.
    if (bytes.size() > kHiddenOffset && bytes[kHiddenOffset] != 1)
        flags |= kScnShown;
    if (bytes.size() >= kNamesOffset + 5 * kNameField) {
        // The second of the five names is passed over: the reads are at offsets 67, 107, 127 and
        // 147.
        const uint8_t* p = bytes.data() + kNamesOffset;
        mapName = BareName(NameField(p));
        mapName.MakeLower();
        introName = BareName(NameField(p + 2 * kNameField));
        music1 = BareName(NameField(p + 3 * kNameField));
        music2 = BareName(NameField(p + 4 * kNameField));
    }
    int count = 0;
    ReadScnTitleAndUnits(bytes, path, title, count);
    unitsText = FormatStr("%d Units", count);

    if (ScnMusicFound(music1))
        flags |= kScnMusic1;
    if (ScnMusicFound(music2))
        flags |= kScnMusic2;

    if (introName.IsEmpty())
        introText = "no intro";
    else {
        // The names come from the file: only the bare name is joined to the scenario's folder.
        const CString ply = SplitPath(path, 0) + introName + ".ply";
        const CString txt = SplitPath(path, 0) + introName + ".txt";
        // A .ply file wins over a .txt of the same name; with neither, the text shows the wanted
        // name and the flag stays off.
        if (plat::FileExists(ply)) {
            flags |= kScnIntro;
            introText = SplitPath(ply, 3);
        } else if (plat::FileExists(txt)) {
            flags |= kScnIntro;
            introText = SplitPath(txt, 3);
        } else
            introText = FormatStr("%s  [PLY]", introName.GetString());
    }

    if (!mapName.IsEmpty())
        mapPicture = FindMapPicture(mapName, FALSE, FALSE);
    if (!mapPicture.IsEmpty() && plat::FileExists(mapPicture))
        flags |= kScnMap;
    return TRUE;
}

// Keeps the proportions and never enlarges. The height is settled first, and the width decides
// only if it overflows: 800 x 400 in a 300 x 300 frame gives H = 300 and W = 600, too wide, so the
// result is 300 x 150. A zero or negative size gives 0 x 0.
void FitPictureInFrame(int w, int h, int fw, int fh, int& outW, int& outH)
{
    outW = 0;
    outH = 0;
    if (w <= 0 || h <= 0 || fw <= 0 || fh <= 0)
        return;
    const double r = static_cast<double>(w) / h;
    int H = std::min(h, fh);
    int W = static_cast<int>(H * r);
    if (W > fw) {
        W = fw;
        H = static_cast<int>(fw / r);
    }
    outW = W;
    outH = H;
}

// ---- the list ----

void CListaData::Scan()
{
    rows.clear();
    for (const char* sub : {"SCENARIO", "USERSCEN"}) {
        CFileFind find;
        bool more =
            find.FindFile(FormatStr("%s%s%c*.xscn", WithTrailingSep(folder).GetString(), sub, kPathSep));
        while (more) {
            // FindNextFile has to run before the entry is read, and its result tells whether
            // another follows, so the last file is still handled after more turns false.
            more = find.FindNextFile();
            if (find.IsDirectory())
                continue;
            ScnInfo row;
            row.Load(find.GetFilePath());
            rows.push_back(row);
        }
    }
}

std::vector<CListaData::SItem> CListaData::ListItems() const
{
    std::vector<SItem> items;
    for (size_t i = 0; i < rows.size(); ++i) {
        const ScnInfo& r = rows[i];
        const bool shown = r.Has(kScnShown);
        if ((shown && !includeShown) || (!shown && !includeHidden))
            continue;
        SItem it;
        it.row = static_cast<int>(i);
        // The text doubles as the sort key: sortBy 0 puts the title first, any other value the
        // file name.
        it.text = sortBy == 0 ? FormatStr("%s    (%s)", r.title.GetString(), r.fileName.GetString())
                              : FormatStr("%s    (%s)", r.fileName.GetString(), r.title.GetString());
        items.push_back(it);
    }
    // Case is ignored, and equal texts keep the order of Scan, SCENARIO before USERSCEN.
    std::stable_sort(items.begin(), items.end(), [](const SItem& a, const SItem& b) {
        return strcasecmp(a.text.GetString(), b.text.GetString()) < 0;
    });
    return items;
}

int CListaData::PreselectIndex(const std::vector<SItem>& items) const
{
    if (resultPath.IsEmpty())
        return -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].text.GetLength() >= resultPath.GetLength() &&
            strncasecmp(items[i].text.GetString(), resultPath.GetString(),
                        static_cast<size_t>(resultPath.GetLength())) == 0)
            return static_cast<int>(i);
    return -1;
}

CString CListaData::PicturePath(const ScnInfo& row) const
{
    const CString intro = row.folder + row.introName;
    if (!(showMap && row.Has(kScnMap)))
        return intro;
    if (GetExtLower(row.mapPicture) != ".shp")
        return row.mapPicture;
    // The game's sprite pictures cannot be shown as they are: a .png is made beside them.
    CDibPic pic;
    if (!pic.LoadShp(row.mapPicture))
        return intro;
    const CString png = SplitPath(row.mapPicture, 4) + ".png";
    if (!pic.Save(png))
        return intro;
    return png;
}

// Tries a start*.png in the HALVDAT folder beside the folder of path, then campic.jpg in the game
// folder. The last choice is returned without checking that it exists.
CString CListaData::FallbackPicture(const CString& path)
{
    const CString halvdat =
        FormatStr("%sHALVDAT%c", WithTrailingSep(GetParentFolder(SplitPath(path, 0))).GetString(), kPathSep);
    const CString start = FindFileIn(halvdat + "start*.png", halvdat);
    if (!start.IsEmpty())
        return start;
    const CString game = WithTrailingSep(theSettings.GameFolder);
    if (plat::FileExists(game + "campic.jpg"))
        return game + "campic.jpg";
    return FormatStr("%sHALVDAT%cstart_halv.png", game.GetString(), kPathSep);
}

CListaData::SDetail CListaData::Detail(const std::vector<SItem>& items, int index) const
{
    SDetail d;
    d.items = FormatStr("%d items", static_cast<int>(items.size()));
    // A negative index, such as the -1 of PreselectIndex, shows the first item. With no items, or
    // an index past the end, only the item count is filled in.
    if (index < 0)
        index = 0;
    if (items.empty() || index >= static_cast<int>(items.size()))
        return d;
    const ScnInfo& r = rows[static_cast<size_t>(items[static_cast<size_t>(index)].row)];
    d.title = r.title;
    d.fileLine = FormatStr("%s  ...  %s", r.fileName.GetString(), r.unitsText.GetString());
    if (r.mapName.IsEmpty())
        d.mapLine = "Tiled map";
    else if (!r.Has(kScnMap))
        d.mapLine = FormatStr("Map:%s ... Not found!", r.mapName.GetString());
    else
        d.mapLine =
            FormatStr("Map:%s  >>  %s", r.mapName.GetString(), SplitPath(r.mapPicture, 3).GetString());
    d.introLine = FormatStr("Intro:  %s", r.introText.GetString());
    d.picturePath = PicturePath(r);
    d.folderLine = FormatStr(r.Has(kScnUser) ? "%s in USERSCEN folder" : "%s in SCENARIO folder",
                             r.Has(kScnShown) ? "Visible" : "Hidden");
    return d;
}

// Rebuilds the path from the list's folder and the user flag rather than from row.folder, which
// Load has lower-cased.
CString CListaData::LoadPath(const ScnInfo& row) const
{
    return FormatStr("%s%s%c%s", WithTrailingSep(folder).GetString(),
                     row.Has(kScnUser) ? "USERSCEN" : "SCENARIO", kPathSep, row.fileName.GetString());
}

BOOL CListaData::ChooseRow(const ScnInfo* row)
{
    // A null row or one without a file name is refused and leaves an earlier choice as it was.
    if (!row || row->fileName.IsEmpty())
        return FALSE;
    loaded = 1;
    resultPath = LoadPath(*row);
    return TRUE;
}

// With reportMissingOnly set, a row qualifies through a missing intro, a named map without a
// picture, or a missing music file. A scenario that names no intro lacks the flag and qualifies
// too, while empty music names count as found.
BOOL CListaData::ReportRow(const ScnInfo& row) const
{
    if (!reportMissingOnly)
        return TRUE;
    if (!row.Has(kScnIntro))
        return TRUE;
    if (!row.mapName.IsEmpty() && !row.Has(kScnMap))
        return TRUE;
    // Intro and map in order: a missing music file still makes the row worth reporting.
    return !row.Has(kScnMusic1) || !row.Has(kScnMusic2);
}

CString CListaData::WriteReport(const std::vector<SItem>& items, BOOL show) const
{
    if (items.empty())
        return CString();
    auto yn = [](bool b) { return b ? 'Y' : 'N'; };
    CFileLog log;
    if (reportCsv) {
        log.SetPath(FormatStr("%sScens_%s.csv", theSettings.LogFolder.GetString(),
                              GetLastPathItem(theSettings.EFileFolder, 0).GetString()),
                    TRUE);
        log.Log("%s", "Scenario ; Shows? ; UserScen?; Title ; IntroFile ;IntroOk? ; Map ; MapOk?; MusFile1; "
                      "Mus1Ok?; Musfile2; mus2Ok?");
    } else {
        log.SetName("List_of_scen");
        log.Log("%3d Scenarios in EFolder: %s\n", static_cast<int>(items.size()), folder.GetString());
        log.Log("%s", "[S-shows  H-hides  U-user  N-normal   NF-not found]");
        log.Log("%s", "---------------------------------------------------");
    }
    int written = 0;
    for (const SItem& it : items) {
        const ScnInfo& r = rows[static_cast<size_t>(it.row)];
        if (!ReportRow(r))
            continue;
        ++written;
        // In the CSV map column, T stands for a scenario without a map name, which keeps it apart
        // from a picture that was not found.
        if (reportCsv)
            log.Log("%s ;%c; %c; %s ; %s; %c; %s ; %c; %s ; %c; %s ; %c", r.fileName.GetString(),
                    yn(r.Has(kScnShown)), yn(r.Has(kScnUser)), r.title.GetString(), r.introText.GetString(),
                    yn(r.Has(kScnIntro)), r.mapName.GetString(),
                    r.mapName.IsEmpty() ? 'T' : yn(r.Has(kScnMap)), r.music1.GetString(),
                    yn(r.Has(kScnMusic1)), r.music2.GetString(), yn(r.Has(kScnMusic2)));
        else {
            const CString map = r.Has(kScnMap) ? SplitPath(r.mapPicture, 3) : r.mapName + " - NF";
            log.Log("%13s [%c-%c]  %-36s  %16s  %18s %2s  Map:%s", r.fileName.GetString(),
                    r.Has(kScnShown) ? 'S' : 'H', r.Has(kScnUser) ? 'U' : 'N', r.title.GetString(),
                    r.unitsText.GetString(), r.introText.GetString(), r.Has(kScnIntro) ? "Ok" : "NF",
                    map.GetString());
        }
    }
    if (!reportCsv)
        log.Log("\n%3d Scenarios in EFolder: %s\n", written, folder.GetString());
    const CString path = log.GetFileName();
    // The path is handed back only when the log closes well; an empty string tells the caller
    // there is no report.
    return log.Close(show) ? path : CString();
}

// The separator is added before the comparison, so the same folder typed with or without it counts
// as no change and gives FALSE. An empty text stays empty.
BOOL CListaData::SetFolderText(CString text)
{
    if (!text.IsEmpty() && !IsPathSep(text[text.GetLength() - 1]))
        text += kPathSep;
    if (text == folder)
        return FALSE;
    folder = text;
    return TRUE;
}

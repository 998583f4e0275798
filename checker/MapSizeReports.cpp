/*
 * Writes two CSV reports that set a map's stored size beside the size its picture gives and the
 * size in its text files, one for .mapx maps and one for .xscn scenarios. The Run functions ask
 * for the output path through RunReport, which calls the matching Write function and offers to
 * open the result. Both Write functions fill an SSizes per file, turn it into a row with SizeLine
 * and write the whole text in one go at the end. PictureSizeToHexes holds the conversion from
 * pixels to columns and rows.
 */
#include "checker/MapSizeReports.h"

#include "app/FileSelect.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "core/WaitCursor.h"
#include "data/CGame.h"
#include "graphics/CDibPic.h"
#include "map/CGameMap.h"
#include "map/MapId.h"
#include "map/MapPicture.h"
#include "map/RepoLink.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/ByteIO.h"
#include "platform/base/CFileFind.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// A picture of 1820 x 1010 gives 41 columns and 20 rows: 1820 / 45 is 40 with 20 left, below 30,
// plus the closing column; 1010 / 50 is 20 with 10 left, below 25. At 1840 x 1030 the remainders
// are 40 and 30, so it becomes 42 and 21. Results stop at 121 columns and 109 rows, and a size of
// zero or less gives 1 column and 0 rows.
void PictureSizeToHexes(int width, int height, int& columns, int& rows)
{
    rows = std::min(std::max(height, 0) / 50, 109);
    if (height - rows * 50 >= 25 && rows < 109)
        ++rows;
    columns = std::min(std::max(width, 0) / 45, 120);
    if (width - columns * 45 >= 30 && columns < 120)
        ++columns;
    // Columns start 45 pixels apart and the last one needs only a narrow strip, so there is always
    // one more than the full steps counted.
    ++columns;
}

namespace {

// The first line of a text file, at most 2047 characters, its line end kept; empty when the
// file is missing or empty.
CString FirstLine(const CString& path)
{
    // Through the program's own lookup: a size file whose name differs in case is found.
    FILE* f = plat::FOpen(path, "rb");
    if (!f)
        return CString();
    char buf[2048] = {};
    CString line;
    // A failed read leaves the line empty, so an empty file looks the same to the caller as a
    // missing one.
    if (std::fgets(buf, sizeof buf, f))
        line = buf;
    std::fclose(f);
    // Files written on the other platform end their lines with CR LF; read as text they end
    // with a plain line end.
    line.Replace("\r\n", "\n");
    return line;
}

// Differences written as '%+d, %+d (the apostrophe keeps spreadsheets from reading a date).
CString Diff(int columns, int rows)
{
    // Map 43 by 20 against picture 41 by 21 gives '+2, -1 with the apostrophe in front; equal
    // sizes give '+0, +0.
    return FormatStr("'%+d", columns) + FormatStr(", %+d", rows);
}

// Makes a size line fit one CSV field: "41;20" becomes "41x20", as a semicolon would start a new
// column and a line end a new row.
CString SizeText(CString text, const char* notFound)
{
    if (text.IsEmpty())
        return notFound;
    text.Replace(';', 'x');
    // The pair goes first, so that CR LF becomes one space and not two.
    text.Replace("\r\n", " ");
    text.Replace('\n', ' ');
    text.Replace('\r', ' ');
    return text;
}

// Returns bare names, so callers put the folder in front again. Sorting makes the row order
// independent of how the folder is listed.
std::vector<CString> SortedFiles(const CString& pattern)
{
    std::vector<CString> files;
    CFileFind find;
    bool more = find.FindFile(pattern);
    while (more) {
        more = find.FindNextFile();
        if (!find.IsDirectory())
            files.push_back(find.GetFileName());
    }
    std::sort(files.begin(), files.end(),
              [](const CString& a, const CString& b) { return std::string(a.GetString()) < b.GetString(); });
    return files;
}

// One file's sizes from three sources: the map data, the picture and the size file. A value that
// could not be found stays 0.
struct SSizes {
    int mapCols = 0, mapRows = 0;
    int picW = 0, picH = 0, picCols = 0, picRows = 0;
    int sizeCols = 0, sizeRows = 0;
};

// The field order must match the header lines in the two Write functions. Differences are taken
// even when a source is missing: a map of 41 by 20 without a size file shows '+41, +20 under
// Map-Size.
CString SizeLine(const CString& file, const CString& id, bool found, const CString& sizeText, const SSizes& s)
{
    return FormatStr("%s; %s; %s;%dx%d; %s;%d; %d;%d; %d;%d; %d;%s; %s; %s\n", file.GetString(),
                     id.GetString(), found ? "yes" : "<NF>", s.picW, s.picH, sizeText.GetString(), s.mapCols,
                     s.mapRows, s.picCols, s.picRows, s.sizeCols, s.sizeRows,
                     Diff(s.mapCols - s.picCols, s.mapRows - s.picRows).GetString(),
                     Diff(s.mapCols - s.sizeCols, s.mapRows - s.sizeRows).GetString(),
                     Diff(s.picCols - s.sizeCols, s.picRows - s.sizeRows).GetString());
}

// The picture's pixel size into s; false when it cannot be read.
bool MeasurePicture(const CString& path, SSizes& s)
{
    CDibPic pic;
    // On failure s is left alone, so the row shows 0x0 and a difference equal to the full map
    // size.
    if (path.IsEmpty() || !pic.Load(path))
        return false;
    s.picW = pic.GetWidth();
    s.picH = pic.GetHeight();
    PictureSizeToHexes(s.picW, s.picH, s.picCols, s.picRows);
    return true;
}

bool WriteText(const CString& path, const std::string& text)
{
    return plat::WriteWholeFile(path, text.data(), text.size());
}

} // namespace

// A base ending in 12_size reads columns and rows from 12_sizeCR.txt and returns the raw first
// line of 12_size.txt; the two are independent, and either may be missing.
CString ReadMapSizeFiles(const CString& base, int& columns, int& rows)
{
    columns = 0;
    rows = 0;
    const CString cr = base + "CR.txt";
    // A missing CR file is first asked for through DownloadRepoText, so producing a report can
    // fetch size files.
    if (FileExists(cr.GetString()) || DownloadRepoText(cr)) {
        const CString line = FirstLine(cr);
        // atoi stops at the semicolon, so "41;20" gives 41 here and 20 from the part after it.
        // Without a semicolon rows stays 0.
        columns = std::atoi(line);
        const int semi = line.Find(';');
        if (semi >= 0)
            rows = std::atoi(line.Mid(semi + 1));
    }
    return FirstLine(base + ".txt");
}

// A numbered map uses its plain number, so differently named pictures of the same map share one
// size file; other maps get an id made from the file name.
CString MapSizeFileId(const CString& pictureName)
{
    const uint16_t number = GetMapNumber(pictureName);
    if (number != kNoMapNumber)
        return FormatStr("%d", number);
    return MapIdFromFileName(pictureName);
}

// Each .mapx gets one row, including those that cannot be read, are tiled or name an unusable
// picture. The result is false only when the output file cannot be written.
bool WriteMapxSizesCsv(const CString& mapFolder, const CString& pictureFolder, const CString& outPath)
{
    std::string out =
        "MapxFile; PicFile; PicOK?; PicSize; _size.txt;MapCols; MapRows;PicCols; PicRows;_sizeCols; "
        "_sizeRows; Map-Pic; Map-Size; Pic-Size\n";
    auto map = std::make_unique<CGameMap>();
    std::vector<uint8_t> bytes;
    for (const CString& file : SortedFiles(mapFolder + "*.mapx")) {
        // One map object serves all files, so it is cleared first or values from the previous map
        // could show up in this row.
        map->Clear(TRUE, TRUE);
        // The bytes only: a report looks no picture up, downloads nothing and asks nothing; a
        // file that is not a map is a line of the report.
        CString error;
        if (!plat::ReadWholeFile(mapFolder + file, bytes) ||
            !map->ReadMapx(bytes, mapFolder + file, FALSE, TRUE, error)) {
            // Takes off the five characters of ".mapx", which the format then adds again.
            out +=
                FormatStr("%s.mapx; <Not found>\n", file.Left(file.GetLength() - 5).GetString()).GetString();
            continue;
        }
        // A numbered map without its size takes it from its size file, as loading does; the grid
        // holds no more than its limits.
        if (map->m_MapNumber != kNoMapNumber && (map->m_Rows == 0 || map->m_Cols == 0))
            map->ReadSizeFile(FormatStr("%sMAP%c%d_sizeCR.txt", WithTrailingSep(theSettings.GameFolder).GetString(),
                                        kPathSep, map->m_MapNumber));
        SSizes s;
        s.mapCols = std::min<int>(map->m_Cols, kMapMaxCols);
        s.mapRows = std::min<int>(map->m_Rows, kMapMaxRows);
        // A tiled map has no picture to compare with, so its row only says whether both stored
        // counts are above zero.
        if (map->HasNoPicture()) {
            out += FormatStr("%s; Tiled; ; ; ;%d; %d; ; ; ; ; ; %s; \n", file.GetString(), s.mapCols,
                             s.mapRows, s.mapCols > 0 && s.mapRows > 0 ? "ok" : "Err")
                       .GetString();
            continue;
        }
        const CString name = map->GetPictureName();
        if (!plat::IsPlainFileName(name)) {
            out += FormatStr("%s; %s\n", file.GetString(), NotPlainNameText(name).GetString()).GetString();
            continue;
        }
        // The picture folder comes first and the map folder is the fallback, skipped when both are
        // the same folder. If neither has the picture, the path stays empty and MeasurePicture
        // returns false.
        CString picture = FindMapPictureInFolder(name, pictureFolder);
        if (picture.IsEmpty() && pictureFolder.CompareNoCase(mapFolder) != 0)
            picture = FindMapPictureInFolder(name, mapFolder);
        const bool found = MeasurePicture(picture, s);
        const CString id = MapSizeFileId(name);
        // Size files are looked for in the map folder, even when the picture came from the picture
        // folder.
        const CString sizeText =
            SizeText(ReadMapSizeFiles(FormatStr("%s%s_size", mapFolder.GetString(), id.GetString()),
                                      s.sizeCols, s.sizeRows),
                     "<NF>");
        out += SizeLine(file, id, found, sizeText, s).GetString();
    }
    return WriteText(outPath, out);
}

// Like WriteMapxSizesCsv, but with the map data taken from inside each scenario. A file whose
// bytes cannot be read gets no row, while one that fails to parse gets a row saying so.
bool WriteScenarioMapSizesCsv(const CString& scenarioFolder, const CString& pictureFolder,
                              const CString& outPath)
{
    std::string out =
        "ScenFile; PicFile; PicOK?; PicSize; _size.txt;MapCols; MapRows;PicCols; PicRows;_sizeCols; "
        "_sizeRows;Map-Pic; Map-Size; Pic-Size\n";
    auto game = std::make_unique<CGame>();
    std::vector<uint8_t> bytes;
    for (const CString& file : SortedFiles(scenarioFolder + "*.xscn")) {
        if (!plat::ReadWholeFile(scenarioFolder + file, bytes))
            continue;
        // The game object is reused, and the qualified call runs CGameMap's own Clear, so the map
        // data of the previous scenario is gone before the next is read.
        game->CGameMap::Clear(TRUE, FALSE);
        CByteReader in(bytes, scenarioFolder + file);
        // The sections share one reader and each starts where the one before stopped, so header,
        // game data and map section must be read in this order. Reading ends there, as the report
        // needs nothing after the map.
        if (!game->ReadXscnHeader(in) || !game->ReadGameData(in, FALSE)) {
            out += FormatStr("%s; <Not found>\n", file.GetString()).GetString();
            continue;
        }
        if (!game->ReadMapSection(in)) {
            out += FormatStr("%s; %s; <cannot read map data>\n", file.GetString(),
                             game->GetPictureName().GetString())
                       .GetString();
            continue;
        }
        SSizes s;
        s.mapCols = game->m_Cols;
        s.mapRows = game->m_Rows;
        if (game->HasNoPicture()) {
            out += FormatStr("%s; Tiled; ; ;  ;%d; %d; ;  ; ; ; ; %s; \n", file.GetString(), s.mapCols,
                             s.mapRows, s.mapCols > 0 && s.mapRows > 0 ? "ok" : "Err")
                       .GetString();
            continue;
        }
        const CString name = game->GetPictureName();
        if (!plat::IsPlainFileName(name)) {
            out += FormatStr("%s; %s\n", file.GetString(), NotPlainNameText(name).GetString()).GetString();
            continue;
        }
        const bool found = MeasurePicture(FindMapPictureInFolder(name, pictureFolder), s);
        const CString id = MapSizeFileId(name);
        // Here the size files are looked for beside the pictures, not in the scenario folder.
        const CString sizeText =
            SizeText(ReadMapSizeFiles(FormatStr("%s%s_size", pictureFolder.GetString(), id.GetString()),
                                      s.sizeCols, s.sizeRows),
                     "<N.F>");
        out += SizeLine(file, id, found, sizeText, s).GetString();
    }
    return WriteText(outPath, out);
}

namespace {

// The CSV files' kind in the program's file dialogs.
constexpr int kCsvFileKind = 9;

// Write is called with the chosen path and returns whether the file was written. An empty result
// means that the user cancelled or the file could not be created; the second case has already been
// told.
template <class Write> CString RunReport(const CString& defaultPath, Write write)
{
    const CString path = SelectSaveFileOfKind(kCsvFileKind, defaultPath, "Select CSV File for Report");
    if (path.IsEmpty())
        return CString();
    bool written;
    {
        // The inner block ends the wait cursor before a message box can appear.
        CWaitCursor wait;
        written = write(path);
    }
    if (!written) {
        MsgErrorCreating(path);
        return CString();
    }
    if (MsgYesNo("Will you launch %s ?\n", path.GetString()))
        plat::UiHost().ShellOpen(path);
    return path;
}

} // namespace

CString RunMapxSizesCsv(const CString& mapFolder, const CString& pictureFolder)
{
    // The lambda captures by reference, which holds because RunReport calls it before returning.
    return RunReport(FormatStr("%sMapSizeReport.csv", theSettings.LogFolder.GetString()),
                     [&](const CString& path) { return WriteMapxSizesCsv(mapFolder, pictureFolder, path); });
}

CString RunScenarioMapSizesCsv(const CString& scenarioFolder)
{
    // Pictures and their size files are both taken from the game folder's MAP folder.
    const CString pictures = WithTrailingSep(theSettings.GameFolder) + "MAP" + kPathSep;
    // The suggested file name carries the e-file folder's name, so reports on different e-files do
    // not propose the same file.
    return RunReport(
        FormatStr("%sMapsSizeScens_%s.csv", theSettings.LogFolder.GetString(),
                  GetLastPathItem(theSettings.EFileFolder, 0).GetString()),
        [&](const CString& path) { return WriteScenarioMapSizesCsv(scenarioFolder, pictures, path); });
}

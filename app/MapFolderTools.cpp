#include "MapFolderTools.h"

#include "app/AppGlobals.h"
#include "app/CAppDoc.h"
#include "app/DocObjects.h"
#include "app/FolderSelect.h"
#include "core/CAppState.h"
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "core/WaitCursor.h"
#include "map/CGameMap.h"
#include "map/MapId.h"
#include "map/CHexMap.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/ByteIO.h"
#include "platform/base/CFileFind.h"
#include "platform/base/FileSys.h"
#include "platform/image/CImage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>

namespace {

// The pictures the game draws hexes over are cut at these sizes.
constexpr int kCapWidth = 5400;
constexpr int kCapHeight = 5500;

// A file whose whole content is one "a;b\n" line; written in one piece, never half.
bool WritePairFile(const CString& path, int a, int b)
{
    const CString line = FormatStr("%d;%d\n", a, b);
    return plat::WriteWholeFile(path, line.GetString(), static_cast<size_t>(line.GetLength()));
}

} // namespace

SGridSize GridForPictureSize(int width, int height)
{
    CHexMap grid;
    const CSize capped(std::min(width, kCapWidth), std::min(height, kCapHeight));
    grid.DerivePictureGrid(&capped);
    return {grid.m_Cols, grid.m_Rows};
}

std::vector<CString> MatchingFiles(const CString& folder, const char* pattern)
{
    std::vector<CString> out;
    CFileFind find;
    bool more = find.FindFile(folder + pattern);
    while (more) {
        more = find.FindNextFile();
        if (!find.IsDirectory())
            out.push_back(find.GetFilePath());
    }
    std::sort(out.begin(), out.end(), [](const CString& a, const CString& b) {
        return std::strcmp(a.GetString(), b.GetString()) < 0;
    });
    return out;
}

BOOL ConvertSizeFileToCR(const CString& sizeFile, CFileLog* log)
{
    FILE* in = plat::FOpen(sizeFile, "rt");
    if (!in)
        return FALSE;
    char line[2048] = {};
    const bool got = std::fgets(line, sizeof(line), in) != nullptr;
    std::fclose(in);
    if (!got)
        return FALSE;
    int width = std::atoi(line);
    const char* semi = std::strchr(line, ';');
    int height = semi ? std::atoi(semi + 1) : 0;
    if (width < 1 || height < 1)
        return FALSE;
    width = std::min(width, kCapWidth);
    height = std::min(height, kCapHeight);
    const SGridSize grid = GridForPictureSize(width, height);
    // 123_size.txt gives 123_sizeCR.txt.
    const CString target = SplitPath(sizeFile, 4) + "CR.txt";
    plat::CAtomicFile file;
    if (!file.Open(target, "wt"))
        return FALSE;
    std::fprintf(file.fp(), "%d;%d\n", grid.cols, grid.rows);
    const bool ok = file.Commit();
    if (!ok)
        return FALSE;
    if (log)
        log->Log("%s (%d;%d) converted to %s (%d;%d)", SplitPath(sizeFile, 3).GetString(), width, height,
                 SplitPath(target, 3).GetString(), grid.cols, grid.rows);
    return TRUE;
}

int ConvertSizeFilesInFolder(const CString& folder, CFileLog* log)
{
    int converted = 0;
    for (const CString& file : MatchingFiles(folder, "*_size.txt")) {
        if (ConvertSizeFileToCR(file, log))
            ++converted;
        else if (log)
            log->Log("%s could not be converted", SplitPath(file, 1).GetString());
    }
    return converted;
}

namespace {

// A file name as the game's file system compares names: ASCII letters in one case.
std::string FoldedName(const CString& name)
{
    std::string key(name.GetString());
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return key;
}

} // namespace

int NormalizeMapxNames(CBatchWriter& batch, const CString& folder, CFileLog* log, std::vector<std::pair<CString, CString>>* renames)
{
    int renamed = 0;
    // The whole list first: the new names must not come round again in the same run. The names
    // taken are kept here, folded as the game's file system compares them, so that a target is
    // tested without the folder being listed again after every rename.
    const std::vector<CString> files = MatchingFiles(folder, "*.mapx");
    std::unordered_set<std::string> taken;
    taken.reserve(files.size() * 2);
    for (const CString& path : files)
        taken.insert(FoldedName(SplitPath(path, 3)));
    for (const CString& path : files) {
        const CString name = SplitPath(path, 3);
        if (name.IsEmpty() || std::isdigit(static_cast<unsigned char>(name[0])) ||
            name.Left(6).CompareNoCase("tiled_") == 0)
            continue;
        FILE* f = plat::FOpen(path, "rb");
        if (!f)
            continue;
        char header[12];
        char picture[21] = {};
        const bool read =
            std::fread(header, 1, sizeof(header), f) == sizeof(header) && std::fread(picture, 1, 20, f) == 20;
        std::fclose(f);
        if (!read || std::memcmp(header, "HV-XMap ", 8) != 0) {
            if (log)
                log->Log("Skipped %s: not a mapx file", path.GetString());
            continue;
        }
        CString prefix = "tiled";
        if (picture[0] != 0) {
            prefix = CString(picture);
            if (!plat::IsPlainFileName(prefix)) {
                if (log)
                    log->Log("Skipped %s: its picture name %s is not a plain file name", path.GetString(),
                             prefix.GetString());
                continue;
            }
        }
        const CString target = SplitPath(path, 0) + prefix + "_" + name;
        const std::string targetKey = FoldedName(SplitPath(target, 3));
        if (taken.count(targetKey)) {
            if (log)
                log->Log("Skipped %s: %s exists already", path.GetString(), SplitPath(target, 3).GetString());
            continue;
        }
        if (batch.RenameNoReplace(path, target)) {
            taken.erase(FoldedName(name));
            taken.insert(targetKey);
            ++renamed;
            if (renames)
                renames->emplace_back(path, target);
            if (log)
                log->Log("Renamed %s as %s", path.GetString(), SplitPath(target, 3).GetString());
        }
    }
    return renamed;
}

BOOL RepairMapxFromPicture(CBatchWriter& batch, CGameMap* map, const CString& mapxPath, const CString& folder,
                           CFileLog* log, bool replaceSideFiles)
{
    const CString mapxName = SplitPath(mapxPath, 3);
    // Read without any question or download: a file that is not a map is only logged.
    std::vector<uint8_t> bytes;
    CString error;
    if (!plat::ReadWholeFile(mapxPath, bytes) || !map->ReadMapx(bytes, mapxName, TRUE, FALSE, error)) {
        if (log)
            log->Log("Error: %s could not load\n", mapxName.GetString());
        return FALSE;
    }
    const CString picture = map->GetPictureName();
    // Only a plain picture name is looked for, and the files made beside it take its name.
    if (!map->HasNoPicture() && !picture.IsEmpty() && !plat::IsPlainFileName(picture)) {
        if (log)
            log->Log("Error: %s: %s\n", mapxName.GetString(), NotPlainNameText(picture).GetString());
        return FALSE;
    }
    // The stored name is the picture's name without its extension, but maps made by other
    // tools store it with its extension ("123.png"): the name is tried whole, then without
    // what follows its last dot, as the map loader looks for a picture.
    CString png = plat::JoinDataName(folder, picture + ".png");
    const CString stem = StoredBaseName(picture);
    if (!plat::FileExists(png) && !stem.IsEmpty() && stem != picture
        && plat::FileExists(plat::JoinDataName(folder, stem + ".png")))
        png = plat::JoinDataName(folder, stem + ".png");
    if (map->HasNoPicture() || picture.IsEmpty() || !plat::FileExists(png)) {
        if (log)
            log->Log("Error: %s could not find %s\n", mapxName.GetString(), SplitPath(png, 3).GetString());
        return FALSE;
    }
    CImage image;
    if (!image.Load(png) || image.IsNull() || image.GetWidth() < 1 || image.GetHeight() < 1) {
        if (log)
            log->Log("Error: %s could not load %s\n", mapxName.GetString(), SplitPath(png, 3).GetString());
        return FALSE;
    }
    const CSize size(image.GetWidth(), image.GetHeight());
    map->SetHexMetrics(45, 50, 60, FALSE);
    map->SetPictureSize(&size, TRUE, FALSE);

    const CString name = SplitPath(png, 1);
    const CString jpg = folder + name + ".JPG";
    const CString sizeFile = folder + name + "_size.txt";
    const CString gridFile = folder + name + "_sizeCR.txt";
    // Files the user chose to keep are left as they are (and logged).
    auto kept = [&](const CString& file) {
        if (replaceSideFiles || !plat::FileExists(file))
            return false;
        if (log)
            log->Log("%s exists already: kept", SplitPath(file, 3).GetString());
        return true;
    };
    // A copy for the game's other pictures: a failure here is logged, the map is still made.
    if (!kept(jpg) && !image.Save(jpg) && log)
        log->Log("Error: %s could not be written\n", SplitPath(jpg, 3).GetString());
    if (!kept(sizeFile) && !WritePairFile(sizeFile, size.cx, size.cy) && log)
        log->Log("Error: %s could not be written\n", SplitPath(sizeFile, 3).GetString());
    if (!kept(gridFile) && !WritePairFile(gridFile, map->m_Cols, map->m_Rows) && log)
        log->Log("Error: %s could not be written\n", SplitPath(gridFile, 3).GetString());
    CByteWriter out;
    map->WriteMapx(out);
    if (!batch.WriteWholeFile(mapxPath, out.Data())) {
        if (log)
            log->Log("Error: %s could not be written", mapxName.GetString());
        return FALSE;
    }
    if (log)
        log->Log("%s >> made: %s + %s + %s + %s", SplitPath(png, 3).GetString(), mapxName.GetString(),
                 SplitPath(jpg, 3).GetString(), SplitPath(sizeFile, 3).GetString(),
                 SplitPath(gridFile, 3).GetString());
    return TRUE;
}

int RepairMapxFolder(CBatchWriter& batch, const CString& folder, CFileLog* log, bool replaceSideFiles)
{
    CGameMap map; // one map for every file, as the game's own loader keeps one
    int repaired = 0;
    for (const CString& path : MatchingFiles(folder, "*.mapx"))
        repaired += RepairMapxFromPicture(batch, &map, path, folder, log, replaceSideFiles) ? 1 : 0;
    return repaired;
}

std::vector<CString> ExistingRepairSideFiles(const CString& folder)
{
    std::vector<CString> out;
    for (const CString& png : MatchingFiles(folder, "*.png")) {
        const CString name = SplitPath(png, 1);
        for (const char* suffix : {".JPG", "_size.txt", "_sizeCR.txt"})
            if (plat::FileExists(folder + name + suffix))
                out.push_back(name + suffix);
    }
    return out;
}

void OnConvertSizeFiles()
{
    CString start = theAppState.GetProfileString("Settings", "sizeCR", "");
    if (start.IsEmpty())
        start = WithTrailingSep(theSettings.GameFolder) + "MAP" + CString(kPathSep);
    CString folder = SelectFolder(start, "Pick folder to convert map_size files");
    if (folder.IsEmpty())
        return;
    folder = WithTrailingSep(folder);
    CFileLog log;
    log.SetName("Created_map_sizeRC");
    {
        CWaitCursor wait;
        ConvertSizeFilesInFolder(folder, &log);
    }
    theAppState.WriteProfileString("Settings", "sizeCR", folder);
    // Shown whenever it holds a line: a run where every file failed says which ones.
    log.CloseEx(TRUE, FALSE);
}

void OnNormalizeMapxNames()
{
    if (!MsgYesNo(
            "You will be asked to pick a folder having a set of .mapx files.\nEach .mapx will be renamed "
            "according the new standar:\n   number_name.mapx\nunless file-name starts already with a "
            "number!\n ... will you to continue?  \n"))
        return;
    CString folder = SelectFolder(WithTrailingSep(theSettings.GameFolder) + "MAP" + CString(kPathSep),
                                  "Folder with mapx files to normalize");
    if (folder.IsEmpty())
        return;
    folder = WithTrailingSep(folder);
    CWaitCursor wait;
    CFileLog log;
    log.SetName("normalize_mapx");
    log.Log("Renaming mapx files in folder %s\n", folder.GetString());
    std::vector<std::pair<CString, CString>> renames;
    {
        // The editor's map among them is offered for saving before its file is renamed.
        CBatchRewriteScope batch(MatchingFiles(folder, "*.mapx"));
        if (!batch.Go())
            return;
        NormalizeMapxNames(batch, folder, &log, &renames);
    }
    // The editor's map follows its file to the new name: a later Save must not bring the old
    // name back beside the renamed file.
    for (const auto& [from, to] : renames)
        if (!theEditorMap.m_FilePath.IsEmpty() &&
            (theEditorMap.m_FilePath == from || plat::SamePath(theEditorMap.m_FilePath, from))) {
            theEditorMap.m_FilePath = to;
            if (theDoc)
                theDoc->UpdateTitle();
        }
    log.Close(TRUE);
}

void OnRepairMapxFolder()
{
    if (!MsgYesNo(
            "You will be asked to pick a folder having a set of .mapx and .png files.\nEach .mapx will be "
            "loaded using its image from the .PNG in same folder, updating the map size stored in the mapx "
            "file to disk.\nAlso the corresponding: *.JPG + *_size.txt +*_sizeCR.txt\nwill be created, "
            "and a log will show up once finished\n... will you continue?  \n"))
        return;
    CString folder = SelectFolder(theSettings.EFileFolder, "Folder with mapx and pngs");
    if (folder.IsEmpty())
        return;
    folder = WithTrailingSep(folder);
    // Pictures and size files of an earlier run are named before anything is written.
    bool replaceSideFiles = true;
    const std::vector<CString> existing = ExistingRepairSideFiles(folder);
    if (!existing.empty()) {
        CString list;
        for (size_t i = 0; i < existing.size() && i < 10; ++i)
            list += "\n   " + existing[i];
        if (existing.size() > 10)
            list += "\n   ...";
        const int answer = MsgYesNoCancel("%d of these files exist already:%s\nReplace them?\n(No keeps them "
                                          "and writes only the missing ones)",
                                          static_cast<int>(existing.size()), list.GetString());
        if (answer == IDCANCEL)
            return;
        replaceSideFiles = answer == IDYES;
    }
    // A map loaded in the editor among the files is offered for saving first, and read again
    // after.
    CBatchRewriteScope batch(MatchingFiles(folder, "*.mapx"));
    if (!batch.Go())
        return;
    CWaitCursor wait;
    CFileLog log;
    log.SetName("repair");
    log.Log("Repairing mapx files in folder %s\n", folder.GetString());
    RepairMapxFolder(batch, folder, &log, replaceSideFiles);
    log.Close(TRUE);
}

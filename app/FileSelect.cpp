/*
 * Turns a request for a file into a dialog request for the UI host and returns the chosen path.
 * The general calls end in SelectFile, which rebuilds the start path, fills in empty texts and
 * hands over to PickWithHost; the numbered kinds first take filter and title from a table.
 * Scenario and campaign picks go through an installed preview picker, with PickWithHost as the
 * fallback. Each installed function pointer is tested for null before it is called, so installing
 * one is optional.
 */
#include "FileSelect.h"

#include "core/CSet.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"
#include <utility>

namespace {

PreviewPickerFn g_previewPicker = nullptr;
CampaignTitleFn g_campaignTitle = nullptr;
ScenarioTitleFn g_scenarioTitle = nullptr;

// The closing double bar ends the whole filter, so this entry has to come last; the other pieces
// end in a single bar so that more can follow.
const char kAllFiles[] = "All Files (*.*)|*.*||";
const char kSavesOwn[] = "Halv Saved Games (XCSV,XSAV) |*.xcsv;*.xsav|";
const char kSavesOld[] = "Saved Games (CSV,SAV) |*.csv;*.sav;*.eml|";
const char kLogFiles[] = "LOG Files |*.log;*.txt;*.csv;*.html;*.htm|";

// The entries are joined in order and a null one is skipped; one entry may itself hold several
// label and pattern pairs.
struct SKindRow {
    int kind;
    const char* entries[2];
    const char* title;
};
// Kind 4 is built apart (its entry follows an option); kind 5 has no row.
const SKindRow kKinds[] = {
    {3,
     {"Halv scenario Files (*.XSCN)|*.xscn|", "Pg2 Scenario Files (*.SCN)|*.scn|"},
     "Select Scenario file"},
    {6, {kLogFiles, "Intro Files (TXT,PLY) |*.txt;*.ply|"}, "Select text file"},
    {7, {"Excel CSV |*.csv|", nullptr}, "Select Excel CSV file"},
    {8, {"DEF Files |*.def|", "TXT Files |*.txt|"}, "DEF Files |*.def|"},
    {9, {kLogFiles, "As HTML or Excel CSV |*.csv;*.html|As text file|*.txt|"}, "Select LOG File"},
    {10,
     {"TBL Files |*.tbl|Text file |*.txt|Csv file |*.csv|LOG Files |*.log|", "TXT Files |*.txt|"},
     "Select table to convert EQP"},
    {11, {"INI Files |*.ini|", "TXT Files |*.txt|"}, "Select INI file"},
    {12, {"Pg2 Map definition Files (*.MAP)|*.map|", nullptr}, "Select MAP file"},
    {13, {"Files (*.SHP)|*.shp|", nullptr}, "Select a PG2 SHP file"},
    {14, {"Files (*.BMP)|*.bmp|", nullptr}, "Select a BMP file"},
    {15, {"Icons library Files (*.DAT)|*.dat|", nullptr}, "Select Datfile (Panzer2/HalvIcons)"},
    {16, {"XUD Files (*.XUD)|*.xud|", nullptr}, "Export units to a XUD file"},
    {17, {"Program Files (*.EXE)|*.exe|", nullptr}, "Select Executable"},
};

// Index of ":\" (or ":/") at 2 or later, -1 when none.
int SecondDrive(const CString& s)
{
    // Starting at 2 passes over the colon of a leading drive, which sits at index 1; in
    // "C:\Game\D:\maps\" the hit is at 9.
    for (int i = 2; i + 1 < s.GetLength(); ++i)
        if (s[i] == ':' && IsPathSep(s[i + 1]))
            return i;
    return -1;
}

CString PickWithHost(const CString& path, const CString& title, const CString& filter, const CString& defExt,
                     bool open, std::function<CString(const CString&)> finalName = {})
{
    plat::FilePickRequest req;
    req.finalName = std::move(finalName);
    req.path = path;
    req.title = title;
    req.filter = filter;
    // The host wants the extension without its dot; ".*" means none.
    CString ext = defExt;
    if (!ext.IsEmpty() && ext[0] == '.')
        ext = ext.Mid(1);
    if (ext == "*")
        ext.Empty();
    req.defExt = ext;
    req.open = open;
    return plat::UiHost().PickFile(req);
}

// A file that exists (a folder is no file to preview).
bool IsPreviewFile(const CString& path)
{
    return !path.IsEmpty() && FileExists(path) && !plat::FolderExists(path.GetString());
}

} // namespace

void MakeDialogStartPath(CString& folder, CString& path)
{
    // Cutting at at - 1 drops the second drive's letter along with its colon: a hit at 9 keeps the
    // 8 characters of "C:\Game\".
    int at = SecondDrive(folder);
    if (at >= 0)
        folder = folder.Left(at - 1);
    // The path is cut before its name and extension are read, so a name behind the second drive
    // goes too: "C:\Game\D:\maps\a.scn" with folder "C:\Game\" becomes "C:\Game\*.*".
    at = SecondDrive(path);
    if (at >= 0)
        path = path.Left(at - 1);
    CString name = SplitPath(path, 1);
    CString ext = SplitPath(path, 2);
    path = FormatStr("%s%s%s", folder.GetString(), name.IsEmpty() ? "*" : name.GetString(),
                     ext.IsEmpty() ? ".*" : ext.GetString());
}

CString SelectFile(CString path, CString title, CString filter, CString defExt, BOOL open,
                   std::function<CString(const CString&)> finalName)
{
    // The folder is split off first because MakeDialogStartPath rebuilds path from it.
    CString folder = SplitPath(path, 0);
    MakeDialogStartPath(folder, path);
    // Read after the rebuild, so a path without an extension yields ".*", which PickWithHost turns
    // into no default extension.
    if (defExt.IsEmpty())
        defExt = SplitPath(path, 2);
    if (title.IsEmpty())
        title = "Select File";
    if (filter.IsEmpty())
        filter = "All files (*.*)|*.*|";
    return PickWithHost(path, title, filter, defExt, open != FALSE, std::move(finalName));
}

CString SelectSaveFile(CString path, CString title, CString filter, CString defExt,
                       std::function<CString(const CString&)> finalName)
{
    return SelectFile(path, title, filter, defExt, FALSE, std::move(finalName));
}

CString FileTypeFilter(int kind, CString& title, BOOL save)
{
    (void)save;
    CString filter;
    const char* kindTitle = nullptr;
    if (kind == 4) {
        filter = (theSettings.OptionsHigh & kOptHiLastSavegameType) ? kSavesOld : kSavesOwn;
        kindTitle = "Select Saved file";
    } else {
        for (const SKindRow& r : kKinds)
            if (r.kind == kind) {
                for (const char* e : r.entries)
                    if (e)
                        filter += e;
                kindTitle = r.title;
            }
    }
    // A title given by the caller wins; a kind without a row leaves an empty title empty, and
    // SelectFile then supplies "Select File".
    if (title.IsEmpty() && kindTitle)
        title = kindTitle;
    filter += kAllFiles;
    return filter;
}

CString SelectSaveFileOfKind(int kind, CString path, CString title)
{
    CString filter = FileTypeFilter(kind, title, TRUE);
    // No default extension is passed, so SelectFile takes it from the path: a start at "a.xscn"
    // hands "xscn" to the host.
    return SelectSaveFile(path, title, filter, CString());
}

CString SelectFileOfKind(int kind, CString path, CString title, int mode)
{
    CString filter = FileTypeFilter(kind, title, mode == 7);
    if (path.IsEmpty())
        path = theSettings.EFileFolder + "EQUIP.xeqp";
    // The save call builds the filter again for itself; the one above serves the open dialog.
    if (mode == 7)
        return SelectSaveFileOfKind(kind, path, title);
    CString chosen = SelectFile(path, title, filter, CString(), TRUE);
    // A cancelled dialog also leaves here, before its empty text would be split.
    if (chosen.IsEmpty() || mode == 4 || mode == -1)
        return chosen;
    return SplitPath(chosen, mode);
}

// Returns the picker it replaces, so a caller can put it back later; installing null brings back
// the plain dialog.
PreviewPickerFn InstallPreviewPicker(PreviewPickerFn fn)
{
    return std::exchange(g_previewPicker, fn);
}

CampaignTitleFn InstallCampaignTitleReader(CampaignTitleFn fn)
{
    return std::exchange(g_campaignTitle, fn);
}

ScenarioTitleFn InstallScenarioTitleReader(ScenarioTitleFn fn)
{
    return std::exchange(g_scenarioTitle, fn);
}

static CString RunPreviewPick(const SPreviewPick& pick)
{
    // The path goes on as given, without SelectFile's rebuild of the start path.
    if (g_previewPicker)
        return g_previewPicker(pick);
    return PickWithHost(pick.path, pick.title, pick.filter, pick.defExt, true);
}

CString SelectScenarioFile(CString path, CString title, CString filter)
{
    if (path.IsEmpty())
        path = FormatStr("%s*.xscn", theSettings.GetScenarioFolder(TRUE).GetString());
    if (title.IsEmpty())
        title = "Select Scenario file";
    if (filter.IsEmpty())
        filter = "Halv scenario Files (*.XScn)|*.xscn|Pg2 Scenario Files (*.SCN)|*.scn|All Files (*.*)|*.*|";
    return RunPreviewPick(SPreviewPick{0, path, title, filter, ".xscn"});
}

CString SelectCampaignFile(CString path, CString title, CString filter)
{
    if (path.IsEmpty())
        path = FormatStr("%s*.xcam", theSettings.GetScenarioFolder(TRUE).GetString());
    if (title.IsEmpty())
        title = "Select Campaign file";
    if (filter.IsEmpty())
        filter = "Halv Campaign Files (*.XCAM)|*.xcam|Pg2 Campaign Files (*.CAM)|*.cam|All Files (*.*)|*.*||";
    return RunPreviewPick(SPreviewPick{1, path, title, filter, ".xcam"});
}

void ScenarioPreviewLines(const CString& path, CString& line1)
{
    if (!IsPreviewFile(path)) {
        line1 = "Select any file...";
        return;
    }
    CString title = g_scenarioTitle ? g_scenarioTitle(path) : CString();
    line1 = FormatStr("[ %s ]  %s", SplitPath(path, 3).GetString(), title.GetString());
}

void CampaignPreviewLines(const CString& path, CString& line1, CString& line2)
{
    if (!IsPreviewFile(path)) {
        line1 = "Select any file...";
        return;
    }
    CString title;
    int count = 0;
    // A reader that fails may already have written part of its answer, so both values are reset
    // and line2 reads "0 Scenarios".
    if (!g_campaignTitle || !g_campaignTitle(path, title, count)) {
        title.Empty();
        count = 0;
    }
    line1 = FormatStr("[ %s ]  %s", SplitPath(path, 3).GetString(), title.GetString());
    line2 = FormatStr("%d Scenarios", count);
}

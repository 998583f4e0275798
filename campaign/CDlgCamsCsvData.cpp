/*
 * Edits the campaigns list of one root folder, a campaigns.csv held in memory until it is saved.
 * The entries keep the order of the file, while the list shows them through rows, a sorted table
 * of indexes into entries. Selecting a row copies its entry into the bound members, and
 * StoreEntryEdits copies them back, so it has to run before anything that refills the list or
 * changes the selection. Folder scans add campaigns whose key is not yet known, and the modified
 * flag decides what is asked before saving, closing or changing folder.
 */
#include "campaign/CDlgCamsCsvData.h"

#include "app/FolderSelect.h"
#include "campaign/CamsFolderScanner.h"
#include "core/CAppState.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "core/WaitCursor.h"
#include "data/FileCAM.h"
#include "map/MapId.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Folds slashes and case so that two spellings of one folder compare equal. The result is for
// comparing only, never for opening a file.
CString Normalized(CString path)
{
    path.Replace('\\', '/');
    path = WithTrailingSep(path);
    path.MakeLower();
    return path;
}

} // namespace

void CDlgCamsCsvData::OnInitDialog()
{
    // A folder set before the dialog opens wins; the game folder is only the fallback.
    if (rootFolder.IsEmpty())
        rootFolder = theSettings.GameFolder;
    rootFolder = WithTrailingSep(rootFolder);
    filePath = rootFolder + "campaigns.csv";
    caption = kCaption;
    CWaitCursor wait;
    FillPickLists();
    LoadCampaignsCsv();
    FillCampaignList();
}

// The pick lists come from the game folder, not from rootFolder, so they stay valid when another
// CSV folder is chosen and are filled just once.
void CDlgCamsCsvData::FillPickLists()
{
    periodPicks = PeriodTexts();
    const CString game = WithTrailingSep(theSettings.GameFolder);
    countryPicks = ReadNationsCsvCountries(game + "CampaignsNations.csv");
    authorPicks = ReadAuthorsCsv(game + "CampaignsAuthors.csv");
}

void CDlgCamsCsvData::LoadCampaignsCsv()
{
    entries.clear();
    // The keys are those of the file now shown: another folder's campaigns must not keep a
    // campaign of this one from being added.
    knownKeys.clear();
    ReadCampaignsCsv(filePath, entries);
    for (const efile_camp& e : entries)
        knownKeys.insert(e.Key());
}

// Any column from 3 up gives the year. The text serves as the sort key, so years are ordered as
// text too.
CString CDlgCamsCsvData::ColumnText(const efile_camp& e, int column)
{
    switch (column) {
    case 0: return e.Efile;
    case 1: return e.Camfile;
    case 2: return e.CamTitle;
    default: return e.Year;
    }
}

// Rebuilds rows from entries and selects the first row. It must run after every insertion or
// removal in entries, because the old indexes no longer match. ShowEntry then overwrites the edit
// members, so pending edits have to be stored before the call.
void CDlgCamsCsvData::FillCampaignList()
{
    CWaitCursor wait;
    rows.clear();
    selectedRow = -1;
    if (entries.empty()) {
        showingText = FormatStr("Showing %d campaigns", 0);
        MsgNotice("No campaigns' entries in Campaign.csv\nYou should add any using buttons");
        return;
    }
    std::vector<std::pair<CString, int>> keyed;
    keyed.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        CString key = ColumnText(entries[i], sortColumn);
        key.MakeLower();
        keyed.emplace_back(key, static_cast<int>(i));
    }
    // Only the keys are sorted, each paired with its entry's index, so the order written to the
    // file is untouched. Equal keys keep the file's order; descending reverses the whole result,
    // ties included.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first.str() < b.first.str(); });
    for (const auto& k : keyed)
        rows.push_back(k.second);
    if (!ascending)
        std::reverse(rows.begin(), rows.end());
    showingText = FormatStr("Showing %d campaigns", static_cast<int>(rows.size()));
    selectedRow = 0;
    ShowEntry(0);
}

// Finds an entry's SCENARIO folder. An Efile of "." means the root itself, an empty EFolder means
// a folder named after Efile, and otherwise EFolder is the path below the root. With root "/g/",
// EFolder "Mods\Desert" and '/' as separator, the result is "/g/Mods/Desert/SCENARIO/".
CString CDlgCamsCsvData::CampaignFolderOf(const efile_camp& e, const CString& root)
{
    CString folder;
    if (e.Efile == ".")
        folder = root;
    else if (e.EFolder.IsEmpty())
        folder = WithTrailingSep(root) + e.Efile;
    else {
        // The game's file names the folder with backslashes.
        CString below = e.EFolder;
        below.Replace('\\', kPathSep);
        folder = WithTrailingSep(root) + below;
    }
    // Trailing separators are cut first, so that exactly one stands before SCENARIO whichever
    // branch built the path.
    folder.TrimRight("\\/");
    return folder + CString(kPathSep) + "SCENARIO" + CString(kPathSep);
}

// Loads the campaign file only to learn the name of its intro, then reads that .txt from the same
// folder. A missing campaign or intro yields a message to show in the text box, while an intro
// that exists but cannot be opened yields an empty text.
CString CDlgCamsCsvData::IntroTextOf(const efile_camp& e, const CString& root)
{
    const CString folder = CampaignFolderOf(e, root);
    CString camfile = e.Camfile;
    camfile.TrimLeft(' ');
    FileCAM cam;
    CString path = plat::JoinDataName(folder, camfile);
    if (camfile.IsEmpty() || !cam.Load(path, TRUE) || !cam.loaded)
        return "\n\r\n\r\n\r\n\r\n\r\t\t\t\t\t\tCampaign file not found ...";
    const char* field = cam.introName;
    // The name may fill all 20 bytes without a terminating zero, so the length is bounded here.
    const CString base = StoredBaseName(CString(field, static_cast<int>(strnlen(field, 20))));
    const CString intro = FormatStr("%s%s.txt", folder.GetString(), base.GetString());
    if (base.IsEmpty() || !plat::FileExists(intro.GetString()))
        return "no intro found!";
    FILE* fp = plat::FOpen(intro.GetString(), "rt");
    if (!fp)
        return CString();
    CString text;
    char buf[2048];
    while (std::fgets(buf, sizeof buf, fp)) {
        CString line(buf);
        // A line starting with an underscore becomes a single dash, and its line break goes with
        // it: "_" followed by "Hello" is shown as "-Hello".
        if (line.GetLength() > 0 && line[0] == '_') {
            text += "-";
            continue;
        }
        // The text box needs "\r\n". A line longer than the buffer arrives in pieces, and only the
        // piece that ends in '\n' gets the break.
        if (line.GetLength() > 0 && line[line.GetLength() - 1] == '\n')
            line = line.Left(line.GetLength() - 1) + "\r\n";
        text += line;
    }
    std::fclose(fp);
    return text;
}

// Fills the bound members from a row's entry. It does not set selectedRow; the caller keeps that
// in step, since StoreEntryEdits writes back to selectedRow.
void CDlgCamsCsvData::ShowEntry(int row)
{
    if (row < 0 || row >= static_cast<int>(rows.size()) || rows[static_cast<size_t>(row)] < 0)
        return;
    const efile_camp& e = entries[static_cast<size_t>(rows[static_cast<size_t>(row)])];
    efolderLabel = e.EFolder;
    camfileLabel = e.Camfile;
    title = e.CamTitle;
    author = e.Author;
    country = e.CountryID;
    period = e.Period;
    // The box always shows this entry's intro: an empty intro file (or one that does not open)
    // shows nothing rather than the intro of the entry shown before.
    introText = IntroTextOf(e, rootFolder);
}

// Copies the four editable fields back to the selected entry. Only a field that differs is checked
// and written, so calling this repeatedly is harmless and does not set modified by itself.
void CDlgCamsCsvData::StoreEntryEdits()
{
    if (selectedRow < 0 || selectedRow >= static_cast<int>(rows.size()))
        return;
    efile_camp& e = entries[static_cast<size_t>(rows[static_cast<size_t>(selectedRow)])];
    struct Edit {
        CString* from;
        CString* to;
        const char* what;
    };
    for (const Edit& edit : {Edit{&title, &e.CamTitle, "title"}, Edit{&author, &e.Author, "author"},
                             Edit{&country, &e.CountryID, "country"}, Edit{&period, &e.Period, "period"}}) {
        if (*edit.from == *edit.to)
            continue;
        // Refused, the entry keeps its text and the box shows it again.
        const CString refusal = CampaignsCsvFieldRefusal(edit.what, *edit.from);
        if (!refusal.IsEmpty()) {
            MsgNoticeStr(refusal);
            *edit.from = *edit.to;
            continue;
        }
        *edit.to = *edit.from;
        modified = TRUE;
    }
}

void CDlgCamsCsvData::OnSelAuthor(const CString& text)
{
    author = text;
    StoreEntryEdits();
}

void CDlgCamsCsvData::OnSelCountry(const CString& text)
{
    country = text;
    StoreEntryEdits();
}

void CDlgCamsCsvData::OnSelPeriod(const CString& text)
{
    period = text;
    StoreEntryEdits();
}

void CDlgCamsCsvData::OnColumnClick(int column)
{
    // The list is filled again and shows its first row: what was typed for the row shown is
    // kept first.
    StoreEntryEdits();
    // Clicking the current column flips the direction; another column keeps the direction in use.
    if (column == sortColumn)
        ascending = !ascending;
    else
        sortColumn = column;
    FillCampaignList();
}

void CDlgCamsCsvData::OnRemoveEntry()
{
    if (selectedRow < 0 || selectedRow >= static_cast<int>(rows.size()))
        return;
    // The index and the key are taken while the entry still exists. Dropping the key lets a later
    // folder scan add this campaign again.
    const size_t index = static_cast<size_t>(rows[static_cast<size_t>(selectedRow)]);
    knownKeys.erase(entries[index].Key());
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
    FillCampaignList();
    modified = TRUE;
}

void CDlgCamsCsvData::OnRemoveEfileEntries()
{
    StoreEntryEdits();
    if (selectedRow < 0 || selectedRow >= static_cast<int>(rows.size()) || entries.empty())
        return;
    // A copy, not a reference: the entry it comes from is among those erased below.
    const CString efile = entries[static_cast<size_t>(rows[static_cast<size_t>(selectedRow)])].Efile;
    // Every entry of the e-file goes, wherever it lies in the file.
    const auto count = std::count_if(entries.begin(), entries.end(),
                                     [&efile](const efile_camp& e) { return e.Efile == efile; });
    if (count < 1 ||
        !MsgYesNo("%d entries will be removed, Are you sure to procceed ?", static_cast<int>(count)))
        return;
    // The keys go first, because remove_if moves entries about and leaves the tail unspecified.
    for (const efile_camp& e : entries)
        if (e.Efile == efile)
            knownKeys.erase(e.Key());
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&efile](const efile_camp& e) { return e.Efile == efile; }),
                  entries.end());
    FillCampaignList();
    modified = TRUE;
}

// The root itself counts as inside. The trailing separator keeps "/games/pg2" from accepting
// "/games/pg2old".
BOOL CDlgCamsCsvData::IsSubFolder(const CString& folder, const CString& root)
{
    const CString f = Normalized(folder);
    const CString r = Normalized(root);
    return f.GetLength() >= r.GetLength() && f.Left(r.GetLength()) == r;
}

BOOL CDlgCamsCsvData::OnAddFolder()
{
    StoreEntryEdits();
    CString folder;
    for (;;) {
        // Asks again until the folder lies within the root; cancelling the selection is the only
        // other way out.
        folder = SelectFolder(rootFolder, "Select Folder to scan for campaigns");
        if (folder.IsEmpty())
            return FALSE;
        if (IsSubFolder(folder, rootFolder))
            break;
        MsgNotice(" Must select a sub-folder within %s", rootFolder.GetString());
    }
    std::vector<efile_camp> found;
    {
        CWaitCursor wait;
        CamsFolderScanner scanner(onCaption);
        // The entries name e-file folders relative to the root as the chosen folder spells it.
        const CString root = WithTrailingSep(folder).Left(WithTrailingSep(rootFolder).GetLength());
        scanner.Scan(folder, root);
        found = std::move(scanner.entries);
    }
    caption = "Importing data into current list ...";
    if (onCaption)
        onCaption(caption);
    const int added = AddEntries(found);
    caption = kCaption;
    if (onCaption)
        onCaption(caption);
    return added > 0;
}

// Inserting the key is also the test: it fails for a campaign already listed and for a repeat
// within found. The list is refilled, and so jumps to its first row, only when something was
// added.
int CDlgCamsCsvData::AddEntries(const std::vector<efile_camp>& found)
{
    int added = 0;
    for (const efile_camp& e : found)
        if (knownKeys.insert(e.Key()).second) {
            entries.push_back(e);
            ++added;
        }
    if (added > 0) {
        FillCampaignList();
        modified = TRUE;
    }
    return added;
}

// Leaves the modified flag alone; callers that stay open clear it after a successful save.
BOOL CDlgCamsCsvData::SaveCampaignsCsv()
{
    // A list the user emptied is written as such (the game then lists no campaign); one that
    // was empty and left so has nothing to save.
    if (entries.empty() && !modified) {
        MsgNotice("There are no items to save");
        return FALSE;
    }
    if (!WriteCampaignsCsv(filePath, entries)) {
        MsgErrorCreating(filePath);
        return FALSE;
    }
    MsgNotice("%s succesfully saved", filePath.GetString());
    return TRUE;
}

void CDlgCamsCsvData::OnSelectCsvFolder()
{
    // A save that did not happen keeps the table: the edits are not given up for another folder.
    StoreEntryEdits();
    if (modified &&
        MsgYesNo("Current CSV file is modified, do you want to save before loading another CSV ?") &&
        !SaveCampaignsCsv())
        return;
    const CString folder = SelectFolder(rootFolder, "Select EFolder to include/exclude campaigns");
    if (folder.IsEmpty())
        return;
    rootFolder = WithTrailingSep(folder);
    filePath = rootFolder + "campaigns.csv";
    CWaitCursor wait;
    LoadCampaignsCsv();
    FillCampaignList();
    // Cleared last, as the table now matches the newly loaded file. Answering No to the question
    // above therefore drops the earlier edits once a folder is chosen.
    modified = FALSE;
}

void CDlgCamsCsvData::OnOK()
{
    StoreEntryEdits();
    if (modified || MsgYesNo("Current file is not modify, do you want to save anyway ?"))
        if (SaveCampaignsCsv())
            modified = FALSE;
}

// FALSE keeps the dialog open: the user wanted to save and the save failed. Declining to save
// closes it and gives up the edits.
BOOL CDlgCamsCsvData::OnCancel()
{
    StoreEntryEdits();
    if (modified && MsgYesNo("Do you want to save changes before exiting ?"))
        if (!SaveCampaignsCsv())
            return FALSE;
    return TRUE;
}

CString CamsCsvStartFolder()
{
    CString folder = theAppState.GetProfileString("Settings", "EfolderCsv", theSettings.GameFolder);
    // Only a drive letter follows the game folder (a game moved to another drive); a path
    // without one keeps its first character.
    const CString& game = theSettings.GameFolder;
    // With "D:\PG\Mods" stored and the game now in "E:\PG", the start folder becomes "E:\PG\Mods".
    if (folder.GetLength() >= 2 && folder[1] == ':' && game.GetLength() >= 2 && game[1] == ':')
        folder.SetAt(0, game[0]);
    return folder;
}

// Writes the same settings entry that CamsCsvStartFolder reads.
void StoreCamsCsvFolder(const CString& folder)
{
    theAppState.WriteProfileString("Settings", "EfolderCsv", folder);
}

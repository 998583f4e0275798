// The equipment view's usage searches and reports, the older game's equipment import, the icon
// tables, the local icon library and the developer icon tools: the questions and the view's
// refresh. What each one does is decided in EqpUsage, PegImport, EqpIconTables, EqpIconDat and
// EqpDevTools.
#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/FileSelect.h"
#include "app/FolderSelect.h"
#include "core/AppServices.h"
#include "core/CAppState.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "data/FileCAM.h"
#include "data/FileEQP.h"
#include "data/GameLinks.h"
#include "equipment/EqpDevTools.h"
#include "equipment/EqpIconDat.h"
#include "equipment/EqpIconTables.h"
#include "equipment/PegImport.h"
#include "equipment/ui/CEquipFormView.h"
#include "icons/CDat2.h"
#include "icons/CFakefile.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

namespace {

// Wires the menu commands for usage, import and icon libraries to their handlers and carries those
// handlers out. A handler typically checks its preconditions, asks for a file or folder, treats an
// empty path as cancel, and passes the path to a worker that reports back through a return value
// or, for flagging, through m_usage.cancelled. Only a positive result leads to a change of view or
// of the modified mark. The shared state is theFileEQP, m_usage.usedEntries and m_data.f.sortKind:
// the flagged sort makes sense only while some entries are counted as used, so code that drops the
// count to zero has to look at the sort as well.
constexpr int kSortFlagged = 19;
const char kTableFilter[] = "Text Files (TXT,LOG,TBL,INI,DEF,CSV,HTM) "
                            "|*.txt;*.log;*.tbl;*.ini;*,def;*.csv;*.html;*.htm|";

// Both the entry storage and a positive count are required, so a file that is open but empty
// counts as having no items.
BOOL HasItems()
{
    return theFileEQP.HasEntries() && theFileEQP.count > 0 ? TRUE : FALSE;
}

} // namespace

// Pairs each command with an update handler that greys it out. Several handlers test the same
// conditions again on entry, so a condition changed here usually has to be changed in the handler
// too.
void CEquipFormView::RegisterUsageCommands()
{
    // The two helper lambdas are locals, so the update handlers capture them by value; a reference
    // capture would dangle once this method returns.
    auto enable = [](plat::CCmdUI* ui, bool on) { ui->Enable(on ? TRUE : FALSE); };
    auto shown = [this] { return m_filled && HasItems(); };

    OnCommand(ID_EQP_FLAG_CAMPAIGN, [this] { OnFlagUsedInCampaign(); });
    plat::CCmdTarget::OnUpdate(ID_EQP_FLAG_CAMPAIGN, [=](plat::CCmdUI* ui) { enable(ui, shown()); });
    OnCommand(ID_EQP_FLAG_FOLDER, [this] { OnFlagUsedInFolder(); });
    plat::CCmdTarget::OnUpdate(ID_EQP_FLAG_FOLDER, [=](plat::CCmdUI* ui) { enable(ui, shown()); });
    OnCommand(ID_EQP_REPORT_USAGE, [this] { OnReportUsage(); });
    plat::CCmdTarget::OnUpdate(ID_EQP_REPORT_USAGE, [=](plat::CCmdUI* ui) { enable(ui, shown()); });
    OnCommand(ID_EQP_CLEAR_COUNTERS, [this] { OnClearUsedCounters(); });
    // Needs flagged entries besides a filled view: with usedEntries at 0 there is nothing to
    // clear. The explicit this is for m_usage, which is read afresh at every update.
    plat::CCmdTarget::OnUpdate(ID_EQP_CLEAR_COUNTERS, [=, this](plat::CCmdUI* ui) {
        enable(ui, shown() && m_usage.usedEntries > 0);
    });
    OnCommand(ID_EQP_SCENS_USING_ITEM, [this] { OnReportScenariosUsingItem(); });
    plat::CCmdTarget::OnUpdate(ID_EQP_SCENS_USING_ITEM, [=](plat::CCmdUI* ui) { enable(ui, shown()); });

    OnCommand(ID_EQP_IMPORT_PEG, [this] { OnImportPegEquipment(); });
    // Items are not required here, unlike the two icon table commands below, so an import can
    // start from an e-file that has no entries yet.
    plat::CCmdTarget::OnUpdate(ID_EQP_IMPORT_PEG,
                               [=](plat::CCmdUI* ui) { enable(ui, theFileEQP.CanEdit()); });
    OnCommand(ID_EQP_IMPORT_ICONSETS, [this] { OnImportIconSets(); });
    plat::CCmdTarget::OnUpdate(ID_EQP_IMPORT_ICONSETS,
                               [=](plat::CCmdUI* ui) { enable(ui, HasItems() && theFileEQP.CanEdit()); });
    OnCommand(ID_EQP_REPLACE_ICONS, [this] { OnReplaceIcons(); });
    plat::CCmdTarget::OnUpdate(ID_EQP_REPLACE_ICONS,
                               [=](plat::CCmdUI* ui) { enable(ui, HasItems() && theFileEQP.CanEdit()); });
    OnCommand(ID_EQP_PACK_ICONS, [this] { OnPackUsedIcons(); });
    plat::CCmdTarget::OnUpdate(ID_EQP_PACK_ICONS,
                               [=](plat::CCmdUI* ui) { enable(ui, theFileEQP.loaded && HasItems()); });
    OnCommand(ID_EQP_MERGE_HALVDAT, [this] { OnMergeHalvdatIcons(); });
    plat::CCmdTarget::OnUpdate(ID_EQP_MERGE_HALVDAT,
                               [=](plat::CCmdUI* ui) { enable(ui, theFileEQP.loaded && HasItems()); });
    OnCommand(ID_EQP_SHOW_KEEP_LIST, [this] { OnShowKeepList(); });
    // Stays enabled because OnShowKeepList itself tells the user when the file cannot be found.
    plat::CCmdTarget::OnUpdate(ID_EQP_SHOW_KEEP_LIST, [=](plat::CCmdUI* ui) { enable(ui, true); });
}

void CEquipFormView::ShowFlaggedItems()
{
    // The sort kind is set in the data first and then written to the controls, so both agree
    // before the list is filled again.
    m_data.f.sortKind = kSortFlagged;
    WriteFilters();
    FillList();
    ShowItem();
}

void CEquipFormView::RecountUsage()
{
    m_usage.Recount();
    // Only the data changes here; the controls and the list are left to the caller. With sort kind
    // 19 and no used entries the sort becomes 0, while 19 with three used entries, or any other
    // sort, stays as it is.
    if (m_usage.usedEntries == 0 && m_data.f.sortKind == kSortFlagged)
        m_data.f.sortKind = 0;
}

void CEquipFormView::UsageAfterItemsChanged()
{
    // Items appended, inserted or deleted change how many are used: the report's head and
    // "Clear counters" read the count, and the list of used items may have none left.
    const int sortKind = m_data.f.sortKind;
    RecountUsage();
    // The controls are written only when the recount changed the sort, for example from 19 to 0.
    // The list is not refilled here.
    if (m_data.f.sortKind != sortKind)
        WriteFilters();
}

void CEquipFormView::OnSeekInCampaign()
{
    if (!m_filled || !HasItems())
        return;
    // Done before the dialog opens, so the item is synced even when the user then cancels.
    SyncCurrentItem();
    const CString path =
        SelectFile(theCampaign.path, "Select Campaign file",
                   "Halv Campaign Files (*.XCam)|*.xcam|Pg2 Campaign Files (*.CAM)|*.cam|All Files "
                   "(*.*)|*.*|",
                   CString(), TRUE);
    if (path.IsEmpty())
        return;
    SeekInCampaign(theFileEQP, m_data.current, path);
}

void CEquipFormView::OnSeekInFolder()
{
    if (!m_filled || !HasItems())
        return;
    SyncCurrentItem();
    const CString folder = SelectFolder(theSettings.GetScenarioFolder(TRUE), CString());
    if (folder.IsEmpty())
        return;
    SeekInFolder(theFileEQP, m_data.current, folder);
}

void CEquipFormView::OnFlagUsedInCampaign()
{
    if (!m_filled || !HasItems())
        return;
    SyncCurrentItem();
    const CString path = theCampaign.AskCampaignPath(TRUE, theCampaign.path);
    if (path.IsEmpty())
        return;
    m_usage.FlagCampaign(path);
    // After a cancelled run the sort and the list stay as they were instead of switching to the
    // flagged items.
    if (!m_usage.cancelled)
        ShowFlaggedItems();
}

void CEquipFormView::OnFlagUsedInFolder()
{
    if (!m_filled || !HasItems())
        return;
    SyncCurrentItem();
    const CString folder = SelectFolder(theSettings.GetScenarioFolder(TRUE), CString());
    if (folder.IsEmpty())
        return;
    m_usage.FlagFolder(folder);
    if (!m_usage.cancelled)
        ShowFlaggedItems();
}

void CEquipFormView::OnReportUsage()
{
    if (!m_filled || !HasItems())
        return;
    m_usage.Report(m_iconSet);
}

void CEquipFormView::OnClearUsedCounters()
{
    // Clear() comes last in the condition, so it runs only with a filled view and items; when it
    // returns false, the sort and the list are left alone.
    if (!m_filled || !HasItems() || !m_usage.Clear())
        return;
    // Only the flagged sort is given up, as it would have nothing left to list. Any other sort the
    // user chose is kept, and the list is refilled in both cases.
    if (m_data.f.sortKind == kSortFlagged) {
        m_data.f.sortKind = 0;
        WriteFilters();
    }
    FillList();
    ShowItem();
}

void CEquipFormView::OnReportScenariosUsingItem()
{
    if (!m_filled || !HasItems())
        return;
    ReportScenariosUsingItem(theFileEQP, m_data.current);
}

void CEquipFormView::OnImportPegEquipment()
{
    if (!theFileEQP.CanEdit())
        return;
    // Offers to save the present entries before the import; a false result abandons it with
    // nothing touched.
    if (theFileEQP.HasEntries() && theDoc && !theDoc->SaveModified())
        return;
    if (plat::FileExists(theSettings.EFileFolder + "EQUIP.xeqp") &&
        !MsgYesNo(
            "\n  There is already Equip.xeqp file in this folder       \n  Maybe you selected a wrong folder "
            "to "
            "make conversion  \n  If you continue, you could overwrite existing files ! \n  Are you sure you "
            "want to import in this folder  ?   \n"))
        return;
    SPegImportFiles files;
    const CString parent = GetParentFolder(theSettings.GameFolder);
    const CString exe = SelectFile(parent + "*.exe", "Select PeG Executable (gameset)",
                                   "Peg gameset (*.EXE)|*.exe|", ".exe", TRUE);
    CString efileName, guiName;
    // Two ways to the input files: the executable supplies the names, or, when none is chosen or
    // it cannot be read, the user picks the files by hand. Cancelling the first dialog therefore
    // does not end the import.
    if (!exe.IsEmpty() && ReadPegGameSet(exe, efileName, guiName, files.datName, files.baseYear)) {
        // The names the executable holds are looked up beside it.
        const CString folder = SplitPath(exe, 0);
        files.eqpPath = folder + efileName;
        files.guiPath = folder + guiName;
    } else {
        files.eqpPath = SelectFile(parent + "Equip97.EQP", "Select PeG E-File",
                                   "Peg Equipment Files (*.EQP)|*.eqp|", ".eqp", TRUE);
        if (files.eqpPath.IsEmpty())
            return;
        // The e-file is required but the GUI file is optional. The question repeats until a file
        // is chosen or the user answers No, in which case guiPath stays empty and the import still
        // goes on.
        for (;;) {
            files.guiPath =
                SelectFile(SplitPath(files.eqpPath, 0) + "*.txt", "Select PeG GUI-File to import countries",
                           "Peg GUI Files (*.TXT)|*.txt|", ".txt", TRUE);
            if (!files.guiPath.IsEmpty())
                break;
            if (!MsgYesNo(
                    "\n Nations.txt won't be created, you should make it manually.  \n Do want to retry and "
                    "select a proper Peg's Gui file ?       \n"))
                break;
        }
    }
    if (!RunPegImport(files))
        return;
    // The used count and the current index belong to the entries held before the import, so both
    // are reset before Refresh() fills the view from them.
    m_usage.usedEntries = 0;
    m_data.current = 0;
    Refresh();
    if (theDoc)
        theDoc->UpdateTitle();
    InvalidateOtherViews(FALSE);
}

void CEquipFormView::OnImportIconSets()
{
    if (!HasItems() || !theFileEQP.CanEdit())
        return;
    const CString path = SelectFile(theSettings.EFileFolder + "EcodeIconset.csv",
                                    "Select csv file to replace ecode iconset", kTableFilter, ".csv", TRUE);
    if (path.IsEmpty())
        return;
    const int stored = ImportIconSets(theFileEQP, path);
    // The e-file is marked as modified only when something was stored, so a table without a match
    // leaves it unchanged and shows no notice here.
    if (stored > 0) {
        theFileEQP.SetModified(1);
        MsgNotice("Imported %d iconsets from %s", stored, path.GetString());
    }
}

void CEquipFormView::OnReplaceIcons()
{
    if (!HasItems() || !theFileEQP.CanEdit())
        return;
    const CString path = SelectFile(theSettings.EFileFolder + "IconsReplace.csv",
                                    "Select Icons replace csv file", "CSV Files |*.csv|", ".csv", TRUE);
    if (path.IsEmpty())
        return;
    const int replaced = ReplaceIconsFromTable(theFileEQP, path);
    if (replaced > 0) {
        theFileEQP.SetModified(1);
        MsgNotice("Replaced %d icons this efile's iconsets", replaced);
    }
}

void CEquipFormView::OnPackUsedIcons()
{
    // The packing is called first on purpose: it runs whether or not the view is filled, and
    // m_filled only decides about the redraw. Swapping the operands would skip the work for an
    // unfilled view.
    if (PackUsedIcons() && m_filled)
        ShowItem();
}

void CEquipFormView::OnMergeHalvdatIcons()
{
    if (MergeHalvdatIcons() && m_filled)
        ShowItem();
}

void CEquipFormView::OnShowKeepList()
{
    CString path = theIconKeep.GetFileName();
    // Without a file name from theIconKeep, the default name in the game folder is tried.
    if (path.IsEmpty())
        path = theSettings.GameFolder + "HalvIcons.keep";
    if (!plat::FileExists(path)) {
        MsgNotice("%s cannot be found ... no replacements!", path.GetString());
        return;
    }
    plat::UiHost().ShellOpen(path);
}

void CEquipFormView::OnCopyIconsByCountry()
{
    if (!DeveloperToolsOn() || !HasItems())
        return;
    // No folder is proposed: the copy may empty country folders inside the one chosen.
    const CString source = SelectFolder(CString(), "Folder for source files");
    if (source.IsEmpty())
        return;
    // Stored before the copy starts, so the choice is kept whatever the outcome.
    theAppState.WriteProfileString("Settings", "Zr_Function", source);
    std::vector<int> codes;
    for (const SEqpListLine& line : m_data.lines)
        codes.push_back(line.code);
    // Copies for the items listed at the moment, so the filters decide the selection. The last
    // argument tells whether the list is only a part of the e-file: 120 lines out of 400 entries
    // give true, 400 out of 400 give false.
    CopyIconsByCountry(theFileEQP, codes, source, static_cast<int>(codes.size()) < theFileEQP.count);
}

void CEquipFormView::MakeIconsLoc_csv()
{
    // Needs the icon library loaded as well as the e-file, and does nothing, without a message, if
    // any condition fails.
    if (!theFileEQP.loaded || !theIconLib.IsLoaded() || !DeveloperToolsOn() || !HasItems())
        return;
    MakeIconsLocCsv(theFileEQP);
}

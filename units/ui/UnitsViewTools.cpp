// The units view's commands that act on many units at once or open a unit tool: equipment
// codes by a log or a table, supply resets, full strength, export and import of units, the
// unit checker, the transport-weight log and the per-player totals.
#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/FileSelect.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/EFile.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/SUnitFilter.h"
#include "data/tagEqpTbl.h"
#include "platform/base/UiHost.h"
#include "units/UnitBatchTools.h"
#include "units/UnitExchange.h"
#include "units/ui/CGlobalCodes.h"
#include "units/ui/CUnitChecker.h"
#include "units/ui/CUnitImport.h"
#include "units/ui/CUnitsFormView.h"

#include <wx/listbox.h>

namespace {

// Mutes the result messages of the code replacement, supply reset and refit commands. Questions
// that ask for consent and error messages are shown whatever this option says, so it must not be
// used to skip them.
BOOL SkipOKs()
{
    return (theSettings.Options2 & kOpt2SkipOKs) != 0;
}

// Gives the stem for the output names built below. It depends on the game's current path, so files
// from different scenarios get different names.
CString GameBaseName()
{
    return SplitPath(theGame.path, 1);
}

} // namespace

// One table drives both the command handlers and the enabling of their menu items, so the two
// can't drift apart. The lambdas run long after this loop has ended, which is why id is captured
// by value; they also hold this, so the view must outlive its handlers.
void CUnitsFormView::InstallToolCommands()
{
    // A new tool needs an entry here and a case in OnUnitsTool. With the entry alone the command
    // is enabled but ends in the default branch and does nothing.
    static const UINT kTools[] = {
        ID_GLOBAL_UNIT_CODES,  ID_UNITS_CODES_BY_LOG,   ID_UNITS_CODES_BY_TABLE, ID_RESET_UNITS_FUEL,
        ID_RESET_UNITS_AMMO,   ID_LISTED_FULL_STRENGTH, ID_REFIT_CORE_UNITS,     ID_EXPORT_UNITS_XUD,
        ID_IMPORT_UNITS_XUD,   ID_EXPORT_UNITS_CSV,     ID_IMPORT_UNITS_CSV,     ID_CHECK_UNITS,
        ID_CHECK_UNIT_WEIGHTS, ID_UNIT_TOTALS,
    };
    for (UINT id : kTools) {
        OnCommand(id, [this, id] { OnUnitsTool(id); });
        plat::CCmdTarget::OnUpdate(id, [this, id](plat::CCmdUI* ui) {
            // Fetched on each update rather than once at install time, because the current
            // equipment file can be absent or change later. The null test must stay ahead of
            // HasEntries.
            EFile* eqp = CurrentEFile();
            BOOL on = theGame.loaded && m_data.filled && eqp && eqp->HasEntries();
            // Importing and checking need no units; everything else works on some.
            if (id == ID_CHECK_UNITS)
                on = on && m_data.HasUnit();
            else if (id != ID_IMPORT_UNITS_XUD && id != ID_IMPORT_UNITS_CSV)
                on = on && theGame.unitCount > 0;
            ui->Enable(on);
        });
    }
}

// Repeats the basic conditions of the update handler, so a command that arrives while its item is
// not disabled yet still does nothing. Nothing follows the switch, so a return inside a case only
// skips the rest of that case, such as its list refresh.
void CUnitsFormView::OnUnitsTool(UINT command)
{
    EFile* eqp = CurrentEFile();
    if (!theGame.loaded || !m_data.filled || !eqp || !eqp->HasEntries())
        return;
    // A snapshot of the unit indices in the filtered list, in list order. It is taken before any
    // case refills m_data.lines. Full strength and both exports work on it; the resets, the refit
    // and the totals take the whole game instead.
    std::vector<int> listed;
    for (const SUnitLine& l : m_data.lines)
        listed.push_back(l.index);
    // Call this only once data has really changed: it marks the scenario as modified and then
    // refreshes the title, provided there is a document.
    auto changed = [this] {
        m_data.SetModified();
        if (theDoc)
            theDoc->UpdateTitle();
    };

    switch (command) {
    case ID_GLOBAL_UNIT_CODES: {
        // Unit 0 stands for no current unit, so the dialog can be opened without a selection.
        const int unit = m_data.HasUnit() ? m_data.currentUnit : 0;
        if (RunGlobalCodes(kCodesScopeScenario, unit, UnitsViewFilter.country, UnitsViewFilter.unitClass) ==
            IDOK)
            changed();
        // Runs after a cancel too; only the modified mark depends on IDOK.
        m_data.FillList(FALSE);
        ShowCurrentUnit();
        break;
    }
    case ID_UNITS_CODES_BY_LOG: {
        const CString start = SplitPath(theFileEQP.path, 4) + ".LOG";
        if (!MsgYesNo("This option will change current unit's equipment codes\nto match with the equipment "
                      "file\naccording the LOG file created when the equipment was reorder\nDo you want to "
                      "continue, and change unit's codes ?\n"))
            return;
        const CString file = SelectFileOfKind(9, start, "Select LOG File", 4);
        if (file.IsEmpty())
            return;
        // This is a global setting, so it is written only after a file was chosen; a cancelled
        // command leaves it as it was. It has to precede the replacement call.
        UndefinedCodeAction = kUndefinedCodeKeep;
        if (theGame.ReplaceCodesFromTable(file) > 0) {
            if (!SkipOKs())
                MsgInfo("Units changed based on\n%s file settings\nCheck changes before saving !\n",
                        file.GetString());
            changed();
            Refill();
        } else {
            MsgInfo("No unit changed based on\n%s file settings\n", file.GetString());
        }
        break;
    }
    case ID_UNITS_CODES_BY_TABLE: {
        const CString start = SplitPath(theFileEQP.path, 0) + "*.LOG";
        if (!MsgYesNo(
                "This option will change current unit's equipment codes\nas defined in a LOG file created "
                "when exporting an efile\nDo you want to continue, and change unit's codes ?\n"))
            return;
        const CString file = SelectFile(start, "Select conversion table",
                                        "LOG/TBL Files |*.log;*.tbl;*.txt;*.csv;|", "", TRUE);
        if (file.IsEmpty())
            return;
        std::map<int, int> table;
        // Two different ends without a change: a failed read is reported, while a file that reads
        // well but yields no pairs stops silently.
        if (!ReadConversionTable(file, table)) {
            MsgNotFound(file);
            return;
        }
        if (table.empty())
            return;
        if (ChangeEquipmentByTable(theGame, table) > 0) {
            if (!SkipOKs())
                MsgInfo("Units changed based on\n%s file settings\nCheck changes before saving !\n",
                        file.GetString());
            changed();
            Refill();
        } else if (!SkipOKs()) {
            MsgInfo("No units changed based on\n%s file settings\n", file.GetString());
        }
        break;
    }
    case ID_RESET_UNITS_FUEL:
    case ID_RESET_UNITS_AMMO:
        // Every unit of the game, 1 to the count: the view's current unit has nothing to do
        // with which units an equipment file's values fit.
    {
        const bool fuel = command == ID_RESET_UNITS_FUEL;
        const int n = fuel ? ResetUnitsFuel(theGame) : ResetUnitsAmmo(theGame);
        if (n > 0)
            changed();
        if (!SkipOKs())
            MsgInfo("%d units changed by resetting %s to efile defaults !\n", n, fuel ? "fuel" : "ammo");
        ShowCurrentUnit();
        break;
    }
    case ID_LISTED_FULL_STRENGTH: {
        // Limited to the listed units: with a filter that leaves 12 of 300 units, at most those 12
        // are adjusted.
        const int n = FullStrengthUnits(theGame, listed);
        if (n == 0) {
            MsgInfo("All units in list had already full strength");
        } else {
            changed();
            MsgInfo("%d units in list adjusted to full strength", n);
        }
        m_data.FillList(TRUE);
        ShowCurrentUnit();
        // The list gets the keyboard focus back after the message box, if the window exists.
        if (wxWindow* list = FindWindow(IDC_UV_LIST))
            list->SetFocus();
        break;
    }
    case ID_REFIT_CORE_UNITS:
        if (!MsgYesNo("Do you really Refit/Overstrength all core units to maximun strenght ?\n"))
            return;
        // Works on the game, not on the listed units, so the view's filter does not protect core
        // units it hides. Hence the question first.
        if (RefitCoreUnits(theGame) > 0)
            changed();
        m_data.FillList(FALSE);
        ShowCurrentUnit();
        if (!SkipOKs())
            MsgInfo("All CORE units set to Full Strength");
        break;
    case ID_EXPORT_UNITS_XUD:
    case ID_EXPORT_UNITS_CSV: {
        const bool xud = command == ID_EXPORT_UNITS_XUD;
        // The log folder and the name are joined without a separator, so the folder setting must
        // end with one: "C:\Logs\" and "Poland" give "C:\Logs\Poland_units.csv".
        const CString start =
            xud ? SplitPath(theGame.path, 4) + ".XUD"
                : FormatStr("%s%s_units.csv", theSettings.LogFolder.GetString(), GameBaseName().GetString());
        const CString file = SelectFileOfKind(xud ? 16 : 7, start, "", 7);
        if (file.IsEmpty())
            return;
        // Tested before the writers run, so an empty list never produces a file.
        if (listed.empty()) {
            MsgInfo("No units will be exported\nRemove filters or set any with some matching units");
            return;
        }
        if (!MsgYesNo("%d units according current filter will be exported.\n\n Will you continue ?\n",
                      int(listed.size())))
            return;
        // A failed write leaves the command at once, so the Done message appears only for a
        // completed export.
        if (xud) {
            if (!WriteXudFile(file, XudHeaderText(theGame.path, theGame.title), theGame, listed))
                return;
            MsgInfo(" Done \n Exported %d units to file: \n %s \n  ", int(listed.size()), file.GetString());
        } else {
            if (!WriteUnitsCsv(file, theGame, listed))
                return;
            if (MsgYesNo(
                    " Done \n Exported %d units to file: \n %s \n Will you open with Excel right now ?\n  ",
                    int(listed.size()), file.GetString()))
                ShowTextFile(file, TRUE);
        }
        break;
    }
    case ID_IMPORT_UNITS_XUD:
    case ID_IMPORT_UNITS_CSV: {
        const SUnitImportResult r = RunUnitImport(command == ID_IMPORT_UNITS_CSV);
        if (r.unitsAdded > 0) {
            // The last imported unit becomes the current one before the list is rebuilt and the
            // controls are shown.
            m_data.currentUnit = r.lastUnit;
            FillChoice(IDC_UV_NAME_COMBO, m_data.NameItems());
            m_data.FillList(TRUE);
            // A list row is not a unit index: unit 57 may stand in row 3. The row is therefore
            // searched for, and if the filter hides the new unit, listPos keeps the value it has
            // after FillList.
            for (size_t i = 0; i < m_data.lines.size(); ++i)
                if (m_data.lines[i].index == r.lastUnit)
                    m_data.listPos = int(i);
            changed();
        }
        ShowCurrentUnit();
        break;
    }
    case ID_CHECK_UNITS:
        if (!m_data.HasUnit())
            return;
        RunUnitChecker();
        m_data.FillList(FALSE);
        ShowCurrentUnit();
        break;
    case ID_CHECK_UNIT_WEIGHTS: {
        // An empty result means every weight is right, and then no log is written.
        const std::vector<CString> texts = CheckTransportWeights(theGame);
        if (texts.empty()) {
            MsgInfo("All units have correct transport weight");
            return;
        }
        // The path is built without asking, so a repeated check of the same scenario aims at the
        // same file.
        const CString file =
            FormatStr("%s%s_Weights.log", theSettings.LogFolder.GetString(), GameBaseName().GetString());
        if (!WriteWeightsLog(file, texts)) {
            MsgErrorCreating(file);
            return;
        }
        plat::UiHost().ShellOpen(file);
        break;
    }
    case ID_UNIT_TOTALS: {
        const CString start =
            FormatStr("%s%s_units_totals.csv", theSettings.LogFolder.GetString(), GameBaseName().GetString());
        const CString file = SelectFileOfKind(7, start, "", 7);
        if (file.IsEmpty())
            return;
        // Takes the whole game, so the totals do not depend on the filter.
        if (!WriteUnitTotals(file, theGame)) {
            MsgErrorCreating(file);
            return;
        }
        if (MsgYesNo(
                " Done, report ready\n do you want to open theo file: \n %s \n with Excel right now ?\n  ",
                file.GetString()))
            ShowTextFile(file, TRUE);
        break;
    }
    default: break;
    }
}

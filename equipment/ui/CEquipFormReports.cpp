// The equipment view's reports, its two checks of the whole e-file and the data CSV export and
// re-import: their menu items, what they need enabled, and the view's refresh after the ones
// that change items.
#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "data/FileEQP.h"
#include "equipment/EqpDataCsv.h"
#include "equipment/EqpReports.h"
#include "equipment/ui/CEqpReport.h"
#include "equipment/ui/CEquipFormView.h"

namespace {

void UpdateTitle()
{
    if (theDoc)
        theDoc->UpdateTitle();
}

} // namespace

void CEquipFormView::RegisterReportCommands()
{
    auto ifLoaded = [](plat::CCmdUI* ui) { ui->Enable(theFileEQP.HasEntries() ? TRUE : FALSE); };
    auto ifFilled = [this](plat::CCmdUI* ui) {
        ui->Enable(m_filled && theFileEQP.HasEntries() && theFileEQP.count > 0 ? TRUE : FALSE);
    };
    auto ifCanEdit = [this](plat::CCmdUI* ui) {
        ui->Enable(m_filled && theFileEQP.HasEntries() && theFileEQP.count > 0 && theFileEQP.CanEdit()
                       ? TRUE
                       : FALSE);
    };
    OnCommand(ID_EQP_REPORTS, [this] { OnReportsDialog(); });
    plat::CCmdTarget::OnUpdate(ID_EQP_REPORTS, ifLoaded);
    OnCommand(ID_EQP_CHECK_WRONG_DATES, [this] { OnCheckWrongDates(); });
    plat::CCmdTarget::OnUpdate(ID_EQP_CHECK_WRONG_DATES, ifFilled);
    OnCommand(ID_EQP_CHECK_MULTI_COUNTRY, [this] { OnCheckMultiCountry(); });
    plat::CCmdTarget::OnUpdate(ID_EQP_CHECK_MULTI_COUNTRY, ifFilled);
    OnCommand(ID_EQP_EXPORT_DATA_CSV, [this] { OnExportDataCsv(); });
    plat::CCmdTarget::OnUpdate(ID_EQP_EXPORT_DATA_CSV, ifFilled);
    OnCommand(ID_EQP_IMPORT_DATA_CSV, [this] { OnImportDataCsv(); });
    plat::CCmdTarget::OnUpdate(ID_EQP_IMPORT_DATA_CSV, ifCanEdit);
}

std::vector<int> CEquipFormView::ListCodes() const
{
    std::vector<int> codes;
    codes.reserve(m_data.lines.size());
    for (const SEqpListLine& l : m_data.lines)
        codes.push_back(l.code);
    return codes;
}

void CEquipFormView::OnReportsDialog()
{
    if (RunEqpReportDialog(ListCodes(), m_data.f.country) > 0) {
        // The uniform icon sets changed items (and marked the e-file modified).
        theFileEQP.BuildIconUseMap();
        MarkModifiedView();
        UpdateTitle();
        ShowItem();
    }
}

void CEquipFormView::OnCheckWrongDates()
{
    if (!m_filled)
        return;
    CheckWrongDates();
}

void CEquipFormView::OnCheckMultiCountry()
{
    if (!m_filled)
        return;
    if (CheckMultiCountry()) {
        theFileEQP.SetModified(1);
        MarkModifiedView();
        UpdateTitle();
        // The country filter looks at the masks just cleared: the list is made again.
        FillList();
    }
    ShowItem();
}

void CEquipFormView::OnExportDataCsv()
{
    if (!ReadFilters())
        return;
    RunEqpDataCsvExport(ListCodes());
}

void CEquipFormView::OnImportDataCsv()
{
    if (!ReadFilters())
        return;
    if (!RunEqpDataCsvImport())
        return;
    theFileEQP.SetModified(1);
    theFileEQP.CountNameChars();
    theFileEQP.BuildIconUseMap();
    MarkModifiedView();
    FillList();
    UpdateTitle();
    ShowItem();
}

/*
 * Shows a modal chooser of equipment reports and runs the one picked on the item codes handed in
 * by the opener. RunEqpReportDialog refuses to open without loaded data, then lends the dialog a
 * pointer to the caller's list and waits. Radio clicks only switch the "Export dbase" box; the
 * choice itself is read from the controls when OK is pressed, and RunChoice passes it to the
 * matching report function. The choice index ties everything together: texts, tooltips, control
 * ids, group boxes and the switch all count from the same 0, so a reordering has to be made in all
 * of them.
 */
#include "equipment/ui/CEqpReport.h"

#include "core/MsgBox.h"
#include "core/TextFormat.h"
#include "data/FileEQP.h"
#include "equipment/EqpDataCsv.h"
#include "equipment/EqpReports.h"
#include "equipment/ui/EqpUi.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

const char* const kChoiceTexts[CEqpReport::kChoices] = {
    "Unit's data in  EXCEL compatible .CSV format",
    "List of units codes in .PROTO format",
    "Transports units using each Weight-bit  in  TXT format",
    "Units having wrong data in .TXT format",
    "All units matching View's filter",
    "Only units defining any different icon in iconset",
    "Units having 3 icons the same but different than default\n(will have the choice to make all the same)",
    "Units having any missing icon (not found in dat file)",
    "Units having any fake icon in iconset",
    "Unit name compared to icon description",
    "Table of icons compatible to import/export icons",
    "Report for .jjg and/or .txt missing Pedia files  ",
};

// Parallel to kChoiceTexts, and a null entry means the radio gets no tooltip. Adjacent literals
// without a comma join into one string, so the text for choice 6 is a single entry; a comma inside
// it would shift all the tips after it.
const char* const kChoiceTips[CEqpReport::kChoices] = {
    "Create CSV with equipment data for units matching active filter, that you can edit and import later",
    "Create a template .proto file including unit's codes matching active filter",
    "List of transports (GTP,RTP,NTP,ATP and HTP) using each bit-weight",
    "List units having any wrong data (better if no filter is set)",
    "Create CSV with units data related to iconset matching active filter",
    "Create CSV with only units matching active filter and having at least one different icon in the iconset",
    "Create CSV with only units matching active filter and having 3 same icons different than default. Will "
    "ask "
    "to make all the same",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "Create text file including any .jpg or .txt Pedia file",
};

// The radios of each group box: first choice and count.
struct SGroup {
    const char* title;
    int first, count;
};
// The ranges must follow on without gap or overlap and add up to kChoices: 4 + 5 + 2 + 1 = 12. The
// second group, for example, covers choices 4 to 8.
const SGroup kGroups[] = {
    {"List of units", 0, 4},
    {"Unit's Iconsets ", 4, 5},
    {"Import/Export icons", 9, 2},
    {"Missing Pedia files", 11, 1},
};

// The hidden first radio of the group: selected while no report is chosen.
constexpr int kNoChoiceId = 1015;

} // namespace

CEqpReport::CEqpReport(wxWindow* parent) : plat::CDialog(IDD, parent, "Equipment Report")
{
}

void CEqpReport::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // wxRB_GROUP starts the radio group here; the radios created later carry no such flag and so
    // join it. Creation order therefore matters.
    auto* none = new wxRadioButton(this, kNoChoiceId, "", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    none->Hide();
    top->Add(new wxStaticText(this, wxID_ANY, "Report will include units  matching filer in Equip View."), 0,
             wxALL, 6);
    // Every radio is a child of the dialog, so that the twelve form one group with the hidden
    // one (GTK keeps one radio of a group selected); the boxes only frame them.
    for (const SGroup& g : kGroups) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, g.title);
        for (int i = g.first; i < g.first + g.count; ++i) {
            // The id encodes the choice: index 5 gets 1016 + 5 = 1021. DoDataExchange finds the
            // radios again by the same sum.
            auto* r = new wxRadioButton(this, IDC_FIRST_CHOICE + i, kChoiceTexts[i]);
            if (kChoiceTips[i])
                r->SetToolTip(kChoiceTips[i]);
            // The index is captured by value, since the loop variable is gone by the time a click
            // arrives.
            r->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) { OnChoice(i); });
            box->Add(r, 0, wxALL, 2);
            if (i == 0) {
                auto* dbase = new wxCheckBox(this, IDC_EXPORT_DBASE, "Export dbase");
                box->Add(dbase, 0, wxLEFT, 24);
            }
        }
        top->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 6);
    }
    top->Add(
        new wxStaticText(this, wxID_ANY, "Repot will be saved to disck and launched in external text editor"),
        0, wxALL, 6);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(new wxStaticText(this, IDC_COUNTS, "0 / 0 units"), 1, wxALIGN_CENTER_VERTICAL);
    bottom->Add(new wxButton(this, IDOK, "OK"), 0, wxRIGHT, 6);
    bottom->Add(new wxButton(this, IDCANCEL, "Cancel"));
    top->Add(bottom, 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);
}

BOOL CEqpReport::OnInitDialog()
{
    if (!m_list)
        return TRUE;
    if (!theFileEQP.HasEntries()) {
        MsgError("No data loaded !");
        return TRUE;
    }
    SetCtrlText(this, IDC_COUNTS,
                FormatStr("%d / %d units", static_cast<int>(m_list->size()), theFileEQP.count));
    // Pushes m_choice and m_exportDbase into the controls. With the initial -1 the hidden radio is
    // selected, and the next line leaves "Export dbase" disabled.
    UpdateData(FALSE);
    FindWindow(IDC_EXPORT_DBASE)->Enable(m_choice == 0);
    Layout();
    return TRUE;
}

// On saving, m_choice starts at -1 and takes the index of the radio that is set, so the hidden
// radio reads back as "nothing chosen". On loading, an index outside 0 to 11 selects the hidden
// radio.
void CEqpReport::DoDataExchange(plat::CDataExchange* pDX)
{
    if (pDX->m_bSaveAndValidate) {
        m_choice = -1;
        for (int i = 0; i < kChoices; ++i)
            if (auto* r = dynamic_cast<wxRadioButton*>(FindWindow(IDC_FIRST_CHOICE + i)); r && r->GetValue())
                m_choice = i;
    } else {
        const int id = m_choice >= 0 && m_choice < kChoices ? IDC_FIRST_CHOICE + m_choice : kNoChoiceId;
        if (auto* r = dynamic_cast<wxRadioButton*>(FindWindow(id)))
            r->SetValue(true);
    }
    plat::DDX_Check(pDX, IDC_EXPORT_DBASE, m_exportDbase);
}

void CEqpReport::OnChoice(int index)
{
    // "Export dbase" belongs to the CSV choice; the Pedia report leaves it as it is.
    if (index == 0)
        FindWindow(IDC_EXPORT_DBASE)->Enable(true);
    else if (index < kChoices - 1)
        FindWindow(IDC_EXPORT_DBASE)->Enable(false);
}

// Without a list the reports get an empty one; it is static so that the reference stays valid. The
// dbase export takes no codes, so the view's list does not narrow it.
BOOL CEqpReport::RunChoice()
{
    static const std::vector<int> kNone;
    const std::vector<int>& codes = m_list ? *m_list : kNone;
    switch (m_choice) {
    case 0:
        if (m_exportDbase)
            WriteEqpDbaseCsv();
        else
            RunEqpDataCsvWrite(codes);
        break;
    case 1: WriteProtoList(codes); break;
    case 2: ReportTransportWeights(codes, m_countryFilter); break;
    case 3: ReportWrongData(codes); break;
    // The four icon set choices share one function, told apart by a mode from 0 to 3: choice 6
    // arrives as mode 2. Its results are added to m_changed, which the opener gets back.
    case 4:
    case 5:
    case 6:
    case 7: m_changed += ReportIconsets(codes, m_choice - 4); break;
    case 8: ReportFakeIcons(codes); break;
    case 9: ReportNamesVsIconDescriptions(codes); break;
    case 10: WriteIconTable(codes); break;
    case 11: ReportMissingPedia(codes); break;
    default: return FALSE;
    }
    return TRUE;
}

// With no choice made the dialog stays open after the message. Otherwise the report runs to its
// end first and the dialog closes afterwards, whatever RunChoice returns.
void CEqpReport::OnOK()
{
    UpdateData(TRUE);
    if (m_choice < 0) {
        MsgError("\n   Must select any report first !   \n");
        return;
    }
    RunChoice();
    EndDialog(IDOK);
}

int RunEqpReportDialog(const std::vector<int>& codes, int countryFilter)
{
    if (!theFileEQP.HasEntries() && !theFileEQP.loaded) {
        MsgError("No data loaded !");
        return 0;
    }
    if (theFileEQP.count == 0) {
        MsgError("There is nothing to report, load a file first");
        return 0;
    }
    CEqpReport dlg;
    // Only the address is kept, so the caller's vector must outlive the dialog; DoModal returning
    // before this function does ensures that. After a cancel m_changed is still 0.
    dlg.m_list = &codes;
    dlg.m_countryFilter = countryFilter;
    dlg.DoModal();
    return dlg.m_changed;
}

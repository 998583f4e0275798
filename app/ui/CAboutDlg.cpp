/*
 * Builds the about box and writes its hotkey list to a file. BuildControls makes the controls with
 * placeholder texts; OnInitDialog then puts in the real caption, version line, link targets and
 * hotkey rows, so the controls must exist by then. Saving reads the rows back from the list
 * control, not from the hotkey table, so the file matches what is on the screen.
 */
#include "CAboutDlg.h"

#include "app/AppVersion.h"
#include "app/Hotkeys.h"
#include "app/ui/CLabel.h"
#include "app/ui/CListCtrlEx.h"
#include "app/ui/CResEx.h"
#include "core/CRegConfigData.h"
#include "core/CSet.h"
#include "data/FileEQP.h"
#include "platform/base/UiHost.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace {
enum : int {
    kIdVersion = 1321,
    kIdWebLink = 1887,
    kIdMailLink = 1888,
    kIdHotkeys = 1567,
    kIdSaveHotkeys = 1267,
    kPictureBitmap = 541,
};
} // namespace

CAboutDlg::CAboutDlg(wxWindow* parent) : plat::CDialog(100, parent, " About Tesselkit for Halvard")
{
}

void CAboutDlg::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // wxEXPAND gives each text the full width of the column, so that the centring style has room
    // to act.
    auto centred = [&](int id, const char* text) {
        auto* t =
            new wxStaticText(this, id, text, wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
        top->Add(t, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 6);
        return t;
    };
    m_picture = CreateResourcePicture(this, wxID_ANY, kPictureBitmap);
    top->Add(m_picture, 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP, 8);
    centred(kIdVersion, "Tesselkit, Version x.xx  MMM YY");
    centred(wxID_ANY, "Remarks, errors found and wishes are welcome: write to the address below.");
    m_web = new CLabel(this, kIdWebLink, HomePageLink());
    top->Add(m_web, 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP, 6);
    m_mail = new CLabel(this, kIdMailLink, ContactMailLink().Mid(7)); // without "mailto:"
    top->Add(m_mail, 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP, 4);
    centred(wxID_ANY, "Keep backup copies of your files before changing them.");
    centred(wxID_ANY, "Halvard and its data files belong to their makers. This editor comes without any "
                      "warranty: use it at your own risk.");

    // The one item in the column with a proportion above 0, so the list takes the spare height.
    m_list = new CListCtrlEx(this, kIdHotkeys, wxDefaultPosition, wxSize(560, 260));
    top->Add(m_list, 1, wxEXPAND | wxALL, 8);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kIdSaveHotkeys, "Save hotkeys to a CSV File"), 0, wxRIGHT, 8);
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(this, IDOK, "OK");
    ok->SetDefault();
    buttons->Add(ok);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(top);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSaveHotkeys(); }, kIdSaveHotkeys);
}

BOOL CAboutDlg::OnInitDialog()
{
    plat::CDialog::OnInitDialog();
    // The labels open only the program's own addresses, whatever they show.
    m_web->SetLinkLook(TRUE, FALSE);
    m_mail->SetLinkLook(TRUE, FALSE);
    m_web->SetLinkTarget(HomePageLink());
    // The mail label shows the address without its scheme, so its target has to be set to the full
    // link.
    m_mail->SetLinkTarget(ContactMailLink());
    SetTitle(plat::ToWx(AppAboutCaption()));
    if (auto* v = FindWindow(kIdVersion))
        v->SetLabel(plat::ToWx(AppVersionLine()));
    FillHotkeyList();
    UpdateData(FALSE);
    // The version line can differ in length from the placeholder the sizer measured, so the
    // controls are placed again.
    Layout();
    return TRUE;
}

void CAboutDlg::FillHotkeyList()
{
    m_list->Reset();
    for (int c = 0; c < 4; ++c)
        m_list->InsertColumnFit(kHotkeyHeadings[c], c);
    // Set after the columns are inserted, so the widths of the table have the last word over
    // InsertColumnFit.
    for (int c = 0; c < 4; ++c)
        m_list->SetColumnWidth(c, kHotkeyWidths[c]);
    int row = 0;
    for (const SHotkeyRow& r : HotkeyRows(SModeActive)) {
        m_list->SetCell(row, 0, r.key);
        m_list->SetCell(row, 1, r.plus);
        m_list->SetCell(row, 2, r.description);
        m_list->SetCell(row, 3, r.scope);
        ++row;
    }
}

BOOL CAboutDlg::OnSaveHotkeys()
{
    // Exactly the rows shown, in their order.
    std::vector<std::array<CString, 4>> rows;
    for (int i = 0; i < m_list->GetItemCount(); ++i) {
        // Columns 0 to 3 are key, plus, description and scope, in the order FillHotkeyList sets
        // them.
        std::array<CString, 4> r;
        for (int c = 0; c < 4; ++c)
            r[c] = plat::FromWx(m_list->GetItemText(i, c));
        rows.push_back(r);
    }
    const CString path = SaveHotkeyCsv(theSettings.LogFolder, theSettings.GameFolder, rows);
    // An empty path means that no file was written, so there is nothing to open.
    if (path.IsEmpty())
        return FALSE;
    plat::UiHost().ShellOpen(path);
    return TRUE;
}

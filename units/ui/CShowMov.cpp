/*
 * Shows a modal table of the movement costs of one movement method, one row per terrain type.
 * ShowMovementCost sets m_method and runs the dialog, OnInitDialog makes the columns, and
 * FillTable writes the rows. The "<<" and ">>" buttons go through Step, which changes m_method and
 * fills the table again.
 */
#include "units/ui/CShowMov.h"

#include "data/GameTexts.h"
#include "platform/ui/WxText.h"
#include "units/CUnitsViewData.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {
constexpr int kMethodCount = 16;
}

CShowMov::CShowMov() : plat::CDialog(470, nullptr, "Movement Cost")
{
}

void CShowMov::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_list = new wxListCtrl(this, 1740, wxDefaultPosition, wxSize(300, 380),
                            wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
    top->Add(m_list, 1, wxEXPAND | wxALL, 6);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* prev = new wxButton(this, 1115, "<<", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    m_name = new wxStaticText(this, 1092, "Mov type");
    auto* next = new wxButton(this, 1116, ">>", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    row->Add(prev, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(m_name, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 8);
    row->Add(next, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(new wxButton(this, wxID_CANCEL, "Close"), 0, wxLEFT, 16);
    top->Add(row, 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);
    prev->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Step(-1); });
    next->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Step(1); });
}

BOOL CShowMov::OnInitDialog()
{
    plat::CDialog::OnInitDialog();
    m_list->InsertColumn(0, " Terrain ", wxLIST_FORMAT_LEFT);
    m_list->InsertColumn(1, " Dry     ", wxLIST_FORMAT_CENTRE);
    m_list->InsertColumn(2, " Frozen  ", wxLIST_FORMAT_CENTRE);
    m_list->InsertColumn(3, " Mud     ", wxLIST_FORMAT_CENTRE);
    FillTable();
    return TRUE;
}

void CShowMov::FillTable()
{
    if (!m_list)
        return;
    // Keeps the index inside MoveMethodNames whatever the caller passed: -1 shows method 0 and 20
    // shows method 15.
    const int method = m_method < 0 ? 0 : (m_method >= kMethodCount ? kMethodCount - 1 : m_method);
    m_name->SetLabel(plat::ToWx(MoveMethodNames[method]));
    m_list->DeleteAllItems();
    const std::vector<SMoveCostRow> rows = MoveCostRows(method);
    for (size_t t = 0; t < rows.size(); ++t) {
        const long item = m_list->InsertItem(long(t), plat::ToWx(rows[t].terrain));
        // Column 0 holds the terrain name, so cost c goes to column c + 1.
        for (int c = 0; c < 3; ++c)
            m_list->SetItem(item, c + 1, plat::ToWx(rows[t].cost[c]));
    }
    // Wide enough for the longest terrain name and the words of the special costs.
    const int widths[4] = {110, 59, 59, 59};
    int terrain = 0;
    for (const SMoveCostRow& r : rows)
        terrain = std::max(terrain, GetTextExtent(plat::ToWx(r.terrain)).x);
    const int word = std::max(GetTextExtent("Stop mov").x, GetTextExtent("No enter").x);
    // Each column takes the larger of its scaled minimum and its text plus 16 pixels. Without
    // scaling, a 120 pixel terrain name gives 136 instead of 110.
    for (int c = 0; c < 4; ++c)
        m_list->SetColumnWidth(c, std::max(FromDIP(widths[c]), (c == 0 ? terrain : word) + 16));
}

void CShowMov::Step(int delta)
{
    // The methods do not wrap round: ">>" on 15 and "<<" on 0 leave the table as it is.
    const int next = m_method + delta;
    if (next < 0 || next >= kMethodCount)
        return;
    m_method = next;
    FillTable();
}

void ShowMovementCost(int method)
{
    CShowMov dlg;
    // Must be set before DoModal, because OnInitDialog already fills the table from it.
    dlg.m_method = method;
    dlg.DoModal();
}

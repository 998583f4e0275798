#include "equipment/ui/CEqpTabSAttributes.h"

#include "data/FileEQP.h"
#include "data/SEqp.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

CEqpTabSpecial::CEqpTabSpecial(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    // Four columns, the boxes in the order of their bits.
    auto* grid = new wxGridSizer(4, 2, 8);
    for (const SEqpSpecialBox& b : kEqpSpecialBoxes) {
        auto* c = new wxCheckBox(this, b.id, b.text);
        c->SetToolTip(b.tip);
        const int bit = b.bit;
        c->Bind(wxEVT_CHECKBOX, [this, bit](wxCommandEvent&) { OnBox(bit); });
        grid->Add(c);
    }
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 4);
    SetSizer(top);
    m_init = TRUE;
}

void CEqpTabSpecial::OnSetActive()
{
    if (m_view)
        m_view->SyncCurrentItem();
    FillPage(-1);
    // "Supply unit" belongs to the special mode only, also in bulk-change mode.
    FindWindow(kEqpSpecialSupplyId)->Show(SModeActive != FALSE);
    FindWindow(kEqpSpecialSupplyId)->Enable(SModeActive != FALSE);
    Layout();
}

void CEqpTabSpecial::FillPage(int code)
{
    if (!m_init || m_mode == 1 || !theFileEQP.HasEntries() || theFileEQP.count == 0)
        return;
    if (code == -1 && m_view)
        code = m_view->CurrentCode();
    if (code < 0 || code >= theFileEQP.count)
        return;
    m_item = code;
    m_page.Load(theFileEQP.entries[code]);
    WriteControls();
    FindWindow(kEqpSpecialAirDropMinesId)->Enable(m_page.airDropMinesOn != FALSE);
    FindWindow(1188)->Enable(m_page.airBoxesOn != FALSE);
    FindWindow(2646)->Enable(m_page.airBoxesOn != FALSE);
    FindWindow(kEqpSpecialSupplyId)->Show(SModeActive != FALSE);
}

void CEqpTabSpecial::ReadControls()
{
    uint64_t boxes = 0;
    for (const SEqpSpecialBox& b : kEqpSpecialBoxes)
        if (auto* c = dynamic_cast<wxCheckBox*>(FindWindow(b.id)); c && c->GetValue())
            boxes |= uint64_t{1} << b.bit;
    m_page.boxes = boxes;
}

void CEqpTabSpecial::WriteControls()
{
    for (const SEqpSpecialBox& b : kEqpSpecialBoxes)
        if (auto* c = dynamic_cast<wxCheckBox*>(FindWindow(b.id)))
            c->SetValue(((m_page.boxes >> b.bit) & 1) != 0);
}

void CEqpTabSpecial::OnBox(int bit)
{
    if (!m_init)
        return;
    ReadControls();
    if (m_mode == 1 || !theFileEQP.HasEntries() || m_item < 0 || m_item >= theFileEQP.count)
        return;
    // A locked e-file is not written, whatever sent the click; the boxes show it as stored.
    if (theFileEQP.CanEdit() && m_page.Click(theFileEQP.entries[m_item], bit, m_mode)) {
        SetModified();
        RefreshView();
    }
    FillPage(-1);
}

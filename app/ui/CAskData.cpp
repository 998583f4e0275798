/*
 * Lays out a prompt above one edit at fixed pixel positions; both texts reach the controls through
 * DoDataExchange, so m_prompt and m_value must be set before that runs.
 */
#include "CAskData.h"

#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CAskData::CAskData(wxWindow* parent) : plat::CDialog(258, parent, "Enter data")
{
}

void CAskData::BuildControls()
{
    // 287 x 103 dialog units.
    SetClientSize(574, 206);
    new wxStaticText(this, 1395, "Prompt", wxPoint(12, 10), wxSize(548, 44));
    new wxTextCtrl(this, 1394, "", wxPoint(12, 64), wxSize(548, 26));
    auto* ok = new wxButton(this, IDOK, "OK", wxPoint(360, 160), wxSize(90, 28));
    new wxButton(this, IDCANCEL, "Cancel", wxPoint(470, 160), wxSize(90, 28));
    ok->SetDefault();
}

void CAskData::DoDataExchange(plat::CDataExchange* pDX)
{
    // Works both ways: m_value fills the edit, and on saving it takes the typed text.
    plat::DDX_Text(pDX, 1394, m_value);
    // The prompt is shown, never read back.
    if (!pDX->m_bSaveAndValidate)
        if (auto* st = dynamic_cast<wxStaticText*>(FindWindow(1395)))
            st->SetLabel(plat::ToWx(m_prompt));
}

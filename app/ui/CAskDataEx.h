#pragma once
// The prompt of up to six labelled lines (dialog 462, "Enter data"); the dialog shrinks to
// the rows in use.
#include "app/PromptData.h"
#include "platform/ui/CDialog.h"

class CAskDataEx : public plat::CDialog {
public:
    explicit CAskDataEx(wxWindow* parent = nullptr);

    void AddRow(const CString& label, const CString& value, const CString& extra, int check)
    {
        m_rows.AddRow(label, value, extra, check);
    }
    CString GetValue(int row) const { return m_rows.GetValue(row); }
    int GetCheck(int row) const { return m_rows.GetCheck(row); }

    CAskDataRows m_rows;

    // The distance between two rows, in pixels.
    static constexpr int kRowPitch = 34;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
};

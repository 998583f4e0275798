#pragma once
// "Countries for item: %s" (dialog 310): the countries 0..31 that may use an item besides its
// own; "Multi-country filter" (580) and "Multi-class filter" (634): several countries or
// classes as the equipment list's filter. Decided by CEqpNac and the filter lines of
// equipment/EqpFilters.h.
#include "equipment/EqpFilters.h"
#include "platform/ui/CDialog.h"

#include <vector>

class wxListBox;

class DlgNac : public plat::CDialog {
public:
    enum : int { IDD = 310, IDC_CLEAR = 1739, IDC_OWN = 1577 };

    DlgNac(EFile& efile, int item, wxWindow* parent = nullptr);

    CEqpNac m_nac;
    uint32_t m_startMask = 0;
    // The record's mask differs from the one the dialog started with.
    BOOL MaskChanged() const;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;

private:
    void OnPaintFlags(wxPaintEvent& e);
};

// The multi filters share one window: a list of lines with extended selection, a count text
// and "Clear Selected".
class CEqpMultiFilter : public plat::CDialog {
public:
    enum : int { IDC_LIST = 1567, IDC_COUNT = 2286, IDC_CLEAR = 2110, IDC_ADD = 1924 };

    // The selected list indexes: filled by the opener before, read after OK.
    std::vector<int> m_selected;

    void UpdateCount();
    wxListBox* List() const;

protected:
    CEqpMultiFilter(UINT id, const char* caption, const char* addText, wxWindow* parent);
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    virtual std::vector<CString> Lines() const = 0;
    virtual CString CountText(int n) const = 0;

private:
    const char* m_addText;
};

class CEqpNacFilter : public CEqpMultiFilter {
public:
    explicit CEqpNacFilter(wxWindow* parent = nullptr);

protected:
    std::vector<CString> Lines() const override;
    CString CountText(int n) const override;
};

class CEqpClassFilter : public CEqpMultiFilter {
public:
    explicit CEqpClassFilter(wxWindow* parent = nullptr);

protected:
    std::vector<CString> Lines() const override;
    CString CountText(int n) const override;
};

// The "+" beside the equipment view's country: refuses an item of country 32 or above, else
// runs DlgNac; TRUE when the item's mask changed.
BOOL EditEqpCountries(int item);

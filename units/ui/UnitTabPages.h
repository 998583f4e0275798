#pragma once
// The unit property pages as windows ("Leader", "Status", "AI", "Attach", "Misc.") and the
// notebook that hosts them in the units view and in the unit dialog. The pages are thin: each
// builds its controls with the template's ids and texts, and the decisions of units/CUnitTab.h
// do the rest. The notebook stands in for the property sheet: leaving a page runs its
// kill-active step, entering one its set-active step.
#include "units/CUnitTab.h"
#include "units/ui/CtrlTransfer.h"

#include <wx/notebook.h>
#include <wx/panel.h>

#include <vector>

class wxSizer;

// The window half of a page.
class CUnitTabPanel : public wxPanel {
public:
    CUnitTabPanel(wxWindow* parent, CUnitTab& tab);
    CUnitTab& Tab() { return m_tab; }
    // A control was used: its value is read, then the page decides.
    void OnUsed(int id);
    void ShowAll();
    void ReadAll();

protected:
    wxWindow* Check(int id, const char* text);
    wxWindow* Choice(int id, int width = -1);
    // A choice among thousands of lines (every objective hex, every unit): a search picker.
    wxWindow* Picker(int id, int width);
    wxWindow* Edit(int id, int width = 50);
    wxWindow* Button(int id, const char* text);
    wxWindow* Label(int id, const char* text, bool clickable = false);
    wxWindow* Radio(int id, const char* text, bool first);
    // Tool tips from a table, 300 pixels wide at most as GTK allows.
    void Tips(const std::vector<std::pair<int, const char*>>& tips);

private:
    CUnitTab& m_tab;
    CCtrlTransfer m_transfer;
    bool m_showing = false;
};

template <class Logic> class CUnitTabPageT : public Logic, public CUnitTabPanel {
public:
    CUnitTabPageT(wxWindow* parent, FileGAM& game) : Logic(game), CUnitTabPanel(parent, *this) {}
    void ShowControls() override { ShowAll(); }
    void ReadControls() override { ReadAll(); }
};

class CUnitTabStatusPage : public CUnitTabPageT<CUnitTabStatus> {
public:
    CUnitTabStatusPage(wxWindow* parent, FileGAM& game);
    void ShowHangarUnits(int carrier, const std::vector<uint16_t>& units) override;
};

class CUnitTabMiscPage : public CUnitTabPageT<CUnitTabMisc> {
public:
    CUnitTabMiscPage(wxWindow* parent, FileGAM& game);
};

class CUnitTabAIPage : public CUnitTabPageT<CUnitTabAI> {
public:
    CUnitTabAIPage(wxWindow* parent, FileGAM& game);
};

class CUnitTabAttachPage : public CUnitTabPageT<CUnitTabAttach> {
public:
    CUnitTabAttachPage(wxWindow* parent, FileGAM& game);
    void FillFromUnit(int unit) override;
};

class CUnitTabLeaderPage : public CUnitTabPageT<CUnitTabLeader> {
public:
    CUnitTabLeaderPage(wxWindow* parent, FileGAM& game);
    BOOL RunLeadersDialog(int player, int leader, int& modified, int& classSel) override;
};

// The property-sheet stand-in: pages Leader, Status, AI, Attach (and Misc. with withMisc).
class CUnitTabSheet : public wxNotebook {
public:
    CUnitTabSheet(wxWindow* parent, FileGAM& game, BOOL withMisc, int* rememberedPage);

    void SetOwners(IUnitTabOwner* owner, IUnitTabNotify* notify);
    // Clears every page's filled flag (they rebuild their lists on their next fill).
    void ClearPages();
    // The remembered page becomes the active one and fills itself with unit.
    void FillActivePage(int unit);
    CUnitTab* ActiveTab();
    CUnitTabPanel* Panel(int page)
    {
        return page >= 0 && page < int(m_panels.size()) ? m_panels[page] : nullptr;
    }
    CUnitTabLeaderPage* LeaderPage() { return m_leader; }
    // Activates a page as the user's click does (leave, then enter).
    void ActivatePage(int page);

private:
    void OnChanging(wxBookCtrlEvent& e);
    void OnChanged(wxBookCtrlEvent& e);

    std::vector<CUnitTabPanel*> m_panels;
    CUnitTabLeaderPage* m_leader = nullptr;
    int* m_remembered;
    bool m_switching = false;
};

// The first switch to the units view and to the equipment view in the program's frame, as the
// user waits for it (the view made, filled and laid out, the event queue run dry), with a
// 4,000-item equipment file and a scenario of 1,600 units; beside its floor, the same frame
// switching to the scenario summary. Needs a display (run under xvfb-run).
#include "app/AppGlobals.h"
#include "app/CAppDoc.h"
#include "app/LoadState.h"
#include "app/LoadedObjects.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/ViewFactory.h"
#include "core/CSet.h"
#include "data/CGameFileFormats.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "equipment/ui/CEquipFormView.h"
#include "scenario/ui/CScenSummaryView.h"
#include "units/UnitEditorServices.h"
#include "units/ui/CUnitsFormView.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/listctrl.h>

#include <memory>

namespace {

bool StartWx()
{
    static bool started = [] {
        static int argc = 1;
        static char name[] = "bench_views_first_switch";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp);
        return wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
    }();
    return started;
}

void Pump()
{
    for (int i = 0; i < 4; ++i) {
        wxTheApp->ProcessPendingEvents();
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxYield();
    }
}

void BuildGame()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    InstallLoadStateQuery(&QueryLoadedObjects);
    InstallGameFileLoaders();
    InstallUnitEditor();
    InstallScenarioViews();
    InstallUnitsView();
    InstallEquipmentView();
    theSettings.Options2 |= kOpt2SkipOKs;
    theFileEQP.SetSize(4000);
    for (int code = 0; code < 4000; ++code) {
        SEqp& e = theFileEQP.entries[code];
        e.ECode = static_cast<uint16_t>(code);
        e.Class = static_cast<uint8_t>(code % 14 + 1);
        e.MovMethod = 3;
        e.Country = static_cast<uint8_t>(code % 20);
        e.SetName(wxString::Format("Item %04d Pz.Kpfw. Ausf. %c", code, 'A' + code % 26).ToStdString().c_str());
    }
    FileGAM& g = theGame;
    g.Reset();
    g.units = theUnitArray;
    g.saveType = kSaveScenario;
    g.version = 27;
    g.kind = 2;
    for (auto& p : g.player)
        p.defaultStrength = 10;
    g.player[0].country = 3;
    g.player[1].country = 4;
    g.player[1].side = 1;
    g.CountPlayers();
    g.title = "Big";
    g.m_Rows = 110;
    g.m_Cols = 121;
    for (int r = 0; r < 110; ++r)
        for (int c = 0; c < 121; ++c)
            g.GetCellRC(r, c).terrain = static_cast<uint8_t>((r + c) % 19);
    for (int i = 1; i <= 1600; ++i) {
        CUnit& u = g.units[i];
        u.Clear();
        u.eqpCode = static_cast<uint16_t>(1 + (i * 7) % 3999);
        u.appearanceCode = u.eqpCode;
        u.flagsB = kUnitB_Valid;
        u.deploy = kDeployDeployed;
        u.player = static_cast<uint8_t>(i % 2);
        u.x = static_cast<int16_t>(i % 121);
        u.y = static_cast<int16_t>(i / 121);
        u.baseStrength = 10;
        u.strength = 10;
    }
    g.unitCount = 1600;
    g.Renumber();
    g.loaded = 1;
}

// Each run: a new frame on the summary (not timed), then the switch to `kind` timed.
void FirstSwitch(benchmark::State& state, int kind)
{
    if (!StartWx()) {
        state.SkipWithError("no display");
        return;
    }
    BuildGame();
    for (auto _ : state) {
        state.PauseTiming();
        theViewKind = 1;
        thePrevViewKind = 1;
        std::unique_ptr<CAppDoc> doc;
        CMainFrame* frame = CApp::CreateDocFrameView(doc);
        if (!frame) {
            state.SkipWithError("no frame");
            return;
        }
        wxTheApp->SetTopWindow(frame);
        frame->SetSize(1280, 1000);
        frame->Show(true);
        Pump();
        state.ResumeTiming();
        frame->SwitchView(kind);
        Pump();
        state.PauseTiming();
        if (theViewKind != kind)
            state.SkipWithError("the view did not come");
        frame->Destroy();
        Pump();
        wxTheApp->SetTopWindow(nullptr);
        doc.reset();
        state.ResumeTiming();
    }
}

void BM_FirstSwitchToUnitsView(benchmark::State& state)
{
    FirstSwitch(state, 4);
}
BENCHMARK(BM_FirstSwitchToUnitsView)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FirstSwitchToEquipmentView(benchmark::State& state)
{
    FirstSwitch(state, 6);
}
BENCHMARK(BM_FirstSwitchToEquipmentView)->Unit(benchmark::kMillisecond)->Iterations(5);

// The floor: the same frame switching to the scenario summary view, same pump.
void BM_FirstSwitchToSummaryView(benchmark::State& state)
{
    FirstSwitch(state, 3);
}
BENCHMARK(BM_FirstSwitchToSummaryView)->Unit(benchmark::kMillisecond)->Iterations(5);

// A virtual list whose visible rows are the item lines.
class ItemLines : public wxListCtrl {
public:
    using wxListCtrl::wxListCtrl;
    wxString OnGetItemText(long item, long) const override
    {
        return wxString::Format("%4ld Item %04ld Pz.Kpfw. Ausf. %c", item, item, char('A' + item % 26));
    }
};

// A virtual list whose visible rows are the item lines.
class ItemLines : public wxListCtrl {
public:
    using wxListCtrl::wxListCtrl;
    wxString OnGetItemText(long item, long) const override
    {
        return wxString::Format("%4ld Item %04ld Pz.Kpfw. Ausf. %c", item, item, char('A' + item % 26));
    }
};

// A floor for the lists: a virtual list of the 4,000 item lines in an empty frame, filled, laid
// out and painted.
void BM_VirtualListOf4000InAFrame(benchmark::State& state)
{
    if (!StartWx()) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state) {
        auto* f = new wxFrame(nullptr, wxID_ANY, "floor", wxDefaultPosition, wxSize(1280, 1000));
        auto* list = new ItemLines(f, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxLC_REPORT | wxLC_VIRTUAL | wxLC_NO_HEADER);
        list->AppendColumn("");
        list->SetItemCount(4000);
        f->Show();
        Pump();
        state.PauseTiming();
        f->Destroy();
        Pump();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VirtualListOf4000InAFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

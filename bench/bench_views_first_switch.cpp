// The first switch to the units, equipment, scenario summary, campaign and map settings views in
// the program's frame, as the user waits for it (the view made, filled and laid out, the event
// queue run dry), with a 4,000-item equipment file, a scenario of 1,600 units on a 110 x 121 map
// and a campaign of 50 scenarios; beside each its floor, the same
// toolkit controls made and shown in an empty frame (BM_SameControlsAs...), and a virtual list
// of the 4,000 item lines; and the open of that scenario with its equipment file, through the
// summary's refill and paint, beside the same bytes read raw. Needs a display (run under
// xvfb-run).
#include "app/AppGlobals.h"
#include "app/CAppDoc.h"
#include "app/LoadState.h"
#include "app/LoadedObjects.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/ViewFactory.h"
#include "BenchGameFolder.h"
#include "campaign/ui/CampaignEditor.h"
#include "core/CSet.h"
#include "data/CGameFileFormats.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "equipment/ui/CEquipFormView.h"
#include "mapview/ui/CMapFormView.h"
#include "scenario/ui/CScenSummaryView.h"
#include "units/UnitEditorServices.h"
#include "units/ui/CUnitsFormView.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/ctrlsub.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/spinbutt.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/generic/stattextg.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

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
    InstallCampaignEditor();
    InstallMapSettingsView();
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

// A virtual list whose visible rows are the item lines.
class ItemLines : public wxListCtrl {
public:
    using wxListCtrl::wxListCtrl;
    wxString OnGetItemText(long item, long) const override
    {
        return wxString::Format("%4ld Item %04ld Pz.Kpfw. Ausf. %c", item, item, char('A' + item % 26));
    }
};

// The floor of a view's first switch: the same toolkit controls (kind, text, lines, place and
// size, shown or hidden, the same notebook pages) made in an otherwise empty frame, without the
// view's sizers, filling or code.
struct Replica {
    wxString kind;
    wxRect rect;
    wxString label;
    wxArrayString lines;
    long style = 0;
    long rows = 0;
    bool shown = true;
    std::vector<wxString> pageTexts;
    int page = -1;
    std::vector<Replica> kids;
};

Replica Capture(wxWindow* w)
{
    Replica r;
    r.kind = w->GetClassInfo()->GetClassName();
    r.rect = w->GetRect();
    r.label = w->GetLabel();
    r.style = w->GetWindowStyleFlag();
    r.shown = w->IsShown();
    if (auto* t = dynamic_cast<wxTextCtrl*>(w))
        r.label = t->GetValue();
    if (auto* list = dynamic_cast<wxListCtrl*>(w)) {
        r.kind = "wxListCtrl";
        r.rows = list->GetItemCount();
        return r;
    }
    if (auto* c = dynamic_cast<wxChoice*>(w))
        r.lines = c->GetStrings();
    if (auto* c = dynamic_cast<wxListBox*>(w))
        r.lines = c->GetStrings();
    if (auto* nb = dynamic_cast<wxNotebook*>(w)) {
        for (size_t i = 0; i < nb->GetPageCount(); ++i) {
            r.pageTexts.push_back(nb->GetPageText(i));
            r.kids.push_back(Capture(nb->GetPage(i)));
        }
        r.page = nb->GetSelection();
        return r;
    }
    for (wxWindow* c : w->GetChildren())
        if (!c->IsTopLevel())
            r.kids.push_back(Capture(c));
    return r;
}

wxWindow* Make(const Replica& r, wxWindow* parent)
{
    const wxPoint at = r.rect.GetPosition();
    const wxSize size = r.rect.GetSize();
    wxWindow* w = nullptr;
    bool container = false;
    if (r.kind == "wxButton")
        w = new wxButton(parent, wxID_ANY, r.label, at, size);
    else if (r.kind == "wxCheckBox")
        w = new wxCheckBox(parent, wxID_ANY, r.label, at, size);
    else if (r.kind == "wxRadioButton")
        w = new wxRadioButton(parent, wxID_ANY, r.label, at, size);
    else if (r.kind == "wxChoice")
        w = new wxChoice(parent, wxID_ANY, at, size, r.lines);
    else if (r.kind == "wxListBox")
        w = new wxListBox(parent, wxID_ANY, at, size, r.lines);
    else if (r.kind == "wxTextCtrl")
        w = new wxTextCtrl(parent, wxID_ANY, r.label, at, size, r.style & (wxTE_MULTILINE | wxTE_READONLY));
    else if (r.kind == "wxStaticText")
        w = new wxStaticText(parent, wxID_ANY, r.label, at, size);
    else if (r.kind == "wxGenericStaticText")
        w = new wxGenericStaticText(parent, wxID_ANY, r.label, at, size);
    else if (r.kind == "wxStaticBitmap")
        w = new wxStaticBitmap(parent, wxID_ANY, wxBitmap(std::max(size.x, 1), std::max(size.y, 1)), at, size);
    else if (r.kind == "wxStaticLine")
        w = new wxStaticLine(parent, wxID_ANY, at, size, r.style & (wxLI_HORIZONTAL | wxLI_VERTICAL));
    else if (r.kind == "wxStaticBox")
        w = new wxStaticBox(parent, wxID_ANY, r.label, at, size);
    else if (r.kind == "wxSpinButton")
        w = new wxSpinButton(parent, wxID_ANY, at, size);
    else if (r.kind == "wxListCtrl") {
        auto* list = new ItemLines(parent, wxID_ANY, at, size, wxLC_REPORT | wxLC_VIRTUAL | wxLC_NO_HEADER);
        list->AppendColumn("");
        list->SetItemCount(r.rows);
        w = list;
    } else if (r.kind == "wxNotebook") {
        auto* nb = new wxNotebook(parent, wxID_ANY, at, size);
        for (size_t i = 0; i < r.kids.size(); ++i)
            nb->AddPage(Make(r.kids[i], nb), r.pageTexts[i], static_cast<int>(i) == r.page);
        return nb;
    } else if (r.kind == "wxScrolledWindow") {
        auto* sw = new wxScrolledWindow(parent, wxID_ANY, at, size);
        sw->SetScrollRate(10, 10);
        w = sw;
        container = true;
    } else {
        w = new wxPanel(parent, wxID_ANY, at, size);
        container = true;
    }
    if (container)
        for (const Replica& k : r.kids)
            Make(k, w);
    if (!r.shown)
        w->Hide();
    return w;
}

// The view's controls as the first switch left them (the frame's own tool and status bars not).
std::vector<Replica> CaptureView(wxFrame* frame)
{
    std::vector<Replica> out;
    for (wxWindow* c : frame->GetChildren())
        if (c->IsShown() && !c->IsTopLevel() && !dynamic_cast<wxStatusBar*>(c) && !dynamic_cast<wxToolBar*>(c))
            out.push_back(Capture(c));
    return out;
}

std::vector<Replica> g_captured[8];

// A new program frame (and its document) on the file checker, 1280 x 1000, shown and settled.
CMainFrame* NewFrame(std::unique_ptr<CAppDoc>& doc)
{
    theViewKind = 1;
    thePrevViewKind = 1;
    CMainFrame* frame = CApp::CreateDocFrameView(doc);
    if (!frame)
        return nullptr;
    wxTheApp->SetTopWindow(frame);
    frame->SetSize(1280, 1000);
    frame->Show(true);
    Pump();
    return frame;
}

void CloseFrame(CMainFrame* frame, std::unique_ptr<CAppDoc>& doc)
{
    frame->Destroy();
    Pump();
    wxTheApp->SetTopWindow(nullptr);
    doc.reset();
}

// A campaign of 50 slots, each a scenario file of its own (the largest scenario), in a game
// folder, loaded as the program holds a loaded campaign.
struct BigCampaign {
    BenchGameFolder folder;
    bool ok = true;
    BigCampaign()
    {
        BuildGame();
        FileCAM& cam = theCampaign;
        cam.Reset();
        std::strcpy(cam.introName, "intro");
        for (int i = 0; i < 50; ++i) {
            const std::string name = "Big" + std::to_string(i + 1);
            const std::string file = folder.root + "/SCENARIO/" + name + ".xscn";
            ok = ok && theGame.SaveXscn(file.c_str(), FALSE);
            std::strcpy(cam.scenario[i].name, name.c_str());
            cam.scenario[i].prestigeCap = static_cast<uint16_t>(100 + i);
            cam.scenario[i].branch[0].next = static_cast<uint16_t>(i + 1 < 50 ? i + 1 : 254);
        }
        folder.SaveCampaign(cam, 50);
        ok = ok && theCampaign.loaded && theCampaign.EntryCount() == 50;
    }
};

// Each run: a new frame on the summary (not timed), then the switch to `kind` timed.
void FirstSwitch(benchmark::State& state, int kind)
{
    if (!StartWx()) {
        state.SkipWithError("no display");
        return;
    }
    BuildGame();
    if (kind == 2) {
        static BigCampaign campaign;
        if (!campaign.ok) {
            state.SkipWithError("the campaign could not be written");
            return;
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CAppDoc> doc;
        CMainFrame* frame = NewFrame(doc);
        if (!frame) {
            state.SkipWithError("no frame");
            return;
        }
        state.ResumeTiming();
        frame->SwitchView(kind);
        Pump();
        state.PauseTiming();
        if (theViewKind != kind)
            state.SkipWithError("the view did not come");
        if (g_captured[kind].empty())
            g_captured[kind] = CaptureView(frame);
        CloseFrame(frame, doc);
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

void BM_FirstSwitchToCampaignView(benchmark::State& state)
{
    FirstSwitch(state, 2);
}
BENCHMARK(BM_FirstSwitchToCampaignView)->Unit(benchmark::kMillisecond)->Iterations(5);

// Drawn without a map picture: the game's map has none in the bench's folder.
void BM_FirstSwitchToMapSettingsView(benchmark::State& state)
{
    FirstSwitch(state, 5);
}
BENCHMARK(BM_FirstSwitchToMapSettingsView)->Unit(benchmark::kMillisecond)->Iterations(5);

// The floor of each view above: its controls made in an empty frame and shown (needs the view's
// own benchmark to have run first, which captures them).
void ReplicaOfView(benchmark::State& state, int kind)
{
    if (!StartWx() || g_captured[kind].empty()) {
        state.SkipWithError("run the view's own benchmark first");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto* f = new wxFrame(nullptr, wxID_ANY, "floor", wxDefaultPosition, wxSize(1280, 1000));
        f->Show();
        Pump();
        state.ResumeTiming();
        for (const Replica& r : g_captured[kind])
            Make(r, f);
        Pump();
        state.PauseTiming();
        f->Destroy();
        Pump();
        state.ResumeTiming();
    }
}

void BM_SameControlsAsTheUnitsView(benchmark::State& state)
{
    ReplicaOfView(state, 4);
}
BENCHMARK(BM_SameControlsAsTheUnitsView)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SameControlsAsTheEquipmentView(benchmark::State& state)
{
    ReplicaOfView(state, 6);
}
BENCHMARK(BM_SameControlsAsTheEquipmentView)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SameControlsAsTheSummaryView(benchmark::State& state)
{
    ReplicaOfView(state, 3);
}
BENCHMARK(BM_SameControlsAsTheSummaryView)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SameControlsAsTheCampaignView(benchmark::State& state)
{
    ReplicaOfView(state, 2);
}
BENCHMARK(BM_SameControlsAsTheCampaignView)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SameControlsAsTheMapSettingsView(benchmark::State& state)
{
    ReplicaOfView(state, 5);
}
BENCHMARK(BM_SameControlsAsTheMapSettingsView)->Unit(benchmark::kMillisecond)->Iterations(5);

// Opening the largest scenario (1,600 units, a 110 x 121 map) with the 4,000-item equipment file
// beside it, in the frame on the scenario summary, through the summary's refill and paint; beside
// it, the same two files read raw.
struct BigFiles {
    BenchGameFolder folder;
    CString scenario;
    int64_t bytes = 0;
    bool ok = false;
    BigFiles()
    {
        BuildGame();
        const std::string efile = folder.root + "/equip.xeqp";
        const std::string scn = folder.root + "/SCENARIO/Big.xscn";
        ok = theFileEQP.Save(efile.c_str()) && theGame.SaveXscn(scn.c_str(), FALSE);
        scenario = scn.c_str();
        if (ok)
            bytes = static_cast<int64_t>(std::filesystem::file_size(efile) + std::filesystem::file_size(scn));
    }
};

BigFiles& Big()
{
    static BigFiles files;
    return files;
}

void BM_OpenTheLargestScenario(benchmark::State& state)
{
    if (!StartWx()) {
        state.SkipWithError("no display");
        return;
    }
    BigFiles& files = Big();
    if (!files.ok) {
        state.SkipWithError("the files could not be written");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        theGame.Reset();
        theFileEQP.SetSize(0);
        std::unique_ptr<CAppDoc> doc;
        CMainFrame* frame = NewFrame(doc);
        if (!frame) {
            state.SkipWithError("no frame");
            return;
        }
        frame->SwitchView(3);
        Pump();
        state.ResumeTiming();
        const BOOL opened = doc->OpenFile(files.scenario);
        Pump();
        state.PauseTiming();
        if (!opened || theGame.unitCount != 1600 || theFileEQP.count != 4000)
            state.SkipWithError("the scenario or its equipment file did not open");
        CloseFrame(frame, doc);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * files.bytes);
}
BENCHMARK(BM_OpenTheLargestScenario)->Unit(benchmark::kMillisecond)->Iterations(5);

// Its floor: the same two files read raw.
void BM_ReadTheLargestScenarioRaw(benchmark::State& state)
{
    BigFiles& files = Big();
    if (!files.ok) {
        state.SkipWithError("the files could not be written");
        return;
    }
    std::vector<char> buf;
    for (auto _ : state) {
        for (const std::string& f : {files.folder.root + "/equip.xeqp", std::string(files.scenario.GetString())}) {
            FILE* in = std::fopen(f.c_str(), "rb");
            if (!in)
                continue;
            buf.resize(std::filesystem::file_size(f));
            benchmark::DoNotOptimize(std::fread(buf.data(), 1, buf.size(), in));
            std::fclose(in);
        }
    }
    state.SetBytesProcessed(state.iterations() * files.bytes);
}
BENCHMARK(BM_ReadTheLargestScenarioRaw)->Unit(benchmark::kMillisecond);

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

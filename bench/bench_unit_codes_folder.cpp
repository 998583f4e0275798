// Replacing equipment codes in every scenario of a folder (four scenarios of the largest size
// the format allows, 1,600 units each): load, change, back up and rewrite each file, beside
// reading and writing the same files' bytes raw.
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "data/CScenFile.h"
#include "platform/base/AtomicFile.h"
#include "units/CGlobalCodesData.h"

#include "bench/BenchGameFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Measures a bulk code replacement over a temporary folder of scenarios, against plain file
// traffic and against the replacement alone in memory. BuildMaximal fills the game object behind
// both the folder's files and the in-memory run. The folder is shared by the two file benchmarks
// and keeps each file's first bytes, so the rewriting run can start every pass from unreplaced
// codes. Both file runs divide by the same byte total, which makes their rates comparable.
constexpr int kScenarios = 4;

void BuildMaximal(CScenFile& g)
{
    g.UseOwnUnits();
    g.kind = 2;
    g.version = 27;
    g.player[0].country = 1;
    g.player[1].country = 2;
    g.player[1].side = 1;
    for (auto& p : g.player)
        p.defaultStrength = 10;
    g.CountPlayers();
    g.title = "Largest scenario";
    g.m_Rows = 110;
    g.m_Cols = 121;
    for (int r = 0; r < 110; ++r)
        for (int c = 0; c < 121; ++c)
            g.GetCellRC(r, c).terrain = static_cast<uint8_t>(1 + (r + c) % 18);
    g.unitCount = kMaxUnits;
    // Units are numbered from 1, so the last one sits at index kMaxUnits and slot 0 is left alone.
    for (int i = 1; i <= kMaxUnits; ++i) {
        CUnit& u = g.units[i];
        u.unitNumber = static_cast<uint16_t>(i);
        // Equipment codes run from 1 to 900 and transport codes from 901 to 950, so pairs for 1 to
        // 950 cover both. Unit 300 gets equipment 301 and transport 901; unit 302 gets 303 and no
        // transport, as only multiples of three have one.
        u.eqpCode = static_cast<uint16_t>(i % 900 + 1);
        u.appearanceCode = u.eqpCode;
        u.transportCode = static_cast<uint16_t>(i % 3 ? 0 : 901 + i % 50);
        u.player = static_cast<uint8_t>(i % 2);
        u.x = static_cast<int16_t>(i % 121);
        u.y = static_cast<int16_t>(i % 110);
        u.strength = 10;
        u.deploy = kDeployDeployed;
        u.flagsB = kUnitB_Valid;
    }
}

struct Folder {
    std::string path;
    std::vector<std::string> files;
    // File images in the same order as files; Restore pairs the two by index.
    std::vector<std::vector<uint8_t>> originals;
    size_t bytes = 0;

    Folder()
    {
        char tmpl[] = "/tmp/tkbench-codes-XXXXXX";
        path = std::string(::mkdtemp(tmpl)) + "/";
        CScenFile g;
        BuildMaximal(g);
        for (int n = 0; n < kScenarios; ++n) {
            const std::string file = path + "scen" + std::to_string(n) + ".xscn";
            plat::CAtomicFile out;
            out.Open(file.c_str(), "wb");
            g.WriteSections(out);
            files.push_back(file);
            std::vector<uint8_t> data;
            plat::ReadWholeFile(file.c_str(), data);
            bytes += data.size();
            originals.push_back(std::move(data));
        }
        theSettings.LogFolder = CString(path.c_str());
    }
    ~Folder()
    {
        // The error_code overload keeps a failed removal from throwing out of a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    // Undoes a rewriting pass. Without it the next pass would find codes above 1000, which match
    // no pair, and would have nothing to replace.
    void Restore() const
    {
        for (size_t i = 0; i < files.size(); ++i)
            if (!plat::WriteWholeFile(files[i].c_str(), originals[i]))
                std::abort(); // the fixture could not be written
    }
};

Folder& TheFolder()
{
    static Folder folder;
    return folder;
}

void BM_RewriteFolderCodes(benchmark::State& state)
{
    Folder& f = TheFolder();
    // The pairs send 1 to 950 to 1001 to 1950. No target is also a source, so a replaced code
    // cannot match a second pair.
    CGlobalCodesData data;
    data.scope = kCodesScopeFolder;
    data.folder = CString(f.path.c_str());
    // Every equipment code moves one up, every transport changes.
    for (int code = 1; code <= 950; ++code)
        data.AddPair(code, code + 1000);
    CFileLog log;
    log.SetPath(CString((f.path + "bench.log").c_str()), TRUE);
    for (auto _ : state) {
        // Restoring the files is kept off the clock; listing the folder and making the batch
        // writer are timed.
        state.PauseTiming();
        f.Restore();
        state.ResumeTiming();
        CBenchBatchWriter batch(CGlobalCodesData::FolderScenarios(data.folder));
        const auto r = data.RunFolder(batch, data.folder, log);
        // Fails the run rather than reporting a flattering time for files that were passed over.
        if (r.rewritten != kScenarios)
            state.SkipWithError("not every scenario was rewritten");
        benchmark::DoNotOptimize(r.replaced);
    }
    log.Close(FALSE);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.bytes));
}
BENCHMARK(BM_RewriteFolderCodes)->Unit(benchmark::kMillisecond);

// The physical floor: each file read whole, copied to its backup and written back whole.
void BM_RawReadCopyWriteFolder(benchmark::State& state)
{
    Folder& f = TheFolder();
    for (auto _ : state) {
        // Each file gets back the bytes just read from it, so passes do not change the content and
        // no Restore is needed.
        for (const std::string& file : f.files) {
            std::vector<uint8_t> data;
            plat::ReadWholeFile(file.c_str(), data);
            if (!plat::WriteWholeFile((file + ".bak").c_str(), data))
                std::abort(); // the fixture could not be written
            if (!plat::WriteWholeFile(file.c_str(), data))
                std::abort(); // the fixture could not be written
            benchmark::DoNotOptimize(data.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.bytes));
}
BENCHMARK(BM_RawReadCopyWriteFolder)->Unit(benchmark::kMillisecond);

// The unit pass alone, on units already in memory.
void BM_ReplaceCodesInMemory(benchmark::State& state)
{
    CScenFile g;
    BuildMaximal(g);
    // Each code maps to itself, so the units stay as they were and later passes meet the same
    // codes without a rebuild.
    CGlobalCodesData data;
    for (int code = 1; code <= 950; ++code)
        data.AddPair(code, code);
    for (auto _ : state)
        benchmark::DoNotOptimize(data.ReplaceGameCodes(g, 4406));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kMaxUnits);
}
BENCHMARK(BM_ReplaceCodesInMemory);

} // namespace

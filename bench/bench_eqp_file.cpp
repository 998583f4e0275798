// Loading and saving an equipment file of 4,000 entries (.xeqp, .xeqa, names and custom names),
// beside reading and writing the same bytes raw: what the record coding costs over the disk.
#include "data/EFile.h"
#include "platform/base/AtomicFile.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Times EFile's Load and Save on a generated equipment set, then plain whole-file reads and writes
// of the four files that make it up. All four benchmarks share one EqpSet, built on first use in a
// temporary directory and removed at normal exit. The saving and raw writing go back over the same
// files with the same contents, so a later benchmark still finds a complete set.
constexpr int kEntries = 4000;

struct EqpSet {
    std::string root;
    CString path;
    std::vector<std::string> sideFiles;
    // Contents of the files in sideFiles, index for index; BM_RawWrite relies on the two staying
    // in step.
    std::vector<std::vector<uint8_t>> bytes;

    EqpSet()
    {
        char tmpl[] = "/tmp/tkbench-XXXXXX";
        root = ::mkdtemp(tmpl);
        path = CString(root) + "/equip.xeqp";
        EFile f;
        f.SetSize(kEntries);
        for (int i = 0; i < kEntries; ++i) {
            SEqp& e = f.entries[i];
            e.ECode = static_cast<uint16_t>(i);
            e.SetName(("Equipment item number " + std::to_string(i)).c_str());
            // Items 0, 10, 20 and so on get a custom name, 400 in all.
            if (i % 10 == 0)
                e.SetCustomName(("Custom " + std::to_string(i)).c_str());
            e.Class = static_cast<uint8_t>(i % 24);
            e.Cost = static_cast<uint16_t>(i);
            e.CountryMask = static_cast<uint32_t>(i);
            std::memcpy(e.DefIcon, "ICON", 4);
        }
        if (!f.Save(path))
            std::abort(); // the fixture could not be written
        // Read back after Save, so the raw benchmarks work on the bytes EFile really wrote.
        for (const char* ext : {".xeqp", ".xeqa", ".txt", ".txt2"}) {
            sideFiles.push_back(root + "/equip" + ext);
            bytes.emplace_back();
            plat::ReadWholeFile(sideFiles.back().c_str(), bytes.back());
        }
    }
    ~EqpSet() { std::filesystem::remove_all(root); }
};

EqpSet& Set()
{
    static EqpSet set;
    return set;
}

void BM_EqpLoad(benchmark::State& state)
{
    EqpSet& set = Set();
    for (auto _ : state) {
        // A new object per iteration, so the time includes building and freeing the entries.
        EFile f;
        benchmark::DoNotOptimize(f.Load(set.path, 0));
    }
}
BENCHMARK(BM_EqpLoad)->Unit(benchmark::kMillisecond);

void BM_EqpSave(benchmark::State& state)
{
    EqpSet& set = Set();
    EFile f;
    // Loaded once outside the timing; the loop then saves unchanged entries over their own file.
    f.Load(set.path, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(f.Save(set.path));
}
BENCHMARK(BM_EqpSave)->Unit(benchmark::kMillisecond);

void BM_RawRead(benchmark::State& state)
{
    EqpSet& set = Set();
    // Shared by all reads, so its storage can be reused from file to file.
    std::vector<uint8_t> buf;
    for (auto _ : state)
        for (const auto& file : set.sideFiles)
            benchmark::DoNotOptimize(plat::ReadWholeFile(file.c_str(), buf));
}
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond);

void BM_RawWrite(benchmark::State& state)
{
    EqpSet& set = Set();
    for (auto _ : state)
        for (size_t i = 0; i < set.sideFiles.size(); ++i)
            benchmark::DoNotOptimize(plat::WriteWholeFile(set.sideFiles[i].c_str(), set.bytes[i]));
}
BENCHMARK(BM_RawWrite)->Unit(benchmark::kMillisecond);

} // namespace

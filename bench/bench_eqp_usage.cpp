// The equipment usage flagging over a folder of 200 scenarios (each file read once and only its
// unit codes taken out and counted), beside reading the same files raw.
#include "core/CSet.h"
#include "data/CScenFile.h"
#include "data/FileEQP.h"
#include "equipment/EqpUsage.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kScenarios = 200;
constexpr int kUnits = 300;
constexpr int kItems = 2000;

struct Tree {
    std::string root;
    std::vector<std::string> files;
    int64_t bytes = 0;

    Tree()
    {
        char tmpl[] = "/tmp/tkbench-XXXXXX";
        root = ::mkdtemp(tmpl);
        std::filesystem::create_directories(root + "/SCENARIO");
        std::filesystem::create_directories(root + "/logs");
        theSettings.EFileFolder = (root + "/").c_str();
        theSettings.GameFolder = (root + "/").c_str();
        theSettings.LogFolder = (root + "/logs/").c_str();
        theSettings.Options2 |= kOpt2SkipOKs;
        theFileEQP.SetSize(kItems);
        auto s = std::make_unique<CScenFile>();
        s->UseOwnUnits();
        s->version = 27;
        s->kind = 2;
        s->player[0].country = 3;
        s->player[1].country = 4;
        s->player[1].side = 1;
        s->startMonth = 6;
        s->startYear = 40;
        s->m_Rows = 40;
        s->m_Cols = 45;
        s->title = "A scenario";
        s->unitCount = kUnits;
        for (int i = 0; i < kScenarios; ++i) {
            for (int u = 1; u <= kUnits; ++u) {
                CUnit& unit = s->units[u];
                unit.Clear();
                unit.unitNumber = static_cast<uint16_t>(u);
                unit.eqpCode = static_cast<uint16_t>((i * 7 + u * 13) % kItems);
                unit.transportCode = static_cast<uint16_t>(u % 3 ? 0 : (u * 5) % kItems);
                unit.x = static_cast<int16_t>(u % 45);
                unit.y = static_cast<int16_t>(u % 40);
            }
            const std::string file = root + "/SCENARIO/s" + std::to_string(i) + ".xscn";
            s->WriteXscnFile(file.c_str());
            files.push_back(file);
            bytes += static_cast<int64_t>(std::filesystem::file_size(file));
        }
    }
    ~Tree() { std::filesystem::remove_all(root); }
};

Tree& TheTree()
{
    static Tree t;
    return t;
}

void BM_FlagUsedInFolder(benchmark::State& state)
{
    Tree& t = TheTree();
    const CString folder = (t.root + "/SCENARIO/").c_str();
    CEqpUsage usage(theFileEQP);
    for (auto _ : state) {
        usage.Clear();
        benchmark::DoNotOptimize(usage.FlagFolder(folder));
    }
    state.SetBytesProcessed(state.iterations() * t.bytes);
}
BENCHMARK(BM_FlagUsedInFolder)->Unit(benchmark::kMillisecond);

// The physical baseline: the same scenario files read whole.
void BM_ReadScenariosRaw(benchmark::State& state)
{
    Tree& t = TheTree();
    std::vector<char> buf(1 << 20);
    for (auto _ : state) {
        for (const std::string& file : t.files) {
            FILE* fp = std::fopen(file.c_str(), "rb");
            benchmark::DoNotOptimize(std::fread(buf.data(), 1, buf.size(), fp));
            std::fclose(fp);
        }
    }
    state.SetBytesProcessed(state.iterations() * t.bytes);
}
BENCHMARK(BM_ReadScenariosRaw)->Unit(benchmark::kMillisecond);

} // namespace

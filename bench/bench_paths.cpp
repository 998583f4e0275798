// The case-insensitive path fallback must stay cheap on whole game folders: the folder tools
// test tens of thousands of names, most of them missing.
#include "platform/base/FileSys.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

struct Tree {
    std::string root;
    Tree()
    {
        char tmpl[] = "/tmp/tkbench-XXXXXX";
        root = ::mkdtemp(tmpl);
        std::filesystem::create_directories(root + "/Game/SCENARIO");
        for (int i = 0; i < 2000; ++i)
            std::ofstream(root + "/Game/SCENARIO/Scen" + std::to_string(i) + ".xscn");
    }
    ~Tree() { std::filesystem::remove_all(root); }
};

void BM_ResolveMissingNames(benchmark::State& state)
{
    static Tree tree;
    int i = 0;
    for (auto _ : state) {
        std::string p = tree.root + "\\game\\scenario\\missing" + std::to_string(i++ % 5000) + ".xscn";
        benchmark::DoNotOptimize(plat::FileExists(p.c_str()));
    }
}
BENCHMARK(BM_ResolveMissingNames);

void BM_ResolveExistingOtherCase(benchmark::State& state)
{
    static Tree tree;
    int i = 0;
    for (auto _ : state) {
        std::string p = tree.root + "/GAME/scenario/SCEN" + std::to_string(i++ % 2000) + ".XSCN";
        benchmark::DoNotOptimize(plat::FileExists(p.c_str()));
    }
}
BENCHMARK(BM_ResolveExistingOtherCase);

} // namespace

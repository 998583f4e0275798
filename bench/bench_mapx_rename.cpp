// Renaming a folder of 2,000 .mapx files to the "picture_name" convention, beside opening the
// same files and reading their first 32 bytes raw (the header and picture field the renaming
// reads), and beside reading them and renaming them raw. Each round makes the folder afresh outside the
// timing.
#include "app/CAppDoc.h"
#include "app/MapFolderTools.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kFiles = 2000;

std::string MakeFolder(std::vector<std::string>* files)
{
    char tmpl[] = "/tmp/tkbench-XXXXXX";
    const std::string root = ::mkdtemp(tmpl);
    std::vector<char> b(512, 0);
    std::memcpy(b.data(), "HV-XMap 0007", 12);
    for (int i = 0; i < kFiles; ++i) {
        std::memset(&b[12], 0, 20);
        const std::string pic = std::to_string(100 + i % 50);
        std::memcpy(&b[12], pic.c_str(), pic.size());
        const std::string f = root + "/map" + std::to_string(i) + ".mapx";
        FILE* fp = std::fopen(f.c_str(), "wb");
        std::fwrite(b.data(), 1, b.size(), fp);
        std::fclose(fp);
        if (files)
            files->push_back(f);
    }
    return root;
}

void BM_NormalizeMapxNames(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const std::string root = MakeFolder(nullptr);
        const CString folder = (root + "/").c_str();
        CBatchRewriteScope batch(MatchingFiles(folder, "*.mapx"));
        state.ResumeTiming();
        benchmark::DoNotOptimize(NormalizeMapxNames(batch, folder, nullptr));
        state.PauseTiming();
        std::filesystem::remove_all(root);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_NormalizeMapxNames)->Unit(benchmark::kMillisecond);

void BM_ReadMapxHeadersRaw(benchmark::State& state)
{
    std::vector<std::string> files;
    const std::string root = MakeFolder(&files);
    char buf[32];
    for (auto _ : state) {
        for (const std::string& f : files) {
            FILE* fp = std::fopen(f.c_str(), "rb");
            benchmark::DoNotOptimize(std::fread(buf, 1, sizeof(buf), fp));
            std::fclose(fp);
        }
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_ReadMapxHeadersRaw)->Unit(benchmark::kMillisecond);

// The physical baseline of the whole run: the same headers read and every file renamed raw.
void BM_ReadHeadersAndRenameRaw(benchmark::State& state)
{
    char buf[32];
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> files;
        const std::string root = MakeFolder(&files);
        state.ResumeTiming();
        for (const std::string& f : files) {
            FILE* fp = std::fopen(f.c_str(), "rb");
            benchmark::DoNotOptimize(std::fread(buf, 1, sizeof(buf), fp));
            std::fclose(fp);
            const size_t slash = f.rfind('/');
            const std::string target =
                f.substr(0, slash + 1) + std::string(buf + 12) + "_" + f.substr(slash + 1);
            benchmark::DoNotOptimize(std::rename(f.c_str(), target.c_str()));
        }
        state.PauseTiming();
        std::filesystem::remove_all(root);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_ReadHeadersAndRenameRaw)->Unit(benchmark::kMillisecond);

} // namespace

// Scenario summaries of a folder of 100 scenario files (the campaign tools read many at once),
// beside reading the same files' bytes raw.
#include "core/CSet.h"
#include "data/ScnSummary.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kFiles = 100;
constexpr size_t kFileSize = 48 * 1024; // a small scenario: header, data block, map and units

struct Folder {
    std::string root;
    std::vector<std::string> files;
    Folder()
    {
        char tmpl[] = "/tmp/tkbench-XXXXXX";
        root = ::mkdtemp(tmpl);
        std::vector<char> b(kFileSize, 0);
        for (int i = 0; i < kFiles; ++i) {
            b[1009] = 0x00;
            b[1010] = 0x01; // options1: time frame set
            b[821] = static_cast<char>(1 + i % 12);
            b[823] = static_cast<char>(39 + i % 6);
            b[848] = static_cast<char>(i % 13);
            b[167] = static_cast<char>(i % 30);
            const std::string f = root + "/s" + std::to_string(i) + ".xscn";
            FILE* fp = std::fopen(f.c_str(), "wb");
            std::fwrite(b.data(), 1, b.size(), fp);
            std::fclose(fp);
            files.push_back(f);
        }
    }
    ~Folder() { std::filesystem::remove_all(root); }
};

Folder& TheFolder()
{
    static Folder f;
    return f;
}

void BM_ScnSummaries(benchmark::State& state)
{
    Folder& f = TheFolder();
    theSettings.GameFolder = (f.root + "/").c_str();
    for (auto _ : state) {
        for (const std::string& file : f.files) {
            ScnSummary s;
            const CString path = file.c_str();
            benchmark::DoNotOptimize(s.Read(path, path));
        }
    }
    state.SetBytesProcessed(state.iterations() * kFiles * static_cast<int64_t>(kFileSize));
}
BENCHMARK(BM_ScnSummaries);

// The physical baseline: the same files read whole.
void BM_ReadRaw(benchmark::State& state)
{
    Folder& f = TheFolder();
    std::vector<char> buf(kFileSize);
    for (auto _ : state) {
        for (const std::string& file : f.files) {
            FILE* fp = std::fopen(file.c_str(), "rb");
            benchmark::DoNotOptimize(std::fread(buf.data(), 1, buf.size(), fp));
            std::fclose(fp);
        }
    }
    state.SetBytesProcessed(state.iterations() * kFiles * static_cast<int64_t>(kFileSize));
}
BENCHMARK(BM_ReadRaw);

} // namespace

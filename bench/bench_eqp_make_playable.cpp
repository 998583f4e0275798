// Renumbering 4,000 equipment items with their conversion log, beside writing the same log bytes
// raw to a file the same safe way (temporary, flushed, synced, renamed).
#include "data/FileEQP.h"
#include "equipment/EqpItemCommands.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int kItems = 4000;

std::string Folder()
{
    static const std::string dir = [] {
        std::filesystem::path p =
            std::filesystem::temp_directory_path() / ("tk-bench-playable-" + std::to_string(getpid()));
        std::filesystem::create_directories(p);
        return p.string() + "/";
    }();
    return dir;
}

void BuildFile()
{
    theFileEQP.SetSize(kItems);
    theFileEQP.path = (Folder() + "Halv.xeqp").c_str();
    for (int i = 0; i < kItems; ++i) {
        SEqp& e = theFileEQP.entries[i];
        // Out of order, as after deletes: every entry's code one past its position.
        e.ECode = static_cast<uint16_t>(i + 1);
        e.SetName(("Panzer IV Ausf. " + std::to_string(i)).c_str());
    }
}

void BM_EqpMakePlayable(benchmark::State& state)
{
    BuildFile();
    const CString log = (Folder() + "Halv.log").c_str();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kItems; ++i)
            theFileEQP.entries[i].ECode = static_cast<uint16_t>(i + 1);
        state.ResumeTiming();
        if (!EqpMakePlayable(theFileEQP, log))
            state.SkipWithError("log not written");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(EqpPlayableLog(theFileEQP).GetLength()));
}
BENCHMARK(BM_EqpMakePlayable)->Unit(benchmark::kMicrosecond);

// The log text alone, built in memory.
void BM_EqpPlayableLogText(benchmark::State& state)
{
    BuildFile();
    size_t bytes = 0;
    for (auto _ : state) {
        const CString text = EqpPlayableLog(theFileEQP);
        bytes = static_cast<size_t>(text.GetLength());
        benchmark::DoNotOptimize(text.GetString());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_EqpPlayableLogText)->Unit(benchmark::kMicrosecond);

// The same bytes (CR LF line ends, as text mode writes them) written raw the same safe way.
void BM_RawLogWrite(benchmark::State& state)
{
    BuildFile();
    std::string bytes;
    const CString log = EqpPlayableLog(theFileEQP);
    for (const char* p = log.GetString(); *p; ++p) {
        if (*p == '\n')
            bytes.push_back('\r');
        bytes.push_back(*p);
    }
    const std::string target = Folder() + "raw.log";
    const std::string temp = target + ".tmp";
    for (auto _ : state) {
        FILE* f = std::fopen(temp.c_str(), "wb");
        if (!f) {
            state.SkipWithError("cannot create");
            break;
        }
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fflush(f);
        fsync(fileno(f));
        std::fclose(f);
        std::rename(temp.c_str(), target.c_str());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_RawLogWrite)->Unit(benchmark::kMicrosecond);

} // namespace

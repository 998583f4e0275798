// Exporting 4,000 items to a new equipment file with its names text and code log, beside
// writing the same three files' bytes raw the same safe way (temporaries, synced, renamed).
#include "data/FileEQP.h"
#include "equipment/EqpExport.h"
#include "platform/base/UiHost.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// Compares a complete export of the equipment table with rewriting the three resulting files raw.
// Export() prepares the shared state on its first call: the quiet host, the item table, and one
// exporter with all its items chosen. Both benchmarks use that same exporter, and the raw one runs
// Write() once before timing so that it has files to copy. The byte counts come from the files
// themselves, so the two rates rest on the same output.
constexpr int kItems = 4000;

// The export's closing notes are answered without a console line per run.
class QuietHost final : public plat::IUiHost {
public:
    int MessageBox(const CString&, const CString&, UINT) override { return IDOK; }
    // The prompts and pickers below answer as if cancelled, with false or an empty string, so
    // nothing can wait for a user during a run.
    bool PromptText(const CString&, const CString&, CString&) override { return false; }
    CString PickFile(const plat::FilePickRequest&) override { return CString(); }
    CString PickFolder(const CString&, const CString&) override { return CString(); }
    bool ShellOpen(const CString&) override { return false; }
};

std::string Folder()
{
    static const std::string dir = [] {
        std::filesystem::path p =
            std::filesystem::temp_directory_path() / ("tk-bench-export-" + std::to_string(getpid()));
        std::filesystem::create_directories(p);
        return p.string() + "/";
    }();
    return dir;
}

void BuildFile()
{
    // The table is filled once per process, since the exporter made from it is kept as well.
    static bool done = false;
    if (done)
        return;
    done = true;
    theFileEQP.SetSize(kItems);
    theFileEQP.path = (Folder() + "Halv.xeqp").c_str();
    theFileEQP.texts.countryCount = 3;
    for (int i = 0; i < kItems; ++i) {
        SEqp& e = theFileEQP.entries[i];
        e.ECode = static_cast<uint16_t>(i);
        e.SetName(("Panzer IV Ausf. " + std::to_string(i)).c_str());
        // Alternates between 1 and 2, which stays below the countryCount of 3 set above.
        e.Country = static_cast<uint8_t>(1 + i % 2);
        e.Class = static_cast<uint8_t>(i % 16);
        e.YearAvail = 39;
        e.MonthAvail = 1 + i % 12;
        e.YearExpired = 45;
    }
}

// Installs the host and fills the table before the exporter is made, because AddAllInFilter picks
// from the items already there. Later calls return the same exporter, with its item list and paths
// kept.
CEqpExport& Export()
{
    static QuietHost host;
    // The host is a static, so the pointer given here stays valid after this function returns.
    plat::SetUiHost(&host);
    BuildFile();
    static CEqpExport x = [] {
        CEqpExport e(theFileEQP, nullptr, CEqpExport::kAllItems);
        e.Start("16.12.2026", 0, 0);
        e.AddAllInFilter();
        e.codeRule = CEqpExport::kCodesInOrder;
        e.writeLog = TRUE;
        return e;
    }();
    return x;
}

void BM_EqpExportWrite(benchmark::State& state)
{
    CEqpExport& x = Export();
    for (auto _ : state)
        if (x.Write() != 1)
            state.SkipWithError("export not written");
    // Measured after the loop, when the three files exist; file_size throws if one is missing.
    const int64_t bytes = static_cast<int64_t>(std::filesystem::file_size(x.path.GetString()) +
                                               std::filesystem::file_size(x.namesPath.GetString()) +
                                               std::filesystem::file_size(x.logPath.GetString()));
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
    state.counters["items"] = static_cast<double>(x.exportList.size());
}
BENCHMARK(BM_EqpExportWrite)->Unit(benchmark::kMicrosecond);

// Reads in binary, so CR LF pairs survive and the size matches the disk. A file that cannot be
// opened gives an empty string.
std::string ReadAll(const CString& path)
{
    std::ifstream in(path.GetString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The three files the export wrote, written again raw: each to a temporary, flushed, synced and
// renamed, as the export commits them.
void BM_RawThreeFilesWrite(benchmark::State& state)
{
    CEqpExport& x = Export();
    if (x.Write() != 1) {
        state.SkipWithError("export not written");
        return;
    }
    // Held in memory so that the loop below times writing and no reading.
    const std::string files[3] = {ReadAll(x.path), ReadAll(x.namesPath), ReadAll(x.logPath)};
    int64_t bytes = 0;
    for (const std::string& f : files)
        bytes += static_cast<int64_t>(f.size());
    for (auto _ : state) {
        for (int k = 0; k < 3; ++k) {
            // Targets are raw0, raw1 and raw2, apart from the export's own files.
            const std::string target = Folder() + "raw" + std::to_string(k);
            const std::string temp = target + ".tmp";
            FILE* f = std::fopen(temp.c_str(), "wb");
            if (!f) {
                state.SkipWithError("cannot create");
                return;
            }
            std::fwrite(files[k].data(), 1, files[k].size(), f);
            std::fflush(f);
            fsync(fileno(f));
            std::fclose(f);
            std::rename(temp.c_str(), target.c_str());
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}
BENCHMARK(BM_RawThreeFilesWrite)->Unit(benchmark::kMicrosecond);

} // namespace

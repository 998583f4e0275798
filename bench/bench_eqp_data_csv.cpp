// The equipment data CSV of 4,000 items: written to a file (text mode, the same safe way as
// every save: temporary, flushed, synced, renamed) and read back into the items, beside writing
// and reading the same bytes raw.
#include "core/CSet.h"
#include "data/FileEQP.h"
#include "equipment/EqpDataCsv.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Measures the equipment CSV in both directions, with the disk and in memory, against raw file
// work on the same bytes. Every benchmark first calls BuildFile(), which refills the global item
// table and returns the codes to export, so any of them can run alone or in any order. The
// file-based ones share data.csv in a folder named after the process id, and those that read it
// write it first, outside the timing. Rates use the size of the file or of the text, whichever the
// loop handled.
constexpr int kItems = 4000;

// The directory is created once, by the static's initialiser, and later calls return the same
// string. It ends in a slash, so callers append file names directly.
std::string Folder()
{
    static const std::string dir = [] {
        std::filesystem::path p =
            std::filesystem::temp_directory_path() / ("tk-bench-csv-" + std::to_string(getpid()));
        std::filesystem::create_directories(p / "UnitPedia");
        return p.string() + "/";
    }();
    return dir;
}

// Sets the table to 4,000 items and points the settings at the benchmark folder. The returned
// codes are 0 to 3999, equal to the positions in the table.
std::vector<int> BuildFile()
{
    theFileEQP.SetSize(kItems);
    theFileEQP.path = (Folder() + "Halv.xeqp").c_str();
    theSettings.EFileFolder = Folder().c_str();
    std::vector<int> codes;
    for (int i = 0; i < kItems; ++i) {
        SEqp& e = theFileEQP.entries[i];
        e.ECode = static_cast<uint16_t>(i);
        e.SetName(("Panzer IV Ausf. " + std::to_string(i)).c_str());
        // Every seventh item, 572 in all, gets a name holding the field separator, so the CSV code
        // meets a semicolon inside a value.
        if (i % 7 == 0)
            e.SetCustomName("Mark IV; late");
        e.Country = static_cast<uint8_t>(i % 30);
        e.Class = static_cast<uint8_t>(i % 24);
        e.Cost = static_cast<uint16_t>(i % 300);
        e.HA = static_cast<uint8_t>(i % 19);
        e.SA = static_cast<uint8_t>(i % 17);
        e.YearAvail = 39;
        e.MonthAvail = 9;
        // The top bit is set on every item, so the value exceeds a signed 32-bit integer: item 5
        // gives 0x80000005.
        e.Fronts = 0x80000000u | static_cast<uint32_t>(i);
        std::memcpy(e.DefIcon, "PZIVH", 5);
        std::memcpy(e.SnowIcon, "PZIVW", 5);
        e.atkMel = 2001;
        codes.push_back(i);
    }
    return codes;
}

// Puts a CR before each LF, as text mode does, so the raw write handles as many bytes as the CSV
// file holds. The input must have bare LF ends; an existing CR LF would become CR CR LF.
std::string WithCrLf(const std::string& text)
{
    std::string out;
    // Room for one line end per 40 bytes; if there are more, the string grows by itself.
    out.reserve(text.size() + text.size() / 40);
    for (char c : text) {
        if (c == '\n')
            out.push_back('\r');
        out.push_back(c);
    }
    return out;
}

void BM_EqpDataCsvWrite(benchmark::State& state)
{
    const std::vector<int> codes = BuildFile();
    const CString path = (Folder() + "data.csv").c_str();
    for (auto _ : state)
        if (WriteEqpDataCsv(theFileEQP, codes, path) != kItems)
            state.SkipWithError("not written");
    state.SetBytesProcessed(int64_t(state.iterations()) *
                            int64_t(std::filesystem::file_size(path.GetString())));
}
BENCHMARK(BM_EqpDataCsvWrite)->Unit(benchmark::kMicrosecond);

// The text alone, built in memory (the Pedia files looked for included).
void BM_EqpDataCsvText(benchmark::State& state)
{
    const std::vector<int> codes = BuildFile();
    const CString pedia = (Folder() + "UnitPedia/").c_str();
    // Kept outside the loop because the text is gone by the time the rate is worked out.
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = EqpDataCsvText(theFileEQP, codes, pedia);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_EqpDataCsvText)->Unit(benchmark::kMicrosecond);

// The same bytes written raw the same safe way.
void BM_RawCsvWrite(benchmark::State& state)
{
    const std::vector<int> codes = BuildFile();
    // Built before the loop, so neither the formatting nor the line-end conversion is timed.
    const std::string bytes = WithCrLf(EqpDataCsvText(theFileEQP, codes, (Folder() + "UnitPedia/").c_str()));
    const std::string target = Folder() + "raw.csv";
    const std::string temp = target + ".tmp";
    for (auto _ : state) {
        FILE* f = std::fopen(temp.c_str(), "wb");
        if (!f) {
            state.SkipWithError("cannot create");
            break;
        }
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        // The order matters: fflush hands the stdio buffer to the system, fsync then forces it to
        // disk, and the rename puts the finished file in place of the old one.
        std::fflush(f);
        fsync(fileno(f));
        std::fclose(f);
        std::rename(temp.c_str(), target.c_str());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_RawCsvWrite)->Unit(benchmark::kMicrosecond);

void BM_EqpDataCsvImport(benchmark::State& state)
{
    const std::vector<int> codes = BuildFile();
    const CString path = (Folder() + "data.csv").c_str();
    // The file must exist before the loop. Importing it puts the same values back into the same
    // items, so every iteration does equal work.
    WriteEqpDataCsv(theFileEQP, codes, path);
    for (auto _ : state)
        if (ImportEqpDataCsv(theFileEQP, path) != kItems)
            state.SkipWithError("not read");
    state.SetBytesProcessed(int64_t(state.iterations()) *
                            int64_t(std::filesystem::file_size(path.GetString())));
}
BENCHMARK(BM_EqpDataCsvImport)->Unit(benchmark::kMicrosecond);

// The text alone, already in memory, read into the items.
void BM_EqpDataCsvImportText(benchmark::State& state)
{
    const std::vector<int> codes = BuildFile();
    // The text goes in with the line ends EqpDataCsvText gave it, without passing through
    // WithCrLf.
    const std::string text = EqpDataCsvText(theFileEQP, codes, (Folder() + "UnitPedia/").c_str());
    for (auto _ : state)
        if (ImportEqpDataCsvText(theFileEQP, text) != kItems)
            state.SkipWithError("not read");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_EqpDataCsvImportText)->Unit(benchmark::kMicrosecond);

// The same bytes read raw, and split into lines and fields without storing anything.
void BM_RawCsvRead(benchmark::State& state)
{
    const std::vector<int> codes = BuildFile();
    const std::string path = Folder() + "data.csv";
    WriteEqpDataCsv(theFileEQP, codes, path.c_str());
    std::string text;
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "rb");
        // clear() keeps the capacity in the usual libraries, so later iterations append without
        // allocating again.
        text.clear();
        char buf[65536];
        size_t n = 0;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            text.append(buf, n);
        std::fclose(f);
        size_t fields = 0;
        // Counts separators and line ends wherever they stand, with no regard to quotes: "a;b" and
        // a line end make 2. It is a floor for the scanning work, not a parser.
        for (char c : text)
            fields += c == ';' || c == '\n';
        benchmark::DoNotOptimize(fields);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_RawCsvRead)->Unit(benchmark::kMicrosecond);

} // namespace

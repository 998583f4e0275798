// The Check Scenarios scan of a folder of 200 maximal scenario files (the whole 110 x 121 map,
// 1600 units, a long title), beside reading the same files' bytes raw.
#include "core/CSet.h"
#include "data/FileGAM.h"
#include "scenario/ScnInfo.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Times CListaData::Scan over a temporary folder tree against reading the same files whole. The
// Folder fixture builds one large scenario in the global theGame, writes it once and copies that
// file under the other names, so all the files have equal content. Both benchmarks share this one
// Folder, which is removed when the program ends, and use its byte total for their rates.
constexpr int kFiles = 200;

struct Folder {
    std::string root;
    std::vector<std::string> files;
    int64_t bytes = 0;
    Folder()
    {
        // mkdtemp overwrites the X characters in place, so this has to be a writable array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/tkbench-XXXXXX";
        root = ::mkdtemp(tmpl);
        std::filesystem::create_directories(root + "/SCENARIO");
        std::filesystem::create_directories(root + "/USERSCEN");
        FileGAM& g = theGame;
        // The unit array must be attached before the loop below writes through g.units.
        g.units = theUnitArray;
        g.saveType = kSaveScenario;
        g.player[0].country = 3;
        g.player[0].defaultStrength = 10;
        g.title = CString(std::string(250, 'T').c_str());
        g.SetPictureName("map0100");
        std::snprintf(g.introName, sizeof g.introName, "intro");
        std::snprintf(g.music1, sizeof g.music1, "music1");
        g.m_Rows = 110;
        g.m_Cols = 121;
        for (int r = 0; r < 110; ++r)
            for (int c = 0; c < 121; ++c) {
                SHex& h = g.GetCellRC(r, c);
                h.terrain = static_cast<uint8_t>(1 + (r + c) % 15);
                h.owner = static_cast<uint8_t>(1 + c % 2);
                h.flag = 3;
            }
        // Units are numbered from 1, so the last index used is kMaxUnits itself. Clear comes first
        // because it would wipe the fields set after it. Positions repeat every 1,210 units: units
        // 1 and 1211 both stand at x 1, y 1.
        for (int i = 1; i <= kMaxUnits; ++i) {
            CUnit& u = g.units[i];
            u.Clear();
            u.eqpCode = static_cast<uint16_t>(1 + i % 50);
            u.flagsB = kUnitB_Valid;
            u.x = static_cast<int16_t>(i % 121);
            u.y = static_cast<int16_t>(i % 110);
        }
        g.unitCount = kMaxUnits;
        g.loaded = 1;
        const std::string first = root + "/SCENARIO/s0.xscn";
        g.WriteXscnFile(first.c_str());
        // The scenario is on disk by now, so the shared game object is emptied before any scan is
        // timed.
        g.Reset();
        for (int i = 0; i < kFiles; ++i) {
            const std::string f =
                root + (i % 4 == 3 ? "/USERSCEN/s" : "/SCENARIO/s") + std::to_string(i) + ".xscn";
            // File 0 is the source itself, and copying a file onto itself is an error.
            if (i > 0)
                std::filesystem::copy_file(first, f, std::filesystem::copy_options::overwrite_existing);
            files.push_back(f);
            bytes += static_cast<int64_t>(std::filesystem::file_size(f));
        }
    }
    ~Folder() { std::filesystem::remove_all(root); }
};

Folder& TheFolder()
{
    static Folder f;
    return f;
}

void BM_CheckScenariosScan(benchmark::State& state)
{
    Folder& f = TheFolder();
    theSettings.EFileFolder = (f.root + "/").c_str();
    theSettings.GameFolder = (f.root + "/").c_str();
    CListaData list;
    list.folder = (f.root + "/").c_str();
    for (auto _ : state) {
        list.Scan();
        benchmark::DoNotOptimize(list.rows.data());
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
}
BENCHMARK(BM_CheckScenariosScan);

// The physical baseline: the same files read whole.
void BM_ReadRaw(benchmark::State& state)
{
    Folder& f = TheFolder();
    std::vector<char> buf(16 << 20);
    for (auto _ : state) {
        for (const std::string& file : f.files) {
            FILE* fp = std::fopen(file.c_str(), "rb");
            benchmark::DoNotOptimize(std::fread(buf.data(), 1, buf.size(), fp));
            std::fclose(fp);
        }
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
}
BENCHMARK(BM_ReadRaw);

} // namespace

// Importing a map's names text: every name is looked up among those already taken before it
// is added, so the import must grow linearly with the number of names (n = 400 .. 25,600).
#include "map/CGameMap.h"
#include "platform/base/AtomicFile.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

struct NamesFiles {
    std::string root;
    std::map<int, std::string> paths;
    NamesFiles()
    {
        char tmpl[] = "/tmp/tkbench-XXXXXX";
        root = ::mkdtemp(tmpl);
    }
    ~NamesFiles() { std::filesystem::remove_all(root); }

    // n distinct names, one per hex line as the export writes them, every fifth one a repeat
    // of an earlier name in other case.
    const std::string& File(int n)
    {
        auto it = paths.find(n);
        if (it != paths.end())
            return it->second;
        std::string text = "[MAP:bench]\n--------------------------------\n";
        char line[96];
        for (int i = 0; i < n; ++i) {
            if (i % 5 == 4)
                std::snprintf(line, sizeof line, "(%02d,%02d) #PLACE NAME %d\n", i % 121, (i / 121) % 110,
                              i - 3);
            else
                std::snprintf(line, sizeof line, "(%02d,%02d) #Place name %d\n", i % 121, (i / 121) % 110, i);
            text += line;
        }
        const std::string path = root + "/names" + std::to_string(n) + ".txt";
        if (!plat::WriteWholeFile(path.c_str(), std::vector<uint8_t>(text.begin(), text.end())))
            std::abort(); // the fixture could not be written
        return paths[n] = path;
    }
};

void BM_ImportNames(benchmark::State& state)
{
    static NamesFiles files;
    const int n = static_cast<int>(state.range(0));
    const std::string& path = files.File(n);
    CGameMap map;
    for (auto _ : state)
        benchmark::DoNotOptimize(map.ImportNamesFromFile(path.c_str()));
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ImportNames)->RangeMultiplier(4)->Range(400, 25600)->Complexity(benchmark::oN);

} // namespace

// Collecting the files of 50 campaigns of 20 scenarios each in one SCENARIO folder, where most
// of the side files each scenario may have are missing (what the backup and remover does before
// it can tell shared files from removable ones), beside testing the same names against one
// listing of the folder and beside the file reads the collection cannot avoid (each campaign file
// whole, the name fields of each scenario).
#include "campaign/CamFileSet.h"
#include "core/CSet.h"
#include "data/FileCAM.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

constexpr int kCampaigns = 50;
constexpr int kScenarios = 20;

struct Folder {
    std::string root;
    std::vector<std::string> campaigns;
    // Every file name the collection looks for, in lower case.
    std::vector<std::string> tested;
    // The scenario files of each campaign, in slot order.
    std::vector<std::vector<std::string>> scenarios;

    Folder()
    {
        char tmpl[] = "/tmp/tkbench-XXXXXX";
        root = ::mkdtemp(tmpl);
        const std::string scn = root + "/SCENARIO/";
        std::filesystem::create_directories(scn);
        std::filesystem::create_directories(root + "/MAP");
        theSettings.EFileFolder = (root + "/").c_str();
        theSettings.GameFolder = (root + "/").c_str();
        theSettings.LogFolder = (root + "/").c_str();
        theSettings.Options2 |= kOpt2SkipOKs;
        const std::string body(300, '\0');
        for (int c = 0; c < kCampaigns; ++c) {
            auto cam = std::make_unique<FileCAM>();
            cam->scenarioCount = kScenarios;
            std::snprintf(cam->introName, sizeof cam->introName, "camp%d", c);
            scenarios.emplace_back();
            for (int s = 0; s < kScenarios; ++s) {
                // Neighbouring campaigns share half of their scenarios.
                const int n = c * kScenarios / 2 + s;
                SCamScenario& e = cam->scenario[s];
                std::snprintf(e.name, sizeof e.name, "scen%d", n);
                std::snprintf(e.text, sizeof e.text, "brief%d", n);
                std::snprintf(e.music, sizeof e.music, "theme%d", s);
                for (int k = 0; k < 4; ++k)
                    std::snprintf(e.outcome[k].text, sizeof e.outcome[k].text, "out%d_%d", n, k);
                Write(scn + e.name + ".xscn", body);
                scenarios.back().push_back(scn + e.name + ".xscn");
                if (s % 4 == 0)
                    Write(scn + e.text + ".txt", "Brief\n");
                for (const char* ext : {".xscn", ".tmsg", ".xproto", ".proto", ".cfg", ".buy4", ".buy", ".ai",
                                        ".conex", ".xtrig", ".nax"})
                    tested.push_back("scen" + std::to_string(n) + ext);
                tested.push_back("brief" + std::to_string(n) + ".txt");
                tested.push_back("brief" + std::to_string(n) + ".png");
                tested.push_back("brief" + std::to_string(n) + ".jpg");
                for (int k = 0; k < 4; ++k)
                    tested.push_back("out" + std::to_string(n) + "_" + std::to_string(k) + ".txt");
            }
            const std::string path = scn + "camp" + std::to_string(c) + ".xcam";
            if (!cam->Save(path.c_str(), TRUE))
                std::abort(); // the fixture could not be written
            campaigns.push_back(path);
        }
    }
    ~Folder() { std::filesystem::remove_all(root); }
    static void Write(const std::string& f, const std::string& text)
    {
        FILE* fp = std::fopen(f.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), fp);
        std::fclose(fp);
    }
};

Folder& TheFolder()
{
    static Folder folder;
    return folder;
}

// The 49 other campaigns into the index, then the chosen one.
void BM_CollectCampaignFolder(benchmark::State& state)
{
    Folder& f = TheFolder();
    for (auto _ : state) {
        CamFileSet set;
        for (size_t i = 1; i < f.campaigns.size(); ++i)
            CollectCampaignFiles(f.campaigns[i].c_str(), &set, FALSE);
        CollectCampaignFiles(f.campaigns[0].c_str(), &set, TRUE);
        benchmark::DoNotOptimize(set.removable.size());
    }
    state.SetItemsProcessed(state.iterations() * kCampaigns * kScenarios);
}
BENCHMARK(BM_CollectCampaignFolder)->Unit(benchmark::kMillisecond);

// The baseline: one listing of the folder, then every tested name looked up in it.
void BM_SameNamesAgainstOneListing(benchmark::State& state)
{
    Folder& f = TheFolder();
    for (auto _ : state) {
        std::unordered_set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(f.root + "/SCENARIO")) {
            std::string n = e.path().filename().string();
            std::transform(n.begin(), n.end(), n.begin(), [](unsigned char ch) { return std::tolower(ch); });
            names.insert(std::move(n));
        }
        size_t found = 0;
        for (const std::string& n : f.tested)
            found += names.count(n);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kCampaigns * kScenarios);
}
BENCHMARK(BM_SameNamesAgainstOneListing)->Unit(benchmark::kMillisecond);

// The reads no collection can do without: every campaign file whole and the two name fields of
// each of its scenarios, with the C library alone.
void BM_SameFilesReadRaw(benchmark::State& state)
{
    Folder& f = TheFolder();
    std::vector<char> buf(1 << 20);
    for (auto _ : state) {
        size_t bytes = 0;
        for (size_t c = 0; c < f.campaigns.size(); ++c) {
            if (FILE* fp = std::fopen(f.campaigns[c].c_str(), "rb")) {
                bytes += std::fread(buf.data(), 1, buf.size(), fp);
                std::fclose(fp);
            }
            for (const std::string& scn : f.scenarios[c]) {
                FILE* fp = std::fopen(scn.c_str(), "rb");
                if (!fp)
                    continue;
                char name[20];
                for (long offset : {67L, 107L})
                    if (std::fseek(fp, offset, SEEK_SET) == 0)
                        bytes += std::fread(name, 1, sizeof name, fp);
                std::fclose(fp);
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kCampaigns * kScenarios);
}
BENCHMARK(BM_SameFilesReadRaw)->Unit(benchmark::kMillisecond);

} // namespace

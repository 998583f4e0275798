// The slot list of a 100-slot campaign (the details dialog and the flow report build it), each
// slot naming a scenario of its own on a map picture, beside reading the same scenario files'
// bytes raw.
#include "campaign/CampaignFlow.h"
#include "core/CSet.h"
#include "data/FileCAM.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kSlots = 100;
constexpr size_t kFileSize = 48 * 1024; // a small scenario: header, data block, map and units

struct Campaign {
    std::string root;
    std::vector<std::string> files;
    FileCAM cam;
    Campaign()
    {
        char tmpl[] = "/tmp/tkbench-XXXXXX";
        root = ::mkdtemp(tmpl);
        std::filesystem::create_directories(root + "/MAP");
        std::vector<char> b(kFileSize, 0);
        for (int i = 0; i < kSlots; ++i) {
            const std::string map = "m" + std::to_string(i % 10);
            std::memset(b.data() + 67, 0, 20);
            std::memcpy(b.data() + 67, map.c_str(), map.size());
            b[821] = static_cast<char>(1 + i % 12);
            const std::string f = root + "/s" + std::to_string(i) + ".xscn";
            FILE* fp = std::fopen(f.c_str(), "wb");
            std::fwrite(b.data(), 1, b.size(), fp);
            std::fclose(fp);
            files.push_back(f);
            std::snprintf(cam.scenario[i].name, sizeof cam.scenario[i].name, "s%d", i);
            cam.scenario[i].branch[0].next = static_cast<uint16_t>(i + 1);
        }
        for (int m = 0; m < 10; ++m) {
            FILE* fp = std::fopen((root + "/MAP/m" + std::to_string(m) + ".png").c_str(), "wb");
            std::fclose(fp);
        }
        cam.scenarioCount = kSlots;
        cam.path = (root + "/bench.xcam").c_str();
        cam.loaded = 1;
    }
    ~Campaign() { std::filesystem::remove_all(root); }
};

Campaign& TheCampaign()
{
    static Campaign c;
    return c;
}

void BM_CampaignSlotList(benchmark::State& state)
{
    Campaign& c = TheCampaign();
    theSettings.GameFolder = (c.root + "/").c_str();
    theSettings.EFileFolder = (c.root + "/").c_str();
    for (auto _ : state) {
        BuildCampaignScenarioList(&c.cam, nullptr, nullptr);
        benchmark::DoNotOptimize(CampaignScenarioList.data());
    }
    state.SetBytesProcessed(state.iterations() * kSlots * static_cast<int64_t>(kFileSize));
}
BENCHMARK(BM_CampaignSlotList);

// The physical baseline: the same files read whole.
void BM_ReadRaw(benchmark::State& state)
{
    Campaign& c = TheCampaign();
    std::vector<char> buf(kFileSize);
    for (auto _ : state) {
        for (const std::string& file : c.files) {
            FILE* fp = std::fopen(file.c_str(), "rb");
            benchmark::DoNotOptimize(std::fread(buf.data(), 1, buf.size(), fp));
            std::fclose(fp);
        }
    }
    state.SetBytesProcessed(state.iterations() * kSlots * static_cast<int64_t>(kFileSize));
}
BENCHMARK(BM_ReadRaw);

} // namespace

// The missing-file check of a folder of 40 campaigns of 20 scenarios each (every scenario, its
// text and music present, one map picture shared), beside reading the same campaign and
// scenario files' bytes raw.
#include "checker/CamChecker.h"
#include "core/CSet.h"
#include "data/FileCAM.h"
#include "platform/base/ByteIO.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Times the missing-file scan of campaigns against a plain fread of the same campaign and scenario
// files. Both benchmarks share one generated folder, built on the first call of TheFolder() and
// deleted when the process ends normally. The folder also keeps the list of files for the raw read
// and their total size, which both benchmarks use as bytes per iteration, so their rates compare
// directly. The scan finds its input through the global settings, which must point at the folder
// before its loop starts.
constexpr int kCampaigns = 40;
constexpr int kScenarios = 20;

void WriteFile(const std::string& path, const std::string& bytes)
{
    FILE* fp = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), fp);
    std::fclose(fp);
}

// Puts together a small scenario: a 14-byte signature, 1057 header bytes, then three tagged
// blocks. The title "c0s0" gives 1071 + 12 + 10 + 10 + 4 = 1107 bytes.
std::string Xscn(const char* title)
{
    std::string b = "Halvard 0027-2";
    b.resize(14 + 1057, '\0');
    // Both copies are ended by the header's zeros and match the stem of the one picture in /MAP.
    std::memcpy(&b[67], "rome", 4);
    std::memcpy(&b[87], "rome", 4);
    b += "<M:0010>";
    b += std::string(4, '\0');
    b += "<U:0027>";
    b += std::string(2, '\0');
    b += "<N:0001>";
    // The length takes one byte with a zero byte after it, so a title must stay under 256
    // characters; the longest here, "c39s19", has 6.
    b += static_cast<char>(std::strlen(title));
    b += '\0';
    b += title;
    return b;
}

struct Folder {
    std::string root;
    std::vector<std::string> files; // campaigns and scenarios, for the raw read
    // Sum of the sizes of the entries in files; texts, music and the picture are left out.
    int64_t bytes = 0;
    Folder()
    {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/tkbench-XXXXXX";
        root = ::mkdtemp(tmpl);
        for (const char* d : {"/SCENARIO", "/MAP", "/SOUND", "/SMACK", "/logs"})
            std::filesystem::create_directories(root + d);
        WriteFile(root + "/MAP/rome.png", "\x89PNG\r\n\x1a\n");
        WriteFile(root + "/SOUND/theme.mp3", "mp3");
        WriteFile(root + "/SCENARIO/intro.txt", "A campaign\r\n");
        for (int c = 0; c < kCampaigns; ++c) {
            auto cam = std::make_unique<FileCAM>();
            cam->scenarioCount = kScenarios;
            std::strcpy(cam->introName, "intro");
            for (int k = 0; k < kScenarios; ++k) {
                SCamScenario& e = cam->scenario[k];
                const std::string name = "c" + std::to_string(c) + "s" + std::to_string(k);
                std::strcpy(e.name, name.c_str());
                std::strcpy(e.text, name.c_str());
                std::strcpy(e.music, "theme");
                const std::string scen = root + "/SCENARIO/" + name + ".xscn";
                const std::string x = Xscn(name.c_str());
                WriteFile(scen, x);
                WriteFile(root + "/SCENARIO/" + name + ".txt", "brief\r\n");
                files.push_back(scen);
                bytes += static_cast<int64_t>(x.size());
            }
            CByteWriter out;
            WriteXcamData(out, cam.get());
            const std::string camPath = root + "/SCENARIO/cam" + std::to_string(c) + ".xcam";
            WriteFile(camPath, std::string(out.Data().begin(), out.Data().end()));
            files.push_back(camPath);
            bytes += static_cast<int64_t>(out.Data().size());
        }
    }
    ~Folder() { std::filesystem::remove_all(root); }
};

Folder& TheFolder()
{
    static Folder f;
    return f;
}

void BM_CheckCampaignFolder(benchmark::State& state)
{
    Folder& f = TheFolder();
    theSettings.GameFolder = (f.root + "/").c_str();
    theSettings.EFileFolder = (f.root + "/").c_str();
    theSettings.LogFolder = (f.root + "/logs/").c_str();
    for (auto _ : state) {
        // A new checker per iteration keeps results of one scan out of the next; its construction
        // is timed too.
        CamChecker checker;
        checker.SetFolders(CString(), CString(), CString());
        benchmark::DoNotOptimize(checker.ScanCampaigns(CString()));
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
}
BENCHMARK(BM_CheckCampaignFolder)->Unit(benchmark::kMillisecond);

// The physical baseline: the same campaign and scenario files read whole.
void BM_ReadRaw(benchmark::State& state)
{
    Folder& f = TheFolder();
    // One fread takes at most this many bytes, so a larger file would be cut short while f.bytes
    // still counted it whole.
    std::vector<char> buf(70000);
    for (auto _ : state) {
        for (const std::string& file : f.files) {
            FILE* fp = std::fopen(file.c_str(), "rb");
            benchmark::DoNotOptimize(std::fread(buf.data(), 1, buf.size(), fp));
            std::fclose(fp);
        }
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
}
BENCHMARK(BM_ReadRaw)->Unit(benchmark::kMillisecond);

} // namespace

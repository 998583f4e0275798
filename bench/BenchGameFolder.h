// A temporary game folder for the benches that walk scenario files: SCENARIO/ and logs/ below a
// fresh folder in /tmp, the program's folders pointed at it, and everything removed at the end.
#pragma once
#include "core/BatchWriter.h"

#include "core/CSet.h"
#include "data/CScenFile.h"
#include "data/FileCAM.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

struct BenchGameFolder {
    std::string root;
    std::vector<std::string> files; // the scenario files written, in order
    int64_t bytes = 0;              // their total size

    BenchGameFolder()
    {
        char tmpl[] = "/tmp/tkbench-XXXXXX";
        root = ::mkdtemp(tmpl);
        std::filesystem::create_directories(root + "/SCENARIO");
        std::filesystem::create_directories(root + "/logs");
        theSettings.EFileFolder = (root + "/").c_str();
        theSettings.GameFolder = (root + "/").c_str();
        theSettings.LogFolder = (root + "/logs/").c_str();
        theSettings.Options2 |= kOpt2SkipOKs;
    }
    ~BenchGameFolder() { std::filesystem::remove_all(root); }
    BenchGameFolder(const BenchGameFolder&) = delete;
    BenchGameFolder& operator=(const BenchGameFolder&) = delete;

    // Writes the scenario as SCENARIO/<name>.xscn and counts its bytes.
    void AddScenario(CScenFile& s, const std::string& name)
    {
        const std::string file = root + "/SCENARIO/" + name + ".xscn";
        s.WriteXscnFile(file.c_str());
        files.push_back(file);
        bytes += static_cast<int64_t>(std::filesystem::file_size(file));
    }

    // Saves the campaign as SCENARIO/camp.xcam with its first `count` entries and loads it back,
    // so that it is held as the program holds a loaded campaign.
    void SaveCampaign(FileCAM& cam, int count) const
    {
        cam.scenarioCount = static_cast<decltype(cam.scenarioCount)>(count);
        const std::string path = root + "/SCENARIO/camp.xcam";
        if (!cam.Save(path.c_str(), TRUE))
            std::abort(); // the fixture could not be written
        CString p = path.c_str();
        cam.Load(p, TRUE);
    }

    // The physical baseline of the tools that read whole scenarios: the same files read raw.
    void ReadRaw(benchmark::State& state) const
    {
        std::vector<char> buf(1 << 22);
        for (auto _ : state) {
            for (const std::string& file : files) {
                FILE* fp = std::fopen(file.c_str(), "rb");
                benchmark::DoNotOptimize(std::fread(buf.data(), 1, buf.size(), fp));
                std::fclose(fp);
            }
        }
        state.SetBytesProcessed(state.iterations() * bytes);
    }

    // The physical baseline of the tools that rewrite scenarios safely: each file read whole and
    // written back through a temporary file that replaces it.
    void ReadWriteRaw(benchmark::State& state) const
    {
        std::vector<char> buf(1 << 22);
        for (auto _ : state) {
            for (const std::string& file : files) {
                FILE* fp = std::fopen(file.c_str(), "rb");
                const size_t n = std::fread(buf.data(), 1, buf.size(), fp);
                std::fclose(fp);
                const std::string tmp = file + ".tmp";
                FILE* out = std::fopen(tmp.c_str(), "wb");
                std::fwrite(buf.data(), 1, n, out);
                std::fflush(out);
                ::fsync(::fileno(out));
                std::fclose(out);
                std::rename(tmp.c_str(), file.c_str());
            }
        }
        state.SetBytesProcessed(state.iterations() * bytes);
    }

    static void Write(const std::string& f, const std::string& text)
    {
        FILE* fp = std::fopen(f.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), fp);
        std::fclose(fp);
    }
};

// A batch tool's writer over the files a bench rewrites, without a document to ask.
class CBenchBatchWriter final : public CBatchWriter {
public:
    explicit CBenchBatchWriter(std::vector<CString> paths) { Open(std::move(paths), true); }
};

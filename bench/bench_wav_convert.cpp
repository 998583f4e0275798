// Turning the old raw sample files into .wav files is a header and a block copy: it should run
// at the speed of copying the same bytes, which is the baseline beside it.
#include "core/MediaPlayback.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr size_t kMusBytes = 8 << 20; // eight megabytes of music, about three minutes

struct Music {
    std::string root;
    std::string mus;
    Music()
    {
        char tmpl[] = "/tmp/tkbench-XXXXXX";
        root = ::mkdtemp(tmpl);
        mus = root + "/theme.mus";
        std::vector<char> samples(kMusBytes);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<char>(i * 31);
        std::ofstream(mus, std::ios::binary)
            .write(samples.data(), static_cast<std::streamsize>(samples.size()));
    }
    ~Music() { std::filesystem::remove_all(root); }
};

void BM_ConvertMusToWav(benchmark::State& state)
{
    static Music music;
    const std::string wav = music.root + "/theme.wav";
    for (auto _ : state)
        benchmark::DoNotOptimize(ConvertMusToWav(music.mus.c_str(), wav.c_str(), TRUE));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kMusBytes));
}
BENCHMARK(BM_ConvertMusToWav)->Unit(benchmark::kMillisecond);

// The baseline: the same bytes read and written through the same safe save path.
void BM_CopySameBytes(benchmark::State& state)
{
    static Music music;
    const std::string copy = music.root + "/copy.bin";
    for (auto _ : state) {
        std::vector<uint8_t> bytes;
        plat::ReadWholeFile(music.mus.c_str(), bytes);
        benchmark::DoNotOptimize(plat::WriteWholeFile(copy.c_str(), bytes));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kMusBytes));
}
BENCHMARK(BM_CopySameBytes)->Unit(benchmark::kMillisecond);

} // namespace

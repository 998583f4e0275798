// Drawing the 60 x 70 grid template (a 2700 x 3500 picture, every hex outlined) beside a copy of
// the same picture's pixels.
#include "analysis/MapSizeTools.h"
#include "platform/image/CImage.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

void BM_DrawGridTemplate(benchmark::State& state)
{
    for (auto _ : state) {
        CImage pic;
        DrawGridTemplate(pic, 70, 60);
        benchmark::DoNotOptimize(pic.GetBits());
    }
    state.SetBytesProcessed(state.iterations() * 2700LL * 3500 * 3);
}
BENCHMARK(BM_DrawGridTemplate)->Unit(benchmark::kMillisecond);

// The physical floor: the same pixels copied once.
void BM_GridTemplatePixelsCopy(benchmark::State& state)
{
    const size_t bytes = 2700ULL * 3500 * 3;
    std::vector<unsigned char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_GridTemplatePixelsCopy)->Unit(benchmark::kMillisecond);

} // namespace

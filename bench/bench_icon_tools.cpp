// The icon tools' readers: the description file of a 5,000-icon library read into the map,
// beside reading the same file's bytes raw and finding its lines; the usage counts of 4,000
// equipment entries (four icon names each, looked up in the library's directory), beside
// walking the same icon name bytes raw.
#include "core/CSet.h"
#include "data/FileEQP.h"
#include "icons/CDat2.h"
#include "icons/IconDescriptions.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/ByteIO.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kIcons = 5000;
constexpr int kEntries = 4000;

std::string IconName(int i)
{
    char b[16];
    std::snprintf(b, sizeof b, "IC%04d", i);
    return b;
}

struct Fixture {
    std::string dir;
    std::string csv;
    Fixture()
    {
        char tmpl[] = "/tmp/tkbench-icontools-XXXXXX";
        dir = ::mkdtemp(tmpl);
        dir += "/";
        csv = dir + "HalvIconsLoc.csv";
        std::string text = "*ICON;DESCRIPTION;COLOR;TYPE;COUNTRY;CHASSIS;ICONSTYLE\r\n";
        std::vector<SDatEntry> entries;
        for (int i = 0; i < kIcons; ++i) {
            text += IconName(i) + ".SHP;Medium tank of the late war, model " + std::to_string(i) +
                    ";grey;tank;Germany;Panzer IV;Late\r\n";
            // A 9-frame sprite's count is all the directory reads of an entry.
            CByteWriter w;
            w.Bytes("1.10", 4);
            w.U32(9);
            entries.push_back(SDatEntry{CString(IconName(i) + ".SHP"), w.Data()});
        }
        if (!plat::WriteWholeFile(csv.c_str(), text.data(), text.size()))
            std::abort(); // the fixture could not be written
        const std::vector<uint8_t> dat = BuildDatArchive(entries);
        if (!plat::WriteWholeFile((dir + "HalvIconsLoc.dat").c_str(), dat))
            std::abort(); // the fixture could not be written
        theSettings.GameFolder = dir.c_str();
        theSettings.EFileFolder = dir.c_str();
        theIconLib.Load(CString(), TRUE);

        theFileEQP.SetSize(kEntries);
        for (int i = 0; i < kEntries; ++i) {
            SEqp& e = theFileEQP.entries[i];
            for (int s = 0; s < 4; ++s) {
                std::memset(e.IconField(s), 0, 8);
                // Most entries use one icon for every set, some a second one for winter.
                const std::string n = IconName((s == 1 && i % 5 == 0) ? (i + 1) % kIcons : i % kIcons);
                std::memcpy(e.IconField(s), n.data(), n.size());
            }
        }
    }
    ~Fixture()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Fixture& Data()
{
    static Fixture f;
    return f;
}

void BM_ReadIconDescriptions(benchmark::State& state)
{
    Fixture& f = Data();
    const auto bytes = std::filesystem::file_size(f.csv);
    for (auto _ : state) {
        IconDescMap map;
        benchmark::DoNotOptimize(ReadIconDescriptionFile(f.csv.c_str(), &map));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ReadIconDescriptions)->Unit(benchmark::kMillisecond);

void BM_ReadIconDescriptionsRaw(benchmark::State& state)
{
    Fixture& f = Data();
    const auto bytes = std::filesystem::file_size(f.csv);
    for (auto _ : state) {
        std::vector<uint8_t> raw;
        plat::ReadWholeFile(f.csv.c_str(), raw);
        size_t lines = 0;
        const uint8_t* p = raw.data();
        const uint8_t* end = p + raw.size();
        while (p < end && (p = static_cast<const uint8_t*>(std::memchr(p, '\n', end - p))) != nullptr) {
            ++lines;
            ++p;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ReadIconDescriptionsRaw)->Unit(benchmark::kMillisecond);

void BM_CountIconUses(benchmark::State& state)
{
    Data();
    for (auto _ : state) {
        std::map<CString, int> counts;
        benchmark::DoNotOptimize(CountIconUses(&counts));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kEntries));
}
BENCHMARK(BM_CountIconUses)->Unit(benchmark::kMillisecond);

void BM_CountIconUsesRaw(benchmark::State& state)
{
    Data();
    for (auto _ : state) {
        uint64_t sum = 0;
        for (int i = 0; i < kEntries; ++i) {
            char names[4][8];
            std::memcpy(names, theFileEQP.entries[i].IconField(0), sizeof names);
            for (const auto& n : names)
                sum += static_cast<uint8_t>(n[0]) + static_cast<uint8_t>(n[5]);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kEntries));
}
BENCHMARK(BM_CountIconUsesRaw)->Unit(benchmark::kMillisecond);

} // namespace

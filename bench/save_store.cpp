#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/quiet_main.hpp"
#include "engine/io/file_writer.hpp"
#include "engine/io/files.hpp"
#include "engine/io/log.hpp"
#include "engine/math/vec.hpp"
#include "game/save/save_load.hpp"

namespace {

// A fresh data folder and a store of ten entries like the game's: the level and nine offsets.
class StoreOfTen {
public:
    StoreOfTen() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cc-bench-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        engine::DataFolder::Set(folder_);
        engine::Log::SetQuiet(true);
        SaveLoad::Reset();
        SaveLoad::Save(SaveKeys::_level.Key, 17);
        for (int i = 0; i < 9; ++i) {
            float f = static_cast<float>(i);
            SaveLoad::Save("Panel" + std::to_string(i) + "_defaultOffset",
                           engine::Vec3{f * 0.1f, -f / 3.0f, 12.5f + f});
        }
        SaveLoad::SaveProgress();
    }
    ~StoreOfTen() {
        SaveLoad::Reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

private:
    std::string folder_;
};

// Serialise, digest and replace the file atomically (temporary file, fsync, rename, folder fsync),
// the writer thread's part included; the level changes each time, as a save with the file's own
// bytes writes nothing.
void BM_SaveProgressOfTenEntries(benchmark::State& state) {
    StoreOfTen store;
    int level = 17;
    for (auto _ : state) {
        SaveLoad::Save(SaveKeys::_level.Key, level ^= 1);
        SaveLoad::SaveProgress();
        engine::FileWriter::Wait();
    }
}
BENCHMARK(BM_SaveProgressOfTenEntries)->Unit(benchmark::kMicrosecond);

// The first fetch of a process: read, parse and verify the file, then read the level back.
void BM_FirstFetchOfAProcess(benchmark::State& state) {
    StoreOfTen store;
    for (auto _ : state) {
        SaveLoad::Reset();
        benchmark::DoNotOptimize(SaveLoad::Fetch(SaveKeys::_level));
    }
}
BENCHMARK(BM_FirstFetchOfAProcess)->Unit(benchmark::kMicrosecond);

// The first fetch of a process from a file of many entries: its time should grow linearly.
void BM_FirstFetchOfManyEntries(benchmark::State& state) {
    StoreOfTen store;
    for (int i = 0; i < state.range(0); ++i)
        SaveLoad::Save("Key" + std::to_string(i), i);
    SaveLoad::SaveProgress();
    for (auto _ : state) {
        SaveLoad::Reset();
        benchmark::DoNotOptimize(SaveLoad::Fetch(SaveKeys::_level));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FirstFetchOfManyEntries)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 18)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunQuietly(argc, argv);
}

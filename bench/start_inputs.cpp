// The game's first steps before its window opens: the shipped levels file parsed and checked,
// and the UI font read and baked.
#include <benchmark/benchmark.h>

#include <string>

#include "content/level_data.hpp"
#include "engine/io/files.hpp"
#include "engine/ui/font.hpp"

namespace {

void BM_ParseShippedLevels(benchmark::State& state) {
    std::string error;
    // Read once, outside the loop, so only parsing and checking are timed and not the disk.
    auto text =
        engine::Files::ReadText(CC_CONTENT_DIR "/levels.json", &error, engine::kInputFileLimit);
    if (!text) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        auto file = ParseLevels(*text, "levels.json", error);
        if (!file) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(file);
    }
    // Total bytes parsed over all iterations, from which the library derives a throughput that
    // stays comparable when the levels file grows.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text->size()));
}
BENCHMARK(BM_ParseShippedLevels)->Unit(benchmark::kMillisecond);

void BM_LoadFont(benchmark::State& state) {
    for (auto _ : state) {
        // Here the file read is inside the loop, so each iteration pays for reading as well as
        // baking.
        auto font = engine::Font::Load(CC_FONT_FILE);
        if (!font) {
            state.SkipWithError("the font did not load");
            return;
        }
        benchmark::DoNotOptimize(font);
    }
}
BENCHMARK(BM_LoadFont)->Unit(benchmark::kMillisecond);

}  // namespace

// The library's plain main is enough: neither benchmark loads a scene or touches saved data, so no
// process reset is needed.
BENCHMARK_MAIN();

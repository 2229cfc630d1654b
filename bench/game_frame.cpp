/*
 * Times whole frame steps of the real game scene, without drawing, from the point where the
 * autoplay has climbed three sections. The autoplay ends with that setup call, so the timed frames
 * get no further input from it.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "bench/support/alloc_counter.hpp"
#include "bench/support/game_climb.hpp"
#include "bench/support/process.hpp"
#include "bench/support/quiet_main.hpp"
#include "engine/io/files.hpp"
#include "engine/io/log.hpp"
#include "engine/loop/frame_loop.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_GameLogicFrameMidClimb(benchmark::State& state) {
    bench_support::ClimbToThirdSection();
    std::size_t before = bench_support::allocations.load();
    std::int64_t frames = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine::FrameLoop::Step(kFrame);
        ++frames;
    }
    // Wall time over the whole loop feeds the percentage below: 83.3 us per frame gives 83.3e-6 *
    // 120 * 100, about 1.
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench_support::allocations.load() - before) /
        static_cast<double>(frames ? frames : 1);
    // A 120 Hz frame lasts 8333 us; the goal is 1 % of it.
    state.counters["pct_of_120Hz_frame"] =
        elapsed.count() / static_cast<double>(frames ? frames : 1) * 120.0 * 100.0;
    bench_support::ResetProcess();
}
BENCHMARK(BM_GameLogicFrameMidClimb)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunQuietly(argc, argv);
}

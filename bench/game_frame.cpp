#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/support/alloc_counter.hpp"
#include "content/autoplay.hpp"
#include "content/game_scene.hpp"
#include "engine/io/files.hpp"
#include "engine/io/log.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/frame_loop.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/gameplay/castle.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game scene of a mid-game level, played by the autoplay until the player is half way up.
void ClimbHalfWay() {
    engine::FrameLoop::ResetAll();
    engine::FrameLoop::SetInputStage(&engine::UiSystem::Update);
    std::string error;
    auto levels = LoadLevels(CC_CONTENT_DIR "/levels.json", error);
    if (!levels) throw std::runtime_error(error);
    RegisterGameScene(*levels);
    engine::SceneManager::LoadScene(kGameSceneName);
    Autoplay autoplay({1, ""});
    float time = 0;
    for (int frame = 0; frame < 60 * 60; ++frame, time += kFrame) {
        autoplay.Update(time, engine::Screen::width(), engine::Screen::height(), {});
        engine::FrameLoop::Step(kFrame);
        Castle* castle = engine::SceneManager::ActiveScene()->FindFirstOfType<Castle>();
        if (castle && castle->startIndex >= 3) return;
    }
    throw std::runtime_error("the autoplay did not get half way up");
}

void BM_GameLogicFrameMidClimb(benchmark::State& state) {
    ClimbHalfWay();
    std::size_t before = bench_support::allocations.load();
    std::int64_t frames = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine::FrameLoop::Step(kFrame);
        ++frames;
    }
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench_support::allocations.load() - before) /
        static_cast<double>(frames ? frames : 1);
    // A 120 Hz frame lasts 8333 us; the goal is 1 % of it.
    state.counters["pct_of_120Hz_frame"] =
        elapsed.count() / static_cast<double>(frames ? frames : 1) * 120.0 * 100.0;
    engine::FrameLoop::ResetAll();
}
BENCHMARK(BM_GameLogicFrameMidClimb)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetQuiet(true);
    engine::DataFolder::Set(std::filesystem::temp_directory_path().string());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

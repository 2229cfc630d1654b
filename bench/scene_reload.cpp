#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/process.hpp"
#include "bench/support/quiet_main.hpp"
#include "content/game_scene.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/core/authored_names.hpp"
#include "game/save/save_load.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The frame that replaces the game scene with the next level's: the old scene destroyed whole,
// the new one built, created, enabled and started, and its first frame stepped, as after the
// end panel's next control. Goal: at most 20 ms, with the shipped file (argument 0) and with one
// of the most levels a file may hold, the shipped ones over and over.
void BM_ReloadGameSceneLevelToLevel(benchmark::State& state) {
    bench_support::ResetProcess();
    engine::FrameLoop::SetInputStage(&engine::UiSystem::Update);
    std::string error;
    auto levels = LoadLevels(CC_CONTENT_DIR "/levels.json", error);
    if (!levels) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto shipped = levels->levels;
    for (std::size_t i = shipped.size(); i < static_cast<std::size_t>(state.range(0)); ++i)
        levels->levels.push_back(shipped[i % shipped.size()]);
    RegisterGameScene(*levels);
    engine::SceneManager::LoadScene(SceneNames::GameScene);
    engine::FrameLoop::Step(kFrame);
    int level = 1;
    for (auto _ : state) {
        state.PauseTiming();
        SaveLoad::Save(SaveKeys::_level.Key, ++level);
        engine::SceneManager::LoadScene(SceneNames::GameScene);
        state.ResumeTiming();
        engine::FrameLoop::Step(kFrame);
    }
    bench_support::ResetProcess();
}
BENCHMARK(BM_ReloadGameSceneLevelToLevel)
    ->Arg(0)
    ->Arg(static_cast<int64_t>(kMaxLevels))
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunQuietly(argc, argv);
}

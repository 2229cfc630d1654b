#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.hpp"
#include "bench/support/process.hpp"
#include "bench/support/quiet_main.hpp"
#include "content/game_scene.hpp"
#include "engine/device/screen.hpp"
#include "engine/io/files.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/shared_asset.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/core/authored_names.hpp"
#include "game/core/generic_variable.hpp"
#include "game/tools/autoplay.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLevels = 3;
constexpr int kFrameLimit = 60 * 60 * kLevels;

// A data folder of the run's own, as a new player has it, removed afterwards.
class FreshFolder {
public:
    FreshFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cc-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        engine::DataFolder::Set(path_);
    }
    ~FreshFolder() {
        bench_support::ResetProcess();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

private:
    std::string path_;
};

struct RunFigures {
    int activeFrames = 0;
    int allocatingActiveFrames = 0;
    std::size_t activeAllocations = 0;
    std::vector<double> completeFrameMs;  // each level-complete frame's main-thread time
};

bool LevelCompleteAnnounced() {
    auto* state = engine::Assets::Find<GameStateVariable>(AssetNames::GameState);
    return state && state->Value() == GameState::LevelComplete;
}

// The autoplay through three levels of the shipped game, its levels file repeated `copies`
// times (a large file makes a large scene), counting each frame's main-thread allocations; a
// frame that applies a scene load is a load frame and not counted.
RunFigures PlayThreeLevels(int copies) {
    bench_support::ResetProcess();
    FreshFolder folder;
    engine::FrameLoop::SetInputStage(&engine::UiSystem::Update);
    std::string error;
    auto levels = LoadLevels(CC_CONTENT_DIR "/levels.json", error);
    if (!levels) throw std::runtime_error(error);
    const std::vector<LevelData> shipped = levels->levels;
    for (int i = 1; i < copies; ++i)
        levels->levels.insert(levels->levels.end(), shipped.begin(), shipped.end());
    RegisterGameScene(*levels);
    engine::SceneManager::LoadScene(SceneNames::GameScene);
    Autoplay autoplay({kLevels, ""});
    RunFigures figures;
    float time = 0;
    for (int frame = 0; frame < kFrameLimit && !autoplay.finished(); ++frame, time += kFrame) {
        autoplay.Update(time, engine::Screen::width(), engine::Screen::height(), {});
        bool loads = engine::SceneManager::loadPending();
        bool wasComplete = LevelCompleteAnnounced();
        std::size_t before = bench_support::allocations.load();
        auto start = Clock::now();
        engine::FrameLoop::Step(kFrame);
        std::chrono::duration<double, std::milli> took = Clock::now() - start;
        std::size_t made = bench_support::allocations.load() - before;
        if (!loads && !wasComplete && LevelCompleteAnnounced())
            figures.completeFrameMs.push_back(took.count());
        if (loads) continue;
        ++figures.activeFrames;
        figures.activeAllocations += made;
        if (made > 0) ++figures.allocatingActiveFrames;
    }
    if (!autoplay.finished()) throw std::runtime_error("the autoplay did not finish three levels");
    return figures;
}

// Per run: `allocating_frames` of `active_frames` (frames of play that load no scene) allocate
// on the main thread (goal 0); `complete_frame_ms_max` is the slowest level-complete frame's
// main-thread time (goal at most 1 ms). The argument is the number of copies of the levels file.
void BM_AutoplayThreeLevels(benchmark::State& state) {
    RunFigures total;
    int runs = 0;
    for (auto _ : state) {
        RunFigures run = PlayThreeLevels(static_cast<int>(state.range(0)));
        total.activeFrames += run.activeFrames;
        total.allocatingActiveFrames += run.allocatingActiveFrames;
        total.activeAllocations += run.activeAllocations;
        total.completeFrameMs.insert(total.completeFrameMs.end(), run.completeFrameMs.begin(),
                                     run.completeFrameMs.end());
        ++runs;
    }
    double perRun = runs ? 1.0 / runs : 0;
    state.counters["active_frames"] = total.activeFrames * perRun;
    state.counters["allocating_frames"] = total.allocatingActiveFrames * perRun;
    state.counters["allocs"] = static_cast<double>(total.activeAllocations) * perRun;
    auto& ms = total.completeFrameMs;
    if (!ms.empty()) {
        std::sort(ms.begin(), ms.end());
        state.counters["complete_frame_ms_max"] = ms.back();
        state.counters["complete_frame_ms_median"] = ms[ms.size() / 2];
    }
}
BENCHMARK(BM_AutoplayThreeLevels)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunQuietly(argc, argv);
}

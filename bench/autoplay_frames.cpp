#include <benchmark/benchmark.h>
#include <time.h>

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
    std::vector<double> completeFrameMs;     // each level-complete frame's time on the clock
    std::vector<double> completeFrameCpuMs;  // and the main thread's processor time in it
};

// The processor time this thread has used, immune to the waits of a busy machine.
double ThreadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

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
        double cpuStart = ThreadCpuMs();
        auto start = Clock::now();
        engine::FrameLoop::Step(kFrame);
        std::chrono::duration<double, std::milli> took = Clock::now() - start;
        double cpu = ThreadCpuMs() - cpuStart;
        std::size_t made = bench_support::allocations.load() - before;
        if (!loads && !wasComplete && LevelCompleteAnnounced()) {
            figures.completeFrameMs.push_back(took.count());
            figures.completeFrameCpuMs.push_back(cpu);
        }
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
        total.completeFrameCpuMs.insert(total.completeFrameCpuMs.end(),
                                        run.completeFrameCpuMs.begin(),
                                        run.completeFrameCpuMs.end());
        ++runs;
    }
    double perRun = runs ? 1.0 / runs : 0;
    state.counters["active_frames"] = total.activeFrames * perRun;
    state.counters["allocating_frames"] = total.allocatingActiveFrames * perRun;
    state.counters["allocs"] = static_cast<double>(total.activeAllocations) * perRun;
    auto report = [&state](const char* name, std::vector<double>& ms) {
        if (ms.empty()) return;
        std::sort(ms.begin(), ms.end());
        state.counters[std::string(name) + "_max"] = ms.back();
        state.counters[std::string(name) + "_median"] = ms[ms.size() / 2];
    };
    report("complete_frame_ms", total.completeFrameMs);
    report("complete_frame_cpu_ms", total.completeFrameCpuMs);
}
BENCHMARK(BM_AutoplayThreeLevels)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunQuietly(argc, argv);
}

#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.hpp"
#include "bench/support/process.hpp"
#include "bench/support/quiet_main.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tween/tween.hpp"

namespace {

constexpr int kTweens = 1000;
constexpr float kFrame = 1.0f / 60.0f;

// One node per tween, a quarter each moving along x, moving along y, turning and scaling (the
// kinds the game uses), each long enough to stay active for the whole run.
void StartThousandTweens() {
    bench_support::ResetProcess();
    engine::SceneManager::Register("tweens", [](engine::Scene& s) {
        for (int i = 0; i < kTweens; ++i) {
            engine::SceneNode& n = s.CreateNode("n");
            float f = static_cast<float>(i);
            switch (i % 4) {
                case 0:
                    engine::Tweens::MoveX(n, f + 1, 1e6f);
                    break;
                case 1:
                    engine::Tweens::MoveY(n, f, 1e6f);
                    break;
                case 2:
                    engine::Tweens::LocalRotate(n, {0, f, 0}, 1e6f);
                    break;
                default:
                    engine::Tweens::Scale(n, 2, 1e6f).SetEase(engine::Ease::InOutQuad);
                    break;
            }
        }
    });
    engine::SceneManager::LoadScene("tweens");
    // The frame that loads the scene makes the tweens; they move from the next one on.
    engine::FrameLoop::Step(kFrame);
    engine::FrameLoop::Step(kFrame);
}

// Goal: at most 35 us a frame for 1,000 active tweens.
void BM_StepThousandActiveTweens(benchmark::State& state) {
    StartThousandTweens();
    if (engine::Tweens::ActiveCount() != kTweens) {
        state.SkipWithError("the tweens are not all active");
        return;
    }
    std::size_t before = bench_support::allocations.load();
    for (auto _ : state)
        engine::Tweens::Step(kFrame, kFrame);
    if (engine::SceneManager::ActiveScene()->GetRoot(0).position().x <= 0)
        state.SkipWithError("the tweens did not move");
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench_support::allocations.load() - before),
                           benchmark::Counter::kAvgIterations);
    bench_support::ResetProcess();
}
BENCHMARK(BM_StepThousandActiveTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunQuietly(argc, argv);
}

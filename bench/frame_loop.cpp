/*
 * Measures what the frame loop adds when it steps a scene of 1000 components that do no work of
 * their own. The scene is loaded and stepped past its start before timing begins. After the timed
 * frames, the same components are called directly for as many frames, and the ratio of the two
 * times becomes a counter. That comparison needs the scene still active, so the final reset comes
 * last.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/support/alloc_counter.hpp"
#include "bench/support/process.hpp"
#include "bench/support/quiet_main.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/scene/scene_manager.hpp"

namespace {

// Overrides nothing, so each call lands in the base class's callback and the cost measured is
// mostly that of getting there.
class Idle : public engine::SceneComponent {};

constexpr int kNodes = 1000;
// One fixed step per frame: every component gets OnFixedStep, OnFrame and OnLateFrame.
constexpr float kFrameTime = 0.02f;
// Holds only while kFrameTime yields one fixed step per frame; with two, each component would get
// 4 callbacks.
constexpr int kCallbacksPerComponent = 3;

void LoadIdleScene() {
    bench_support::ResetProcess();
    engine::SceneManager::Register("bench", [](engine::Scene& s) {
        for (int i = 0; i < kNodes; ++i)
            s.CreateNode("n").AddComponent<Idle>();
    });
    engine::SceneManager::LoadScene("bench");
    for (int i = 0; i < 3; ++i)
        engine::FrameLoop::Step(kFrameTime);  // past loading and starts
}

// The same virtual calls on the same components from a plain loop: seconds per frame.
double PlainLoopSeconds(std::int64_t frames) {
    std::vector<engine::SceneComponent*> components;
    engine::Scene& scene = *engine::SceneManager::ActiveScene();
    // Relies on every root having a component, as LoadIdleScene gives it: front() on an empty list
    // is undefined.
    for (int i = 0; i < scene.rootCount(); ++i)
        components.push_back(scene.GetRoot(i).components().front().get());
    auto start = std::chrono::steady_clock::now();
    for (std::int64_t f = 0; f < frames; ++f) {
        for (engine::SceneComponent* c : components)
            c->OnFixedStep();
        for (engine::SceneComponent* c : components)
            c->OnFrame();
        for (engine::SceneComponent* c : components)
            c->OnLateFrame();
        benchmark::ClobberMemory();
    }
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / static_cast<double>(frames);
}

void BM_FrameOf1000Components(benchmark::State& state) {
    LoadIdleScene();
    std::size_t before = bench_support::allocations.load();
    std::int64_t frames = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine::FrameLoop::Step(kFrameTime);
        ++frames;
    }
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // Read before PlainLoopSeconds runs, because the vector it fills allocates on this same
    // thread.
    std::size_t allocated = bench_support::allocations.load() - before;
    double frameSeconds = elapsed.count() / static_cast<double>(frames ? frames : 1);
    state.counters["x_plain_loop"] = frameSeconds / PlainLoopSeconds(frames ? frames : 1);
    // A rate inverted is time per callback: 1000 frames make 3,000,000 callbacks, and over 0.03 s
    // that is 1e-8 s, or 10 ns.
    state.counters["ns_per_callback"] =
        benchmark::Counter(static_cast<double>(frames) * kNodes * kCallbacksPerComponent,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocated) / static_cast<double>(frames ? frames : 1);
    bench_support::ResetProcess();
}
BENCHMARK(BM_FrameOf1000Components)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunQuietly(argc, argv);
}

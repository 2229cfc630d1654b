/*
 * Times one GameEvent raise that reaches 100 listeners and sets it beside direct virtual calls on
 * the same responders. LoadListeners resets the process, builds a scene whose nodes each hold a
 * responder wired to a listener, and hands back the event along with the responder pointers. The
 * benchmark then alternates batches of raises and plain calls, sums both times and turns them into
 * counters. The scene must stay loaded until the timing ends, since the pointers refer to
 * components inside it.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "bench/support/alloc_counter.hpp"
#include "bench/support/process.hpp"
#include "bench/support/quiet_main.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/shared_asset.hpp"
#include "game/core/game_event.hpp"
#include "game/core/game_event_listener.hpp"
#include "game/core/game_state.hpp"
#include "game/core/i_generic_callback.hpp"

namespace {

constexpr int kListeners = 100;

// A responder that does as little as a responder can: it reads nothing and counts the call.
class Counting : public engine::SceneComponent, public IGenericCallback {
public:
    void OnEventRaisedCallback(engine::ObjectArray param) override {
        // Marks the argument as used, so the compiler can't drop the work of passing it from
        // either timed loop.
        benchmark::DoNotOptimize(param);
        ++calls;
    }
    std::int64_t calls = 0;
};

GameEvent& LoadListeners(std::vector<IGenericCallback*>& responders) {
    bench_support::ResetProcess();
    GameEvent& event = engine::Assets::Create<GameEvent>("Event-State");
    // The builder captures the event and `responders` by reference, so the load is completed
    // below, while both are still alive.
    engine::SceneManager::Register("bench", [&](engine::Scene& s) {
        for (int i = 0; i < kListeners; ++i) {
            engine::SceneNode& n = s.CreateNode("listener");
            Counting& responder = n.AddComponent<Counting>();
            GameEventListener& listener = n.AddComponent<GameEventListener>();
            listener.Event = &event;
            listener.Response.Add(responder, &Counting::OnEventRaisedCallback);
            responders.push_back(&responder);
        }
    });
    engine::SceneManager::LoadScene("bench");
    engine::SceneManager::ApplyPendingLoad();
    return event;
}

// A raise to 100 listeners against the floor, the same virtual calls on the same responders from
// a plain loop, timed in turns of kBatch each so both see the same caches and load. The reported
// time is the raise's; `x_plain_loop` is the ratio.
void BM_RaiseTo100Listeners(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int kBatch = 64;
    std::vector<IGenericCallback*> responders;
    GameEvent& event = LoadListeners(responders);
    // Built once, before the allocation count is read, so making the payload shows up in neither
    // the time nor the allocations.
    const engine::ObjectArray payload = GameStatePayload(GameState::Gameplay);
    Clock::duration raiseTotal{}, plainTotal{};
    std::int64_t raises = 0;
    const std::size_t before = bench_support::allocations.load();
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            event.Raise(payload);
        auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            for (IGenericCallback* r : responders)
                r->OnEventRaisedCallback(payload);
        auto t2 = Clock::now();
        raiseTotal += t1 - t0;
        plainTotal += t2 - t1;
        raises += kBatch;
        // Manual timing leaves the plain loop out of the reported figure. Dividing by kBatch makes
        // it the time of one raise: a batch of 64 us reports 1 us.
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() / kBatch);
    }
    const std::size_t allocated = bench_support::allocations.load() - before;
    const double raiseSeconds = std::chrono::duration<double>(raiseTotal).count();
    // 6400 raises reach 640,000 listeners; if they took 6.4 ms in total, this gives 10 ns.
    state.counters["ns_per_listener_call"] =
        raises ? raiseSeconds * 1e9 / static_cast<double>(raises * kListeners) : 0.0;
    state.counters["x_plain_loop"] =
        plainTotal.count() > 0 ? raiseSeconds / std::chrono::duration<double>(plainTotal).count()
                               : 0.0;
    state.counters["allocs_per_raise"] =
        static_cast<double>(allocated) / static_cast<double>(raises ? raises : 1);
    bench_support::ResetProcess();
}
BENCHMARK(BM_RaiseTo100Listeners)->Unit(benchmark::kNanosecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunQuietly(argc, argv);
}

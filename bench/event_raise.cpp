#include <benchmark/benchmark.h>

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
#include "game/core/i_generic_callback.hpp"
#include "game/flow/game_state.hpp"

namespace {

constexpr int kListeners = 100;

// A responder that does as little as a responder can: it reads nothing and counts the call.
class Counting : public engine::SceneComponent, public IGenericCallback {
public:
    void OnEventRaisedCallback(engine::ObjectArray param) override {
        benchmark::DoNotOptimize(param);
        ++calls;
    }
    std::int64_t calls = 0;
};

GameEvent& LoadListeners(std::vector<IGenericCallback*>& responders) {
    bench_support::ResetProcess();
    GameEvent& event = engine::Assets::Create<GameEvent>("Event-State");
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

void BM_RaiseTo100Listeners(benchmark::State& state) {
    std::vector<IGenericCallback*> responders;
    GameEvent& event = LoadListeners(responders);
    const engine::ObjectArray payload = GameStatePayload(GameState::Gameplay);
    std::int64_t raises = 0;
    const std::size_t before = bench_support::allocations.load();
    for (auto _ : state) {
        event.Raise(payload);
        ++raises;
    }
    const std::size_t allocated = bench_support::allocations.load() - before;
    state.counters["ns_per_listener_call"] =
        benchmark::Counter(static_cast<double>(raises) * kListeners,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_raise"] =
        static_cast<double>(allocated) / static_cast<double>(raises ? raises : 1);
    bench_support::ResetProcess();
}
BENCHMARK(BM_RaiseTo100Listeners)->Unit(benchmark::kNanosecond);

// The floor: the same virtual calls on the same responders from a plain loop.
void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<IGenericCallback*> responders;
    LoadListeners(responders);
    const engine::ObjectArray payload = GameStatePayload(GameState::Gameplay);
    std::int64_t loops = 0;
    for (auto _ : state) {
        for (IGenericCallback* r : responders)
            r->OnEventRaisedCallback(payload);
        ++loops;
    }
    state.counters["ns_per_listener_call"] =
        benchmark::Counter(static_cast<double>(loops) * kListeners,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    bench_support::ResetProcess();
}
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunQuietly(argc, argv);
}

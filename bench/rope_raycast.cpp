/*
 * Times two physics jobs, a raycast into a castle of box colliders and one fixed step of the
 * player's rope, and reports each as a multiple of a simpler loop over the same amount of data.
 * Each benchmark loads its own small scene, times the real call, then times its floor with
 * NsPerCall and passes both to ReportAgainstFloor. Colliders and rope belong to the loaded scene,
 * so the process is reset only after the last use of them.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/support/process.hpp"
#include "bench/support/quiet_main.hpp"
#include "engine/io/log.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/rope/rope.hpp"
#include "engine/rope/rope_attachment.hpp"
#include "engine/scene/scene_manager.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Time per call of `body`, measured over `calls` calls: the floor each goal is read against.
template <class Body>
double NsPerCall(std::int64_t calls, Body&& body) {
    // `calls` must be above zero, as it divides the total. The body has to keep its own result
    // alive, or the compiler may remove the loop.
    const Clock::time_point start = Clock::now();
    for (std::int64_t i = 0; i < calls; ++i)
        body();
    const std::chrono::duration<double, std::nano> spent = Clock::now() - start;
    return spent.count() / static_cast<double>(calls);
}

// Counters: the floor's time per call and how many floors one measured call costs.
void ReportAgainstFloor(benchmark::State& state, Clock::duration measured, double floorNs) {
    // 2 ms over 10,000 iterations is 200 ns; against a floor of 50 ns, x_floor is 4.
    const double ns = std::chrono::duration<double, std::nano>(measured).count() /
                      static_cast<double>(state.iterations() ? state.iterations() : 1);
    state.counters["floor_ns"] = floorNs;
    state.counters["x_floor"] = floorNs > 0 ? ns / floorNs : 0;
}

constexpr int kSections = 10;
constexpr int kFaces = 4;
constexpr float kSectionHeight = 1.2f;

// A castle as the levels build it: sections stacked on a root, each turned, a box per face.
std::vector<engine::Collider*> LoadCastle() {
    bench_support::ResetProcess();
    // One tag per face, so it needs at least kFaces entries. Being static, it can be used in the
    // lambda without a capture.
    static const char* const kTags[] = {"Window", "Knight", "Untagged", "Window"};
    engine::SceneManager::Register("castle", [](engine::Scene& s) {
        engine::SceneNode& castle = s.CreateNode("castle");
        for (int i = 0; i < kSections; ++i) {
            engine::SceneNode& section = castle.CreateChild("section" + std::to_string(i));
            section.localPosition = {0, i * kSectionHeight, 0};
            section.SetLocalEulerAngles({0, 90.0f * static_cast<float>(i % 4), 0});
            for (int f = 0; f < kFaces; ++f) {
                engine::SceneNode& face = section.CreateChild("face");
                face.SetLocalEulerAngles({0, 90.0f * static_cast<float>(f), 0});
                // Needs the rotation set on the line before. Face 0 sits at z = -0.5 and face 2,
                // half a turn round, at z = +0.5.
                face.localPosition = face.localRotation * engine::Vec3{0, 0, -0.5f};
                face.tag = kTags[f];
                face.AddComponent<engine::BoxCollider>().size = {0.6f, 0.8f, 0.1f};
            }
        }
    });
    engine::SceneManager::LoadScene("castle");
    engine::SceneManager::ApplyPendingLoad();
    std::vector<engine::Collider*> colliders;
    engine::SceneManager::ActiveScene()->GetRoot(0).GetComponentsInChildren(colliders);
    return colliders;
}

// The holder's look straight ahead at the sixth section.
const engine::Ray kHolderRay{{0, 5 * kSectionHeight, -3}, {0, 0, 1}};

void BM_RaycastIntoCastle(benchmark::State& state) {
    const std::vector<engine::Collider*> colliders = LoadCastle();
    engine::RaycastHit hit;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Physics::Raycast(kHolderRay, hit, 10));
    }
    const Clock::duration measured = Clock::now() - start;
    // Guards against timing a miss. The ray runs at the height of section 5, which is turned 90
    // degrees; its face 3 adds 270, a full turn, so it faces the holder, and kTags[3] is "Window".
    // A change to the layout, tags or ray must keep this true.
    if (!hit.node() || !hit.node()->CompareTag("Window")) state.SkipWithError("missed the window");
    // The floor: one pass over the same colliders reading each node's placement.
    const double floorNs = NsPerCall(100000, [&] {
        // The value itself is discarded; what counts is the cost of one read, one dot product and
        // one comparison for each of the 40 colliders.
        float nearest = 1e30f;
        for (const engine::Collider* c : colliders)
            nearest =
                std::min(nearest, engine::Vec3::Dot(c->node().localPosition - kHolderRay.origin,
                                                    kHolderRay.direction));
        benchmark::DoNotOptimize(nearest);
    });
    ReportAgainstFloor(state, measured, floorNs);
    bench_support::ResetProcess();
}
BENCHMARK(BM_RaycastIntoCastle)->Unit(benchmark::kNanosecond);

// The player's rope: 24 particles from the holder, the player's body attached at the end.
engine::Rope& LoadRope() {
    bench_support::ResetProcess();
    engine::SceneManager::Register("rope", [](engine::Scene& s) {
        engine::SceneNode& holder = s.CreateNode("holder");
        holder.localPosition = {0, 6, -3};
        engine::Rope& rope = holder.AddComponent<engine::Rope>();
        rope.particleCount = 24;
        engine::RopeAttachment& attachment = holder.AddComponent<engine::RopeAttachment>();
        attachment.target = &s.CreateNode("player");
    });
    engine::SceneManager::LoadScene("rope");
    engine::SceneManager::ApplyPendingLoad();
    // The holder is created first and so is root 0. Creating the player before it would leave no
    // Rope here to dereference.
    engine::Rope& rope =
        *engine::SceneManager::ActiveScene()->GetRoot(0).GetComponent<engine::Rope>();
    // Comes after the load, when the particle count, the holder's position and the attachment's
    // target are all set.
    rope.ResetParticles();
    return rope;
}

void BM_RopeFixedStep(benchmark::State& state) {
    engine::Rope& rope = LoadRope();
    constexpr float kStep = 0.02f;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        rope.Simulate(kStep);
        benchmark::ClobberMemory();
    }
    const Clock::duration measured = Clock::now() - start;
    // The floor: one plain Verlet move of the same particles, without constraints or the body.
    std::vector<engine::Vec3> positions = rope.particles();
    // Equal to the positions, so the particles start at rest. Both vectors are the floor's own and
    // leave the rope untouched.
    std::vector<engine::Vec3> previous = positions;
    const engine::Vec3 fall = rope.gravity * (kStep * kStep);
    const double floorNs = NsPerCall(100000, [&] {
        // Starts at 1 because particle 0 is the held end, so 23 of the 24 move. Velocity is the
        // last displacement and must be read before `previous` is overwritten. With gravity of
        // -10, `fall` is -0.004: the first pass moves a particle by -0.004, the second by -0.008.
        for (std::size_t i = 1; i < positions.size(); ++i) {
            const engine::Vec3 velocity = positions[i] - previous[i];
            previous[i] = positions[i];
            positions[i] += velocity + fall;
        }
        benchmark::ClobberMemory();
    });
    ReportAgainstFloor(state, measured, floorNs);
    bench_support::ResetProcess();
}
BENCHMARK(BM_RopeFixedStep)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunQuietly(argc, argv);
}

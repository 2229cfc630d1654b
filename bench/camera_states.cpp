#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/alloc_counter.hpp"
#include "bench/support/process.hpp"
#include "bench/support/quiet_main.hpp"
#include "engine/io/log.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/shared_asset.hpp"
#include "game/camera/follow_camera.hpp"
#include "game/camera/follow_camera_pro.hpp"
#include "game/camera/follow_camera_pro_axis.hpp"
#include "game/camera/follow_camera_rotation.hpp"
#include "game/camera/follow_rotator_camera.hpp"
#include "game/camera/rotator_camera.hpp"
#include "game/camera/simple_follow.hpp"
#include "game/camera/smooth_camera_rotate.hpp"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

struct Rig {
    engine::Ref<engine::SceneNode> target;
    engine::SceneNode* root = nullptr;
    engine::Ref<engine::SceneNode> pivot;
};

// The rig as the driver has it: root, pivot, camera below the pivot, and a player to follow.
Rig LoadRig() {
    bench_support::ResetProcess();
    Rig rig;
    engine::SceneManager::Register("bench", [&rig](engine::Scene& s) {
        rig.target = &s.CreateNode("player");
        rig.root = &s.CreateNode("rig");
        rig.pivot = &rig.root->CreateChild("pivot");
        rig.pivot->CreateChild("camera").AddComponent<engine::Camera>();
    });
    engine::SceneManager::LoadScene("bench");
    engine::FrameLoop::Step(kFrameTime);  // the frame time the states read
    return rig;
}

// How the player moves between steps.
enum class Motion {
    Smooth,  // a climb: a little higher and a degree more turned on every step
    Jumping  // the worst case: far apart placements in turn, so no step is near its goal
};

struct Placement {
    engine::Vec3 position;
    engine::Quat rotation;
};

// The player's placements, made before timing so that a step costs one copy.
std::vector<Placement> PlayerPath(Motion motion) {
    std::vector<Placement> path;
    for (int i = 0; i < 3600; ++i) {
        float f = static_cast<float>(i);
        bool odd = (i & 1) != 0;
        if (motion == Motion::Smooth)
            path.push_back({{0, 2 + f * 0.01f, 5}, engine::Quat::Euler(0, f * 0.1f, 0)});
        else
            path.push_back({odd ? engine::Vec3{3, 4, 6} : engine::Vec3{0, 2, 5},
                            engine::Quat::Euler(0, odd ? 300.0f : 30.0f, 0)});
    }
    return path;
}

template <class State, Motion motion>
void BM_UpdateCamera(benchmark::State& bench) {
    Rig rig = LoadRig();
    State& state = engine::Assets::Create<State>("bench");
    state.SetPosOffset({0, 3, -8});
    state.SetLookOffset({20, 0, 0});
    // Settle first and cache the camera component, as a rig in play has done long before.
    for (int i = 0; i < 600; ++i)
        state.UpdateCamera(rig.target, *rig.root, rig.pivot, kFrameTime);

    const std::vector<Placement> path = PlayerPath(motion);

    std::size_t before = bench_support::allocations.load();
    std::int64_t steps = 0;
    for (auto _ : bench) {
        const Placement& p = path[static_cast<std::size_t>(steps) % path.size()];
        rig.target->localPosition = p.position;
        rig.target->localRotation = p.rotation;
        state.UpdateCamera(rig.target, *rig.root, rig.pivot, kFrameTime);
        benchmark::DoNotOptimize(rig.root->localPosition);
        ++steps;
    }
    std::size_t allocated = bench_support::allocations.load() - before;
    bench.counters["allocs_per_step"] =
        static_cast<double>(allocated) / static_cast<double>(steps ? steps : 1);
    bench_support::ResetProcess();
}

#define CAMERA_STATE_BENCHMARKS(Kind)                          \
    BENCHMARK_TEMPLATE(BM_UpdateCamera, Kind, Motion::Smooth); \
    BENCHMARK_TEMPLATE(BM_UpdateCamera, Kind, Motion::Jumping)

CAMERA_STATE_BENCHMARKS(FollowCamera);
CAMERA_STATE_BENCHMARKS(FollowCameraPro);
CAMERA_STATE_BENCHMARKS(FollowCameraProAxis);
CAMERA_STATE_BENCHMARKS(FollowCameraRotation);
CAMERA_STATE_BENCHMARKS(SimpleFollow);
CAMERA_STATE_BENCHMARKS(RotatorCamera);
CAMERA_STATE_BENCHMARKS(FollowRotatorCamera);
CAMERA_STATE_BENCHMARKS(SmoothCameraRotate);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunQuietly(argc, argv);
}

#pragma once

#include <array>
#include <string_view>

#include "engine/anim/humanoid_rig.hpp"
#include "engine/math/vec.hpp"

namespace engine {

// One moment of a clip: Euler offsets (degrees) from each bone's rest rotation, and a move and
// turn of the whole figure (applied to the hips, or to the node of an animator with no rig).
struct ClipPose {
    std::array<Vec3, kHumanoidBoneCount> bones{};
    Vec3 rootOffset;
    Vec3 rootEuler;
};

// A small clip computed from its time instead of keyframes.
struct ProceduralClip {
    std::string_view name;
    float duration;  // seconds; a looping clip's period
    bool loop;
    void (*pose)(float t, ClipPose& out);
};

// "Idle" (gentle sway), "Climb" (arms take turns pulling up), "Win" (arms raised, a little
// bounce), "Attack" (a lunge with a swing of the right arm, played once); null for other names.
const ProceduralClip* FindClip(std::string_view name);

}  // namespace engine

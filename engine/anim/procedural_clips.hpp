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
    // An animation event the animator reports once a play, when the clip's time passes it.
    std::string_view event = {};
    float eventTime = -1;
};

// "Idle" (gentle sway), "Climb" (arms take turns pulling up), "Win" (arms raised, a little
// bounce), "Attack" (played once: a wind-up, then a lunging thrust of the right arm, with the
// event "Hit" where it strikes home); null for other names.
const ProceduralClip* FindClip(std::string_view name);

}  // namespace engine

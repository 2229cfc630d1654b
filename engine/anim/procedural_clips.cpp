#include "engine/anim/procedural_clips.hpp"

#include <cmath>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;
using B = HumanoidBone;

Vec3& At(ClipPose& p, HumanoidBone b) {
    return p.bones[static_cast<std::size_t>(b)];
}

// Pitch below zero swings a hanging limb forward; at -180 it points straight up.
void Idle(float t, ClipPose& p) {
    const float s = std::sin(kTwoPi * t / 2.0f);
    At(p, B::Spine) = {0, 0, 3 * s};
    At(p, B::Head) = {0, 5 * s, 0};
    At(p, B::LeftUpperArm) = {-8 + 4 * s, 0, 0};
    At(p, B::RightUpperArm) = {-8 - 4 * s, 0, 0};
    p.rootOffset = {0, 0.01f * s, 0};
}

void Climb(float t, ClipPose& p) {
    const float s = std::sin(kTwoPi * t / 0.8f);
    At(p, B::LeftUpperArm) = {-150 - 25 * s, 0, 0};
    At(p, B::RightUpperArm) = {-150 + 25 * s, 0, 0};
    At(p, B::LeftLowerArm) = {-20 + 20 * s, 0, 0};
    At(p, B::RightLowerArm) = {-20 - 20 * s, 0, 0};
    At(p, B::LeftUpperLeg) = {-20 * s, 0, 0};
    At(p, B::RightUpperLeg) = {20 * s, 0, 0};
    At(p, B::LeftLowerLeg) = {15 + 15 * s, 0, 0};
    At(p, B::RightLowerLeg) = {15 - 15 * s, 0, 0};
}

void Win(float t, ClipPose& p) {
    const float s = std::sin(kTwoPi * t / 0.6f);
    At(p, B::LeftUpperArm) = {-170, 0, -20 - 8 * s};
    At(p, B::RightUpperArm) = {-170, 0, 20 + 8 * s};
    At(p, B::Head) = {-10, 0, 0};
    p.rootOffset = {0, 0.05f * std::fabs(s), 0};
}

// Raise the right arm, then strike forward while leaning into a lunge, then come back.
void Attack(float t, ClipPose& p) {
    const float u = t / 0.6f;
    const float lunge = std::sin(3.14159265f * u);
    const float arm = u < 0.4f ? -160 * (u / 0.4f) : -160 + 120 * ((u - 0.4f) / 0.6f);
    At(p, B::RightUpperArm) = {arm * lunge, 0, 0};
    At(p, B::Spine) = {15 * lunge, 0, 0};
    p.rootOffset = {0, 0, 0.25f * lunge};
    p.rootEuler = {5 * lunge, 0, 0};
}

constexpr ProceduralClip kClips[] = {
    {"Idle", 2.0f, true, Idle},
    {"Climb", 0.8f, true, Climb},
    {"Win", 0.6f, true, Win},
    {"Attack", 0.6f, false, Attack},
};

}  // namespace

const ProceduralClip* FindClip(std::string_view name) {
    for (const ProceduralClip& c : kClips)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace engine

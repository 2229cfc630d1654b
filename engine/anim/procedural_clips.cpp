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

// The knight's strike, timed so that it lands well inside the half second before the fall: he
// draws the spear back over his shoulder, thrusts it down at the player leaning out of the
// window, holds it there a moment and draws back.
constexpr float kWindUpEnd = 0.16f;
constexpr float kStrike = 0.26f;
constexpr float kHoldEnd = 0.40f;
constexpr float kAttackLength = 0.6f;

struct AttackPose {
    Vec3 spine, head, upperArm, lowerArm, root;
};
constexpr AttackPose kRest{};
constexpr AttackPose kDrawn{{-10, 0, 0}, {-5, 0, 0}, {-140, 0, 0}, {90, 0, 0}, {0, 0, -0.05f}};
constexpr AttackPose kThrust{{20, 0, 0}, {-15, 0, 0}, {-66, -7, 0}, {150, 0, 0}, {0, -0.1f, 0.35f}};

float Smooth(float u) {
    const float c = u < 0 ? 0 : (u > 1 ? 1 : u);
    return c * c * (3 - 2 * c);
}

void Blend(const AttackPose& a, const AttackPose& b, float u, ClipPose& p) {
    const float k = Smooth(u);
    At(p, B::Spine) = Vec3::Lerp(a.spine, b.spine, k);
    At(p, B::Head) = Vec3::Lerp(a.head, b.head, k);
    At(p, B::RightUpperArm) = Vec3::Lerp(a.upperArm, b.upperArm, k);
    At(p, B::RightLowerArm) = Vec3::Lerp(a.lowerArm, b.lowerArm, k);
    p.rootOffset = Vec3::Lerp(a.root, b.root, k);
}

void Attack(float t, ClipPose& p) {
    if (t < kWindUpEnd)
        Blend(kRest, kDrawn, t / kWindUpEnd, p);
    else if (t < kStrike)
        Blend(kDrawn, kThrust, (t - kWindUpEnd) / (kStrike - kWindUpEnd), p);
    else if (t < kHoldEnd)
        Blend(kThrust, kThrust, 0, p);
    else
        Blend(kThrust, kRest, (t - kHoldEnd) / (kAttackLength - kHoldEnd), p);
}

constexpr ProceduralClip kClips[] = {
    {"Idle", 2.0f, true, Idle},
    {"Climb", 0.8f, true, Climb},
    {"Win", 0.6f, true, Win},
    {"Attack", kAttackLength, false, Attack, "Hit", kStrike},
};

}  // namespace

const ProceduralClip* FindClip(std::string_view name) {
    for (const ProceduralClip& c : kClips)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace engine

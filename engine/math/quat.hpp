#pragma once

#include "engine/math/vec.hpp"

namespace engine {

// Rotations. Axes: x right, y up, z forward. Euler angles are degrees, applied roll (z) first,
// then pitch (x), then yaw (y): Quat::Euler(e) == AngleAxis(e.y, up) * AngleAxis(e.x, right) *
// AngleAxis(e.z, forward). Positive yaw turns forward toward +x; positive pitch tilts it down.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat Identity() { return {0, 0, 0, 1}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    static Quat Euler(Vec3 degrees);
    static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
    // Forward along `forward`, up as close to `up` as it allows; identity for a zero forward.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    // The smallest rotation taking direction `from` onto direction `to`.
    static Quat FromToRotation(Vec3 from, Vec3 to);
    static Quat Slerp(Quat a, Quat b, float t);  // t clamped to 0..1, shortest way
    static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two orientations.
    static float Angle(Quat a, Quat b);

    Quat operator*(Quat o) const;
    Vec3 operator*(Vec3 v) const;
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;
    // Euler angles read back in the axis order above: the pitch in [-90, 90], so a camera looking
    // up reads a negative pitch; the yaw and roll in [0, 360).
    Vec3 EulerAngles() const;
    // EulerAngles().y alone, for code that needs only the heading.
    float EulerYaw() const;
    bool operator==(const Quat&) const = default;
};

// The same turns with each angle in the ranges Euler read-back uses: the pitch in [-180, 180)
// (beyond ±90 only for angles given, never for ones read from a rotation), the yaw and roll in
// [0, 360).
Vec3 EulerInReadBackRange(Vec3 degrees);

// The shortest arc from one rotation to another, worked out once so that points along it
// (Quat::Slerp's) cost no inverse cosine: for tweens that follow one arc for many frames.
class SlerpArc {
public:
    SlerpArc() = default;
    SlerpArc(Quat from, Quat to);
    Quat At(float t) const;  // t clamped to 0..1; the ends exactly

private:
    Quat a_, to_, b_;  // b_ is to_, or its negation when that is the shorter way
    float theta_ = 0, sinTheta_ = 0;
    bool nearlyEqual_ = true;
};

}  // namespace engine

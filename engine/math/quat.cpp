#include "engine/math/quat.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    if (n.IsZero()) return Identity();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 e) {
    // A turn about up alone, the common case of the camera and tower code.
    if (e.x == 0 && e.z == 0) {
        float h = e.y * kDegToRad * 0.5f;
        return {0, std::sin(h), 0, std::cos(h)};
    }
    // yaw * pitch * roll, multiplied out by hand: the axes are unit already.
    float hx = e.x * kDegToRad * 0.5f, hy = e.y * kDegToRad * 0.5f, hz = e.z * kDegToRad * 0.5f;
    float sx = std::sin(hx), cx = std::cos(hx);
    float sy = std::sin(hy), cy = std::cos(hy);
    float sz = std::sin(hz), cz = std::cos(hz);
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

Quat Quat::Normalized() const {
    float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len < 1e-20f) return Identity();
    return {x / len, y / len, z / len, w / len};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.IsZero()) return Identity();
    Vec3 r = Vec3::Cross(up, f).Normalized();
    if (r.IsZero()) return FromToRotation(Vec3::Forward(), f);
    Vec3 u = Vec3::Cross(f, r);
    // The rotation matrix with columns r, u, f, turned into a quaternion; the basis is
    // orthonormal, so the result is unit without a further normalisation.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2, k = 1 / s;
        return {(m21 - m12) * k, (m02 - m20) * k, (m10 - m01) * k, 0.25f * s};
    }
    if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2, k = 1 / s;
        return {0.25f * s, (m01 + m10) * k, (m02 + m20) * k, (m21 - m12) * k};
    }
    if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2, k = 1 / s;
        return {(m01 + m10) * k, 0.25f * s, (m12 + m21) * k, (m02 - m20) * k};
    }
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2, k = 1 / s;
    return {(m02 + m20) * k, (m12 + m21) * k, 0.25f * s, (m10 - m01) * k};
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.Normalized(), b = to.Normalized();
    if (a.IsZero() || b.IsZero()) return Identity();
    float d = Vec3::Dot(a, b);
    Vec3 c = Vec3::Cross(a, b);
    if (d < -0.999999f) {
        // Nearly opposite: 1 + d has lost its digits, so turn about the cross product by the
        // angle atan2 gives; exactly opposite, half a turn about any perpendicular axis.
        float sine = c.Length();
        if (sine > 1e-7f) return AngleAxis(std::atan2(sine, d) * kRadToDeg, c);
        Vec3 axis = Vec3::Cross(Vec3::Right(), a);
        if (axis.IsZero()) axis = Vec3::Cross(Vec3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    return SlerpArc(a, b).At(t);
}

SlerpArc::SlerpArc(Quat from, Quat to) : a_(from), to_(to), b_(to) {
    float d = Quat::Dot(from, to);
    if (d < 0) {
        b_ = {-to.x, -to.y, -to.z, -to.w};
        d = -d;
    }
    nearlyEqual_ = d > 0.9995f;
    if (nearlyEqual_) return;
    theta_ = std::acos(std::min(d, 1.0f));
    sinTheta_ = std::sin(theta_);
}

Quat SlerpArc::At(float t) const {
    // The ends exactly, so a rate of zero leaves a rotation bit for bit as it was.
    if (t <= 0) return a_;
    if (t >= 1) return to_;
    const Quat &a = a_, &b = b_;
    if (nearlyEqual_) {
        Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
               a.w + (b.w - a.w) * t};
        return q.Normalized();
    }
    float wa = std::sin((1 - t) * theta_) / sinTheta_, wb = std::sin(t * theta_) / sinTheta_;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

float Quat::Angle(Quat a, Quat b) {
    float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

namespace {
// Into [0, 360), for angles of any size.
float Wrap360(float deg) {
    deg = std::fmod(deg, 360.0f);
    if (deg < 0) deg += 360.0f;
    return deg >= 360.0f ? deg - 360.0f : deg;
}

// Inverse of yaw * pitch * roll, worked in double: near straight up or down the yaw and roll
// come from the small remainders of nearly cancelling products, which float would blur.
// The pitch comes from its sine and cosine through atan2, exact where an arcsine of the sine
// alone loses a quarter degree.
struct ReadBack {
    double x, y, z, w;
    double sinPitch, cosPitch;
    // So close to straight up or down that yaw and roll cannot be told apart: the roll is
    // folded into the yaw.
    bool locked;

    explicit ReadBack(const Quat& q) : x(q.x), y(q.y), z(q.z), w(q.w) {
        double length = std::sqrt(x * x + y * y + z * z + w * w);
        if (length < 1e-20) {
            x = y = z = 0, w = length = 1;
        }
        x /= length, y /= length, z /= length, w /= length;
        sinPitch = std::clamp(2 * (w * x - y * z), -1.0, 1.0);
        cosPitch = std::hypot(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
        locked = cosPitch < 1e-9;
    }
    static float Degrees(double radians) { return static_cast<float>(radians * (180 / kPi)); }
    float Pitch() const { return Degrees(std::atan2(sinPitch, cosPitch)); }
    float Yaw() const {
        double yaw = locked ? std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z))
                            : std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
        return Wrap360(Degrees(yaw));
    }
    float Roll() const {
        return locked ? 0
                      : Wrap360(Degrees(std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z))));
    }
    static constexpr double kPi = 3.14159265358979323846;
};

}  // namespace

Vec3 Quat::EulerAngles() const {
    ReadBack r(*this);
    return {r.Pitch(), r.Yaw(), r.Roll()};
}

Vec3 EulerInReadBackRange(Vec3 e) {
    float pitch = Wrap360(e.x + 180.0f) - 180.0f;
    return {pitch, Wrap360(e.y), Wrap360(e.z)};
}

float Quat::EulerYaw() const {
    return ReadBack(*this).Yaw();
}

}  // namespace engine

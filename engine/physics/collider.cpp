#include "engine/physics/collider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics.hpp"
#include "engine/scene/node.hpp"

namespace engine {

namespace {

// Inline here: this runs for every collider of every query.
Vec3 MulPoint(const Mat4& m, Vec3 p) {
    const auto& a = m.m;
    return {a[0] * p.x + a[4] * p.y + a[8] * p.z + a[12],
            a[1] * p.x + a[5] * p.y + a[9] * p.z + a[13],
            a[2] * p.x + a[6] * p.y + a[10] * p.z + a[14]};
}

Vec3 MulVector(const Mat4& m, Vec3 v) {
    const auto& a = m.m;
    return {a[0] * v.x + a[4] * v.y + a[8] * v.z, a[1] * v.x + a[5] * v.y + a[9] * v.z,
            a[2] * v.x + a[6] * v.y + a[10] * v.z};
}

}  // namespace

void Collider::OnEnabled() {
    Physics::Register(*this);
}

void Collider::OnDisabled() {
    Physics::Unregister(*this);
}

const WorldPlacement& Collider::placement() const {
    placement_.Update(node());
    return placement_;
}

bool BoxCollider::Intersect(const Ray& ray, float& distance, Vec3& normal) const {
    const WorldPlacement& w = placement();
    if (w.flat()) return false;
    // Most boxes of a query are nowhere near the ray: a bounding sphere turns them away cheaply.
    const Vec3 toCenter = ray.origin - MulPoint(w.toWorld(), center);
    const float reachSquared = w.maxStretchSquared() * (size * 0.5f).SqrLength();
    const float along = Vec3::Dot(toCenter, ray.direction);
    const float outside = toCenter.SqrLength() - reachSquared;
    if (outside > 0 && (along > 0 || along * along < outside)) return false;
    // Affine maps keep the parameter along the ray, so local hits are at world distances.
    const Vec3 lo3 = MulPoint(w.toLocal(), ray.origin);
    const Vec3 ld3 = MulVector(w.toLocal(), ray.direction);
    const float o[3] = {lo3.x, lo3.y, lo3.z};
    const float d[3] = {ld3.x, ld3.y, ld3.z};
    const float c[3] = {center.x, center.y, center.z};
    const float half[3] = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f,
                           std::fabs(size.z) * 0.5f};
    float tNear = -kNoDistanceLimit;
    float tFar = kNoDistanceLimit;
    int nearAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const float a = c[axis] - half[axis];
        const float b = c[axis] + half[axis];
        if (d[axis] == 0) {
            if (o[axis] < a || o[axis] > b) return false;
            continue;
        }
        const float inv = 1 / d[axis];
        const float t1 = (a - o[axis]) * inv;
        const float t2 = (b - o[axis]) * inv;
        const float enter = std::min(t1, t2);
        if (enter > tNear) {
            tNear = enter;
            nearAxis = axis;
        }
        tFar = std::min(tFar, std::max(t1, t2));
    }
    // Starting inside is no hit; nor is a line that misses or a box wholly behind the origin.
    if (nearAxis < 0 || tNear < 0 || tNear > tFar) return false;
    // The face normal carried by the inverse transpose: a row of the world-to-local matrix.
    const float outward = d[nearAxis] > 0 ? -1.0f : 1.0f;
    const Mat4& m = w.toLocal();
    distance = tNear;
    normal = (Vec3{m.at(nearAxis, 0), m.at(nearAxis, 1), m.at(nearAxis, 2)} * outward).Normalized();
    return true;
}

bool SphereCollider::Intersect(const Ray& ray, float& distance, Vec3& normal) const {
    const WorldPlacement& w = placement();
    const Vec3 scale = w.lossyScale();
    const float r = radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    if (!(r > 0)) return false;
    const Vec3 c = MulPoint(w.toWorld(), center);
    const Vec3 oc = ray.origin - c;
    const float b = Vec3::Dot(oc, ray.direction);
    const float outside = oc.SqrLength() - r * r;
    if (outside < 0 || b > 0) return false;
    const float disc = b * b - outside;
    if (disc < 0) return false;
    distance = -b - std::sqrt(disc);
    normal = (ray.GetPoint(distance) - c) / r;
    return true;
}

}  // namespace engine

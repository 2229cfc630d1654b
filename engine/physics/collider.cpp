#include "engine/physics/collider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics.hpp"
#include "engine/scene/node.hpp"

namespace engine {

namespace {

float Get(Vec3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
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
    // Affine maps keep the parameter along the ray, so local hits are at world distances.
    const Ray local{w.toLocal().MultiplyPoint(ray.origin),
                    w.toLocal().MultiplyVector(ray.direction)};
    const Vec3 lo = center - size * 0.5f;
    const Vec3 hi = center + size * 0.5f;
    float tNear = -kNoDistanceLimit;
    float tFar = kNoDistanceLimit;
    int nearAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = Get(local.origin, axis);
        const float d = Get(local.direction, axis);
        const float a = std::min(Get(lo, axis), Get(hi, axis));
        const float b = std::max(Get(lo, axis), Get(hi, axis));
        if (d == 0) {
            if (o < a || o > b) return false;
            continue;
        }
        const float t1 = (a - o) / d;
        const float t2 = (b - o) / d;
        const float enter = std::min(t1, t2);
        if (enter > tNear) {
            tNear = enter;
            nearAxis = axis;
        }
        tFar = std::min(tFar, std::max(t1, t2));
        if (tNear > tFar) return false;
    }
    // Starting inside (or with no axis crossed, which only a zero direction gives) is no hit.
    if (nearAxis < 0 || tNear < 0) return false;
    // The face normal carried by the inverse transpose: a row of the world-to-local matrix.
    const float outward = Get(local.direction, nearAxis) > 0 ? -1.0f : 1.0f;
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
    const Vec3 c = w.toWorld().MultiplyPoint(center);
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

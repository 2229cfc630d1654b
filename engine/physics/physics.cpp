/*
 * Casts a ray by testing the registered colliders one by one and keeping the closest hit.
 * Colliders enter and leave live_ as they are enabled and disabled. Each stores its own slot
 * there, so removal needs no search, but slot and list must change together.
 */
#include "engine/physics/physics.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/scene_manager.hpp"

namespace engine {

namespace {

// Layers outside 0..31 are on no mask.
bool InMask(int layer, int mask) {
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) >> layer & 1u) != 0;
}

}  // namespace

SceneNode* RaycastHit::node() const {
    Collider* c = collider.get();
    return c ? &c->node() : nullptr;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    hit = RaycastHit{};
    const Scene* scene = SceneManager::ActiveScene();
    const Ray unit{ray.origin, ray.direction.Normalized()};
    // The negated comparison also turns away a NaN maxDistance.
    if (!scene || unit.direction.IsZero() || !(maxDistance >= 0)) return false;
    Collider* nearest = nullptr;
    float nearestDistance = maxDistance;
    Vec3 nearestNormal;
    for (Collider* c : live_) {
        const SceneNode& n = c->node();
        if (!InMask(n.layer, layerMask) || &n.scene() != scene) continue;
        float d = 0;
        Vec3 normal;
        // A hit exactly at maxDistance counts while nothing is found yet; after that only a
        // strictly closer one wins.
        if (c->Intersect(unit, d, normal) && d <= nearestDistance &&
            (!nearest || d < nearestDistance)) {
            nearest = c;
            nearestDistance = d;
            nearestNormal = normal;
        }
    }
    if (!nearest) return false;
    hit.collider = nearest;
    hit.distance = nearestDistance;
    hit.point = unit.GetPoint(nearestDistance);
    hit.normal = nearestNormal;
    return true;
}

void Physics::Register(Collider& collider) {
    collider.registrySlot_ = live_.size();
    live_.push_back(&collider);
}

void Physics::Unregister(Collider& collider) {
    const std::size_t slot = collider.registrySlot_;
    // After removal the old slot no longer leads to this collider, so a second call changes
    // nothing.
    if (slot >= live_.size() || live_[slot] != &collider) return;
    // Swap-remove: order among colliders only breaks ties between equal distances.
    live_[slot] = live_.back();
    // Removing A from A, B, C leaves C, B, with C now at slot 0.
    live_[slot]->registrySlot_ = slot;
    live_.pop_back();
}

}  // namespace engine

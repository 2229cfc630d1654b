#pragma once

#include <limits>
#include <vector>

#include "engine/math/ray.hpp"
#include "engine/math/vec.hpp"
#include "engine/object/ref.hpp"
#include "engine/scene/node.hpp"

namespace engine {

class Collider;

// Layer masks: bit n stands for layer n.
inline constexpr int kAllLayers = ~0;
inline constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
inline constexpr float kNoDistanceLimit = std::numeric_limits<float>::infinity();

// What a ray cast found. A snapshot of the moment of the call: it is not updated when the
// collider moves afterwards, and `collider` reads as empty once the collider is destroyed.
struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point;
    Vec3 normal;
    float distance = 0;

    // The hit collider's node, or null after a miss.
    SceneNode* node() const;
};

// Ray casts against the live colliders of the active scene.
class Physics {
public:
    // The nearest collider that `ray` enters within `maxDistance` on a layer in `layerMask`.
    // The direction is normalised here; a zero direction hits nothing. A miss resets `hit`.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kNoDistanceLimit,
                        int layerMask = kDefaultRaycastLayers);

private:
    friend class Collider;
    static void Register(Collider& collider);
    static void Unregister(Collider& collider);
    // Every collider between its OnEnabled and OnDisabled; teardown always runs OnDisabled, so
    // no entry outlives its collider.
    static inline std::vector<Collider*> live_;
};

}  // namespace engine

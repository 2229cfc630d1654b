#pragma once

#include <cstddef>

#include "engine/math/ray.hpp"
#include "engine/math/vec.hpp"
#include "engine/physics/world_placement.hpp"
#include "engine/scene/component.hpp"

namespace engine {

// A shape that ray casts can hit. It follows its node's world placement (position, rotation,
// lossy scale), read at the moment of each query, and takes its tag and layer from the node.
// Only colliders that are enabled on an active node take part in queries.
class Collider : public SceneComponent {
public:
    // The world distance along `ray` (direction of unit length) at which it enters this shape,
    // with the outward surface normal there. A ray that starts inside the shape does not hit it.
    virtual bool Intersect(const Ray& ray, float& distance, Vec3& normal) const = 0;

    void OnEnabled() final;
    void OnDisabled() final;

protected:
    // The node's world placement now.
    const WorldPlacement& placement() const;

private:
    friend class Physics;
    std::size_t registrySlot_ = 0;
    mutable WorldPlacement placement_;
};

// An oriented box: `size` is its full extent along the node's local axes, around `center`.
class BoxCollider final : public Collider {
public:
    Vec3 center;
    Vec3 size = Vec3::One();

    bool Intersect(const Ray& ray, float& distance, Vec3& normal) const override;
};

// A sphere around `center` (local space). Its world radius is `radius` times the largest
// component of the node's lossy scale, so it stays round under any scale.
class SphereCollider final : public Collider {
public:
    Vec3 center;
    float radius = 0.5f;

    bool Intersect(const Ray& ray, float& distance, Vec3& normal) const override;
};

}  // namespace engine

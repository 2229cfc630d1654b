#pragma once

#include <span>
#include "engine/object/ref.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/node.hpp"

// Stands its object on uneven ground: tilts its up axis to the surface under four corner
// markers, then drops it onto the ground below its origin. Every frame, or only when asked.
class AlignToGround : public engine::SceneComponent {
public:
    bool OnDemand = false;
    int groundMask = engine::kDefaultRaycastLayers;
    engine::Ref<engine::SceneNode> backLeft;
    engine::Ref<engine::SceneNode> backRight;
    engine::Ref<engine::SceneNode> frontLeft;
    engine::Ref<engine::SceneNode> frontRight;
    engine::RaycastHit lr;
    engine::RaycastHit rr;
    engine::RaycastHit lf;
    engine::RaycastHit rf;
    engine::RaycastHit hit;
    engine::Vec3 upDir;

    void OnFrame() override;
    void AlignGround();

    static constexpr engine::Operation kOperations[] = {
        engine::Offer<&AlignToGround::AlignGround>("AlignGround"),
    };
    std::span<const engine::Operation> Operations() const override { return kOperations; }
};

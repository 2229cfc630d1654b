/*
 * Puts together a hand cart and the tilted bank under it from simple shapes, and leaves the cart's
 * final pose to AlignToGround. The bank's layer and the cart's probe mask name the same layer, so
 * they must change together. Four marker nodes under the cart give the aligner its corners.
 */
#include "content/cart_builder.hpp"

#include "content/scene_kit.hpp"
#include "engine/physics/collider.hpp"
#include "game/tools/align_to_ground.hpp"

using engine::MeshKind;
using engine::SceneNode;
using scene_kit::Shape;
using scene_kit::SharedMaterial;

namespace {

// The bank the cart stands on. Its collider is on the ignore-raycast layer, so only the cart's
// own probes, which ask for that layer, meet it.
void BuildBank(SceneNode& ground, engine::Vec3 at, engine::Vec3 tilt) {
    SceneNode& bank =
        Shape(ground, "Bank", MeshKind::Box, SharedMaterial("GrassBank", {0.34f, 0.55f, 0.30f, 1}),
              at, {2.4f, 0.6f, 2.0f}, tilt);
    bank.layer = engine::kIgnoreRaycastLayer;
    bank.AddComponent<engine::BoxCollider>();
}

}  // namespace

void BuildCart(SceneNode& ground) {
    BuildBank(ground, {-1.9f, 0.05f, -5.6f}, {-10, 25, 12});

    SceneNode& cart = ground.CreateChild("Cart");
    // Same x and z as the bank, but well above it: the bank is centred at 0.05 and 0.6 thick, so
    // its top is near 0.35.
    cart.localPosition = {-1.9f, 2, -5.6f};
    auto& wood = SharedMaterial("CartWood", {0.55f, 0.36f, 0.20f, 1});
    auto& iron = SharedMaterial("CartIron", {0.25f, 0.24f, 0.24f, 1});
    Shape(cart, "Bed", MeshKind::Box, wood, {0, 0.42f, 0}, {1.1f, 0.3f, 0.7f});
    // Turned 90 degrees about x, so the wheel's axis runs across the cart. A radius of 0.24 at
    // height 0.24 puts the rim's lowest point at y = 0, level with the corner markers.
    for (float side : {-1.0f, 1.0f})
        Shape(cart, "Wheel", MeshKind::Cylinder, iron, {0, 0.24f, side * 0.38f},
              {0.48f, 0.06f, 0.48f}, {90, 0, 0});
    Shape(cart, "Handle", MeshKind::Box, wood, {0.85f, 0.5f, 0}, {0.7f, 0.06f, 0.06f});

    auto& align = cart.AddComponent<AlignToGround>();
    align.groundMask = 1 << engine::kIgnoreRaycastLayer;
    auto corner = [&](const char* name, float x, float z) {
        SceneNode& marker = cart.CreateChild(name);
        marker.localPosition = {x, 0, z};
        return engine::Ref<SceneNode>(marker);
    };
    align.backLeft = corner("Back left", -0.5f, -0.35f);
    align.backRight = corner("Back right", 0.5f, -0.35f);
    align.frontLeft = corner("Front left", -0.5f, 0.35f);
    align.frontRight = corner("Front right", 0.5f, 0.35f);
}

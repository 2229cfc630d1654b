#pragma once

#include "engine/math/vec.hpp"
#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class SceneNode;
class SpriteRenderer;
class Texture;
}  // namespace engine

// A soft round shadow. With a `caster` it lies where a ray from the caster along `direction`
// meets a collider, facing out of that surface and fading with the distance; without one it stays
// where it is placed, lying flat under its node. No picture: one warning, and no shadow.
class BlobShadow : public engine::SceneComponent {
public:
    engine::Ref<engine::Texture> texture;
    engine::Ref<engine::SceneNode> caster;
    engine::Vec3 direction{0, -1, 0};
    float size = 0.8f;      // world units across, at the caster
    float reach = 6;        // the farthest surface it falls on
    float darkness = 0.4f;  // its alpha where it is darkest

    void OnStart() override;
    void OnLateFrame() override;

private:
    engine::Ref<engine::SceneNode> blob_;
    engine::Ref<engine::SpriteRenderer> sprite_;
};

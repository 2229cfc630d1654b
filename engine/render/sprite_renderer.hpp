#pragma once

#include "engine/math/vec.hpp"
#include "engine/object/ref.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"

namespace engine {

// A flat picture at the node's position: `size` world units, scaled by the node, tinted by
// `color`. Without a texture it is a plain coloured rectangle. Drawn blended.
class SpriteRenderer : public SceneComponent {
public:
    Ref<Texture> sprite;
    Rgba color = Rgba::White();
    Vec2 size{1, 1};
    // Turned toward the camera every frame; otherwise it faces along the node's -z like a quad.
    bool faceCamera = true;
    int renderQueue = Material::kTransparentQueue;
};

}  // namespace engine

/*
 * Makes the nodes, materials and shadows that scene builders are put together from. Materials and
 * the shadow texture are kept by name among the shared assets, so many nodes draw with the same
 * ones, while each call to Shape or Shadow adds a new child node.
 */
#include "content/scene_kit.hpp"

#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/procedural_images.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/shared_asset.hpp"
#include "game/presentation/blob_shadow.hpp"

namespace scene_kit {

// The name alone decides: a later call with another colour gets the material as first made.
engine::Material& SharedMaterial(const std::string& name, engine::Rgba color) {
    return engine::Assets::FindOrCreate<engine::Material>(name, color);
}

engine::SceneNode& Shape(engine::SceneNode& parent, const std::string& name, engine::MeshKind mesh,
                         engine::Material& material, engine::Vec3 position, engine::Vec3 scale,
                         engine::Vec3 eulerDegrees) {
    engine::SceneNode& node = parent.CreateChild(name);
    node.localPosition = position;
    node.localScale = scale;
    node.localRotation = engine::Quat::Euler(eulerDegrees);
    node.AddComponent<engine::MeshRenderer>(mesh, &material);
    return node;
}

BlobShadow& Shadow(engine::SceneNode& parent, engine::Vec3 position, float size) {
    engine::SceneNode& node = parent.CreateChild("Shadow caster");
    node.localPosition = position;
    auto& shadow = node.AddComponent<BlobShadow>();
    // Made once: the picture is drawn only when the texture is first needed.
    const std::string name = "Sprite-Shadow";
    // Find and Create are kept apart because FindOrCreate would need the image as an argument, and
    // so draw it on every call.
    auto* texture = engine::Assets::Find<engine::Texture>(name);
    shadow.texture =
        texture ? *texture
                : engine::Assets::Create<engine::Texture>(name, engine::MakeSoftDiscImage(64));
    shadow.size = size;
    return shadow;
}

}  // namespace scene_kit

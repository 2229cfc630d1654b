#include "content/scene_kit.hpp"

#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/shared_asset.hpp"

namespace scene_kit {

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

}  // namespace scene_kit

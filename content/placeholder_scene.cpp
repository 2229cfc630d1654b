/*
 * Gives the scene manager a function that fills a scene with a tagged camera and one box.
 */
#include "content/placeholder_scene.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/shared_asset.hpp"

namespace {

void BuildPlaceholderScene(engine::Scene& scene) {
    // Looked up by name first, so building the scene again reuses the material instead of creating
    // a second one.
    engine::Material* material = engine::Assets::Find<engine::Material>("Placeholder Box");
    if (!material)
        material =
            &engine::Assets::Create<engine::Material>("Placeholder Box", kPlaceholderBoxColor);

    engine::SceneNode& camera = scene.CreateNode("Main Camera");
    camera.tag = "MainCamera";
    camera.localPosition = {0, 2, -6};
    // Comes after the position is set, because the aim is worked out from where the camera stands.
    camera.LookAt({0, 0, 0});
    camera.AddComponent<engine::Camera>().backgroundColor = kPlaceholderBackground;

    engine::SceneNode& box = scene.CreateNode("Box");
    box.localScale = {1.5f, 1.5f, 1.5f};
    // Turned so that the camera sees two sides, not one flat face.
    box.SetEulerAngles({0, 30, 0});
    box.AddComponent<engine::MeshRenderer>(engine::MeshKind::Box, material);
}

}  // namespace

void RegisterPlaceholderScene() {
    engine::SceneManager::Register("GameScene", BuildPlaceholderScene);
}

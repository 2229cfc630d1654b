/*
 * Finds the main camera in the active scene and converts between screen pixels and world space.
 * Both conversions go through camera space, where z points forward and the half-height of the view
 * at distance 1 is the tangent of half the vertical field of view. They read the current Screen
 * size, so their results hold only until it changes.
 */
#include "engine/render/camera.hpp"

#include <cmath>

#include "engine/device/screen.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene_manager.hpp"

namespace engine {

namespace {

// The first enabled camera on a tagged node in the active part of `node`'s tree, depth first. A
// search that stops there, with no list, as several parts ask for it each frame.
Camera* FindMain(const SceneNode& node) {
    // An inactive node hides its whole subtree from the search.
    if (!node.activeSelf()) return nullptr;
    if (node.CompareTag(kMainCameraTag))
        for (const auto& component : node.components())
            if (auto* camera = dynamic_cast<Camera*>(component.get());
                camera && camera->isActiveAndEnabled())
                return camera;
    for (int i = 0; i < node.childCount(); ++i)
        if (Camera* camera = FindMain(node.GetChild(i))) return camera;
    return nullptr;
}

}  // namespace

Camera* Camera::main() {
    Scene* scene = SceneManager::ActiveScene();
    if (!scene) return nullptr;
    for (int i = 0; i < scene->rootCount(); ++i)
        if (Camera* camera = FindMain(scene->GetRoot(i))) return camera;
    return nullptr;
}

Rgba Camera::clearColor() const {
    const RenderSettings& settings = RenderSettings::Current();
    return backgroundFromFog && settings.fog ? settings.fogColor : backgroundColor;
}

float Camera::aspect() const {
    return Screen::height() > 0 ? static_cast<float>(Screen::width()) / Screen::height() : 1.0f;
}

// Pixels are mapped to -1..1 across the screen: on an 800-wide screen, x = 600 gives 0.5. The ray
// starts nearClip away from the node, measured along the ray itself.
Ray Camera::ScreenPointToRay(Vec2 p) const {
    float tanHalf = std::tan(fieldOfView * 0.5f * kDegToRad);
    float nx = Screen::width() > 0 ? (p.x / Screen::width()) * 2 - 1 : 0;
    float ny = Screen::height() > 0 ? (p.y / Screen::height()) * 2 - 1 : 0;
    Vec3 local{nx * tanHalf * aspect(), ny * tanHalf, 1};
    Quat rot = node().rotation();
    Vec3 dir = (rot * local).Normalized();
    return {node().position() + dir * nearClip, dir};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 local = node().rotation().Inverse() * (world - node().position());
    float tanHalf = std::tan(fieldOfView * 0.5f * kDegToRad);
    // A point level with the camera has no projection, and dividing by its depth would blow up.
    // Behind the camera the negative z mirrors x and y, so check z before using them.
    if (std::fabs(local.z) < 1e-6f) return {0, 0, local.z};
    float nx = local.x / (local.z * tanHalf * aspect());
    float ny = local.y / (local.z * tanHalf);
    return {(nx + 1) * 0.5f * Screen::width(), (ny + 1) * 0.5f * Screen::height(), local.z};
}

}  // namespace engine

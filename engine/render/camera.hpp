#pragma once

#include "engine/math/ray.hpp"
#include "engine/math/vec.hpp"
#include "engine/scene/component.hpp"

namespace engine {

// The tag of the node whose camera the game draws with.
inline constexpr const char* kMainCameraTag = "MainCamera";

// A perspective camera looking along its node's forward. Screen points are pixels with the
// origin at the bottom-left.
class Camera : public SceneComponent {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    Rgba backgroundColor{0.19f, 0.30f, 0.47f, 1};
    // Clear to the fog colour instead, so the distance fades into the sky.
    bool backgroundFromFog = false;

    Rgba clearColor() const;

    // The camera the game draws with: the first enabled camera on a node tagged kMainCameraTag.
    static Camera* main();

    float aspect() const;
    Ray ScreenPointToRay(Vec2 screenPoint) const;
    // x, y in screen pixels; z the distance in front of the camera (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
};

}  // namespace engine

/*
 * Finds the camera component when none is cached, then closes a clamped share of the gap to the
 * goal, so a long frame lands on it instead of passing it.
 */
#include "game/camera/base_camera_state.hpp"

#include "engine/time/time.hpp"

void BaseCameraState::UpdateFOV(engine::SceneNode& camera) {
    if (!cam) cam = camera.GetComponentInChildren<engine::Camera>();
    float fov = cam->fieldOfView;
    currentFOV = fov;
    float goal = changeFOV ? targetFOV : deafultFOV;
    float rate = changeFOV ? fOVChangeSpeed : defaultFOVChangeSpeed;
    fov = engine::Lerp(fov, goal, engine::Clamp01(rate * engine::Time::deltaTime()));
    currentFOV = fov;
    cam->fieldOfView = fov;
}

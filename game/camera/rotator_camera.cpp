/*
 * Hands the camera node to OrbitStep, keeps the angles that come back and then calls UpdateFOV.
 * The target and pivot are ignored, so either may be empty.
 */
#include "game/camera/rotator_camera.hpp"

#include "game/camera/camera_steps.hpp"

void RotatorCamera::UpdateCamera(const engine::Ref<engine::SceneNode>& target,
                                 engine::SceneNode& camera,
                                 const engine::Ref<engine::SceneNode>& pivot, float deltaTime) {
    (void)target;
    (void)pivot;
    offsetLerping = OrbitStep(camera, rotateSpeed, angleLerpSpeed, rotateOffset, deltaTime);
    xValue = offsetLerping.x;
    UpdateFOV(camera);
}

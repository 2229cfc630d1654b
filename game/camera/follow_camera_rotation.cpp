/*
 * Eases the rig's position onto the target and its world rotation toward the target's own, without
 * applying the look offset. Target and pivot must both be set, since they are dereferenced
 * unchecked.
 */
#include "game/camera/follow_camera_rotation.hpp"

#include "game/camera/camera_steps.hpp"

void FollowCameraRotation::UpdateCamera(const engine::Ref<engine::SceneNode>& target,
                                        engine::SceneNode& camera,
                                        const engine::Ref<engine::SceneNode>& pivot,
                                        float deltaTime) {
    PivotStep(*pivot, posOffset, followSpeed * deltaTime);
    FollowStep(camera, *target, followSpeed * deltaTime);
    camera.SetRotation(
        engine::Quat::Slerp(camera.rotation(), target->rotation(), lookSpeed * deltaTime));
    UpdateFOV(camera);
}

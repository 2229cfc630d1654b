/*
 * Steps the pivot, then moves the rig toward the target and turns it. Target and pivot are both
 * dereferenced, so both must be set.
 */
#include "game/camera/simple_follow.hpp"

#include "game/camera/camera_steps.hpp"

void SimpleFollow::UpdateCamera(const engine::Ref<engine::SceneNode>& target,
                                engine::SceneNode& camera,
                                const engine::Ref<engine::SceneNode>& pivot, float deltaTime) {
    PivotStep(*pivot, posOffset, followSpeed * deltaTime);
    FollowStep(camera, *target, followSpeed * deltaTime);
    // The Slerp starts from the current rotation, so at 10 * 0.02 = 0.2 a step covers a fifth of
    // the turn still left.
    camera.SetRotation(engine::Quat::Slerp(camera.rotation(), engine::Quat::Euler(lookOffset),
                                           lookSpeed * deltaTime));
    UpdateFOV(camera);
}

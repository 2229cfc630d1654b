/*
 * Moves the pivot and the rig, then turns the rig; the turn comes after the move because its
 * direction is measured from the rig's new position. Target and pivot are both dereferenced, so
 * they must be set.
 */
#include "game/camera/follow_camera.hpp"

#include "game/camera/camera_steps.hpp"
#include "game/camera/game_utils.hpp"

void FollowCamera::UpdateCamera(const engine::Ref<engine::SceneNode>& target,
                                engine::SceneNode& camera,
                                const engine::Ref<engine::SceneNode>& pivot, float deltaTime) {
    PivotStep(*pivot, posOffset, followSpeed * deltaTime);
    FollowStep(camera, *target, followSpeed * deltaTime);
    GameUtils::LookAt(camera, *target, lookOffset, lookSpeed, GameUtils::Axis::Y);
    UpdateFOV(camera);
}

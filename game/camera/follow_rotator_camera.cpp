/*
 * Follows the target in position only: after the moves, OrbitStep sets the rig's local angles from
 * the rotate offset and the spin. The angles it returns are kept in the asset, with the eased
 * pitch also in xValue.
 */
#include "game/camera/follow_rotator_camera.hpp"

#include "game/camera/camera_steps.hpp"

void FollowRotatorCamera::UpdateCamera(const engine::Ref<engine::SceneNode>& target,
                                       engine::SceneNode& camera,
                                       const engine::Ref<engine::SceneNode>& pivot,
                                       float deltaTime) {
    PivotStep(*pivot, posOffset, followSpeed * deltaTime);
    FollowStep(camera, *target, followSpeed * deltaTime);
    offsetLerping = OrbitStep(camera, rotateSpeed, angleLerpSpeed, rotateOffset, deltaTime);
    xValue = offsetLerping.x;
    UpdateFOV(camera);
}

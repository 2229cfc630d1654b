/*
 * Builds a goal from the rig's own position with the chosen target coordinates copied in, and
 * eases the rig toward it. The rotation goal comes from the look offset alone, so the target's
 * rotation has no effect.
 */
#include "game/camera/follow_camera_pro_axis.hpp"

#include "game/camera/camera_steps.hpp"

namespace {
bool Has(FollowCameraProAxis::AxisMask mask, FollowCameraProAxis::AxisMask flag) {
    // Each axis is one bit: X | Z is 5, and testing Y gives 5 & 2 = 0.
    return (static_cast<unsigned>(mask) & static_cast<unsigned>(flag)) != 0;
}
}  // namespace

void FollowCameraProAxis::UpdateCamera(const engine::Ref<engine::SceneNode>& target,
                                       engine::SceneNode& camera,
                                       const engine::Ref<engine::SceneNode>& pivot,
                                       float deltaTime) {
    using Mask = AxisMask;
    PivotStep(*pivot, posOffset, followSpeed * deltaTime);
    engine::Vec3 targetPosition = target->position();
    // Starting from the rig's position makes the gap zero on axes outside the mask, so these do
    // not move; with the default empty mask the rig stays where it is.
    engine::Vec3 goal = camera.position();
    if (Has(_axis, Mask::X)) goal.x = targetPosition.x;
    if (Has(_axis, Mask::Y)) goal.y = targetPosition.y;
    if (Has(_axis, Mask::Z)) goal.z = targetPosition.z;
    camera.SetPosition(
        engine::Vec3::Lerp(camera.position(), goal, engine::Clamp01(followSpeed * deltaTime)));
    camera.SetRotation(engine::Quat::Slerp(camera.rotation(), engine::Quat::Euler(lookOffset),
                                           lookSpeed * deltaTime));
    UpdateFOV(camera);
}

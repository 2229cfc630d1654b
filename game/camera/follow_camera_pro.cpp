/*
 * Eases the rig toward a point one unit from the target, on the side where the rig stands, then
 * turns it by the target's rotation rather than by the direction to it.
 */
#include "game/camera/follow_camera_pro.hpp"

#include "game/camera/camera_steps.hpp"
#include "game/camera/game_utils.hpp"

namespace {
constexpr float kMinDistance = 0.00001f;
}

void FollowCameraPro::UpdateCamera(const engine::Ref<engine::SceneNode>& target,
                                   engine::SceneNode& camera,
                                   const engine::Ref<engine::SceneNode>& pivot, float deltaTime) {
    PivotStep(*pivot, posOffset, followSpeed * deltaTime);
    engine::Vec3 goal = target->position();
    engine::Vec3 toTarget = goal - camera.position();
    float distance = toTarget.Length();
    // Guards the division: at almost no distance the direction becomes zero and the goal is the
    // target itself.
    dir = distance > kMinDistance ? toTarget / distance : engine::Vec3{};
    // On one axis, a rig at 0 and a target at 10 give a goal of 9; a rig already at 9.5 backs away
    // toward that same 9.
    camera.SetPosition(engine::Vec3::Lerp(camera.position(), goal - dir,
                                          engine::Clamp01(followSpeed * deltaTime)));
    GameUtils::FollowRotation(camera, *target, lookOffset, lookSpeed);
    UpdateFOV(camera);
}

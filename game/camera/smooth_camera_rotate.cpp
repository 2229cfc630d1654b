/*
 * Eases the rig's heading and height toward the target's, then places it behind the target at the
 * eased values and aims it. The current values are read back from the camera node, so no state is
 * kept between steps.
 */
#include "game/camera/smooth_camera_rotate.hpp"

#include <cmath>

#include "engine/time/time.hpp"

using engine::Vec3;

void SmoothCameraRotate::UpdateCamera(const engine::Ref<engine::SceneNode>& target,
                                      engine::SceneNode& camera,
                                      const engine::Ref<engine::SceneNode>& pivot,
                                      float deltaTime) {
    (void)pivot;
    (void)deltaTime;
    if (!target) return;
    float dt = engine::Time::deltaTime();
    Vec3 targetPosition = target->position();
    float wantedAngle = target->rotation().EulerYaw();
    float wantedHeight = targetPosition.y + height;
    float currentAngle = camera.rotation().EulerYaw();
    float currentHeight = camera.position().y;

    // The signed turn in (-180, 180], so the rig goes the shorter way round.
    float a = wantedAngle - currentAngle;
    // Wraps the turn into 0 to 360 first: from 350 to 10, a is -340, floor gives -1 and r is 20,
    // not a turn of -340.
    float r = engine::Clamp(a - std::floor(a / 360) * 360, 0, 360);
    if (r > 180) r -= 360;
    // The clamp stops a long frame from overshooting: 3 * 0.5 = 1.5 becomes 1, which lands on the
    // wanted angle.
    currentAngle += r * engine::Clamp01(rotationDamping * dt);
    currentHeight += (wantedHeight - currentHeight) * engine::Clamp01(heightDamping * dt);

    engine::Quat turn = engine::Quat::Euler(0, currentAngle, 0);
    Vec3 behind = targetPosition - (turn * Vec3::Forward()) * distance;
    camera.SetPosition({behind.x, currentHeight, behind.z});
    // Aimed after the move, since the direction depends on the new position.
    camera.LookAt(targetPosition);
}

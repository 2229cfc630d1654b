/*
 * Moves nodes part of the way to a goal, with the fraction clamped to 0..1 so that a long frame
 * ends on the goal rather than beyond it.
 */
#include "game/camera/camera_steps.hpp"

#include "game/camera/game_utils.hpp"

using engine::Vec3;

void PivotStep(engine::SceneNode& pivot, Vec3 posOffset, float fraction) {
    pivot.localPosition = Vec3::Lerp(pivot.localPosition, posOffset, engine::Clamp01(fraction));
}

void FollowStep(engine::SceneNode& camera, const engine::SceneNode& target, float fraction) {
    camera.SetPosition(Vec3::Lerp(camera.position(), target.position(), engine::Clamp01(fraction)));
}

Vec3 OrbitStep(engine::SceneNode& camera, float rotateSpeed, float angleLerpSpeed,
               Vec3 rotateOffset, float deltaTime) {
    Vec3 e = camera.localEulerAngles();
    // The pitch eases as a plain number, not along the shorter arc.
    float x = e.x + (rotateOffset.x - e.x) * engine::Clamp01(angleLerpSpeed * deltaTime);
    // The rotator takes these angles by value, so the spin it adds to y reaches the node but not
    // the returned vector.
    Vec3 angles{x, rotateOffset.y, rotateOffset.z};
    GameUtils::ObjectRotator(camera, rotateSpeed, GameUtils::Axis::Y, angles);
    return angles;
}

#pragma once

#include "engine/math/vec.hpp"
#include "engine/scene/node.hpp"

// Steps shared by several camera states. Each moves its node a clamped fraction of the way.

// The pivot's local position toward `posOffset`.
void PivotStep(engine::SceneNode& pivot, engine::Vec3 posOffset, float fraction);
// The rig's world position toward the target's.
void FollowStep(engine::SceneNode& camera, const engine::SceneNode& target, float fraction);

// The orbit of the rotating kinds: eases the rig's pitch toward `rotateOffset.x` and spins it
// about y at `rotateSpeed` degrees per second of frame time. Returns the angles handed to the
// rotator (the eased pitch, then `rotateOffset`'s y and z).
engine::Vec3 OrbitStep(engine::SceneNode& camera, float rotateSpeed, float angleLerpSpeed,
                       engine::Vec3 rotateOffset, float deltaTime);

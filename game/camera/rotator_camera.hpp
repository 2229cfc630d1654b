#pragma once

#include "engine/math/vec.hpp"
#include "game/camera/base_camera_state.hpp"

// Spins the rig in place about its vertical axis while easing its pitch to a set angle.
class RotatorCamera : public BaseCameraState {
public:
    float rotateSpeed = 1;
    float angleLerpSpeed = 10;
    // x: the pitch eased toward; y: added to the spin angle on every step; z: the roll.
    engine::Vec3 rotateOffset;
    // The angles of the last step.
    engine::Vec3 offsetLerping;
    float xValue = 0;

    void UpdateCamera(const engine::Ref<engine::SceneNode>& target, engine::SceneNode& camera,
                      const engine::Ref<engine::SceneNode>& pivot, float deltaTime) override;
};

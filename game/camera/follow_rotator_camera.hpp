#pragma once

#include "engine/math/vec.hpp"
#include "game/camera/base_camera_state.hpp"

// The orbit of RotatorCamera on a rig that follows the target.
class FollowRotatorCamera : public BaseCameraState {
public:
    float followSpeed = 4;
    float rotateSpeed = 1;
    float angleLerpSpeed = 10;
    engine::Vec3 rotateOffset;
    engine::Vec3 offsetLerping;
    float xValue = 0;

    void UpdateCamera(const engine::Ref<engine::SceneNode>& target, engine::SceneNode& camera,
                      const engine::Ref<engine::SceneNode>& pivot, float deltaTime) override;
};

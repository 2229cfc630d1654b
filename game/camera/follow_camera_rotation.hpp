#pragma once

#include "game/camera/base_camera_state.hpp"

// Draws the rig onto the target and turns it with the target's rotation.
class FollowCameraRotation : public BaseCameraState {
public:
    float followSpeed = 4;
    float lookSpeed = 10;

    void UpdateCamera(const engine::Ref<engine::SceneNode>& target, engine::SceneNode& camera,
                      const engine::Ref<engine::SceneNode>& pivot, float deltaTime) override;
};

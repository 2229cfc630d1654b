#pragma once

#include "game/camera/base_camera_state.hpp"

// Draws the rig onto the target and turns it toward the target in the horizontal plane, with
// the look offset applied after that turn.
class FollowCamera : public BaseCameraState {
public:
    float followSpeed = 4;
    float lookSpeed = 10;

    void UpdateCamera(const engine::Ref<engine::SceneNode>& target, engine::SceneNode& camera,
                      const engine::Ref<engine::SceneNode>& pivot, float deltaTime) override;
};

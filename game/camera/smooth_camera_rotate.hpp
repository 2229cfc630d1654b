#pragma once

#include "game/camera/base_camera_state.hpp"

// Keeps the rig `distance` behind and `height` above the target, turning with the target's
// heading the shorter way round. Both rates run on frame time.
class SmoothCameraRotate : public BaseCameraState {
public:
    float distance = 10;
    float height = 5;
    float heightDamping = 2;
    float rotationDamping = 3;

    void UpdateCamera(const engine::Ref<engine::SceneNode>& target, engine::SceneNode& camera,
                      const engine::Ref<engine::SceneNode>& pivot, float deltaTime) override;
};

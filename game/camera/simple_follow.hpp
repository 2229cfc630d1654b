#pragma once

#include "game/camera/base_camera_state.hpp"

// Draws the rig onto the target and turns it to the absolute angles of the look offset.
class SimpleFollow : public BaseCameraState {
public:
    float followSpeed = 4;
    float lookSpeed = 10;

    void UpdateCamera(const engine::Ref<engine::SceneNode>& target, engine::SceneNode& camera,
                      const engine::Ref<engine::SceneNode>& pivot, float deltaTime) override;
};

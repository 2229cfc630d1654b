#pragma once

#include "engine/math/vec.hpp"
#include "game/camera/base_camera_state.hpp"

// Draws the rig to one unit short of the target and turns it with the target's own rotation,
// with the look offset applied after it.
class FollowCameraPro : public BaseCameraState {
public:
    float followSpeed = 4;
    float lookSpeed = 10;
    // The last unit direction from the rig to the target; zero when the rig stood on it.
    engine::Vec3 dir;

    void UpdateCamera(const engine::Ref<engine::SceneNode>& target, engine::SceneNode& camera,
                      const engine::Ref<engine::SceneNode>& pivot, float deltaTime) override;
};

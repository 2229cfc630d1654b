#pragma once

#include "game/camera/base_camera_state.hpp"

// Follows the target only along the chosen world axes and turns the rig to the absolute
// angles of the look offset.
class FollowCameraProAxis : public BaseCameraState {
public:
    enum class AxisMask : unsigned { X = 1, Y = 2, Z = 4 };

    AxisMask _axis{};
    float followSpeed = 4;
    float lookSpeed = 10;

    void UpdateCamera(const engine::Ref<engine::SceneNode>& target, engine::SceneNode& camera,
                      const engine::Ref<engine::SceneNode>& pivot, float deltaTime) override;
};

constexpr FollowCameraProAxis::AxisMask operator|(FollowCameraProAxis::AxisMask a,
                                                  FollowCameraProAxis::AxisMask b) {
    return static_cast<FollowCameraProAxis::AxisMask>(static_cast<unsigned>(a) |
                                                      static_cast<unsigned>(b));
}

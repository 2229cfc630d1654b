#pragma once

#include <string>

#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/node.hpp"
#include "game/camera/base_camera_state.hpp"

// The camera rig's driver: steps the active camera state at one chosen moment of the frame.
class SmoothCamera : public engine::SceneComponent {
public:
    enum class UpdateType { EveryFrame = 0, EveryFixedStep = 1, LateInFrame = 2 };

    engine::Ref<engine::SceneNode> jumpBtn;
    UpdateType updateType = UpdateType::EveryFrame;
    engine::Ref<engine::SceneNode> pivot;
    bool autoFindPlayer = true;
    std::string targetTag;
    engine::Ref<engine::SceneNode> target;
    engine::Ref<BaseCameraState> cameraState;
    // Set once the intro has ended; the active state is stepped only from then on.
    bool canMove = false;

    void OnFrame() override;
    void OnFixedStep() override;
    void OnLateFrame() override;
    void OnDrawGuides() override;

private:
    void Step(UpdateType moment, float deltaTime);
};

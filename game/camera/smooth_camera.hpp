#pragma once

#include <string>
#include <vector>

#include "engine/object/ref.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/node.hpp"
#include "game/camera/base_camera_state.hpp"
#include "game/gameplay/player_state.hpp"

// The camera rig's driver: picks the camera state listed for the player's state and steps it at
// one chosen moment of the frame, once the intro flight to the top of the castle has ended.
class SmoothCamera : public engine::SceneComponent {
public:
    enum class UpdateType { EveryFrame = 0, EveryFixedStep = 1, LateInFrame = 2 };

    // One table entry: the camera state that applies while the player is in `gameState`.
    struct CameraStateInfo {
        engine::Ref<BaseCameraState> cameraState;
        PlayerState gameState = PlayerState::MainMenu;
    };

    engine::Ref<engine::SceneNode> jumpBtn;
    UpdateType updateType = UpdateType::EveryFrame;
    engine::Ref<engine::SceneNode> pivot;
    bool autoFindPlayer = true;
    std::string targetTag;
    engine::Ref<engine::SceneNode> target;
    std::vector<CameraStateInfo> cameraStates;  // searched in this order
    engine::Ref<BaseCameraState> cameraState;
    // Set once the intro has ended and never cleared; nothing is stepped before.
    bool canMove = false;

    void OnStart() override;
    void OnFrame() override;
    void OnFixedStep() override;
    void OnLateFrame() override;
    void OnDestroyed() override;
    void OnDrawGuides() override;

    // Starts the intro flight: up to the castle's last section, a pause, and back down.
    void MoveCamera();

private:
    void OnStateChange(PlayerState playerState);
    engine::TimedRoutine MoveCamera(float moveTime, float stayTime);
    void Step(UpdateType moment, float deltaTime);
};

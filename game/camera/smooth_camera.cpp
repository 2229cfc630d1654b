/*
 * Drives the rig in two phases. The camera-move signal starts a routine that flies the node up and
 * back with tweens; while canMove is still false, no camera state moves the same node against
 * them. Once the routine sets canMove, the three frame callbacks go through Step, which passes on
 * the one that matches updateType. A player state change swaps cameraState without moving anything
 * itself, so the new state takes effect at the next step.
 */
#include "game/camera/smooth_camera.hpp"

#include "engine/object/errors.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/game_events.hpp"
#include "game/gameplay/castle.hpp"
#include "game/gameplay/player_movement.hpp"
#include "game/gameplay/tutorial_manager.hpp"

namespace {
constexpr float kIntroMoveTime = 1;
constexpr float kIntroStayTime = 0.5f;
}  // namespace

void SmoothCamera::OnStart() {
    PlayerMovement::OnPlayerStateChange.Subscribe(*this, &SmoothCamera::OnStateChange);
    if (autoFindPlayer) target = node().scene().FindWithTag(targetTag);
    if (cameraStates.empty()) throw engine::IndexError("The camera state table is empty");
    // The first entry applies, whatever its gameState, until a player state change matches an
    // entry.
    cameraState = cameraStates[0].cameraState;
    GameEvents::OnCameraMove.Subscribe(*this, &SmoothCamera::MoveCamera);
}

void SmoothCamera::OnDestroyed() {
    PlayerMovement::OnPlayerStateChange.Unsubscribe(*this, &SmoothCamera::OnStateChange);
    GameEvents::OnCameraMove.Unsubscribe(*this, &SmoothCamera::MoveCamera);
}

void SmoothCamera::OnFrame() {
    Step(UpdateType::EveryFrame, engine::Time::deltaTime());
}

void SmoothCamera::OnFixedStep() {
    Step(UpdateType::EveryFixedStep, engine::Time::fixedDeltaTime());
}

void SmoothCamera::OnLateFrame() {
    Step(UpdateType::LateInFrame, engine::Time::deltaTime());
}

void SmoothCamera::OnDrawGuides() {
    if (cameraState) cameraState->DrawGuides();
}

void SmoothCamera::OnStateChange(PlayerState playerState) {
    // The whole table is walked, so the last matching entry wins.
    for (const CameraStateInfo& info : cameraStates)
        if (info.gameState == playerState) cameraState = info.cameraState;
}

void SmoothCamera::MoveCamera() {
    StartRoutine(MoveCamera(kIntroMoveTime, kIntroStayTime));
}

engine::TimedRoutine SmoothCamera::MoveCamera(float moveTime, float stayTime) {
    engine::Ref<Castle> castle = node().scene().FindFirstOfType<Castle>();
    engine::SceneNode& castleNode = castle->node();
    // Read before the first tween starts, so the way down ends at the height the rig had before
    // the flight.
    float initialPos = node().position().y;
    float endY = castleNode.GetChild(castleNode.childCount() - 1).position().y;

    // The waits go by time; the tweens are not waited for.
    engine::Tweens::MoveY(node(), endY, moveTime);
    // With the intro constants this waits 1.5 seconds: 1 for the rise and 0.5 at the top.
    co_await engine::WaitForSeconds{moveTime + stayTime};
    engine::Tweens::MoveY(node(), initialPos, moveTime);
    co_await engine::WaitForSeconds{moveTime};

    // A scene without the tutorial object plays as one whose tutorial is not active.
    TutorialManager* tutorial = TutorialManager::instance.get();
    if (tutorial && tutorial->tutorialActive)
        tutorial->FirstTutorial();
    else
        jumpBtn->SetActive(true);
    // Set last, after the descent's wait, so that stepping does not start in the middle of the
    // flight.
    canMove = true;
}

void SmoothCamera::Step(UpdateType moment, float deltaTime) {
    if (updateType != moment || !canMove) return;
    cameraState->UpdateCamera(target, node(), pivot, deltaTime);
}

/*
 * Runs one climbing step from the button press to its outcome. Jump asks the Castle for leave,
 * hides the button and tweens the holder upwards; when the tween completes, CheckWindow casts a
 * ray and the tutorial is told. A window gives the button back and the Domb tag hands over to
 * RopeLengthController. The other outcomes start the Fall routine, which waits, lets the player
 * drop and reports the failed level.
 */
#include "game/gameplay/rope_controller.hpp"

#include <string>

#include "engine/io/log.hpp"
#include "engine/math/ray.hpp"
#include "engine/physics/physics.hpp"
#include "engine/rope/rope_attachment.hpp"
#include "engine/scene/scene.hpp"
#include "engine/tween/tween.hpp"
#include "game/camera/smooth_camera.hpp"
#include "game/core/authored_names.hpp"
#include "game/flow/gameplay.hpp"
#include "game/gameplay/castle.hpp"
#include "game/gameplay/knight.hpp"
#include "game/gameplay/rope_length_controller.hpp"
#include "game/gameplay/tutorial_manager.hpp"

namespace {
constexpr float kLookAhead = 10;
constexpr float kKnightFallDelay = 0.5f;
constexpr float kSlipX = 0.03f;
constexpr float kSlipSeconds = 0.2f;
constexpr float kDropY = 1.9f;
constexpr float kDropSeconds = 0.8f;
}  // namespace

void RopeController::OnStart() {
    activeCastle = node().scene().FindFirstOfType<Castle>();
}

void RopeController::Jump() {
    if (!activeCastle->CanJump()) return;
    const float y0 = node().position().y;
    // Hidden while the holder moves, to keep a second press from starting another step on top of
    // this one.
    jumpButton->SetActive(false);
    activeCastle->UpgradeIndex();
    engine::Tweens::MoveY(node(), y0 + ropeMoveOffset, moveTime).OnComplete(*this, [this] {
        // Goes before the tutorial call, since SecondTutorial may hide the button that a window
        // has just shown.
        CheckWindow();
        // Levels without the tutorial object simply skip it.
        if (TutorialManager* tutorial = TutorialManager::instance.get()) tutorial->SecondTutorial();
    });
}

void RopeController::CheckWindow() {
    engine::SceneNode& holder = node();
    engine::RaycastHit hit;
    float delay = 0;
    // Holds the holder's own position when nothing is ahead and the hit point when something is. A
    // knight's blow empties it, which keeps Fall from raising OnWallFall.
    std::optional<engine::Vec3> wallAt = holder.position();
    bool againstWall = false;
    if (engine::Physics::Raycast({holder.position(), holder.forward().Normalized()}, hit,
                                 kLookAhead)) {
        engine::SceneNode& met = *hit.node();
        wallAt = hit.point;
        if (met.CompareTag(Tags::Window)) {
            engine::Log::Info("Window detected!");
            jumpButton->SetActive(true);
            return;
        }
        if (met.CompareTag(Tags::Knight)) {
            if (Knight* knight = met.GetComponentInChildren<Knight>()) {
                knight->KnightAttack();
                delay = kKnightFallDelay;
                wallAt.reset();
            } else {
                // Authoring fault: the player falls as at a wall, and the game goes on.
                engine::Log::Error("RopeController on '" + holder.name + "': the knight '" +
                                   met.name + "' has no Knight component");
            }
            jumpButton->SetActive(false);
        } else if (met.CompareTag(Tags::Domb)) {
            jumpButton->SetActive(false);
            if (RopeLengthController* finale = holder.GetComponent<RopeLengthController>()) {
                // The finale completes the level itself, so the return keeps a fall from starting
                // as well. Without the component the code goes on to Fall, with againstWall still
                // false.
                finale->LevelComplete();
                return;
            }
            engine::Log::Error("RopeController on '" + holder.name +
                               "': no RopeLengthController to play the finale");
        } else {
            againstWall = true;
        }
    }
    StartRoutine(Fall(delay, wallAt, againstWall));
}

engine::TimedRoutine RopeController::Fall(float delay, std::optional<engine::Vec3> wallAt,
                                          bool againstWall) {
    // The wait is zero except after a knight's attack, where half a second lets the blow show
    // before the player drops.
    co_await engine::WaitForSeconds{delay};
    if (wallAt) OnWallFall.Invoke(*wallAt, againstWall);
    particleAttachment->SetAttachmentType(engine::AttachmentType::Dynamic);
    // Unparented before the drop starts, so that no parent's movement carries the particles along.
    particles->SetParent(nullptr, true);
    cameraScript->SetEnabled(false);
    RopeFallAnimation();
    particles->SetActive(true);
    gameplay::instance->LevelFail();
}

void RopeController::RopeFallAnimation() {
    // Both targets are measured from the position before the fall: a slip of 0.03 in x over 0.2 s,
    // then a drop of 1.9 in y over 0.8 s. Fall does not wait for this second to pass before it
    // reports the failure.
    const engine::Vec3 start = node().position();
    engine::Tweens::Sequence()
        .Append(engine::Tweens::MoveX(node(), start.x - kSlipX, kSlipSeconds))
        .Append(engine::Tweens::MoveY(node(), start.y - kDropY, kDropSeconds));
}

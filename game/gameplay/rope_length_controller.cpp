/*
 * Plays the finale as one timed routine. While changeLength is set, OnFrame shortens the rope;
 * after 1.5 seconds that stops and the game-complete event goes out, and 0.4 seconds later the
 * hearts appear and the level is completed.
 */
#include "game/gameplay/rope_length_controller.hpp"

#include "engine/anim/animator.hpp"
#include "engine/rope/rope.hpp"
#include "engine/rope/rope_cursor.hpp"
#include "engine/time/time.hpp"
#include "game/core/authored_names.hpp"
#include "game/core/game_events.hpp"
#include "game/flow/gameplay.hpp"

namespace {
constexpr float kClimbSeconds = 1.5f;
constexpr float kCelebrateSeconds = 0.4f;
}  // namespace

void RopeLengthController::OnFrame() {
    if (!changeLength) return;
    // Works from the current rest length: at speed 1, a frame of 0.02 s asks for 4.98 from a
    // length of 5.
    cursor->ChangeLength(rope->restLength - speed * engine::Time::deltaTime());
}

void RopeLengthController::LevelComplete() {
    if (isComplete) return;
    StartRoutine(FinalMomentum());
}

engine::TimedRoutine RopeLengthController::FinalMomentum() {
    changeLength = true;
    isComplete = true;
    anim->SetTrigger(Triggers::Climb);
    co_await engine::WaitForSeconds{kClimbSeconds};
    changeLength = false;
    GameEvents::InvokeGameComplete();
    co_await engine::WaitForSeconds{kCelebrateSeconds};
    anim->SetTrigger(Triggers::Idle);
    hearts->SetActive(true);
    gameplay::instance->LevelComplete();
}

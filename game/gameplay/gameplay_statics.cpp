/*
 * Empties static signals and the static tutorial reference, which live as long as the process
 * rather than a scene.
 */
#include "game/gameplay/gameplay_statics.hpp"

#include "game/gameplay/player_movement.hpp"
#include "game/gameplay/rope_controller.hpp"
#include "game/gameplay/tutorial_manager.hpp"

void ResetGameplayStatics() {
    PlayerMovement::OnPlayerStateChange.Clear();
    RopeController::OnJump.Clear();
    RopeController::OnJumpComplete.Clear();
    TutorialManager::instance = nullptr;
}

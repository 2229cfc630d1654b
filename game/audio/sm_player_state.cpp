/*
 * Listens to the player-state signal from start until disabled. Each matching entry plays at the
 * player's position at that moment; a state with no entry is silent.
 */
#include "game/audio/sm_player_state.hpp"

#include "game/gameplay/player_movement.hpp"

void SMPlayerState::OnStart() {
    PlayerMovement::OnPlayerStateChange.Subscribe(*this, &SMPlayerState::OnPlayerStateChange);
}

void SMPlayerState::OnDisabled() {
    PlayerMovement::OnPlayerStateChange.Unsubscribe(*this, &SMPlayerState::OnPlayerStateChange);
}

void SMPlayerState::OnPlayerStateChange(PlayerState state) {
    for (const StateSound& entry : sounds)
        if (entry.state == state) soundManager->Play(entry.sound, player->position());
}

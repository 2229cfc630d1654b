/*
 * Stores the state before raising the signal, so a listener that calls GetPlayerState already sees
 * the new value.
 */
#include "game/gameplay/player_movement.hpp"

void PlayerMovement::SetPlayerState(PlayerState value) {
    playerState = value;
    OnPlayerStateChange.Invoke(value);
}

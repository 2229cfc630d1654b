#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/signal.hpp"
#include "game/gameplay/player_state.hpp"

// Owns the player's state and announces every write of it to the process-wide listeners.
class PlayerMovement : public engine::SceneComponent {
public:
    // A player-state listener receives the new state.
    using StateChange = engine::Signal<PlayerState>;

    PlayerState playerState = PlayerState::MainMenu;
    static inline StateChange OnPlayerStateChange;

    PlayerState GetPlayerState() const { return playerState; }
    // Stores the value and raises the signal, also when the value does not change.
    void SetPlayerState(PlayerState value);
};

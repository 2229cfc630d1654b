/*
 * Maps the game state read from the event payload to a player state, which SetPlayerState stores
 * and announces. The start of play also sets the camera moving.
 */
#include "game/gameplay/player_controller.hpp"

#include "game/core/game_events.hpp"
#include "game/core/game_state.hpp"

void PlayerController::OnEventRaisedCallback(engine::ObjectArray param) {
    switch (ReadGameState(param)) {
        case GameState::MainMenu:
            SetPlayerState(PlayerState::MainMenu);
            break;
        case GameState::Gameplay:
            // The camera driver must already follow Running when its intro begins.
            SetPlayerState(PlayerState::Running);
            GameEvents::InvokeCameraMove();
            break;
        case GameState::LevelComplete:
            SetPlayerState(PlayerState::Complete);
            break;
        case GameState::LevelFail:
            SetPlayerState(PlayerState::Fail);
            break;
        // A pause keeps the player state and raises no signal, so listeners do not hear of it
        // here.
        case GameState::Pause:
            break;
    }
}

/*
 * Raises the menu state at creation and the play state on a tap; listeners do the rest.
 */
#include "game/flow/main_menu_ui.hpp"

#include "game/core/game_state.hpp"

void MainMenuUI::OnCreated() {
    _gameStateEvent->Raise(GameStatePayload(GameState::MainMenu));
}

void MainMenuUI::OnTapToPlay() {
    _gameStateEvent->Raise(GameStatePayload(GameState::Gameplay));
}

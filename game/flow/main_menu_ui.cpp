#include "game/flow/main_menu_ui.hpp"

#include "game/flow/game_state.hpp"

void MainMenuUI::OnCreated() {
    _gameStateEvent->Raise(GameStatePayload(GameState::MainMenu));
}

void MainMenuUI::OnTapToPlay() {
    _gameStateEvent->Raise(GameStatePayload(GameState::Gameplay));
}

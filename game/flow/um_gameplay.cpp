#include "game/flow/um_gameplay.hpp"

#include "game/core/game_state.hpp"

void UMGameplay::OnEventRaisedCallback(engine::ObjectArray param) {
    if (ReadGameState(param) == GameState::Gameplay) {
        // The number follows the text directly: "Level :" and 3 read "Level :3".
        _gameplay.levelNumber->text = _gameplay.LevelText + std::to_string(_startLevel.Value());
        _gameplay.Panel->SetActive(true);
    } else {
        _gameplay.Panel->SetActive(false);
    }
}

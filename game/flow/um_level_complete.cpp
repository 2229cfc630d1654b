/*
 * The routine is kept in the component, so a repeated LevelComplete restarts the same one instead
 * of building another.
 */
#include "game/flow/um_level_complete.hpp"

#include "game/core/game_state.hpp"
#include "game/flow/end_screen.hpp"

void UMLevelComplete::OnEventRaisedCallback(engine::ObjectArray param) {
    if (ReadGameState(param) == GameState::LevelComplete)
        StartEndScreen(*this, isCalled, _levelComplete.Panel, _levelComplete.delay);
    else
        _levelComplete.Panel->SetActive(false);
}

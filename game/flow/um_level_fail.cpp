/*
 * Only LevelFail starts the delayed panel; any other state, the menu's included, hides it
 * immediately.
 */
#include "game/flow/um_level_fail.hpp"

#include "game/core/game_state.hpp"
#include "game/flow/end_screen.hpp"

void UMLevelFail::OnEventRaisedCallback(engine::ObjectArray param) {
    if (ReadGameState(param) == GameState::LevelFail)
        StartEndScreen(*this, isCalled, _levelFail.Panel, _levelFail.delay);
    else
        _levelFail.Panel->SetActive(false);
}

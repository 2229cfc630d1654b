#include "game/flow/um_level_fail.hpp"

#include "game/flow/end_screen.hpp"
#include "game/flow/game_state.hpp"

void UMLevelFail::OnEventRaisedCallback(engine::ObjectArray param) {
    if (ReadGameState(param) == GameState::LevelFail)
        StartEndScreen(*this, isCalled, _levelFail.Panel, _levelFail.delay);
    else
        _levelFail.Panel->SetActive(false);
}

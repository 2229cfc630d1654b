/*
 * Plays each entry whose state matches the announced one, in list order.
 */
#include "game/audio/sm_game_state.hpp"

void SMGameState::OnEventRaisedCallback(engine::ObjectArray param) {
    const GameState state = ReadGameState(param);
    for (const StateSound& entry : sounds)
        if (entry.state == state) soundManager->Play(entry.sound);
}

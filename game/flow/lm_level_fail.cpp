/*
 * Answers a lost level only: reports the current level number to analytics, then vibrates, with
 * nothing written to the save.
 */
#include "game/flow/lm_level_fail.hpp"

#include "engine/device/vibration.hpp"
#include "game/core/game_state.hpp"
#include "game/flow/analytics_events_manager.hpp"

void LMLevelFail::OnEventRaisedCallback(engine::ObjectArray param) {
    if (ReadGameState(param) != GameState::LevelFail) return;
    AnatylicsEventsManager::instance->LevelFail(_startLevel.Value());
    engine::Vibration::Failure();
}

#include "game/flow/lm_level_fail.hpp"

#include "engine/device/vibration.hpp"
#include "game/flow/analytics_events_manager.hpp"
#include "game/flow/game_state.hpp"

void LMLevelFail::OnEventRaisedCallback(engine::ObjectArray param) {
    if (ReadGameState(param) != GameState::LevelFail) return;
    AnatylicsEventsManager::instance->LevelFail(_startLevel.Value());
    engine::Vibration::Failure();
}

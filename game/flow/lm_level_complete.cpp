#include "game/flow/lm_level_complete.hpp"

#include <limits>

#include "engine/device/vibration.hpp"
#include "game/core/game_state.hpp"
#include "game/flow/analytics_events_manager.hpp"
#include "game/save/save_load.hpp"

void LMLevelComplete::OnEventRaisedCallback(engine::ObjectArray param) {
    if (ReadGameState(param) != GameState::LevelComplete) return;
    AnatylicsEventsManager::instance->LevelComplete(_startLevel.Value());
    // The highest level number has no next one; it is replayed rather than overflowing.
    int level = _startLevel.Value();
    if (level < std::numeric_limits<int>::max()) ++level;
    _startLevel.SetValue(level);
    SaveLoad::Save(SaveKeys::_level.Key, _startLevel.Value());
    SaveLoad::SaveProgress();
    engine::Vibration::Success();
}

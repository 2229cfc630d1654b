/*
 * Drops the gameplay signals' subscribers, then the manager along with its own _setting signal.
 */
#include "game/core/core_statics.hpp"

#include "game/core/game_events.hpp"
#include "game/core/game_manager.hpp"

void ResetCoreStatics() {
    GameEvents::Reset();
    GameManager::Reset();
}

/*
 * Empties the three signals; earlier subscribers must subscribe again to be called.
 */
#include "game/core/game_events.hpp"

void GameEvents::Reset() {
    OnCameraMove.Clear();
    OnSwipe.Clear();
    OnGameComplete.Clear();
}

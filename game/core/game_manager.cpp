/*
 * Makes the manager when none exists, so a call after Reset gets a fresh one.
 */
#include "game/core/game_manager.hpp"

GameManager& GameManager::Instance() {
    if (!instance) instance = std::make_unique<GameManager>();
    return *instance;
}

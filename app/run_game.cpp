/*
 * Gives the main loop ownership of a new session and returns its result.
 */
#include "app/run_game.hpp"

#include <memory>

#include "app/game_session.hpp"
#include "engine/platform/main_loop.hpp"

int RunGame(const LaunchOptions& options) {
    return engine::RunSession(std::make_unique<GameSession>(options));
}

/*
 * Resets the engine first and the game after it, in one call.
 */
#include "tests/support/process_state.hpp"

#include "engine/loop/engine_reset.hpp"
#include "game/game_reset.hpp"

namespace testing_support {

void ResetProcessState() {
    engine::ResetEngine();
    ResetGame();
}

}  // namespace testing_support

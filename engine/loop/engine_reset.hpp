#pragma once

namespace engine {

// Puts every process-wide state of the engine back to how a new process has it: the loaded
// scene is unloaded first (its components see the rest of the engine intact), then each module
// is reset. A module that adds process-wide state adds its reset here.
void ResetEngine();

}  // namespace engine

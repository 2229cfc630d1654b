#pragma once

namespace testing_support {

// Puts every process-wide state of the engine and the game back to how a new process has it.
// Each layer that adds process-wide state adds its reset here.
void ResetProcessState();

}  // namespace testing_support

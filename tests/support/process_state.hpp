#pragma once

namespace testing_support {

// Puts every process-wide state of the engine and the game back to how a new process has it,
// with the same resets the engine and the game use.
void ResetProcessState();

}  // namespace testing_support

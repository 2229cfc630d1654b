#pragma once

// Puts the process-wide signals and the game manager back to how a new process has them.
void ResetCoreStatics();

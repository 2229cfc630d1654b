#pragma once

// Puts the climb's process-wide signals and instance fields back to how a new process has them.
void ResetGameplayStatics();

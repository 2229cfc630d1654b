#pragma once

// Puts every process-wide state of the game (signals, instance fields, the game manager, the
// save store) back to how a new process has it. Call it after engine::ResetEngine, so the
// unloaded scene's components still found the game's state as they left. A room that adds
// process-wide state adds its reset here.
void ResetGame();

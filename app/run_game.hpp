#pragma once

#include "app/launch_options.hpp"

// Reads the inputs, opens the window (or the off-screen surface), plays until the player quits
// or the frame count runs out, and returns the process's exit code; a fault in the start ends it
// with one line and code 1. In a browser the page plays on after this hands the session over,
// and it does not return.
int RunGame(const LaunchOptions& options);

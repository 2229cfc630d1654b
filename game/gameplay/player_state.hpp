#pragma once

// The player character's state. Only MainMenu, Running, Complete and Fail are entered by code;
// FinalMomentum and Falling exist for listeners and authored tables.
enum class PlayerState {
    MainMenu = 0,
    Running = 1,
    FinalMomentum = 2,
    Falling = 3,
    Complete = 4,
    Fail = 5
};

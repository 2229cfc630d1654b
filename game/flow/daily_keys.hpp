#pragma once

#include "game/save/save_keys.hpp"

// The daily tower's record in the save: the day last won (a day number; 0, 1970-01-01, is no
// daily day), the days won in a row up to it, and that day's best stars.
struct DailyKeys {
    static inline const SaveKeys::Keys<int> day{"DailyDay", 0};
    static inline const SaveKeys::Keys<int> streak{"DailyStreak", 0};
    static inline const SaveKeys::Keys<int> stars{"DailyStars", 0};
};

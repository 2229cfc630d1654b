#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "content/level_data.hpp"
#include "engine/time/calendar.hpp"

// Random numbers from the generator's own arithmetic (SplitMix64) and nothing else, so a seed
// makes the same castles with every compiler, standard library and build, the browser's too.
class LevelRandom {
public:
    explicit LevelRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    // A whole number from 0 to n - 1, for n of 1 or more.
    int Below(int n);

private:
    std::uint64_t state_;
};

// What one castle is asked to be.
struct LevelTarget {
    int sections = 2;     // the dome comes on top of them
    int swipes = 0;       // the fewest swipes that win it
    int knights = 0;      // knights in the faces of the sections climbed
    int leftPercent = 0;  // of the sections one swipe from their window, those it takes left
};

// A castle meeting `target`: the player starts at a section with its window in front; every
// section above has one window, `swipes` quarter turns away in all. Nothing, with the rule it
// breaks in `rule`, when no castle can meet it.
std::optional<LevelData> MakeCastle(const LevelTarget& target, LevelRandom& random,
                                    std::string& rule);

// The daily tower of `date`: made from the date alone.
LevelData MakeDailyTower(const engine::Date& date);

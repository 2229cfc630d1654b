#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/level_data.hpp"
#include "content/level_generator.hpp"

// A difficulty curve: what the levels after the first are asked to be, by level number.
struct Curve {
    struct Step {
        int level = 2;
        LevelTarget target;
    };
    std::uint64_t seed = 0;
    int count = 0;              // levels in the file
    LevelData first;            // level 1, the tutorial's, as authored
    std::vector<Step> steps;    // by rising level; targets in between are on the line joining them
    int breatherEvery = 0;      // every so many levels one is easier (0: none)
    int breatherPercent = 100;  // of the swipes and knights a breather keeps
    std::vector<std::string> firstWords, secondWords;  // level names are one of each
    std::vector<ThemeData> themes;  // taken in turn, so neighbouring levels look different
    ThemeData dusk;                 // what every theme turns towards as the levels rise,
    int duskPercent = 0;            // reaching this much of it at the last level
};

// Reads a curve file; on a fault returns nothing and names the field in `error`.
std::optional<Curve> ParseCurve(std::string_view text, std::string& error);

// What level `number` (2 or more) is asked to be.
LevelTarget TargetFor(const Curve& curve, int number);

// The levels file of `curve`, every level checked by the levels-file rules; or nothing, naming
// the level and the rule it cannot meet in `error`.
std::optional<LevelsFile> MakeLevels(const Curve& curve, std::string& error);

// The text of a levels file, one section a line.
std::string LevelsText(const LevelsFile& file);

// How a levels file rises: the means of each block of `block` levels, and how closely they
// follow the block number (Spearman's rank correlation, 1 for a steady rise).
struct CurveFigures {
    std::vector<double> swipes, sections, knights;
    double swipesRank = 0, sectionsRank = 0;
};
CurveFigures MeasureCurve(const LevelsFile& file, int block = 10);

// Spearman's rank correlation of `values` with their positions; ties share their mean rank.
double RankCorrelation(const std::vector<double>& values);

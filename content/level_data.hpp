#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.hpp"

// What a face of a tower section holds. Face i of a section faces the player when the section's
// yaw plus 90 × i is a whole number of turns.
enum class Face { Window, Knight, Wall };

struct SectionData {
    std::array<Face, 4> faces{};
    int turn = 0;  // starting yaw in quarter turns (yaw = 90 × turn)
};

// A castle taller than this would stall the scene's build and no player could see its top.
inline constexpr std::size_t kMaxSections = 64;

// Every level is a child of the scene's level container, so the count is kept to what a scene
// holds at once.
inline constexpr std::size_t kMaxLevels = 1000;

struct LevelData {
    std::string name;
    std::vector<SectionData> sections;  // bottom first; the player starts at section 0
};

struct ThemeData {
    engine::Rgba sky, equator, ground, fog;
};

struct LevelsFile {
    std::vector<LevelData> levels;
    std::vector<ThemeData> themes;
};

// Reads and validates a levels file; on a fault returns nothing and sets `error` to one line
// naming the file, the level and the field.
std::optional<LevelsFile> ParseLevels(std::string_view text, const std::string& fileName,
                                      std::string& error);
std::optional<LevelsFile> LoadLevels(const std::string& path, std::string& error);

// How faults name the level at `index`: "level 1" for the first.
std::string LevelLabel(std::size_t index);

// The face that looks at the player for a section turned to `quarterTurns`.
int FacingFace(int quarterTurns);

// The fewest swipes that put a window in front of the player on every section above the first,
// or nothing when some section has no window.
std::optional<int> MinimumSwipes(const LevelData& level);
// For one section: signed quarter turns to a window, negative meaning right swipes (each right
// swipe lowers the yaw by 90). Nothing when the section has no window.
std::optional<int> TurnsToWindow(const SectionData& section);

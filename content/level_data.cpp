/*
 * Turns levels-file text into checked data and works out how far sections are from showing a
 * window. LoadLevels reads the file and hands its text to ParseLevels, which applies the level
 * rules only once the reader has accepted it. FacingFace holds the turning convention that
 * TurnsToWindow, and through it MinimumSwipes, relies on.
 */
#include "content/level_data.hpp"

#include <cstdlib>
#include <utility>
#include <variant>

#include "content/level_rules.hpp"
#include "content/levels_reader.hpp"
#include "engine/io/files.hpp"

std::string LevelLabel(std::size_t index) {
    return "level " + std::to_string(index + 1);
}

int FacingFace(int quarterTurns) {
    // The remainder of a negative number is negative in C++, hence the added 4: one quarter turn
    // gives -1, then 3, so face 3 is in front.
    return ((-quarterTurns % 4) + 4) % 4;
}

std::optional<int> TurnsToWindow(const SectionData& section) {
    // Try no turn, one either way, then a half turn (two right swipes).
    for (int turns : {0, -1, 1, -2})
        if (section.faces[static_cast<std::size_t>(FacingFace(section.turn + turns))] ==
            Face::Window)
            return turns;
    return std::nullopt;
}

std::optional<int> MinimumSwipes(const LevelData& level) {
    int total = 0;
    // Section 0 costs nothing, as the player starts there.
    for (std::size_t i = 1; i < level.sections.size(); ++i) {
        auto turns = TurnsToWindow(level.sections[i]);
        if (!turns) return std::nullopt;
        total += std::abs(*turns);
    }
    return total;
}

std::optional<LevelsFile> ParseLevels(std::string_view text, const std::string& fileName,
                                      std::string& error) {
    std::variant<LevelsFile, std::string> read = ReadLevelsText(text);
    std::optional<std::string> fault;
    if (auto* refused = std::get_if<std::string>(&read))
        fault = std::move(*refused);
    else
        fault = BrokenLevelRule(std::get<LevelsFile>(read).levels);
    if (fault) {
        error = fileName + ": " + *fault;
        return std::nullopt;
    }
    return std::move(std::get<LevelsFile>(read));
}

std::optional<LevelsFile> LoadLevels(const std::string& path, std::string& error) {
    auto text = engine::Files::ReadText(path, &error, engine::kInputFileLimit);
    if (!text) return std::nullopt;
    return ParseLevels(*text, path, error);
}

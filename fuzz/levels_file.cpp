// The levels-file reader. Oracle: an accepted file obeys every rule the game relies on, and a
// refused one names the file in its one-line error.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/level_data.hpp"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

// Infinities, NaN and negative values fail; there is no upper bound, so a channel of 2.5 passes.
void CheckColour(const engine::Rgba& c) {
    for (float channel : {c.r, c.g, c.b, c.a})
        Check(std::isfinite(channel) && channel >= 0);
}

}  // namespace

// Each broken rule ends in abort(), which the fuzzer reports as a crash, so returning 0 means the
// input held up whether it was accepted or refused.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<LevelsFile> file = ParseLevels(text, "levels.json", error);
    if (!file) {
        // The prefix is the name handed to ParseLevels above, so the two must change together.
        Check(error.starts_with("levels.json: ") && error.find('\n') == std::string::npos);
        return 0;
    }
    Check(!file->levels.empty());
    for (const LevelData& level : file->levels) {
        Check(level.sections.size() >= 2 && level.sections.size() <= kMaxSections);
        for (const SectionData& section : level.sections)
            Check(section.turn >= 0 && section.turn <= 3);
        // Starts at 1: the first section may have no turn count to its window, but each later one
        // must.
        for (std::size_t i = 1; i < level.sections.size(); ++i)
            Check(TurnsToWindow(level.sections[i]).has_value());
        Check(MinimumSwipes(level).has_value());
    }
    for (const ThemeData& theme : file->themes) {
        CheckColour(theme.sky);
        CheckColour(theme.equator);
        CheckColour(theme.ground);
        CheckColour(theme.fog);
    }
    return 0;
}

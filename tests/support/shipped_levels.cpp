/*
 * Loads the shipped levels and searches them for one that a test can play to bring a given face to
 * the player.
 */
#include "tests/support/shipped_levels.hpp"

#include <gtest/gtest.h>

namespace testing_support {

LevelsFile ShippedLevels() {
    std::string error;
    // EXPECT_TRUE does not stop the test, so a failed load still has to return something: an empty
    // file with no levels.
    auto levels = LoadLevels(CC_CONTENT_DIR "/levels.json", error);
    EXPECT_TRUE(levels) << error;
    return levels ? *levels : LevelsFile{};
}

int LeftTurnsTo(const SectionData& section, Face face) {
    // Tries the fewest turns first, so a face present twice gives the shorter way.
    for (int turns = 0; turns < 4; ++turns)
        if (section.faces[static_cast<std::size_t>(FacingFace(section.turn + turns))] == face)
            return turns;
    return -1;
}

Route FirstLevelFacing(Face face, int maxTurns) {
    const LevelsFile levels = ShippedLevels();
    for (std::size_t l = 0; l < levels.levels.size(); ++l) {
        const auto& sections = levels.levels[l].sections;
        if (sections.size() < 2) continue;
        const int turns = LeftTurnsTo(sections[1], face);
        // Index 0 is reported as level 1, which leaves 0 free to mean none.
        if (turns >= 0 && turns <= maxTurns) return {static_cast<int>(l) + 1, turns};
    }
    ADD_FAILURE() << "no shipped level's first free section shows that face";
    return {};
}

}  // namespace testing_support

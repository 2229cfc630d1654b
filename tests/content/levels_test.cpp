#include <gtest/gtest.h>

#include <numeric>

#include "content/level_data.hpp"
#include "tests/support/shipped_levels.hpp"

namespace {

TEST(LevelsFileTest, ShipsTwentyWinnableLevelsThatEachNeedASwipe) {
    LevelsFile file = testing_support::ShippedLevels();
    ASSERT_GE(file.levels.size(), 20u);
    EXPECT_GE(file.themes.size(), 4u);
    for (std::size_t i = 0; i < file.levels.size(); ++i) {
        SCOPED_TRACE(file.levels[i].name);
        auto swipes = MinimumSwipes(file.levels[i]);
        ASSERT_TRUE(swipes);
        EXPECT_GT(*swipes, 0);
    }
}

TEST(LevelsFileTest, FirstLevelIsTheTutorialLayout) {
    LevelsFile file = testing_support::ShippedLevels();
    ASSERT_FALSE(file.levels.empty());
    const LevelData& first = file.levels[0];
    ASSERT_EQ(first.sections.size(), 3u);             // two checked sections, then the dome
    EXPECT_EQ(TurnsToWindow(first.sections[1]), -1);  // one right swipe
    EXPECT_EQ(TurnsToWindow(first.sections[2]), 1);   // one left swipe
}

TEST(LevelsFileTest, DifficultyRises) {
    LevelsFile file = testing_support::ShippedLevels();
    const std::size_t quarter = file.levels.size() / 4;
    auto effort = [&](std::size_t from, std::size_t to) {
        int sum = 0;
        for (std::size_t i = from; i < to; ++i)
            sum += static_cast<int>(file.levels[i].sections.size()) +
                   MinimumSwipes(file.levels[i]).value_or(0);
        return sum;
    };
    for (std::size_t i = 1; i < file.levels.size(); ++i)
        EXPECT_GE(file.levels[i].sections.size(), file.levels[i - 1].sections.size());
    EXPECT_GT(effort(file.levels.size() - quarter, file.levels.size()), 2 * effort(0, quarter));
    int knightsEarly = 0, knightsLate = 0;
    for (std::size_t i = 0; i < file.levels.size(); ++i)
        for (const SectionData& s : file.levels[i].sections)
            for (Face f : s.faces)
                if (f == Face::Knight) (i < quarter ? knightsEarly : knightsLate)++;
    EXPECT_GT(knightsLate, knightsEarly);
}

TEST(LevelsFileTest, BrokenFilesAreRefusedNamingFileLevelAndField) {
    const std::string okSection = R"({"faces": ["window", "wall", "wall", "wall"], "turn": 0})";
    const std::string themes = R"("themes": [])";
    auto withTurn = [&](const std::string& turn) {
        return R"({"levels": [{"sections": [)" + okSection +
               R"(, {"faces": ["window", "wall", "wall", "wall"], "turn": )" + turn + "}]}], " +
               themes + "}";
    };
    auto withSections = [&](std::size_t count) {
        std::string list = okSection;
        for (std::size_t i = 1; i < count; ++i)
            list += "," + okSection;
        return R"({"levels": [{"sections": [)" + list + "]}], " + themes + "}";
    };
    auto withSky = [&](const std::string& sky) {
        return R"({"levels": [{"sections": [)" + okSection + "," + okSection +
               R"(]}], "themes": [{"sky": )" + sky +
               R"(, "equator": [1, 1, 1], "ground": [0, 0, 0], "fog": [0, 0, 0]}]})";
    };
    struct Case {
        std::string text, expected;
    };
    const Case cases[] = {
        {"not json", "levels.json: not a JSON document"},
        {"{" + themes + "}", "levels.json: field 'levels'"},
        {R"({"levels": [{"sections": [)" + okSection + "]}], " + themes + "}",
         "levels.json: level 1: field 'sections': expected an array of 2 to 64"},
        {R"({"levels": [{"sections": [)" + okSection + "," + okSection + "]}, {}], " + themes + "}",
         "levels.json: level 2: field 'sections': missing"},
        {R"({"levels": [{"sections": [)" + okSection +
             R"(, {"faces": ["window", "door", "wall", "wall"]}]}], )" + themes + "}",
         "levels.json: level 1: field 'sections[1].faces[1]': expected \"window\""},
        {R"({"levels": [{"sections": [)" + okSection +
             R"(, {"faces": ["wall", "wall", "knight", "wall"]}]}], )" + themes + "}",
         "levels.json: level 1: field 'sections[1].faces': no window"},
        {R"({"levels": [{"sections": [)" + okSection +
             R"(, {"faces": ["window", "wall", "wall", "wall"], "turn": 4}]}], )" + themes + "}",
         "level 1: field 'sections[1].turn': expected a whole number from 0 to 3"},
        {R"({"levels": [{"sections": [)" + okSection + "," + okSection +
             R"(]}], "themes": [{"sky": [1, 1, 1], "equator": [1, 1], "ground": [0, 0, 0], "fog": [0, 0, 0]}]})",
         "levels.json: theme 1: field 'equator'"},
        // Numbers are judged as written, before any conversion could wrap them round.
        {withTurn("4294967297"), "field 'sections[1].turn': expected a whole number from 0 to 3"},
        {withTurn("-4294967295"), "field 'sections[1].turn': expected a whole number"},
        {withTurn("18446744073709551617"), "field 'sections[1].turn': expected a whole number"},
        {withTurn("1.0"), "field 'sections[1].turn': expected a whole number"},
        {withSky("[1e39, 0, 0]"), "theme 1: field 'sky[0]': expected a finite number of 0 or more"},
        {withSky("[0, 1e400, 0]"), "levels.json: not a JSON document"},
        {withSky("[0, 0, -1e-3]"),
         "theme 1: field 'sky[2]': expected a finite number of 0 or more"},
        {withSections(65), "level 1: field 'sections': expected an array of 2 to 64 sections"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(ParseLevels(c.text, "levels.json", error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(LevelsFileTest, ATallCastleWithinTheBoundAndLargeColoursAreTaken) {
    std::string sections = R"({"faces": ["window", "wall", "wall", "wall"]})";
    for (std::size_t i = 1; i < kMaxSections; ++i)
        sections += R"(, {"faces": ["window", "wall", "wall", "wall"], "turn": 0})";
    std::string text = R"({"levels": [{"sections": [)" + sections +
                       R"(]}], "themes": [{"sky": [3e38, 0, 0], "equator": [1, 1, 1, 0.5], )" +
                       R"("ground": [0, 0, 0], "fog": [0, 0, 0]}]})";
    std::string error;
    auto file = ParseLevels(text, "levels.json", error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->levels[0].sections.size(), kMaxSections);
    EXPECT_FLOAT_EQ(file->themes[0].sky.r, 3e38f);
    EXPECT_FLOAT_EQ(file->themes[0].equator.a, 0.5f);
}

TEST(LevelsFileTest, MissingFileNamesThePath) {
    std::string error;
    EXPECT_FALSE(LoadLevels("no/such/levels.json", error));
    EXPECT_NE(error.find("no/such/levels.json"), std::string::npos);
}

}  // namespace

/*
 * Holds the rules for levels files by running the parser on the shipped file and on small JSON
 * texts built in each test. A handmade text goes through ParseLevels with a source name and an
 * error string; the result either holds a file or is empty with the error filled in. Most tests
 * are tables of cases that pair a text with the expected message, and small lambdas build texts
 * that differ in one place only. The messages count levels and themes from 1, but sections, faces
 * and colour parts from 0.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "content/level_data.hpp"
#include "tests/support/shipped_levels.hpp"

namespace {

TEST(LevelsFileTest, ShipsTwentyWinnableLevelsThatEachNeedASwipe) {
    LevelsFile file = testing_support::ShippedLevels();
    // Twenty is the least allowed, so levels can be added to the shipped file without touching
    // this test.
    ASSERT_GE(file.levels.size(), 20u);
    EXPECT_GE(file.themes.size(), 4u);
    for (std::size_t i = 0; i < file.levels.size(); ++i) {
        SCOPED_TRACE(file.levels[i].name);
        auto swipes = MinimumSwipes(file.levels[i]);
        // An empty result means no number of swipes wins the level. It must stop the test here,
        // because the next line reads the value.
        ASSERT_TRUE(swipes);
        EXPECT_GT(*swipes, 0);
    }
}

TEST(LevelsFileTest, FirstLevelIsTheTutorialLayout) {
    LevelsFile file = testing_support::ShippedLevels();
    ASSERT_FALSE(file.levels.empty());
    const LevelData& first = file.levels[0];
    // Stops the test on a wrong count, since sections 1 and 2 are indexed below.
    ASSERT_EQ(first.sections.size(), 3u);             // two checked sections, then the dome
    EXPECT_EQ(TurnsToWindow(first.sections[1]), -1);  // one right swipe
    EXPECT_EQ(TurnsToWindow(first.sections[2]), 1);   // one left swipe
}

TEST(LevelsFileTest, BrokenFilesAreRefusedNamingFileLevelAndField) {
    const std::string okSection = R"({"faces": ["window", "wall", "wall", "wall"], "turn": 0})";
    const std::string themes = R"("themes": [])";
    // The turn goes in as raw text, so the parser sees the exact spelling, such as 1.0 or a number
    // too large for an integer.
    auto withTurn = [&](const std::string& turn) {
        return R"({"levels": [{"sections": [)" + okSection +
               R"(, {"faces": ["window", "wall", "wall", "wall"], "turn": )" + turn + "}]}], " +
               themes + "}";
    };
    // Needs a count of at least 1, because the first section is written before the loop and each
    // further one brings its own comma.
    auto withSections = [&](std::size_t count) {
        std::string list = okSection;
        for (std::size_t i = 1; i < count; ++i)
            list += "," + okSection;
        return R"({"levels": [{"sections": [)" + list + "]}], " + themes + "}";
    };
    // Both sections are well formed but have their window in front at turn 0, which the first
    // level's tutorial rule refuses. The theme faults expected from these texts therefore rely on
    // that rule being applied after the themes are read.
    auto withSky = [&](const std::string& sky) {
        return R"({"levels": [{"sections": [)" + okSection + "," + okSection +
               R"(]}], "themes": [{"sky": )" + sky +
               R"(, "equator": [1, 1, 1], "ground": [0, 0, 0], "fog": [0, 0, 0]}]})";
    };
    struct Case {
        std::string text, expected;
    };
    // The large turns are picked so that wrapping would make them a valid 1: 4294967297 is 2^32 +
    // 1, -4294967295 is 1 - 2^32, and 18446744073709551617 is 2^64 + 1. For colours, 1e39 fits a
    // double but not a float, so it is a fault of the field, while 1e400 overflows even a double
    // and is expected to fail as JSON. A count of 65 sections is one over the bound.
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
        // Fresh for each case, so a message left by an earlier text cannot satisfy the search
        // below.
        std::string error;
        EXPECT_FALSE(ParseLevels(c.text, "levels.json", error));
        // A search for a part, not a comparison, so a case may leave out the file name or the end
        // of the message.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

// A levels file of the given levels, each a list of sections as (faces, turn).
std::string LevelsText(const std::vector<std::vector<std::string>>& levels) {
    std::string text = R"({"levels": [)";
    for (std::size_t l = 0; l < levels.size(); ++l) {
        // The separator is made a std::string because two character literals cannot be joined with
        // +. The section line below needs no such step, as its right side is a std::string
        // already.
        text += std::string(l ? ", " : "") + R"({"sections": [)";
        for (std::size_t i = 0; i < levels[l].size(); ++i)
            text += (i ? ", " : "") + levels[l][i];
        text += "]}";
    }
    // An empty list of themes is accepted, which the cases expected to parse depend on.
    return text + R"(], "themes": []})";
}

// In the first level, section 1 must need one right swipe, section 2 one left swipe, and later
// sections none. Other levels only need a window in each section.
TEST(LevelsFileTest, LevelsThatCannotBeWonAreRefusedNamingTheLevelAndTheRule) {
    const std::string start = R"({"faces": ["window", "wall", "wall", "wall"]})";
    // Turns at which face 0, the window, faces the player: 0 as it stands, 1 after a right
    // swipe, 3 after a left swipe, 2 after two swipes either way.
    auto windowAt = [](int turn) {
        return R"({"faces": ["window", "knight", "wall", "wall"], "turn": )" +
               std::to_string(turn) + "}";
    };
    const std::string tutorial = "one right swipe, then one left swipe";
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> levels;
        std::string expected;  // empty: accepted
    };
    // A right swipe takes one off the turn and a left swipe adds one, modulo 4. So turns 1 and 3
    // both end at 0 under the tutorial's moves, while a section 1 at turn 3 ends at 2, and one at
    // turn 0 ends at 3, with no window in front. A first level of two sections also passes, as its
    // left swipe has no section to answer for.
    const Case cases[] = {
        {"the tutorial's moves", {{start, windowAt(1), windowAt(3)}}, ""},
        {"the tutorial's moves, the last turning nothing", {{start, windowAt(1)}}, ""},
        {"no turn after the tutorial", {{start, windowAt(1), windowAt(3), windowAt(0)}}, ""},
        {"later levels take any turns",
         {{start, windowAt(1)}, {start, windowAt(2), windowAt(0)}},
         ""},
        {"first move to the left",
         {{start, windowAt(3), windowAt(3)}},
         "levels.json: level 1: field 'sections[1]': no window after the tutorial's moves (" +
             tutorial + ")"},
        {"second move to the right",
         {{start, windowAt(1), windowAt(1)}},
         "level 1: field 'sections[2]'"},
        {"a window already facing",
         {{start, windowAt(0), windowAt(3)}},
         "level 1: field 'sections[1]'"},
        {"a section that needs a turn after the tutorial",
         {{start, windowAt(1), windowAt(3), windowAt(2)}},
         "level 1: field 'sections[3]'"},
        {"a later level with a section without a window",
         {{start, windowAt(1)},
          {start, windowAt(2), R"({"faces": ["wall", "knight", "wall", "knight"]})"}},
         "levels.json: level 2: field 'sections[2].faces': no window, so no sequence of turns "
         "wins the level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto file = ParseLevels(LevelsText(c.levels), "levels.json", error);
        // Acceptance is compared both ways, so a wrongly refused good level fails here and prints
        // its message.
        EXPECT_EQ(file.has_value(), c.expected.empty()) << error;
        if (!c.expected.empty()) {
            EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        }
    }
}

// Faults are reported in the parser's own order of checks, not in the order the members stand in
// the text.
TEST(LevelsFileTest, MembersCountInAnyOrderTheLastOfARepeatWinsAndFaultsComeInCheckOrder) {
    const std::string faces = R"("faces": ["window", "wall", "wall", "wall"])";
    // The nested "sky" inside "x" must not be taken for the theme's own, which comes last and has
    // a fourth number.
    const std::string theme =
        R"({"fog": [0, 0, 0], "x": {"sky": 1}, "ground": [0, 0, 0], "equator": [1, 1, 1], )"
        R"("sky": [1, 0, 0, 1]})";
    // One level of two sections: the first as given, the second turned once, with `more`
    // members after its faces.
    auto file = [&](const std::string& first, const std::string& more, const std::string& tail) {
        return R"({"themes": [)" + theme + R"(], "extra": [[{}]], "levels": [{"sections": [{)" +
               first + "}, {" + faces + R"(, "turn": 1)" + more + "}]" + tail + "}]}";
    };
    struct Case {
        const char* name;
        std::string text, expected;  // expected empty: accepted, the level named Top
    };
    // In the repeat cases the bad "faces": 3 and "turn": 7 are harmless because good ones follow,
    // while a good list of faces followed by a short one is refused. The last case is cut off
    // after its themes bracket, and that outranks the empty section before it.
    const Case cases[] = {
        {"themes first, members in any order, extra members of any shape",
         file(R"("turn": 0, )" + faces, R"(, "skip": [1, [2, {}]])", R"(, "name": "Top")"), ""},
        {"a repeated member: the last one counts",
         file(R"("faces": 3, "turn": 7, )" + faces + R"(, "turn": 0)", "",
              R"(, "name": 1, "name": "Top")"),
         ""},
        {"a good member repeated by a bad one",
         file(faces, R"(, "faces": ["window"])", R"(, "name": "Top")"),
         "levels.json: level 1: field 'sections[1].faces': expected an array of 4 faces"},
        {"the name before the sections, wherever it is",
         file(faces + R"(, "turn": 4)", "", R"(, "name": 5)"),
         "levels.json: level 1: field 'name': expected a text"},
        {"the faces before the turn",
         file(R"("turn": "one", "faces": ["window", "door", "wall", "wall"])", "", ""),
         "levels.json: level 1: field 'sections[0].faces[1]': expected \"window\", \"knight\" or "
         "\"wall\""},
        {"the levels before the themes",
         R"({"themes": [{"sky": 1}], "levels": [{"sections": [{}]}]})",
         "levels.json: level 1: field 'sections': expected an array of 2 to 64 sections"},
        {"a syntax fault after a fault in a level",
         R"({"levels": [{"sections": [{}]}], "themes": [)", "levels.json: not a JSON document"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto read = ParseLevels(c.text, "levels.json", error);
        ASSERT_EQ(read.has_value(), c.expected.empty()) << error;
        if (read) {
            // Acceptance alone would not show which repeat or which nested member was taken, so
            // the values are read back too.
            EXPECT_EQ(read->levels[0].name, "Top");
            EXPECT_EQ(read->levels[0].sections[1].turn, 1);
            EXPECT_FLOAT_EQ(read->themes[0].sky.r, 1);
        } else {
            // The whole message must match here, so a second fault added to the text would also
            // show.
            EXPECT_EQ(error, c.expected);
        }
    }
}

TEST(LevelsFileTest, ATallCastleWithinTheBoundAndLargeColoursAreTaken) {
    std::string sections = R"({"faces": ["window", "wall", "wall", "wall"]})";
    // Starts at 1 because the text already holds one section, giving exactly kMaxSections.
    for (std::size_t i = 1; i < kMaxSections; ++i)
        sections += R"(, {"faces": ["window", "wall", "wall", "wall"], "turn": 0})";
    // The tall castle is the second level, so the first level's tutorial rule does not apply.
    const std::string first = R"({"sections": [{"faces": ["window", "wall", "wall", "wall"]}, )"
                              R"({"faces": ["window", "wall", "wall", "wall"], "turn": 1}]}, )";
    std::string text = R"({"levels": [)" + first + R"({"sections": [)" + sections +
                       R"(]}], "themes": [{"sky": [3e38, 0, 0], "equator": [1, 1, 1, 0.5], )" +
                       R"("ground": [0, 0, 0], "fog": [0, 0, 0]}]})";
    std::string error;
    auto file = ParseLevels(text, "levels.json", error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->levels[1].sections.size(), kMaxSections);
    // 3e38 lies just below the largest float, about 3.4e38, so it must come through as a finite
    // value.
    EXPECT_FLOAT_EQ(file->themes[0].sky.r, 3e38f);
    EXPECT_FLOAT_EQ(file->themes[0].equator.a, 0.5f);
}

TEST(LevelsFileTest, AThousandLevelsAreTakenAndOneMoreIsRefusedNamingTheCount) {
    // Its second section needs one right swipe, so the same text also passes as the first level
    // under the tutorial rule.
    const std::string level = R"({"sections": [{"faces": ["window", "wall", "wall", "wall"]}, )"
                              R"({"faces": ["window", "wall", "wall", "wall"], "turn": 1}]})";
    // Tries the bound itself and one past it.
    for (std::size_t count : {kMaxLevels, kMaxLevels + 1}) {
        std::string text = R"({"levels": [)" + level;
        for (std::size_t i = 1; i < count; ++i)
            text += ", " + level;
        text += R"(], "themes": []})";
        std::string error;
        auto file = ParseLevels(text, "levels.json", error);
        EXPECT_EQ(file.has_value(), count == kMaxLevels) << error;
        // The message spells out 1001 and 1000, so changing kMaxLevels means changing this text as
        // well.
        if (count > kMaxLevels) {
            EXPECT_NE(
                error.find(
                    "levels.json: field 'levels': 1001 levels; a levels file holds at most 1000"),
                std::string::npos)
                << error;
        }
    }
}

TEST(LevelsFileTest, MissingFileNamesThePath) {
    std::string error;
    // The path is relative and must not exist where the tests run.
    EXPECT_FALSE(LoadLevels("no/such/levels.json", error));
    EXPECT_NE(error.find("no/such/levels.json"), std::string::npos);
}

}  // namespace

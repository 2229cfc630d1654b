/*
 * Holds the level tools to independent answers. The par is compared with a search over moves and
 * with hand-worked values; generated castles are measured against their targets; a small curve is
 * turned into levels and its targets, themes and error messages are checked. The last tests
 * compare the shipped levels with a fresh run from the shipped curve, and run the tool itself on a
 * curve it must refuse. Random sources have fixed seeds, so a failure repeats.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "content/level_curve.hpp"
#include "content/level_generator.hpp"
#include "engine/io/files.hpp"
#include "tests/support/shipped_levels.hpp"
#include "tests/support/test_world.hpp"

namespace {

// The fewest swipes that win, found by trying moves as a player makes them: a swipe turns the
// free section a quarter (left raises its turn, right lowers it), a jump climbs when a window
// faces the player and fails the level otherwise. Jumps cost nothing; swipes one each.
int BruteForceFewestSwipes(const LevelData& level) {
    const int n = static_cast<int>(level.sections.size());
    const int kNone = std::numeric_limits<int>::max();
    // State: the free section (1..n, n meaning the dome is next) and how far it was turned.
    std::vector<int> best(static_cast<std::size_t>((n + 1) * 4), kNone);
    // Four slots per section, one for each quarter turn: section 2 turned by 3 is slot 11. Section
    // n needs its own row, hence n + 1 rows.
    auto at = [](int section, int offset) {
        return static_cast<std::size_t>(section * 4 + offset);
    };
    // Starts at section 1 because section 0 is already behind the player. The offset is 0 because
    // a section's own turn is added later, when its facing side is worked out.
    std::deque<std::pair<int, int>> open{{1, 0}};
    best[at(1, 0)] = 0;
    while (!open.empty()) {
        auto [section, offset] = open.front();
        open.pop_front();
        const int cost = best[at(section, offset)];
        // The queue is kept in order of cost, so the first time the dome is reached is also the
        // cheapest. A castle of one section returns 0 at once.
        if (section == n) return cost;
        // Modulo 4, adding 3 is the same as taking 1 away, so these are the left and the right
        // swipe.
        for (int swipe : {1, 3}) {
            const int next = (offset + swipe) % 4;
            // Only a strictly cheaper way is queued, which stops the search from going round the
            // four turns for ever.
            if (cost + 1 < best[at(section, next)]) {
                best[at(section, next)] = cost + 1;
                open.emplace_back(section, next);
            }
        }
        const SectionData& s = level.sections[static_cast<std::size_t>(section)];
        // Yaw 90 × (turn + offset): the face looking at the player is the one turned to 0.
        const int facing = ((-(s.turn + offset)) % 4 + 4) % 4;
        if (s.faces[static_cast<std::size_t>(facing)] == Face::Window &&
            cost < best[at(section + 1, 0)]) {
            best[at(section + 1, 0)] = cost;
            // A jump costs nothing, so its state goes to the front, while swipes go to the back.
            // Putting it at the back would break the cost order that the early return relies on.
            open.emplace_front(section + 1, 0);
        }
    }
    // No route to the dome: some section has no window to bring to the front.
    return -1;
}

SectionData Section(std::array<Face, 4> faces, int turn) {
    return {faces, turn};
}

TEST(LevelParTest, TheParIsTheFewestSwipesABruteForceSearchFinds) {
    using F = Face;
    const SectionData start = Section({F::Window, F::Wall, F::Wall, F::Wall}, 0);
    std::vector<LevelData> castles = {
        {"as it stands", {start, Section({F::Window, F::Wall, F::Wall, F::Wall}, 0)}},
        {"one right", {start, Section({F::Window, F::Wall, F::Wall, F::Wall}, 1)}},
        {"one left", {start, Section({F::Window, F::Wall, F::Wall, F::Wall}, 3)}},
        {"half turn", {start, Section({F::Knight, F::Wall, F::Window, F::Knight}, 0)}},
        {"two windows, nearer one counts",
         {start, Section({F::Knight, F::Window, F::Window, F::Wall}, 0)}},
        {"three sections",
         {start, Section({F::Wall, F::Knight, F::Window, F::Wall}, 1),
          Section({F::Knight, F::Knight, F::Window, F::Knight}, 3),
          Section({F::Window, F::Knight, F::Wall, F::Knight}, 2)}},
        {"every face a window", {start, Section({F::Window, F::Window, F::Window, F::Window}, 2)}},
    };
    LevelRandom random(7);
    for (int i = 0; i < 20; ++i) {
        std::string rule;
        // The targets run over 2 to 6 sections, 0 to 4 swipes and 0 to 3 knights. Each is within
        // reach: even two sections allow 2 swipes and 3 knights, and the swipes grow only together
        // with the sections.
        auto made = MakeCastle({2 + i % 5, i % 5, i % 4, 50}, random, rule);
        ASSERT_TRUE(made) << rule;
        made->name = "made " + std::to_string(i);
        castles.push_back(*made);
    }
    // For the hand-made castles only. "three sections" adds up 1 + 1 + 2: its windows at faces 2,
    // 2 and 0 with turns 1, 3 and 2 need offsets 1, 3 and 2, and offset 3 is one swipe the other
    // way.
    const int expected[] = {0, 1, 1, 2, 1, 4, 0};
    for (std::size_t i = 0; i < castles.size(); ++i) {
        SCOPED_TRACE(castles[i].name);
        ASSERT_TRUE(MinimumSwipes(castles[i]));
        EXPECT_EQ(*MinimumSwipes(castles[i]), BruteForceFewestSwipes(castles[i]));
        if (i < std::size(expected)) {
            EXPECT_EQ(*MinimumSwipes(castles[i]), expected[i]);
        }
    }
}

int Knights(const LevelData& level) {
    int knights = 0;
    for (const SectionData& s : level.sections)
        knights += static_cast<int>(std::count(s.faces.begin(), s.faces.end(), Face::Knight));
    return knights;
}

TEST(LevelGeneratorTest, ACastleMeetsItsTargetOrNamesTheRuleItCannotMeet) {
    struct Case {
        LevelTarget target;
        std::string rule;  // empty: met
    };
    // The first section takes no swipes or knights. Each other one takes up to 2 swipes and 3
    // knights, so 5 sections allow 8 and 12. The targets {2, 2, 3, 0} and {12, 22, 33, 100} sit
    // exactly on both limits; the refused ones with 9 and 13 are one past them.
    const Case cases[] = {
        {{2, 0, 0, 0}, ""},
        {{2, 2, 3, 0}, ""},
        {{12, 22, 33, 100}, ""},
        {{64, 70, 20, 50}, ""},
        {{1, 0, 0, 0}, "1 sections; a castle has 2 to 64"},
        {{65, 0, 0, 0}, "65 sections; a castle has 2 to 64"},
        {{5, 9, 0, 0}, "9 swipes; 5 sections need 0 to 8"},
        {{5, 2, 13, 0}, "13 knights; 5 sections hold 0 to 12"},
        {{5, 2, 1, 101}, "left 101; expected a percentage"},
    };
    LevelRandom random(23);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        std::string rule;
        auto level = MakeCastle(c.target, random, rule);
        ASSERT_EQ(level.has_value(), c.rule.empty()) << rule;
        if (!level) {
            EXPECT_NE(rule.find(c.rule), std::string::npos) << rule;
            continue;
        }
        EXPECT_EQ(level->sections.size(), static_cast<std::size_t>(c.target.sections));
        EXPECT_EQ(MinimumSwipes(*level), c.target.swipes);
        EXPECT_EQ(Knights(*level), c.target.knights);
        // Starts at 1 because the first section is not one the player turns.
        for (std::size_t i = 1; i < level->sections.size(); ++i) {
            const auto& faces = level->sections[i].faces;
            EXPECT_EQ(std::count(faces.begin(), faces.end(), Face::Window), 1);
            // The short way round is the one the target asks for.
            int turns = *TurnsToWindow(level->sections[i]);
            if (c.target.leftPercent == 0) {
                EXPECT_NE(turns, 1);
            }
            if (c.target.leftPercent == 100) {
                EXPECT_NE(turns, -1);
            }
        }
    }
}

// A complete curve in which only the steps vary, so a refusal in these tests comes from the steps.
// `steps` must be a JSON array, as it is pasted in unquoted.
std::string CurveText(const std::string& steps) {
    return R"({"seed": 5, "count": 30,
        "first": {"name": "First climb", "sections": [
            {"faces": ["window", "wall", "wall", "wall"]},
            {"faces": ["window", "wall", "wall", "wall"], "turn": 1},
            {"faces": ["window", "wall", "wall", "wall"], "turn": 3}]},
        "steps": )" +
           steps + R"(,
        "breather": {"every": 5, "percent": 50},
        "names": {"first": ["Old", "New", "Red", "Tall", "Grey", "Wide"], "second": ["Keep", "Gate", "Tower", "Spire", "Hall"]},
        "themes": [{"sky": [1, 1, 1], "equator": [1, 1, 1], "ground": [0, 0, 0], "fog": [1, 1, 1, 1]},
                   {"sky": [0, 1, 0], "equator": [1, 1, 1], "ground": [0, 0, 0], "fog": [1, 1, 1, 1]}],
        "dusk": {"sky": [0, 0, 0], "equator": [0, 0, 0], "ground": [0, 0, 0], "fog": [0, 0, 0, 1], "percent": 50}})";
}

TEST(LevelCurveTest, ACurveRisesWithEasierLevelsBetweenAndACurveThatCannotBeMetNamesLevelAndRule) {
    std::string error;
    auto curve =
        ParseCurve(CurveText(R"([{"level": 2, "sections": 3, "swipes": 2, "knights": 1, "left": 0},
                     {"level": 30, "sections": 9, "swipes": 14, "knights": 9, "left": 50}])"),
                   error);
    ASSERT_TRUE(curve) << error;
    auto file = MakeLevels(*curve, error);
    ASSERT_TRUE(file) << error;
    ASSERT_EQ(file->levels.size(), 30u);
    ASSERT_EQ(file->themes.size(), 30u);
    EXPECT_EQ(file->levels[0].name, "First climb");
    // Level numbers start at 1, so index 1 is level 2, which has a step of its own.
    EXPECT_EQ(MinimumSwipes(file->levels[1]), 2);
    // Level 29 lies between the steps: 2 + 12 × 27/28 is about 13.6, which rounds to 14. Level 30
    // would not do here, being a multiple of 5 and so a breather.
    EXPECT_EQ(MinimumSwipes(file->levels[28]), 14);
    EXPECT_LT(MinimumSwipes(file->levels[24]), MinimumSwipes(file->levels[23])) << "a breather";
    // Neighbours take the themes in turn; the last level has gone half way to dusk.
    EXPECT_FLOAT_EQ(file->themes[0].sky.r, 1);
    EXPECT_FLOAT_EQ(file->themes[1].sky.r, 0);
    // Index 29 is odd and takes the second theme, whose green is 1; half way to the dusk's 0 gives
    // 0.5.
    EXPECT_FLOAT_EQ(file->themes[29].sky.g, 0.5f);
    // The breathers dip below their neighbours, so a perfect rank of 1 cannot be asked for.
    EXPECT_GE(MeasureCurve(*file).swipesRank, 0.9);

    struct Case {
        std::string steps, expected;
    };
    // These curves parse but cannot be built. In the first, level 8 asks for 2 + 12 × 6/28, about
    // 4.6 and so 5 swipes, while its sections still round to 3, which allow 4. Level 7 rounds to 4
    // swipes and still fits.
    const Case cases[] = {
        {R"([{"level": 2, "sections": 3, "swipes": 2, "knights": 1, "left": 0},
             {"level": 30, "sections": 4, "swipes": 14, "knights": 1, "left": 0}])",
         "curve: level 8: 5 swipes; 3 sections need 0 to 4"},
        {R"([{"level": 2, "sections": 3, "swipes": 2, "knights": 7, "left": 0}])",
         "curve: level 2: 7 knights; 3 sections hold 0 to 6"},
        {R"([{"level": 2, "sections": 70, "swipes": 2, "knights": 1, "left": 0}])",
         "curve: level 2: 70 sections; a castle has 2 to 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        auto bad = ParseCurve(CurveText(c.steps), error);
        ASSERT_TRUE(bad) << error;
        EXPECT_FALSE(MakeLevels(*bad, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    // These fail earlier, in ParseCurve, and the message gives the path of the field with the
    // step's index from 0.
    const Case unreadable[] = {
        {R"([{"level": 2, "sections": 3, "swipes": 2, "knights": 1}])",
         "curve: field 'steps[0].left': missing"},
        {R"([{"level": 5, "sections": 3, "swipes": 2, "knights": 1, "left": 0},
             {"level": 5, "sections": 3, "swipes": 2, "knights": 1, "left": 0}])",
         "curve: field 'steps[1].level': expected a level after 5"},
    };
    for (const Case& c : unreadable) {
        EXPECT_FALSE(ParseCurve(CurveText(c.steps), error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(LevelCurveTest, RankCorrelationOfATable) {
    EXPECT_DOUBLE_EQ(RankCorrelation({1, 2, 3, 4}), 1);
    EXPECT_DOUBLE_EQ(RankCorrelation({4, 3, 2, 1}), -1);
    // The swapped pair gives squared rank differences of 1 + 1, so the result is 1 - 6 × 2 / (4 ×
    // 15) = 0.8.
    EXPECT_NEAR(RankCorrelation({1, 3, 2, 4}), 0.8, 1e-12);
    // The two 2s share rank 2.5, which gives 4.5 / √(5 × 4.5), the same as 3 / √10.
    EXPECT_NEAR(RankCorrelation({1, 2, 2, 3}), 3 / std::sqrt(10.0), 1e-12);  // ties share a rank
}

// The shipped levels file is the one the tool makes from the shipped curve, and it rises.
TEST(LevelCurveTest, TheShippedLevelsAreTheToolsOwnAndRiseBlockByBlock) {
    std::string error;
    auto curveText = engine::Files::ReadText(CC_CONTENT_DIR "/curve.json", &error);
    ASSERT_TRUE(curveText) << error;
    auto curve = ParseCurve(*curveText, error);
    ASSERT_TRUE(curve) << error;
    auto made = MakeLevels(*curve, error);
    ASSERT_TRUE(made) << error;
    auto shipped = engine::Files::ReadText(CC_CONTENT_DIR "/levels.json", &error);
    ASSERT_TRUE(shipped) << error;
    // Compared as text, so even a change of formatting in the writer calls for the levels file to
    // be made again.
    EXPECT_EQ(LevelsText(*made), *shipped) << "run castle-levels make content/curve.json "
                                              "content/levels.json";
    LevelsFile file = testing_support::ShippedLevels();
    EXPECT_GE(file.levels.size(), 120u);
    CurveFigures figures = MeasureCurve(file);
    EXPECT_GE(figures.swipesRank, 0.9);
    EXPECT_GE(figures.sectionsRank, 0.9);
}

TEST(LevelToolTest, ACurveThatCannotBeMetLeavesTheLevelsFileAsItWas) {
    testing_support::TestWorld world;
    const std::string curve = world.dataDir() + "/curve.json";
    const std::string levels = world.dataDir() + "/levels.json";
    ASSERT_TRUE(engine::Files::WriteText(
        curve, CurveText(R"([{"level": 2, "sections": 3, "swipes": 2, "knights": 1, "left": 0},
                             {"level": 30, "sections": 4, "swipes": 14, "knights": 1, "left": 0}])")));
    // Marker text that is no levels file, so any write by the tool would show.
    ASSERT_TRUE(engine::Files::WriteText(levels, "as it was"));
    // The quotes keep paths with spaces whole for the shell, and the error output goes to a file
    // because std::system returns only a status.
    const std::string command = std::string("'") + CC_LEVEL_TOOL_EXE + "' make '" + curve + "' '" +
                                levels + "' 2>'" + world.dataDir() + "/err.txt'";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_EQ(engine::Files::ReadText(levels), "as it was");
    auto err = engine::Files::ReadText(world.dataDir() + "/err.txt");
    ASSERT_TRUE(err);
    EXPECT_NE(err->find("level 8: 5 swipes"), std::string::npos) << *err;
}

}  // namespace

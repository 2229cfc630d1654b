/*
 * Lets the game's own autoplay win levels through the screen and then checks what was saved,
 * logged and shown. A run saves a level number or sets the date, loads the game scene, and hands
 * over to a loop that alternates autoplay updates with world steps until the autoplay is finished
 * or time runs out. The saved level has to be written before the scene loads, because play starts
 * from it. Shipped levels are spread over parameterised blocks; the daily tower and unusual window
 * shapes have tests of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "content/game_scene.hpp"
#include "content/level_generator.hpp"
#include "engine/device/screen.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/time/calendar.hpp"
#include "engine/ui/text.hpp"
#include "game/core/authored_names.hpp"
#include "game/flow/daily_keys.hpp"
#include "game/flow/daily_tower.hpp"
#include "game/save/save_keys.hpp"
#include "game/save/save_load.hpp"
#include "game/tools/autoplay.hpp"
#include "tests/support/shipped_levels.hpp"
#include "tests/support/test_world.hpp"

namespace {

using testing_support::ShippedLevels;
using testing_support::TestWorld;

constexpr float kFrame = 1.0f / 30.0f;

// What the autoplay had counted when the loop ended; finished stays false when time ran out first.
struct Outcome {
    int completed = 0, failed = 0;
    bool finished = false;
};

// Plays from the level saved now, as the autoplay would in the game, for at most `seconds`.
Outcome Play(TestWorld& world, int levels, float seconds, bool daily = false) {
    Autoplay autoplay({levels, "", daily});
    // Game time, not real time: it grows by one frame per step, so a limit of 120 s allows about
    // 3600 steps however fast the machine is.
    float time = 0;
    while (time < seconds && !autoplay.finished()) {
        // The autoplay acts before the world steps, so what it does at this time is met by the
        // frame that follows.
        autoplay.Update(time, engine::Screen::width(), engine::Screen::height(), {});
        world.StepWith(kFrame);
        time += kFrame;
    }
    return {autoplay.levelsCompleted(), autoplay.levelsFailed(), autoplay.finished()};
}

// Every shipped level, ten to a test so the suite runs them side by side.
class AutoplayBlockTest : public testing::TestWithParam<int> {};

TEST_P(AutoplayBlockTest, EveryShippedLevelCanBeWonThroughTheScreen) {
    LevelsFile levels = ShippedLevels();
    const int count = static_cast<int>(levels.levels.size());
    // Blocks count from 0 and levels from 1: block 2 starts at level 21 and ends at 30, or at the
    // last level when there are fewer.
    const int first = GetParam() * 10 + 1;
    for (int level = first; level <= std::min(count, first + 9); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // A new world for each level, so the log counts below belong to that level alone.
        TestWorld world(kFrame);
        RegisterGameScene(levels);
        SaveLoad::Save(SaveKeys::_level.Key, level);
        engine::SceneManager::LoadScene(SceneNames::GameScene);
        Outcome outcome = Play(world, 1, 120);
        EXPECT_TRUE(outcome.finished);
        EXPECT_EQ(outcome.completed, 1);
        EXPECT_EQ(outcome.failed, 0);
        // Winning must move the saved level on by exactly one, and this holds for the last shipped
        // level too.
        EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), level + 1);
        // One window per section above the first: it climbed every one of them.
        EXPECT_EQ(
            world.CountLogged("Window detected!"),
            static_cast<int>(levels.levels[static_cast<std::size_t>(level - 1)].sections.size()) -
                1);
        for (const auto& line : world.log())
            EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
}

// The autoplay's strokes are swipes on any window a player may size, a narrow one included,
// where 70 % of the width is shorter than a swipe must be.
TEST(AutoplayTest, WinsALevelWithTurnsOnWindowsOfEveryShape) {
    for (auto [width, height] : {std::pair{720, 1280}, std::pair{390, 844}, std::pair{360, 640},
                                 std::pair{1280, 720}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        TestWorld world(kFrame);
        engine::Screen::SetSize(width, height);
        RegisterGameScene(ShippedLevels());
        SaveLoad::Save(SaveKeys::_level.Key, 2);
        engine::SceneManager::LoadScene(SceneNames::GameScene);
        Outcome outcome = Play(world, 1, 120);
        EXPECT_TRUE(outcome.finished);
        EXPECT_EQ(outcome.completed, 1);
        EXPECT_EQ(outcome.failed, 0);
    }
}

// Depth-first search that tests the node before its children; nullptr when the name is not found.
const engine::SceneNode* Find(const engine::SceneNode& node, const std::string& name) {
    if (node.name == name) return &node;
    for (int i = 0; i < node.childCount(); ++i)
        if (const engine::SceneNode* found = Find(node.GetChild(i), name)) return found;
    return nullptr;
}

const engine::SceneNode* Find(engine::Scene& scene, const std::string& name) {
    for (int i = 0; i < scene.rootCount(); ++i)
        if (const engine::SceneNode* found = Find(scene.GetRoot(i), name)) return found;
    return nullptr;
}

// Gathers every node of the name, parents before children and siblings in order, so a position in
// the list picks one of several nodes that share a name.
void Collect(const engine::SceneNode& node, const std::string& name,
             std::vector<const engine::SceneNode*>& out) {
    if (node.name == name) out.push_back(&node);
    for (int i = 0; i < node.childCount(); ++i)
        Collect(node.GetChild(i), name, out);
}

// DAILY on the menu plays the day's tower, keeps its result and streak, and leaves the saved
// level where it was; the menu then says the day is won.
TEST(AutoplayTest, TheDailyTowerIsPlayedFromTheMenuAndLeavesTheLevelAsItWas) {
    const engine::Date day = *engine::Date::Make(2027, 1, 1);
    TestWorld world(kFrame);
    // The date is fixed before the scene is registered and loaded, so the menu, the tower and the
    // saved day all refer to the same day.
    engine::Calendar::SetToday(day);
    RegisterGameScene(ShippedLevels());
    SaveLoad::Save(SaveKeys::_level.Key, 5);
    engine::SceneManager::LoadScene(SceneNames::GameScene);
    Outcome outcome = Play(world, 1, 120, true);
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.completed, 1);
    EXPECT_EQ(outcome.failed, 0);
    // A window is reached for each section above the first, so the count shows that the tower
    // climbed was the one made for this day.
    EXPECT_EQ(world.CountLogged("Window detected!"),
              static_cast<int>(MakeDailyTower(day).sections.size()) - 1);
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 5);
    EXPECT_EQ(SaveLoad::Fetch(DailyKeys::day), day.DayNumber());
    EXPECT_EQ(SaveLoad::Fetch(DailyKeys::streak), 1);
    EXPECT_EQ(SaveLoad::Fetch(DailyKeys::stars), 3);
    world.Step();
    const engine::SceneNode* line = Find(world.scene(), "Daily line");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetComponent<engine::UiText>()->text, "Won today, 1 day in a row");

    // Its climb is titled by its number in the series and its card names the tower.
    DailyTower::requested = true;
    engine::SceneManager::LoadScene(SceneNames::GameScene);
    world.Step(3);
    // Text of the nth node with the name, counted from 0. Too few nodes give an empty string, so
    // the comparison fails with a readable message instead of reading past the list.
    auto text = [&](const std::string& node, int nth) {
        std::vector<const engine::SceneNode*> found;
        for (int i = 0; i < world.scene().rootCount(); ++i)
            Collect(world.scene().GetRoot(i), node, found);
        return static_cast<int>(found.size()) > nth
                   ? found[static_cast<std::size_t>(nth)]->GetComponent<engine::UiText>()->text
                   : std::string();
    };
    // The years 2020 to 2026 have 2557 days, two of them being leap years, so 1 January 2027 is
    // number 2558 when 1 January 2020 is number 1.
    EXPECT_EQ(text("Level label", 0), "Daily 2558");
    EXPECT_EQ(text("Level name", 1), "Daily tower 2027-01-01");
    for (const auto& entry : world.log())
        EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

TEST(AutoplayTest, AClockBefore2020OrAfter2100OffersNoDailyTowerAndSaysSoOnce) {
    for (int year : {2019, 2101}) {
        SCOPED_TRACE(year);
        TestWorld world(kFrame);
        engine::Calendar::SetToday(engine::Date::Make(year, 6, 1));
        RegisterGameScene(ShippedLevels());
        // The scene is loaded twice in one world: the button must be hidden both times, while the
        // log line may appear only once over the two loads.
        for (int load = 0; load < 2; ++load) {
            engine::SceneManager::LoadScene(SceneNames::GameScene);
            world.Step(2);
            const engine::SceneNode* daily = Find(world.scene(), "Daily");
            ASSERT_TRUE(daily);
            EXPECT_FALSE(daily->activeInHierarchy());
        }
        EXPECT_EQ(world.CountLogged("Daily tower: the device clock reads"), 1);
    }
}

// Tens of levels, rounded up: 23 levels give 32 / 10 = 3 blocks, the last one holding three. If
// the file cannot be loaded the answer is 1, so a block is still registered.
int ShippedBlocks() {
    std::string error;
    auto levels = LoadLevels(CC_CONTENT_DIR "/levels.json", error);
    return levels ? (static_cast<int>(levels->levels.size()) + 9) / 10 : 1;
}

// The number of blocks is worked out while tests are being registered, so it follows the level
// file without a change here.
INSTANTIATE_TEST_SUITE_P(Blocks, AutoplayBlockTest, testing::Range(0, ShippedBlocks()));

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>

#include "content/game_scene.hpp"
#include "engine/device/screen.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/core/authored_names.hpp"
#include "game/save/save_keys.hpp"
#include "game/save/save_load.hpp"
#include "game/tools/autoplay.hpp"
#include "tests/support/shipped_levels.hpp"
#include "tests/support/test_world.hpp"

namespace {

using testing_support::ShippedLevels;
using testing_support::TestWorld;

constexpr float kFrame = 1.0f / 30.0f;

struct Outcome {
    int completed = 0, failed = 0;
    bool finished = false;
};

// Plays from the level saved now, as the autoplay would in the game, for at most `seconds`.
Outcome Play(TestWorld& world, int levels, float seconds) {
    Autoplay autoplay({levels, ""});
    float time = 0;
    while (time < seconds && !autoplay.finished()) {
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
    const int first = GetParam() * 10 + 1;
    for (int level = first; level <= std::min(count, first + 9); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        TestWorld world(kFrame);
        RegisterGameScene(levels);
        SaveLoad::Save(SaveKeys::_level.Key, level);
        engine::SceneManager::LoadScene(SceneNames::GameScene);
        Outcome outcome = Play(world, 1, 120);
        EXPECT_TRUE(outcome.finished);
        EXPECT_EQ(outcome.completed, 1);
        EXPECT_EQ(outcome.failed, 0);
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

int ShippedBlocks() {
    std::string error;
    auto levels = LoadLevels(CC_CONTENT_DIR "/levels.json", error);
    return levels ? (static_cast<int>(levels->levels.size()) + 9) / 10 : 1;
}

INSTANTIATE_TEST_SUITE_P(Blocks, AutoplayBlockTest, testing::Range(0, ShippedBlocks()));

}  // namespace

#include <gtest/gtest.h>

#include "content/game_scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/core/authored_names.hpp"
#include "tests/support/shipped_levels.hpp"
#include "tests/support/test_world.hpp"

namespace {

using testing_support::TestWorld;

TEST(GameSceneTest, LoadsAtTheMainMenuWithoutErrors) {
    TestWorld world;
    RegisterGameScene(testing_support::ShippedLevels());
    engine::SceneManager::LoadScene(SceneNames::GameScene);
    world.Step(30);
    for (const auto& line : world.log())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace

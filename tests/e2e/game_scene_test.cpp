#include <gtest/gtest.h>

#include "content/game_scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "tests/support/test_world.hpp"

namespace {

using testing_support::TestWorld;

TEST(GameSceneTest, LoadsAtTheMainMenuWithoutErrors) {
    TestWorld world;
    std::string error;
    auto levels = LoadLevels(CC_CONTENT_DIR "/levels.json", error);
    ASSERT_TRUE(levels) << error;
    RegisterGameScene(*levels);
    engine::SceneManager::LoadScene(kGameSceneName);
    world.Step(30);
    for (const auto& line : world.log())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace

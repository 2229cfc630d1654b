/*
 * Loads the shipped game scene into a fresh test world and inspects the nodes and components it is
 * made of. The order is fixed: the world comes first, then any setting, then registration of the
 * scene with the shipped levels, then the load and a few steps. The first test looks only for
 * logged errors, while the second wakes the castles in turn and repeats everything with
 * development mode off and on.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "content/game_assets.hpp"
#include "content/game_scene.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/core/authored_names.hpp"
#include "game/settings/game_setting.hpp"
#include "game/tools/color_property.hpp"
#include "game/tools/fps_display.hpp"
#include "game/tools/object_rotator.hpp"
#include "game/tools/screenshot_handler.hpp"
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

// The scene helpers in the shipped scene: numbered level nodes, a turning pennant on each dome in
// a colour of its own on one shared material; the developer aids only in development mode.
TEST(GameSceneTest, LevelsAreNumberedDomesFlyTheirOwnColoursAndAidsAreForDevelopersOnly) {
    for (bool development : {false, true}) {
        SCOPED_TRACE(development ? "development" : "player");
        TestWorld world;
        // Set before the scene is registered and loaded, so the mode is already in place when the
        // scene starts.
        EnsureGameSetting().developmentMode = development;
        RegisterGameScene(testing_support::ShippedLevels());
        engine::SceneManager::LoadScene(SceneNames::GameScene);
        world.Step(2);
        engine::Scene& scene = world.scene();

        engine::SceneNode* levels = nullptr;
        for (int i = 0; i < scene.rootCount(); ++i)
            if (scene.GetRoot(i).name == "Levels") levels = &scene.GetRoot(i);
        // The loop below goes through this pointer, so the test stops here if no root bears the
        // name.
        ASSERT_TRUE(levels);
        std::set<std::tuple<float, float, float>> colours;  // of the first five pennants
        const engine::Material* cloth = nullptr;
        for (int i = 0; i < levels->childCount(); ++i) {
            engine::SceneNode& castle = levels->GetChild(i);
            EXPECT_EQ(castle.name, "Level " + std::to_string(i + 1));
            // Each castle is woken for its own checks and put back to sleep afterwards, so its
            // pennant can turn during the steps below.
            castle.SetActive(true);
            auto* pennant = castle.GetComponentInChildren<ColorProperty>();
            ASSERT_TRUE(pennant);
            const engine::MeshRenderer& renderer = *pennant->renderer;
            EXPECT_EQ(renderer.drawColor(), pennant->color);
            // The first castle's material is the yardstick for the rest. Pointers are compared, so
            // an equal copy of the material would fail.
            if (i == 0) cloth = renderer.sharedMaterial();
            EXPECT_EQ(renderer.sharedMaterial(), cloth);
            if (i < 5) colours.insert({pennant->color.r, pennant->color.g, pennant->color.b});
            auto* turn = castle.GetComponentInChildren<ObjectRotator>();
            ASSERT_TRUE(turn);
            engine::Quat before = turn->node().localRotation;
            world.Step(10);
            EXPECT_GT(engine::Quat::Angle(before, turn->node().localRotation), 1);
            castle.SetActive(false);
        }
        // A set drops duplicates, so five entries mean five different colours; it also takes at
        // least five levels to get there.
        EXPECT_EQ(colours.size(), 5u);
        // The shared cloth must stay white: a pennant that wrote its colour into the material
        // would tint all the others too.
        EXPECT_EQ(cloth->color, engine::Rgba::White());

        // Comparing presence with the flag covers both passes: the aid must exist in development
        // and be absent for a player.
        EXPECT_EQ(scene.FindFirstOfType<FPSDisplay>() != nullptr, development);
        EXPECT_EQ(scene.FindFirstOfType<ScreenshotHandler>() != nullptr, development);
        for (const auto& line : world.log())
            EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "content/game_scene.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/layout.hpp"
#include "game/camera/smooth_camera.hpp"
#include "game/core/authored_names.hpp"
#include "tests/support/shipped_levels.hpp"
#include "tests/support/test_world.hpp"

namespace {

using engine::SceneNode;

const SceneNode* FindNamed(const SceneNode& node, const char* name) {
    if (node.name == name) return &node;
    for (int i = 0; i < node.childCount(); ++i)
        if (const SceneNode* found = FindNamed(node.GetChild(i), name)) return found;
    return nullptr;
}

const SceneNode& Named(const engine::Scene& scene, const char* name) {
    for (int i = 0; i < scene.rootCount(); ++i)
        if (const SceneNode* found = FindNamed(scene.GetRoot(i), name)) return *found;
    throw std::runtime_error(std::string(name) + " is not in the scene");
}

// A tap that lands in the very frame that loads the game scene: the camera driver must have
// subscribed (in its start) before the play control's handler raises the camera move.
TEST(LoadingFrameTest, ATapToPlayInTheFrameThatLoadsTheSceneStartsTheClimb) {
    testing_support::TestWorld world;
    RegisterGameScene(testing_support::ShippedLevels());
    engine::SceneManager::LoadScene(SceneNames::GameScene);
    world.Step(3);
    engine::Vec2 play =
        engine::UiLayout::ScreenRectOf(Named(world.scene(), "Tap to play")).center();

    engine::SceneManager::LoadScene(SceneNames::GameScene);
    world.PointerDown(play);
    world.PointerUp(play);
    world.Step();
    EXPECT_FALSE(Named(world.scene(), "Main menu").activeSelf());
    world.StepFor(3.5f);  // the camera's intro flight
    SmoothCamera* driver = world.scene().FindFirstOfType<SmoothCamera>();
    ASSERT_NE(driver, nullptr);
    EXPECT_TRUE(driver->canMove);
    EXPECT_TRUE(Named(world.scene(), "In game").activeInHierarchy());
}

}  // namespace

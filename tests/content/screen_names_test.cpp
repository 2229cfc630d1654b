/*
 * Loads the game scene with the shipped levels and counts, over the whole node tree, how many
 * nodes carry each screen name. The scene is registered, loaded by name and stepped once before
 * its roots are searched.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/game_scene.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/core/authored_names.hpp"
#include "tests/support/shipped_levels.hpp"
#include "tests/support/test_world.hpp"

using engine::SceneNode;

namespace {

// Counts the node itself and then everything below it, without stopping at a match, so that
// duplicates show up as well as missing names.
int CountNamed(const SceneNode& node, const std::string& name) {
    int count = node.name == name ? 1 : 0;
    for (int i = 0; i < node.childCount(); ++i)
        count += CountNamed(node.GetChild(i), name);
    return count;
}

// Tools find the screens by these names, so each must name exactly one node of the game scene.
TEST(ScreenNamesTest, EachScreenNameNamesExactlyOneNodeOfTheGameScene) {
    testing_support::TestWorld world;
    RegisterGameScene(testing_support::ShippedLevels());
    engine::SceneManager::LoadScene(SceneNames::GameScene);
    world.Step();
    for (const char* name : {ScreenNames::MainMenu, ScreenNames::TapToPlay, ScreenNames::InGame,
                             ScreenNames::Jump, ScreenNames::LevelComplete, ScreenNames::Next,
                             ScreenNames::LevelFail, ScreenNames::Retry, ScreenNames::Daily}) {
        SCOPED_TRACE(name);
        int count = 0;
        // A scene can have several roots, so their counts are added up.
        for (int i = 0; i < world.scene().rootCount(); ++i)
            count += CountNamed(world.scene().GetRoot(i), name);
        EXPECT_EQ(count, 1);
    }
}

}  // namespace

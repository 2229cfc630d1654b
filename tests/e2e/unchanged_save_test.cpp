#include <gtest/gtest.h>

#include <sys/stat.h>

#include "content/game_scene.hpp"
#include "engine/io/file_writer.hpp"
#include "engine/io/files.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/core/authored_names.hpp"
#include "game/save/save_load.hpp"
#include "tests/support/shipped_levels.hpp"
#include "tests/support/test_world.hpp"

namespace {

using testing_support::TestWorld;

// The save file's identity once the game scene has loaded and its saves are on the disk: every
// write replaces the file by another.
ino_t SaveFileAfterALoad(TestWorld& world) {
    RegisterGameScene(testing_support::ShippedLevels());
    engine::SceneManager::LoadScene(SceneNames::GameScene);
    world.Step(30);  // past the starts whose saves make a new player's file
    engine::FileWriter::Wait();
    struct stat st {};
    return ::stat(SaveLoad::GetPath().c_str(), &st) == 0 ? st.st_ino : 0;
}

// The start and each reload save the camera offsets again; with the same bytes as the file's,
// nothing is written.
TEST(UnchangedSaveTest, StartsAndReloadsOfAnUnchangedGameWriteNothing) {
    TestWorld world;
    ino_t made = SaveFileAfterALoad(world);  // a new player's file
    ASSERT_NE(made, 0u);
    std::string text = engine::Files::ReadText(SaveLoad::GetPath()).value_or("");
    EXPECT_EQ(SaveFileAfterALoad(world), made) << "a reload";
    world.Restart();
    EXPECT_EQ(SaveFileAfterALoad(world), made) << "the next start";
    EXPECT_EQ(engine::Files::ReadText(SaveLoad::GetPath()).value_or(""), text);
}

}  // namespace

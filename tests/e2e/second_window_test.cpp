/*
 * Checks a game that finds its data folder locked, first inside this process, then as child
 * processes. Both tests write progress and preferences, snapshot the folder's bytes, hold the lock
 * in a local optional, let the second game run and compare the folder with the snapshot. The
 * writes must come before the lock, and the optional must stay alive until the last comparison, or
 * the second game would no longer be second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "content/game_scene.hpp"
#include "engine/device/vibration.hpp"
#include "engine/io/data_folder_setup.hpp"
#include "engine/io/files.hpp"
#include "engine/io/folder_lock.hpp"
#include "engine/io/preferences.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/text.hpp"
#include "game/core/authored_names.hpp"
#include "game/save/save_load.hpp"
#include "tests/support/game_process.hpp"
#include "tests/support/shipped_levels.hpp"
#include "tests/support/test_world.hpp"

// A second game on a data folder that a first game holds: it plays from the player's progress
// and preferences, keeps nothing, and says so once in the log and all along on the screen.

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using testing_support::GameRun;
using testing_support::TestWorld;

constexpr const char* kInUse =
    "is in use by another game; this window reads its progress and keeps none of it";

// Every file in `folder` with its bytes.
std::map<std::string, std::string> Contents(const std::string& folder) {
    // The map sorts by name, so the unspecified order of directory_iterator does not affect a
    // comparison. A file that cannot be read still gets an entry, so its coming or going shows as
    // a difference.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] =
            engine::Files::ReadText(entry.path().string()).value_or("<unreadable>");
    return files;
}

// The first game's progress: level 3, the sound muted.
void FirstGamesProgress() {
    SaveLoad::Save(SaveKeys::_level.Key, 3);
    SaveLoad::SaveProgress();
    engine::Preferences::SetInt("mute_sound", 1);
    // The files have to outlive these resets: the first test expects level 3 and mute_sound 1 to
    // be found again afterwards.
    SaveLoad::Reset();
    engine::Preferences::Reset();
}

// Searches depth first, parent before children. An inactive node of the right name is passed over
// and the search goes on, so a hidden namesake does not hide the shown one.
const engine::SceneNode* FindActive(const engine::SceneNode& node, const std::string& name) {
    if (node.name == name && node.activeInHierarchy()) return &node;
    for (int i = 0; i < node.childCount(); ++i)
        if (const engine::SceneNode* found = FindActive(node.GetChild(i), name)) return found;
    return nullptr;
}

std::string TextOf(const engine::Scene& scene, const std::string& name) {
    for (int i = 0; i < scene.rootCount(); ++i)
        if (const engine::SceneNode* node = FindActive(scene.GetRoot(i), name))
            if (const auto* label = node->GetComponent<engine::UiText>()) return label->text;
    // A visible placeholder makes a failed comparison readable, and it contains none of the texts
    // the tests look for.
    return "<missing>";
}

TEST(SecondWindowTest, PlaysFromThePlayersProgressWritesNothingAndSaysSo) {
    TestWorld world;
    FirstGamesProgress();
    const auto before = Contents(world.dataDir());
    std::optional<engine::FolderLock> first;
    ASSERT_EQ(engine::FolderLock::Take(world.dataDir(), first), engine::FolderLock::Outcome::Taken);
    // Lines logged while the first game's state was prepared are dropped here, before the folder
    // setup, so the counts at the end cover the second game alone.
    engine::Log::ClearCaptured();
    EXPECT_FALSE(engine::SetUpDataFolder(world.dataDir()));

    RegisterGameScene(testing_support::ShippedLevels());
    engine::SceneManager::LoadScene(SceneNames::GameScene);
    world.Step(3);
    EXPECT_EQ(TextOf(world.scene(), "Level number"), "Level 3");
    EXPECT_EQ(engine::Preferences::GetInt("mute_sound"), 1);
    EXPECT_NE(TextOf(world.scene(), "Notice").find("progress is not kept in this window"),
              std::string::npos);

    // All that would write: a save, a preference, the progress reset.
    SaveLoad::Save(SaveKeys::_level.Key, 9);
    SaveLoad::SaveProgress();
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 9);  // this window plays on with it
    engine::Vibration::SetMuted(true);
    EXPECT_TRUE(engine::Vibration::muted());
    SaveLoad::DeleteProgress();
    EXPECT_EQ(Contents(world.dataDir()), before);
    int warnings = static_cast<int>(
        std::count_if(world.log().begin(), world.log().end(),
                      [](const engine::LogLine& line) { return line.level != LogLevel::Info; }));
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(world.CountLogged(kInUse), 1);
}

TEST(SecondWindowTest, AGameRunOnAFolderInUseKeepsNothingAndItsScreenshotsGoBesideTheFolder) {
    TestWorld world;
    const std::string data = world.dataDir() + "/data";
    ASSERT_TRUE(engine::Files::CreateFolder(data));
    // Points this process's own saves at the folder that the child processes later get as
    // --data-dir.
    engine::DataFolder::Set(data);
    FirstGamesProgress();
    const auto before = Contents(data);
    std::optional<engine::FolderLock> first;
    ASSERT_EQ(engine::FolderLock::Take(data, first), engine::FolderLock::Outcome::Taken);
    // The script lies beside the data folder, not in it, so it cannot upset the comparison with
    // the snapshot.
    ASSERT_TRUE(
        engine::Files::WriteText(world.dataDir() + "/space.txt", "1.0 key space\n1.5 end\n"));

    struct Case {
        const char* name;
        std::string flags;
    };
    for (const Case& c :
         {Case{"a level played", "--autoplay --levels 1"},
          Case{"store pictures", "--dev --input-script '" + world.dataDir() + "/space.txt'"}}) {
        SCOPED_TRACE(c.name);
        GameRun run = testing_support::RunGameProcess(
            world.dataDir(), "--headless --data-dir '" + data + "' " + c.flags);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::string all = run.out + run.err;
        std::size_t said = all.find(kInUse);
        ASSERT_NE(said, std::string::npos) << all;
        EXPECT_EQ(all.find(kInUse, said + 1), std::string::npos) << "said once: " << all;
        // The search starts at the end of the line holding the notice, so that line's own level is
        // not counted. Error output is appended after standard output, so a notice found in the
        // latter leaves all of the former to be searched too.
        EXPECT_EQ(all.find("warning", all.find('\n', said)), std::string::npos) << all;
        EXPECT_EQ(Contents(data), before);
    }
    EXPECT_TRUE(
        engine::Files::Exists(world.dataDir() + "/screenshots/720x1280/shot_1_720x1280_.png"));
}

}  // namespace

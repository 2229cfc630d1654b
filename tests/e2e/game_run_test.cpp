#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "content/level_data.hpp"
#include "engine/io/file_writer.hpp"
#include "engine/io/files.hpp"
#include "engine/io/json.hpp"
#include "game/save/save_keys.hpp"
#include "game/save/save_load.hpp"
#include "tests/support/game_process.hpp"
#include "tests/support/shipped_levels.hpp"
#include "tests/support/test_world.hpp"

namespace {

using engine::Image;
using engine::Pixel;
using testing_support::GameRun;
using testing_support::InkIn;
using testing_support::ReadShot;
using testing_support::RunGameProcess;
using testing_support::ShippedLevels;
using testing_support::TestWorld;

// The level stored in a save file, read as the game reads it.
int SavedLevel(const std::string& dataDir) {
    engine::DataFolder::Set(dataDir);
    SaveLoad::Reset();
    return SaveLoad::Fetch(SaveKeys::_level);
}

bool Near(Pixel p, engine::Rgba c, int tolerance) {
    Pixel q = Pixel::From(c);
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance &&
           std::abs(p.b - q.b) <= tolerance;
}

TEST(GameRunTest, HeadlessAutoplayOfThreeLevelsSavesLevelFourAndShowsTheScene) {
    TestWorld world;
    std::string shots = world.dataDir() + "/shots", data = world.dataDir() + "/data";
    GameRun run = RunGameProcess(world.dataDir(), "--headless --autoplay --levels 3 --data-dir '" +
                                                      data + "' --screenshot-dir '" + shots + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(SavedLevel(data), 4);

    LevelsFile levels = ShippedLevels();
    ASSERT_GE(levels.themes.size(), 2u);
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        std::string prefix = shots + "/level-" + std::to_string(level) + "-";
        for (const char* moment : {"menu", "climb", "finale", "complete"})
            EXPECT_TRUE(engine::Files::Exists(prefix + moment + ".png")) << moment;
        Image climb = ReadShot(prefix + "climb.png");
        ASSERT_EQ(climb.width, 720);
        // The castle's stone in the middle of the frame (beside the window), warm and lit.
        Pixel middle = climb.At(250, 560);
        EXPECT_GT(middle.r, middle.b);
        EXPECT_GT(middle.r, 120);
        // The level label's letters on their plate in the top left corner.
        EXPECT_GT(InkIn(climb, 60, 140, 20, 260), 600);
        // Above the castle the sky is the fog colour of the level's theme.
        const ThemeData& theme =
            levels.themes[static_cast<std::size_t>(level - 1) % levels.themes.size()];
        EXPECT_TRUE(Near(ReadShot(prefix + "menu.png").At(2, 2), theme.fog, 3));
    }
    // So the first two levels look different.
    Pixel first = ReadShot(shots + "/level-1-menu.png").At(2, 2);
    Pixel second = ReadShot(shots + "/level-2-menu.png").At(2, 2);
    EXPECT_GT(
        std::abs(first.r - second.r) + std::abs(first.g - second.g) + std::abs(first.b - second.b),
        60);
}

// An input script for level 2 that turns the first free section the wrong way and jumps.
struct WrongTurn {
    std::string script;
    float failAt;  // when the fall starts and the level fails
};

WrongTurn WrongTurnOnLevelTwo(const std::string& shots) {
    LevelsFile levels = ShippedLevels();
    const SectionData& section = levels.levels.at(1).sections.at(1);
    int needed = TurnsToWindow(section).value();
    // The other direction: a left stroke when a right one was needed, and the other way round.
    bool strokeRight = needed > 0;
    int facing = FacingFace(section.turn + (strokeRight ? -1 : 1));
    Face met = section.faces[static_cast<std::size_t>(facing)];
    EXPECT_NE(met, Face::Window);
    // Positions in window pixels, top-left origin, for the 720 x 1280 window.
    const float playAt = 0.5f, strokeAt = 3.2f, jumpAt = 4.0f;
    float failAt = jumpAt + 0.6f + (met == Face::Knight ? 0.5f : 0.0f);
    std::ostringstream s;
    s << playAt << " tap 360 933\n";
    s << strokeAt << " stroke " << (strokeRight ? "100 560 620 560" : "620 560 100 560")
      << " 0.2\n";
    s << jumpAt << " tap 360 1080\n";
    s << failAt + 1.2f << " screenshot " << shots << "/before-panel.png\n";
    s << failAt + 1.8f << " screenshot " << shots << "/panel.png\n";
    s << failAt + 2.2f << " tap 360 720\n";
    s << failAt + 3.0f << " screenshot " << shots << "/after-retry.png\n";
    return {s.str(), failAt};
}

TEST(GameRunTest, InputScriptWrongTurnOnLevelTwoFailsShowsThePanelLaterAndRetriesTheLevel) {
    TestWorld world;
    std::string shots = world.dataDir() + "/shots", data = world.dataDir() + "/data";
    ASSERT_TRUE(engine::Files::CreateFolder(shots));
    ASSERT_TRUE(engine::Files::CreateFolder(data));
    engine::DataFolder::Set(data);
    SaveLoad::Save(SaveKeys::_level.Key, 2);
    SaveLoad::SaveProgress();
    engine::FileWriter::Wait();  // on the disk before the game reads it

    WrongTurn plan = WrongTurnOnLevelTwo(shots);
    std::string scriptPath = world.dataDir() + "/wrong-turn.txt";
    ASSERT_TRUE(engine::Files::WriteText(scriptPath, plan.script));
    GameRun run = RunGameProcess(world.dataDir(), "--headless --data-dir '" + data +
                                                      "' --input-script '" + scriptPath + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // The retry control is red on the fail panel (beside its caption); before the panel that
    // spot is the castle.
    auto retryRed = [](const Image& image) {
        Pixel p = image.At(200, 720);
        return p.r > 150 && p.g < 120 && p.b < 110;
    };
    EXPECT_FALSE(retryRed(ReadShot(shots + "/before-panel.png")));
    EXPECT_TRUE(retryRed(ReadShot(shots + "/panel.png")));
    // Retry loaded the game scene again, on the same level: nothing new was saved.
    std::size_t loads = 0;
    for (std::size_t at = run.err.find("Scene 'GameScene' loaded"); at != std::string::npos;
         at = run.err.find("Scene 'GameScene' loaded", at + 1))
        ++loads;
    EXPECT_EQ(loads, 2u) << run.err;
    EXPECT_EQ(run.err.find("Window detected!"), std::string::npos);
    EXPECT_EQ(SavedLevel(data), 2);
    EXPECT_GT(InkIn(ReadShot(shots + "/after-retry.png"), 150, 290, 60, 660), 2000);
}

TEST(GameRunTest, BadInputFilesStopTheRunWithOneClearMessage) {
    TestWorld world;
    std::string levels = world.dataDir() + "/levels.json";
    ASSERT_TRUE(engine::Files::WriteText(
        levels, R"({"levels": [{"sections": [{"faces": ["window", "wall", "wall", "wall"]},
                                             {"faces": ["wall", "wall", "wall"]}]}],
                   "themes": []})"));
    // Well formed, but the tutorial's first move, a right swipe, turns the window away.
    std::string unwinnable = world.dataDir() + "/unwinnable.json";
    ASSERT_TRUE(engine::Files::WriteText(
        unwinnable, R"({"levels": [{"sections": [{"faces": ["window", "wall", "wall", "wall"]},
                                                 {"faces": ["window", "wall", "wall", "wall"]}]}],
                       "themes": []})"));
    std::string script = world.dataDir() + "/bad.txt";
    ASSERT_TRUE(engine::Files::WriteText(script, "0.5 tap 10 10\n1.0 swipe 1 2\n"));
    struct Case {
        std::string args, message;
    };
    const Case cases[] = {
        {"--levels-file '" + levels + "'",
         "levels.json: level 1: field 'sections[1].faces': expected an array of 4 faces"},
        {"--levels-file '" + world.dataDir() + "/none.json'", "none.json"},
        {"--levels-file '" + unwinnable + "'",
         "unwinnable.json: level 1: field 'sections[1]': no window after the tutorial's moves"},
        {"--input-script '" + script + "'", "bad.txt: line 2: unknown command 'swipe'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        GameRun run = RunGameProcess(world.dataDir(), "--headless --frames 5 " + c.args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

}  // namespace

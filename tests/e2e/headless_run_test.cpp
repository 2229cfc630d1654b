#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/launch_options.hpp"
#include "content/placeholder_scene.hpp"
#include "engine/io/files.hpp"
#include "engine/render/image.hpp"
#include "tests/support/test_world.hpp"

namespace {

// ---- the command line ----

TEST(LaunchOptionsTest, ReadsEveryFlagInBothForms) {
    std::string error;
    auto o = ParseLaunchOptions(
        {"--headless", "--frames", "60", "--data-dir=/tmp/d", "--screenshot", "out.png"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 60);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->screenshot, "out.png");
    EXPECT_FALSE(o->help);

    auto none = ParseLaunchOptions({}, error);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->headless);
    EXPECT_FALSE(none->frames);
    EXPECT_TRUE(ParseLaunchOptions({"--help"}, error)->help);
}

TEST(LaunchOptionsTest, RefusesUnknownAndMalformedFlagsWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-h"}, "unknown option '-h'"},
        {{"play"}, "unexpected argument 'play'"},
        {{"--frames"}, "--frames wants a value"},
        {{"--frames", "--headless"}, "--frames wants a value"},
        {{"--frames", "ten"}, "not 'ten'"},
        {{"--frames", "0"}, "at least 1"},
        {{"--frames", "-5"}, "at least 1"},
        {{"--frames", "12x"}, "not '12x'"},
        {{"--frames", "99999999999"}, "not '99999999999'"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--data-dir="}, "--data-dir wants a path"},
        {{"--screenshot", ""}, "--screenshot wants a path"},
    };
    for (const Case& c : cases) {
        std::string error;
        SCOPED_TRACE(c.args.front());
        EXPECT_FALSE(ParseLaunchOptions(c.args, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(LaunchOptionsTest, UsageListsEveryFlag) {
    std::string usage = LaunchUsage();
    for (const char* flag :
         {"--headless", "--frames N", "--data-dir DIR", "--screenshot FILE", "--help"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

// ---- the executable ----

struct GameRun {
    int exitCode = -1;
    std::string out, err;
};

// Runs the game with `args` (and `env` before it), its output kept in `folder`.
GameRun RunGame(const std::string& folder, const std::string& args, const std::string& env = "") {
    std::string out = folder + "/stdout.txt", err = folder + "/stderr.txt";
    std::string command = env + " '" + std::string(CC_GAME_EXE) + "' " + args + " >'" + out +
                          "' 2>'" + err + "' </dev/null";
    int status = std::system(command.c_str());
    GameRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = engine::Files::ReadText(out).value_or("");
    run.err = engine::Files::ReadText(err).value_or("");
    return run;
}

engine::Pixel Opaque(engine::Rgba c) {
    engine::Pixel p = engine::Pixel::From(c);
    p.a = 255;
    return p;
}

TEST(HeadlessRunTest, SixtyFramesWriteAScreenshotOfTheScene) {
    testing_support::TestWorld world;
    std::string shot = world.dataDir() + "/out.png";
    GameRun run = RunGame(world.dataDir(), "--headless --frames 60 --screenshot '" + shot +
                                               "' --data-dir '" + world.dataDir() + "/data'");
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::string error;
    auto image = engine::ReadPng(shot, &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 720);
    EXPECT_EQ(image->height, 1280);
    engine::Pixel background = Opaque(kPlaceholderBackground);
    EXPECT_EQ(image->At(0, 0), background);
    EXPECT_EQ(image->At(719, 1279), background);
    // The box fills the middle: lit, so not its flat colour, but still mostly red and orange.
    engine::Pixel middle = image->At(360, 640);
    EXPECT_NE(middle, background);
    EXPECT_GT(middle.r, middle.g);
    EXPECT_GT(middle.g, middle.b);
}

TEST(HeadlessRunTest, BadFlagsPrintTheUsageAndExitWithTwo) {
    testing_support::TestWorld world;
    for (const char* args : {"--bogus", "--frames", "--frames abc", "stray"}) {
        SCOPED_TRACE(args);
        GameRun run = RunGame(world.dataDir(), args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("Usage: castle-climb"), std::string::npos) << run.err;
    }
    GameRun help = RunGame(world.dataDir(), "--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--screenshot FILE"), std::string::npos);
}

TEST(HeadlessRunTest, AnUnusableDataFolderIsReportedAndTheGameRunsOn) {
    testing_support::TestWorld world;
    ASSERT_TRUE(engine::Files::WriteText(world.dataDir() + "/file", "x"));
    GameRun run = RunGame(world.dataDir(),
                          "--headless --frames 5 --data-dir '" + world.dataDir() + "/file/data'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("without saving"), std::string::npos) << run.err;
}

TEST(HeadlessRunTest, WithoutADisplayAWindowedRunSaysSoInOneLineAndExitsWithOne) {
    testing_support::TestWorld world;
    // No display named at all, one named that is not there, and SDL's off-screen stand-in.
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY ";
    for (std::string env : {noDisplay + "-u SDL_VIDEODRIVER", noDisplay + "SDL_VIDEODRIVER=x11",
                            noDisplay + "SDL_VIDEODRIVER=offscreen"}) {
        SCOPED_TRACE(env);
        GameRun run = RunGame(world.dataDir(), "--frames 5", env);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("no display found"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

TEST(HeadlessRunTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    testing_support::TestWorld world;
    ASSERT_TRUE(engine::Files::WriteText(world.dataDir() + "/file", "x"));
    GameRun run =
        RunGame(world.dataDir(), "--headless --frames 2 --data-dir '" + world.dataDir() +
                                     "/data' --screenshot '" + world.dataDir() + "/file/shot.png'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot write the screenshot"), std::string::npos) << run.err;
}

}  // namespace

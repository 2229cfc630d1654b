/*
 * Checks the program from its command line to its exit code. The first group calls the option
 * parser directly and reads back the options or the reason for refusal. The second starts the real
 * executable in a process of its own and judges it by exit code, printed text and the files it
 * leaves. There a TestWorld serves to provide a data folder, under which the runs keep their
 * saves, pictures and sound. Exit code 2 stands for a bad command line, 1 for a run that failed
 * and 0 for one that finished, even if it could not save.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/launch_options.hpp"
#include "engine/io/files.hpp"
#include "engine/render/image.hpp"
#include "tests/support/game_process.hpp"
#include "tests/support/test_world.hpp"

namespace {

using testing_support::GameRun;
using testing_support::RunGameProcess;

// ---- the command line ----

TEST(LaunchOptionsTest, ReadsEveryFlagInBothForms) {
    std::string error;
    // Mixes the two forms on purpose: "--frames 60" takes the next argument as its value,
    // "--data-dir=/tmp/d" carries its own.
    auto o = ParseLaunchOptions(
        {"--headless", "--frames", "60", "--data-dir=/tmp/d", "--screenshot", "out.png"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 60);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->screenshot, "out.png");
    EXPECT_FALSE(o->help);
    // Left out, the flag reads as false rather than as some default number, so "not asked for"
    // stays distinct from any interval.
    EXPECT_FALSE(o->renderEvery);
    EXPECT_EQ(ParseLaunchOptions({"--headless", "--render-every=30"}, error)->renderEvery, 30);

    // An empty command line is valid. Its result is kept to check the defaults further down, such
    // as the 720 x 1280 window.
    auto none = ParseLaunchOptions({}, error);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->headless);
    EXPECT_FALSE(none->frames);
    EXPECT_TRUE(ParseLaunchOptions({"--help"}, error)->help);

    auto autoplay = ParseLaunchOptions(
        {"--autoplay", "--levels", "3", "--screenshot-dir", "shots", "--levels-file", "l.json"},
        error);
    ASSERT_TRUE(autoplay) << error;
    EXPECT_TRUE(autoplay->autoplay);
    EXPECT_EQ(autoplay->levels, 3);
    EXPECT_EQ(autoplay->screenshotDir, "shots");
    EXPECT_EQ(autoplay->levelsFile, "l.json");
    EXPECT_EQ(ParseLaunchOptions({"--input-script", "s.txt"}, error)->inputScript, "s.txt");

    auto dev = ParseLaunchOptions({"--dev", "--guides"}, error);
    ASSERT_TRUE(dev) << error;
    EXPECT_TRUE(dev->dev);
    EXPECT_TRUE(dev->guides);
    EXPECT_FALSE(none->dev);

    auto phone = ParseLaunchOptions({"--size", "390x844"}, error);
    ASSERT_TRUE(phone) << error;
    EXPECT_EQ(phone->width, 390);
    EXPECT_EQ(phone->height, 844);
    EXPECT_EQ(none->width, 720);
    EXPECT_EQ(none->height, 1280);
}

TEST(LaunchOptionsTest, RefusesUnknownAndMalformedFlagsWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    // Some rows differ only slightly. "--frames --headless" counts as a missing value, yet "-5" is
    // taken as a value and fails the minimum. 99999999999 is beyond a 32-bit int (at most
    // 2147483647) and is refused as text, not wrapped round. For sizes, 0 is read as a number and
    // gets the range message, while 100000 is turned down as malformed.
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
        {{"--levels", "3"}, "go with --autoplay"},
        {{"--screenshot-dir", "d"}, "go with --autoplay"},
        {{"--autoplay", "--levels", "0"}, "at least 1"},
        {{"--autoplay", "--input-script", "s.txt"}, "cannot be used together"},
        {{"--guides"}, "--guides goes with --dev"},
        {{"--dev=yes"}, "--dev takes no value"},
        {{"--render-every", "2"}, "go with --headless"},
        {{"--headless", "--render-every", "0"}, "at least 1"},
        {{"--size", "390"}, "not '390'"},
        {{"--size", "390x"}, "not '390x'"},
        {{"--size", "0x844"}, "from 16 to 8192"},
        {{"--size", "390x844x2"}, "not '390x844x2'"},
        {{"--size", "100000x844"}, "not '100000x844'"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a reason left by an earlier row cannot satisfy this one.
        std::string error;
        SCOPED_TRACE(c.args.front());
        EXPECT_FALSE(ParseLaunchOptions(c.args, error));
        // Only a part of the message is matched, so the wording around it may change without
        // touching the table.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(LaunchOptionsTest, UsageListsEveryFlag) {
    // The value names are matched too, so "--frames N" fails if the usage lists the flag without
    // its argument.
    std::string usage = LaunchUsage();
    for (const char* flag :
         {"--headless", "--frames N", "--data-dir DIR", "--screenshot FILE", "--help"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

// ---- the executable ----

TEST(HeadlessRunTest, SixtyFramesWriteAScreenshotOfTheMainMenu) {
    testing_support::TestWorld world;
    std::string shot = world.dataDir() + "/out.png";
    GameRun run =
        RunGameProcess(world.dataDir(), "--headless --frames 60 --screenshot '" + shot +
                                            "' --data-dir '" + world.dataDir() + "/data'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    engine::Image image = testing_support::ReadShot(shot);
    // Stops on a wrong size, because the fixed positions read below are meant for a 720 x 1280
    // picture.
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 1280);
    // Stone in the middle: warm and lit, neither the sky above nor the grass below.
    engine::Pixel stone = image.At(250, 560);
    EXPECT_GT(stone.r, stone.b);
    EXPECT_GE(stone.r, stone.g);
    EXPECT_NE(stone, image.At(0, 0));
    // The title's dark letters on its light banner near the top.
    EXPECT_GT(testing_support::InkIn(image, 150, 290, 60, 660), 2000);
}

// Rasterising is only looking: a level played with every frame drawn and with none drawn leaves
// the same log, save file and sound.
TEST(HeadlessRunTest, ALevelPlaysSoundsAndLogsTheSameWhetherOrNotItsFramesAreDrawn) {
    testing_support::TestWorld world;
    struct Outcome {
        std::string log, save, wav;
    };
    // Plays one run and gathers what it left behind. It uses EXPECT because a failed ASSERT
    // returns without a value, which a lambda returning an Outcome cannot do.
    auto play = [&](const std::string& name, const std::string& flags) {
        // Each run gets its own folder, so the second cannot pick up the save of the first.
        const std::string folder = world.dataDir() + "/" + name, data = folder + "/data";
        EXPECT_TRUE(engine::Files::CreateFolder(folder));
        GameRun run = RunGameProcess(folder, "--headless --autoplay --data-dir '" + data +
                                                 "' --audio-out '" + folder + "/run.wav' " + flags);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // The two streams are joined one after the other, so the way their lines interleaved in
        // time cannot make the logs differ.
        std::string log = run.out + run.err;
        // The data path contains the run's name, "drawn" or "simulated", and would make equal logs
        // differ. Each match becomes DATA, and the search starts again until none is left.
        for (auto at = log.find(data); at != std::string::npos; at = log.find(data))
            log.replace(at, data.size(), "DATA");
        // A file that cannot be read becomes an empty string here, and two empty strings are
        // equal. The checks on the save's content and the sound's size below keep that from
        // passing as a match.
        return Outcome{log, engine::Files::ReadText(data + "/SaveData.json").value_or(""),
                       engine::Files::ReadText(folder + "/run.wav").value_or("")};
    };
    const Outcome drawn = play("drawn", "--render-every 1"), simulated = play("simulated", "");
    // Shows that the level was really played before the logs are compared; two runs that stopped
    // early could also agree.
    EXPECT_NE(drawn.log.find("Window detected!"), std::string::npos) << drawn.log;
    EXPECT_EQ(drawn.log, simulated.log);
    EXPECT_FALSE(drawn.save.empty());
    EXPECT_EQ(drawn.save, simulated.save);
    // 48000 frames a second, 4 bytes a frame, 5 seconds: 960000 bytes.
    EXPECT_GT(drawn.wav.size(), 48000u * 4 * 5) << "at least five seconds of sound";
    // Compared inside EXPECT_TRUE so that a mismatch prints the short message and not the bytes of
    // both sound files.
    EXPECT_TRUE(drawn.wav == simulated.wav) << "the two mixes differ";
}

TEST(HeadlessRunTest, BadFlagsPrintTheUsageAndExitWithTwo) {
    testing_support::TestWorld world;
    for (const char* args : {"--bogus", "--frames", "--frames abc", "stray"}) {
        SCOPED_TRACE(args);
        GameRun run = RunGameProcess(world.dataDir(), args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("Usage: castle-climb"), std::string::npos) << run.err;
    }
    // Help that was asked for is a success: it goes to standard output with code 0, whereas the
    // usage after a bad flag goes to the error stream.
    GameRun help = RunGameProcess(world.dataDir(), "--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--screenshot FILE"), std::string::npos);
}

TEST(HeadlessRunTest, AnUnusableDataFolderIsReportedAndTheGameRunsOn) {
    testing_support::TestWorld world;
    // A plain file stands where a parent folder is needed, so the data folder cannot be created,
    // whatever rights the user running the test has.
    ASSERT_TRUE(engine::Files::WriteText(world.dataDir() + "/file", "x"));
    GameRun run = RunGameProcess(
        world.dataDir(), "--headless --frames 5 --data-dir '" + world.dataDir() + "/file/data'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("without saving"), std::string::npos) << run.err;
}

TEST(HeadlessRunTest, WithoutADisplayAWindowedRunSaysSoInOneLineAndExitsWithOne) {
    testing_support::TestWorld world;
    // No display named at all, one named that is not there, and SDL's off-screen stand-in.
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY ";
    // The prefix goes before the program's command. "env -u" removes a variable, so a display or
    // video driver set on the test machine does not leak into the run.
    for (std::string env : {noDisplay + "-u SDL_VIDEODRIVER", noDisplay + "SDL_VIDEODRIVER=x11",
                            noDisplay + "SDL_VIDEODRIVER=offscreen"}) {
        SCOPED_TRACE(env);
        GameRun run = RunGameProcess(world.dataDir(), "--frames 5", env);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("no display found"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
        // One newline in all means that the message is the whole error output, with nothing from
        // SDL or a usage text around it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

TEST(HeadlessRunTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    testing_support::TestWorld world;
    ASSERT_TRUE(engine::Files::WriteText(world.dataDir() + "/file", "x"));
    // The data folder is usable here and only the screenshot's parent is a plain file, so the
    // failure comes from the picture. Unlike a lost save, a lost screenshot changes the exit code.
    GameRun run = RunGameProcess(world.dataDir(), "--headless --frames 2 --data-dir '" +
                                                      world.dataDir() + "/data' --screenshot '" +
                                                      world.dataDir() + "/file/shot.png'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot write the screenshot"), std::string::npos) << run.err;
}

}  // namespace

/*
 * Starts the game as a separate headless process and judges it from outside: by exit code, error
 * text, peak memory and what is left on disk. Each test takes its scratch folder from a TestWorld
 * and puts paths into the argument string inside single quotes. The refusal tests pair arguments
 * with words expected in the error output, and a loop starts one process per pair. Links and pipes
 * are made before that loop, because the child finds them by path.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/io/files.hpp"
#include "engine/io/folder_lock.hpp"
#include "tests/support/game_process.hpp"
#include "tests/support/test_world.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::GameRun;
using testing_support::RunGameProcess;
using testing_support::TestWorld;

// Every headless run draws into an off-screen surface that nothing shows; the driver must still
// be handed each frame, or frames it has not finished pile up in memory. Two rasteriser threads
// make the pile-up show within a few hundred frames, as on a small machine.
TEST(HeadlessRunTest, PeakMemoryStaysFlatAsFramesGoBy) {
    TestWorld world;
    // The frame count is part of the folder name, so the 400-frame run starts on data400 and
    // inherits nothing that the 100-frame run left in data100.
    auto peak = [&](int frames) {
        std::string data = world.dataDir() + "/data" + std::to_string(frames);
        GameRun run = RunGameProcess(world.dataDir(),
                                     "--headless --autoplay --levels 20 --frames " +
                                         std::to_string(frames) + " --data-dir '" + data + "'",
                                     "LP_NUM_THREADS=2");
        EXPECT_EQ(run.exitCode, 1) << "the frame count ends the autoplay early: " << run.err;
        return run.peakMemoryKb;
    };
    long shortRun = peak(100);
    long longRun = peak(400);
    ASSERT_GT(shortRun, 0);
    // Memory kept per frame breaks this bound, a fixed cost does not. With 100000 KB fixed and 250
    // KB kept per frame, the peaks would be 125000 and 200000 KB, over the bound of 187500.
    EXPECT_LT(longRun, shortRun + shortRun / 2) << shortRun << " KB then " << longRun << " KB";
}

TEST(HeadlessRunTest, InputFilesThatAreNoRegularFileOrTooLargeEndTheRunInOneLine) {
    TestWorld world;
    const std::string dir = world.dataDir();
    // Opening a pipe for reading normally blocks until a writer comes, and none does here, so a
    // run that opened it before checking its type would hang.
    ASSERT_EQ(::mkfifo((dir + "/pipe").c_str(), 0600), 0);
    // A script of comments only, one byte over the limit.
    ASSERT_TRUE(engine::Files::WriteText(dir + "/huge.txt",
                                         std::string(engine::kInputFileLimit, '#') + "\n"));
    struct Case {
        std::string args, reason;
    };
    // Each reason is searched for as a substring, so the folder in front of a file name is left
    // open. The byte limit is spelled out (4 x 1024 x 1024) and has to follow
    // engine::kInputFileLimit if that changes.
    const Case cases[] = {
        {"--input-script /dev/zero", "/dev/zero is a device, not a regular file"},
        {"--levels-file /dev/zero", "/dev/zero is a device, not a regular file"},
        {"--input-script '" + dir + "/pipe'", "pipe is a pipe, not a regular file"},
        {"--levels-file '" + dir + "'", "is a folder, not a regular file"},
        {"--input-script '" + dir + "/huge.txt'", "larger than the limit of 4194304 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        GameRun run =
            RunGameProcess(dir, "--headless --frames 5 --data-dir '" + dir + "/data' " + c.args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

TEST(HeadlessRunTest, AScreenshotIsNeverWrittenOverAFolderOrADevice) {
    TestWorld world;
    const std::string dir = world.dataDir();
    fs::create_directory(dir + "/shot.png");
    // The type has to be judged at the link's target, while the message still names null.png.
    fs::create_symlink("/dev/null", dir + "/null.png");
    struct Case {
        std::string file, reason;
    };
    const Case cases[] = {
        {dir + "/shot.png", "shot.png is a folder, not a regular file"},
        {dir + "/null.png", "null.png is a device, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        GameRun run = RunGameProcess(dir, "--headless --frames 2 --data-dir '" + dir +
                                              "/data' --screenshot '" + c.file + "'");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("cannot write the screenshot"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    }
    EXPECT_TRUE(fs::is_directory(dir + "/shot.png"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// An output path that is one of the game's own files, named outright or through links, is refused
// in one line before anything is written: the player's progress and preferences stay as they were.
TEST(HeadlessRunTest, AnOutputPathOnTheGamesOwnFilesIsRefusedBeforeAnythingIsWritten) {
    TestWorld world;
    const std::string dir = world.dataDir(), data = dir + "/data";
    ASSERT_TRUE(engine::Files::CreateFolder(data));
    // The link dangles for now: SaveData.json is first written inside the loop.
    fs::create_symlink(data + "/SaveData.json", dir + "/save-link.wav");
    fs::create_symlink(dir + "/save-link.wav", dir + "/link-to-link.png");
    fs::create_symlink(data, dir + "/data-link");
    struct Case {
        std::string args, file;
    };
    // The second column names the file a path ends at, not the one typed: link-to-link.png leads
    // to save-link.wav and on to SaveData.json. The .corrupt file does not exist when its run
    // starts, so the match cannot depend on its being there.
    const Case cases[] = {
        {"--audio-out '" + data + "/SaveData.json'", "SaveData.json"},
        {"--screenshot '" + data + "/prefs.json'", "prefs.json"},
        {"--audio-out '" + dir + "/save-link.wav'", "SaveData.json"},
        {"--screenshot '" + dir + "/link-to-link.png'", "SaveData.json"},
        {"--screenshot '" + dir + "/data-link/../data/SaveData.json.corrupt'",
         "SaveData.json.corrupt"},
        {"--audio-out '" + dir + "/data-link/prefs.json'", "prefs.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ASSERT_TRUE(engine::Files::WriteText(data + "/SaveData.json", "the player's progress"));
        ASSERT_TRUE(engine::Files::WriteText(data + "/prefs.json", "{\"mute_sound\": 1}"));
        fs::remove(data + "/SaveData.json.corrupt");
        GameRun run =
            RunGameProcess(dir, "--headless --frames 5 --data-dir '" + data + "' " + c.args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("is the game's own " + c.file), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(engine::Files::ReadText(data + "/SaveData.json"), "the player's progress");
        EXPECT_EQ(engine::Files::ReadText(data + "/prefs.json"), "{\"mute_sound\": 1}");
        EXPECT_FALSE(fs::exists(data + "/SaveData.json.corrupt"));
    }
    // Beside the game's files, with a name of its own, an output is written as ever.
    GameRun run = RunGameProcess(dir, "--headless --frames 5 --data-dir '" + data +
                                          "' --audio-out '" + data + "/SaveData.wav'");
    // Same folder and same stem as the save, only .wav for .json: the refusal must go by the whole
    // file name, and exit code 0 shows this one was let through.
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

}  // namespace

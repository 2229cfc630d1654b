/*
 * Checks the file layer on a real folder: whole-file replacement, the kinds of path it refuses,
 * the read limit, concurrent writers, removal of leftover temporaries and the change counter.
 * After that come Preferences, which keep their values in prefs.json through the same layer, and
 * the SHA-256 digest. Several tests count the entries of the data folder, so they must write
 * nothing there beyond what they count. Disk failures are produced by a FullDisk object and last
 * as long as its scope.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "engine/io/files.hpp"
#include "engine/io/preferences.hpp"
#include "engine/io/sha256.hpp"
#include "tests/support/full_disk.hpp"
#include "tests/support/test_world.hpp"

using namespace engine;
using testing_support::FullDisk;
using testing_support::TestWorld;

namespace {

TEST(FilesTest, AtomicReplaceLeavesTheOldOrTheNewFileAndNoTemporary) {
    TestWorld world;
    std::string path = DataFolder::File("data.txt");
    ASSERT_TRUE(Files::WriteText(path, "old"));
    ASSERT_TRUE(Files::WriteText(path, "new"));
    EXPECT_EQ(Files::ReadText(path).value(), "new");

    // A write that fails half-way leaves the old file and takes its temporary file away.
    std::string error;
    {
        FullDisk full;
        EXPECT_FALSE(Files::WriteText(path, "lost", &error));
    }
    EXPECT_NE(error.find("data.txt"), std::string::npos) << error;
    EXPECT_EQ(Files::ReadText(path).value(), "new");

    // The iterator also lists names that begin with a dot, so a hidden temporary left behind would
    // make this 2.
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(world.dataDir()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(FilesTest, ReadsOfMissingFilesFailWithAReason) {
    TestWorld world;
    std::string error;
    EXPECT_FALSE(Files::ReadText(DataFolder::File("missing"), &error));
    EXPECT_NE(error.find("missing"), std::string::npos);
    // Deleting what is not there succeeds, because the file is gone afterwards either way.
    EXPECT_TRUE(Files::Delete(DataFolder::File("missing")));
}

namespace fs = std::filesystem;

TEST(FilesTest, WritesLandOnlyWhereARegularFileOrNothingStands) {
    TestWorld world;
    const std::string dir = world.dataDir();
    ASSERT_TRUE(Files::WriteText(dir + "/target.txt", "old"));
    // A relative link target is resolved from the link's own folder, so these two links lead into
    // dir whatever the working directory is. The second one's target does not exist yet, and the
    // write through it must create it.
    fs::create_symlink("target.txt", dir + "/link.txt");
    fs::create_symlink("made-by-write.txt", dir + "/dangling.txt");
    fs::create_symlink("/dev/null", dir + "/device.txt");
    fs::create_directory(dir + "/folder.txt");
    // Opening a pipe for writing normally blocks until someone reads it, so a write that did not
    // look at the kind of file first would hang the test here.
    ASSERT_EQ(::mkfifo((dir + "/pipe.txt").c_str(), 0600), 0);

    struct Case {
        const char* name;
        bool written;
        const char* lands;   // where the text ends up, when written
        const char* reason;  // part of the error, when refused
    };
    const Case cases[] = {
        {"new.txt", true, "new.txt", ""},
        {"target.txt", true, "target.txt", ""},
        {"link.txt", true, "target.txt", ""},
        {"dangling.txt", true, "made-by-write.txt", ""},
        {"device.txt", false, "", "is a device, not a regular file"},
        {"folder.txt", false, "", "is a folder, not a regular file"},
        {"pipe.txt", false, "", "is a pipe, not a regular file"},
    };
    // The name serves both as path and as text. Since link.txt writes through to target.txt, the
    // rows overwrite each other's result, and each one is read back before the next runs.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir + "/" + c.name, error;
        EXPECT_EQ(Files::WriteText(path, c.name, &error), c.written) << error;
        if (c.written) {
            EXPECT_EQ(Files::ReadText(dir + "/" + c.lands).value_or(""), c.name);
        } else {
            // The message names the path the caller gave, not what a link leads to: device.txt is
            // reported under its own name and not as /dev/null.
            EXPECT_NE(error.find(path + " " + c.reason), std::string::npos) << error;
        }
    }
    // Links stay links, and what was refused is as it was.
    EXPECT_TRUE(fs::is_symlink(dir + "/link.txt"));
    EXPECT_TRUE(fs::is_symlink(dir + "/device.txt"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_directory(dir + "/folder.txt"));
    EXPECT_TRUE(fs::is_fifo(dir + "/pipe.txt"));
}

TEST(FilesTest, ReadsTakeRegularFilesWithinTheLimitOnly) {
    TestWorld world;
    const std::string dir = world.dataDir();
    ASSERT_TRUE(Files::WriteText(dir + "/ten.txt", "0123456789"));
    fs::create_symlink("ten.txt", dir + "/link.txt");
    ASSERT_EQ(::mkfifo((dir + "/pipe.txt").c_str(), 0600), 0);

    struct Case {
        std::string path;
        std::size_t limit;
        const char* reason;  // empty: read whole
    };
    // The limit is inclusive: ten bytes pass with a limit of 10 and are refused with 9. /dev/zero
    // never ends and the pipe has no writer, so both must be refused by their kind and not by
    // reading until the limit is met.
    const Case cases[] = {
        {dir + "/ten.txt", 10, ""},
        {dir + "/link.txt", 10, ""},
        {dir + "/ten.txt", 9, "larger than the limit of 9 bytes"},
        {"/dev/zero", kInputFileLimit, "/dev/zero is a device, not a regular file"},
        {dir + "/pipe.txt", kInputFileLimit, "pipe.txt is a pipe, not a regular file"},
        {dir, kInputFileLimit, "is a folder, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        auto text = Files::ReadText(c.path, &error, c.limit);
        if (*c.reason == 0) {
            EXPECT_EQ(text.value_or(""), "0123456789") << error;
        } else {
            EXPECT_FALSE(text);
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
}

TEST(FilesTest, TwoWritersOfOneFileNeverTearIt) {
    TestWorld world;
    const std::string path = DataFolder::File("shared.txt");
    // The file has to exist before the reader starts; a missing one would read as an empty text
    // and fail the size check.
    ASSERT_TRUE(Files::WriteText(path, std::string(65536, 'a')));
    std::atomic<bool> done{false};
    std::atomic<int> failedWrites{0};
    // Both writer threads run this, so failures go into an atomic counter and are checked after
    // the joins.
    auto writer = [&](char fill) {
        for (int i = 0; i < 60; ++i)
            if (!Files::WriteText(path, std::string(65536, fill))) ++failedWrites;
    };
    // Each write fills the file with a single letter, so a mix of 'a' and 'b' or a short text
    // shows a torn file. The size is asserted first because front() needs a text that is not
    // empty; a failed assertion leaves only this lambda, not the test.
    std::thread reader([&] {
        while (!done) {
            std::string text = Files::ReadText(path).value_or("");
            ASSERT_EQ(text.size(), 65536u);
            ASSERT_EQ(text.find_first_not_of(text.front()), std::string::npos) << "torn";
        }
    });
    std::thread a(writer, 'a'), b(writer, 'b');
    a.join();
    b.join();
    // Set only after both writers are joined, so the reader keeps checking for as long as writes
    // go on.
    done = true;
    reader.join();
    EXPECT_EQ(failedWrites, 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(world.dataDir()), fs::directory_iterator()), 1)
        << "a temporary file was left";
}

TEST(FilesTest, OnlyTemporariesOfWritesAreRemovedAsStale) {
    TestWorld world;
    const std::string dir = world.dataDir();
    // A leftover has a leading dot, the file's name, ".tmp." and two numbers. The kept names each
    // miss a part of that: the leading dot, the ".tmp." part, digits in the first number, the last
    // number, or the file's name.
    const char* stale[] = {".SaveData.json.tmp.123.0", ".prefs.json.tmp.9.17"};
    const char* kept[] = {"SaveData.json",  ".hidden",       "SaveData.json.tmp.1.2",
                          ".notes.tmp.x.1", ".notes.tmp.1.", ".tmp.1.2"};
    for (const char* name : stale)
        ASSERT_TRUE(Files::WriteText(dir + "/" + name, "x"));
    for (const char* name : kept)
        ASSERT_TRUE(Files::WriteText(dir + "/" + name, "x"));
    // The name fits the pattern, but a folder is never a write's temporary and must stay.
    fs::create_directory(dir + "/.folder.tmp.1.2");
    // A write this process has under way (a sound file streamed there) is nobody's leftover.
    std::optional<StagedFile> streaming = StagedFile::Begin(dir + "/sound.wav");
    ASSERT_TRUE(streaming);

    Files::RemoveStaleTemporaries(dir);
    for (const char* name : stale)
        EXPECT_FALSE(fs::exists(dir + "/" + name)) << name;
    for (const char* name : kept)
        EXPECT_TRUE(Files::Exists(dir + "/" + name)) << name;
    EXPECT_TRUE(fs::is_directory(dir + "/.folder.tmp.1.2"));
    // Finishing the stream after the sweep shows that its temporary was left alone.
    ASSERT_TRUE(streaming->Append("RIFF", 4));
    std::string error;
    EXPECT_TRUE(streaming->Commit(&error)) << error;
    EXPECT_EQ(Files::ReadText(dir + "/sound.wav").value_or(""), "RIFF");
}

TEST(FilesTest, OnlyWhatChangesTheFolderCountsAsAChange) {
    TestWorld world;
    std::string file = DataFolder::File("f.txt");
    std::string blocked = DataFolder::File("blocked/g.txt");
    // With a regular file at "blocked", nothing can be created below it, so a write to
    // blocked/g.txt is sure to fail.
    ASSERT_TRUE(Files::WriteText(DataFolder::File("blocked"), "a file, not a folder"));
    struct Case {
        const char* name;
        std::function<bool()> act;
        bool changed;
    };
    // The rows run in order on one folder and depend on each other: the first delete needs the
    // file from the writes, the second finds nothing, and the last read expects the file gone.
    // Each act returns true when it went as planned, which is why the steps meant to fail are
    // negated.
    for (const Case& c : {
             Case{"write", [&] { return Files::WriteText(file, "1"); }, true},
             Case{"write bytes",
                  [&] {
                      return Files::WriteBytes(file, {1, 2});
                  },
                  true},
             Case{"failed write", [&] { return !Files::WriteText(blocked, "1"); }, false},
             Case{"delete", [&] { return Files::Delete(file); }, true},
             Case{"delete of nothing", [&] { return Files::Delete(file); }, false},
             Case{"new folder", [&] { return Files::CreateFolder(DataFolder::File("d/e")); }, true},
             Case{"folder already there",
                  [&] { return Files::CreateFolder(DataFolder::File("d/e")); }, false},
             Case{"read", [&] { return !Files::ReadText(file).has_value(); }, false},
         }) {
        SCOPED_TRACE(c.name);
        std::uint64_t before = Files::changes();
        EXPECT_TRUE(c.act());
        // Only whether the counter moved is compared, not how far; "d/e", for one, makes two
        // folders in a single call.
        EXPECT_EQ(Files::changes() != before, c.changed);
    }
}

TEST(PreferencesTest, IntegersSurviveAFreshRead) {
    TestWorld world;
    // The fallback is returned but not stored, so the key is still absent on the next line.
    EXPECT_EQ(Preferences::GetInt("k", 7), 7);
    EXPECT_FALSE(Preferences::HasKey("k"));
    Preferences::SetInt("k", 3);
    // Drops the values held in memory, so the next read has to come from the file.
    Preferences::Reset();
    EXPECT_EQ(Preferences::GetInt("k"), 3);
    Preferences::DeleteKey("k");
    Preferences::Reset();
    EXPECT_FALSE(Preferences::HasKey("k"));
}

// Only whole numbers that fit an int are read; anything else reads as absent, like a wrong type.
TEST(PreferencesTest, AStoredNumberOutsideTheIntRangeReadsAsAbsent) {
    TestWorld world;
    // 4294967297 is 2^32 + 1 and would turn into 1 if cut to 32 bits. "high" and "low" lie one
    // step outside the int range, and "huge" is 2^64, too large even for an unsigned 64-bit
    // integer. "max" and "min" are the ends of the range and must still be read.
    ASSERT_TRUE(Files::WriteText(DataFolder::File("prefs.json"),
                                 R"({"wraps": 4294967297, "high": 2147483648, "low": -2147483649,
                                     "huge": 18446744073709551616, "fraction": 1.5, "text": "1",
                                     "max": 2147483647, "min": -2147483648})"));
    for (const char* key : {"wraps", "high", "low", "huge", "fraction", "text"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(Preferences::HasKey(key));
        EXPECT_EQ(Preferences::GetInt(key, -7), -7);
    }
    EXPECT_EQ(Preferences::GetInt("max"), 2147483647);
    EXPECT_EQ(Preferences::GetInt("min"), -2147483648);
}

// A value the file could not take holds for the rest of the run, with a warning; the file keeps
// what it had.
TEST(PreferencesTest, AFailedWriteIsAWarningAndTheValueHoldsInMemory) {
    TestWorld world;
    Preferences::SetInt("k", 1);
    std::string before = Files::ReadText(DataFolder::File("prefs.json")).value();
    {
        FullDisk full;
        // None of these four calls reaches the file. "gone" is deleted while absent, set and
        // deleted again, and must end up absent in memory although no step was saved.
        Preferences::SetInt("k", 2);
        Preferences::DeleteKey("gone");
        Preferences::SetInt("gone", 5);
        Preferences::DeleteKey("gone");
    }
    EXPECT_TRUE(world.Logged("Preferences: not saved", LogLevel::Warning));
    EXPECT_EQ(Preferences::GetInt("k"), 2);
    EXPECT_FALSE(Preferences::HasKey("gone"));
    EXPECT_EQ(Files::ReadText(DataFolder::File("prefs.json")).value(), before);
    Preferences::Reset();  // the next process reads the file
    EXPECT_EQ(Preferences::GetInt("k"), 1);
}

TEST(Sha256Test, KnownDigests) {
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // The three bytes of "abc" are padded to one 64-byte block: a 0x80 byte, zeros and the length
    // of 24 bits in the last eight bytes.
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace

/*
 * Drives FileWriter against real files in a TestWorld's data folder and judges it by what the
 * files hold, how far the Files::changes() counter moved and what was logged. The parameterised
 * tests run once with the writer's thread and once without, so they check only what holds in both
 * modes. In them Wait() comes before a file is read back, since a request alone promises no
 * finished write. The last test is fixed to the mode without a thread, where the moment of the
 * write is known.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/io/file_writer.hpp"
#include "engine/io/files.hpp"
#include "tests/support/test_world.hpp"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Goes with each request and opens the warning of a failed write, so the tests can find or count
// their own failures in the log.
constexpr std::string_view kNote = "Test: not written: ";

// Gives 0 for a path stat cannot reach. A new file renamed over an old one brings another inode,
// so an equal number shows that the file was not replaced.
ino_t InodeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Both ways the writer runs: on its thread, and after the frame where there is no thread.
class FileWriterTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override { FileWriter::SetThreaded(GetParam()); }
    TestWorld world;
};

TEST_P(FileWriterTest, RequestsMergeAndTheLastOfEachFileIsWhatItHoldsAfterTheWait) {
    std::string a = DataFolder::File("a.json");
    std::string b = DataFolder::File("b.json");
    std::uint64_t before = Files::changes();
    for (int i = 0; i < 200; ++i) {
        FileWriter::Request(a, "a " + std::to_string(i), kNote);
        FileWriter::Request(b, "b " + std::to_string(i), kNote);
    }
    // A large text is whole on the disk once the wait returns.
    std::string large(4 << 20, 'x');
    FileWriter::Request(b, large, kNote);
    FileWriter::Wait();
    EXPECT_EQ(Files::ReadText(a).value_or(""), "a 199");
    EXPECT_EQ(Files::ReadText(b).value_or(""), large);
    // Each of the two files changes at least once, hence 2 as the floor. Writing every request on
    // its own would give 2 * 200 + 1 = 401 changes, so any smaller number means some were merged.
    std::uint64_t writes = Files::changes() - before;
    EXPECT_GE(writes, 2u);
    // The disk cannot keep up with requests made back to back: they are merged.
    EXPECT_LT(writes, 401u);
    EXPECT_FALSE(world.Logged("Test: not written", LogLevel::Warning));
}

TEST_P(FileWriterTest, ATextTheFileAlreadyHoldsWritesNothing) {
    std::string path = DataFolder::File("same.json");
    ASSERT_TRUE(Files::WriteText(path, "same text"));
    ino_t inode = InodeOf(path);
    std::uint64_t before = Files::changes();
    FileWriter::Request(path, "same text", kNote);
    FileWriter::Wait();
    EXPECT_EQ(Files::changes(), before);
    EXPECT_EQ(InodeOf(path), inode);  // not replaced
    // A longer or a shorter text than the file's is written.
    for (const char* text : {"same text and more", "same"}) {
        // Each text shares its whole shorter part with what the file holds at that moment, so a
        // comparison that stopped at the shorter length would take them for equal and skip the
        // write.
        FileWriter::Request(path, text, kNote);
        FileWriter::Wait();
        EXPECT_EQ(Files::ReadText(path).value_or(""), text);
    }
}

TEST_P(FileWriterTest, AFailedWriteIsOneWarningOnTheMainThreadAndLaterWritesStillWork) {
    std::string folder = DataFolder::File("taken");
    std::filesystem::create_directory(folder);
    FileWriter::Request(folder, "text", kNote);
    world.Step();  // the frame reports what the writer met so far
    // On the thread the failure may come only after the step above. Whether Step or Wait reports
    // it, the count below must be exactly one.
    FileWriter::Wait();
    EXPECT_EQ(world.CountLogged("Test: not written: cannot write " + folder +
                                " is a folder, not a regular file"),
              1);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    std::string good = DataFolder::File("good.json");
    FileWriter::Request(good, "kept", kNote);
    FileWriter::Wait();
    EXPECT_EQ(Files::ReadText(good).value_or(""), "kept");
    EXPECT_EQ(world.CountLogged("Test: not written"), 1);
}

TEST_P(FileWriterTest, ADiscardedRequestNeverBringsADeletedFileBack) {
    std::string path = DataFolder::File("gone.json");
    ASSERT_TRUE(Files::WriteText(path, "old"));
    FileWriter::Request(path, "new", kNote);
    // Discard has to come before the deletion: a request still waiting would create the file again
    // afterwards. The Wait and the Step below give both modes their chance to do so.
    FileWriter::Discard(path);
    ASSERT_TRUE(Files::Delete(path));
    FileWriter::Wait();
    world.Step();
    EXPECT_FALSE(Files::Exists(path));
}

TEST_P(FileWriterTest, WriteNowReplacesWhatWaitsAndReportsItsOwnOutcome) {
    std::string path = DataFolder::File("now.json");
    FileWriter::Request(path, "waiting", kNote);
    std::string error;
    EXPECT_TRUE(FileWriter::WriteNow(path, "now", &error)) << error;
    FileWriter::Wait();
    EXPECT_EQ(Files::ReadText(path).value_or(""), "now");
    std::string folder = DataFolder::File("taken");
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(FileWriter::WriteNow(folder, "text", &error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    FileWriter::Wait();
    EXPECT_EQ(world.CountLogged("Test: not written"), 0);  // the caller reports it
}

// Bool() yields false and true; the function turns each into the last part of the test's name, so
// a failure shows its mode.
INSTANTIATE_TEST_SUITE_P(Modes, FileWriterTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? std::string("OnItsThread")
                                                : std::string("AfterTheFrame");
                         });

TEST(FileWriterAfterFrameTest, WithoutAThreadTheTextIsWrittenAtTheEndOfTheFrame) {
    TestWorld world;
    FileWriter::SetThreaded(false);
    std::string path = DataFolder::File("later.json");
    FileWriter::Request(path, "first", kNote);
    FileWriter::Request(path, "second", kNote);
    EXPECT_FALSE(Files::Exists(path));
    std::uint64_t before = Files::changes();
    world.Step();
    EXPECT_EQ(Files::ReadText(path).value_or(""), "second");
    EXPECT_EQ(Files::changes() - before, 1u);  // the two requests were one write
}

}  // namespace

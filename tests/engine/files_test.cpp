#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/files.hpp"
#include "engine/io/preferences.hpp"
#include "engine/io/sha256.hpp"
#include "tests/support/test_world.hpp"

using namespace engine;
using testing_support::TestWorld;

namespace {

TEST(FilesTest, AtomicReplaceLeavesTheOldOrTheNewFileAndNoTemporary) {
    TestWorld world;
    std::string path = DataFolder::File("data.txt");
    ASSERT_TRUE(Files::WriteText(path, "old"));
    ASSERT_TRUE(Files::WriteText(path, "new"));
    EXPECT_EQ(Files::ReadText(path).value(), "new");

    // A folder where the temporary file would go makes the write fail: the old file stays.
    std::filesystem::create_directory(DataFolder::File(".data.txt.tmp"));
    std::string error;
    EXPECT_FALSE(Files::WriteText(path, "lost", &error));
    EXPECT_NE(error.find(".data.txt.tmp"), std::string::npos);
    EXPECT_EQ(Files::ReadText(path).value(), "new");

    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(world.dataDir()))
        ++entries;
    EXPECT_EQ(entries, 2);  // the file and the blocking folder only
}

TEST(FilesTest, ReadsOfMissingFilesFailWithAReason) {
    TestWorld world;
    std::string error;
    EXPECT_FALSE(Files::ReadText(DataFolder::File("missing"), &error));
    EXPECT_NE(error.find("missing"), std::string::npos);
    EXPECT_TRUE(Files::Delete(DataFolder::File("missing")));
}

TEST(PreferencesTest, IntegersSurviveAFreshRead) {
    TestWorld world;
    EXPECT_EQ(Preferences::GetInt("k", 7), 7);
    EXPECT_FALSE(Preferences::HasKey("k"));
    Preferences::SetInt("k", 3);
    Preferences::Reset();
    EXPECT_EQ(Preferences::GetInt("k"), 3);
    Preferences::DeleteKey("k");
    Preferences::Reset();
    EXPECT_FALSE(Preferences::HasKey("k"));
}

TEST(Sha256Test, KnownDigests) {
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace

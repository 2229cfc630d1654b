/*
 * Follows the save store through loading, saving, deleting and failing, with the file on disk and
 * the captured log as witnesses. Save and Fetch work on entries in memory, SaveProgress writes
 * them out, and DeleteProgress clears both. NewProcess empties the store so that the next fetch
 * loads from disk again. FileText and FileEntries wait for pending writes before they read, so a
 * test can damage the file afterwards without a late write covering it. A file that fails
 * verification is set aside and reset, whereas one that cannot be read blocks saving until it is
 * deleted.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/file_writer.hpp"
#include "engine/io/files.hpp"
#include "engine/io/json.hpp"
#include "engine/io/sha256.hpp"
#include "game/save/save_load.hpp"
#include "tests/game/save_files.hpp"
#include "tests/support/full_disk.hpp"
#include "tests/support/test_world.hpp"

using engine::Files;
using engine::Json;
using engine::LogLevel;
using engine::Vec3;
using save_files::FileEntries;
using save_files::FileText;
using save_files::kOffset;
using save_files::NewProcess;
using save_files::WriteSaveFile;
using testing_support::TestWorld;

namespace {

// Keeps the order of logging, so comparing the whole list also catches extra or swapped lines.
std::vector<std::string> InfoLines(const TestWorld& world) {
    std::vector<std::string> lines;
    for (const auto& line : world.log())
        if (line.level == LogLevel::Info) lines.push_back(line.text);
    return lines;
}

TEST(SaveStoreTest, FirstFetchCreatesAnEmptyVerifiedFile) {
    TestWorld world;
    // The fetch itself triggers the load; with no file there, it creates one and returns the
    // level's default, 1.
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 1);
    // The digest covers the text of the entry list alone, which is [] when nothing is stored, and
    // not the document around it.
    EXPECT_EQ(FileText(), "{\n    \"hashValue\": \"" + engine::Sha256Hex("[]") +
                              "\",\n    \"_savedData\": []\n}");
    EXPECT_EQ(InfoLines(world),
              std::vector<std::string>{"New Game Creation Successful: " + SaveLoad::GetPath()});
    EXPECT_EQ(SaveLoad::GetPath(), engine::DataFolder::File("SaveData.json"));
}

TEST(SaveStoreTest, SavedEntriesComeBackInOrderInTheNextProcess) {
    TestWorld world;
    SaveLoad::Save(SaveKeys::_level.Key, 4);
    SaveLoad::Save(kOffset.Key, Vec3{1.5f, -2, 0.25f});
    SaveLoad::Save("Extra", 7);
    SaveLoad::Save(SaveKeys::_level.Key, 5);  // keeps its place
    SaveLoad::SaveProgress();
    EXPECT_EQ(FileEntries(),
              (std::vector<std::pair<std::string, std::string>>{
                  {"Level", "{\"Value\":[5]}"},
                  {"Follow_defaultOffset", "{\"Value\":[{\"x\":1.5,\"y\":-2,\"z\":0.25}]}"},
                  {"Extra", "{\"Value\":[7]}"}}));

    NewProcess();
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 5);
    EXPECT_EQ(SaveLoad::Fetch(kOffset), (Vec3{1.5f, -2, 0.25f}));
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::Keys<int>{"Extra", 0}), 7);
    EXPECT_TRUE(world.Logged("Game Load Successful: " + SaveLoad::GetPath(), LogLevel::Info));
    EXPECT_EQ(world.CountLogged("File tampering detected"), 0);

    // Another process writes the same entries in the same order.
    SaveLoad::SaveProgress();
    // Level and Extra keep positions 0 and 2 although the entries now come from the loaded file
    // and not from the calls to Save.
    EXPECT_EQ(FileEntries()[0].first, "Level");
    EXPECT_EQ(FileEntries()[2].first, "Extra");
}

TEST(SaveStoreTest, SaveChangesMemoryAtOnceAndTheFileOnlyOnSaveProgress) {
    TestWorld world;
    SaveLoad::Save(SaveKeys::_level.Key, 2);
    SaveLoad::SaveProgress();
    SaveLoad::Save(SaveKeys::_level.Key, 4);
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 4);
    // Memory already says 4 while the file says 2. FileEntries waits for pending writes first, so
    // a write started by Save would show up here.
    EXPECT_EQ(FileEntries()[0].second, "{\"Value\":[2]}");
    SaveLoad::SaveProgress();
    EXPECT_EQ(FileEntries()[0].second, "{\"Value\":[4]}");
    EXPECT_TRUE(SaveLoad::isProgressLoaded);
}

TEST(SaveStoreTest, SaveProgressWithoutALoadWritesMemoryAndDoesNotCountAsALoad) {
    TestWorld world;
    SaveLoad::SaveProgress();
    // The flag stays false, so the fetch below still loads the file just written, which the load
    // message confirms.
    EXPECT_FALSE(SaveLoad::isProgressLoaded);
    EXPECT_TRUE(FileEntries().empty());
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 1);
    EXPECT_TRUE(world.Logged("Game Load Successful: ", LogLevel::Info));
    EXPECT_EQ(world.CountLogged("File tampering detected"), 0);
}

TEST(SaveStoreTest, ReindentedFileStillVerifies) {
    TestWorld world;
    SaveLoad::Save(SaveKeys::_level.Key, 6);
    SaveLoad::SaveProgress();
    Json document = Json::parse(FileText());
    // Indents with tabs and adds blank space around the document. It still verifies because the
    // digest belongs to the entry list in its four-space layout, not to the bytes of the file.
    ASSERT_TRUE(Files::WriteText(SaveLoad::GetPath(), "  " + document.dump(1, '\t') + "\n\n"));

    NewProcess();
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 6);
    EXPECT_EQ(world.CountLogged("File tampering detected"), 0);
}

std::string FlipOneHexDigit(std::string text) {
    // The searched text, "hashValue": " with its quotes, is 14 characters long, so at is the first
    // hex digit.
    std::size_t at = text.find("\"hashValue\": \"") + 14;
    // Maps 0 to 1 and anything else to 0, so the digit changes whatever it was.
    text[at] = text[at] == '0' ? '1' : '0';
    return text;
}

std::string UpperCaseDigest(std::string text) {
    std::size_t at = text.find("\"hashValue\": \"") + 14;
    // A SHA-256 digest is 64 hex digits long. The number is unchanged by upper case, so the
    // refusal shows that the digest is compared as text.
    for (std::size_t i = at; i < at + 64; ++i)
        text[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    return text;
}

std::string WithoutDigest(std::string text) {
    Json document = Json::parse(text);
    document.erase("hashValue");
    return document.dump(4);
}

// Turns the stored level 5 into 9 and leaves the digest alone. It relies on the caller having
// saved 5; brackets and digits are not escaped inside the JSON string, so [5] is found as it
// stands.
std::string ChangedValue(std::string text) {
    std::size_t at = text.find("[5]");
    text[at + 1] = '9';
    return text;
}

TEST(SaveStoreTest, AFileThatDoesNotVerifyIsKeptAsCorruptAndResetWithItsLinesInOrder) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas in the table capture nothing and
        // convert to it.
        std::string (*tamper)(std::string);
    };
    const Case cases[] = {
        {"one hex digit changed", FlipOneHexDigit},
        {"upper-case digest", UpperCaseDigest},
        {"no digest", WithoutDigest},
        {"value edited", ChangedValue},
        {"not a document", [](std::string t) { return t.substr(0, t.size() / 2); }},
        {"empty file", [](std::string) { return std::string(); }},
        {"entry list not an array", [](std::string) { return std::string("{\"_savedData\":3}"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        SaveLoad::Save(SaveKeys::_level.Key, 5);
        SaveLoad::SaveProgress();
        std::string path = SaveLoad::GetPath();
        // Reading through FileText waits for the save, which could otherwise land on top of the
        // damaged text written next.
        std::string damaged = c.tamper(FileText());
        ASSERT_TRUE(Files::WriteText(path, damaged));
        // Stands in the way on purpose: the newly damaged text must replace an older .corrupt
        // file.
        ASSERT_TRUE(Files::WriteText(path + ".corrupt", "an older damaged file"));
        NewProcess();
        engine::Log::ClearCaptured();

        EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 1);
        // The order is part of the check: tampering is reported first, then the load counts as
        // successful with no entries, and the line about the kept copy comes last.
        EXPECT_EQ(
            InfoLines(world),
            (std::vector<std::string>{
                "File tampering detected. Resetting Progress", "Game Load Successful: " + path,
                "Save: the damaged save file was kept as " + path + ".corrupt"}));
        EXPECT_EQ(Files::ReadText(path + ".corrupt").value(), damaged);
        EXPECT_TRUE(FileEntries().empty());
        EXPECT_EQ(Json::parse(FileText())["hashValue"], engine::Sha256Hex("[]"));
    }
}

TEST(SaveStoreTest, AFileListingOneKeyTwiceIsReset) {
    TestWorld world;
    // WriteSaveFile gives the list a matching digest, so only the repeated key can cause the
    // reset.
    WriteSaveFile({{"Level", "{\"Value\":[3]}"}, {"Level", "{\"Value\":[8]}"}});
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 1);
    EXPECT_TRUE(world.Logged("File tampering detected. Resetting Progress", LogLevel::Info));
    EXPECT_TRUE(FileEntries().empty());
}

TEST(SaveStoreTest, FetchOfAnUnknownKeyChangesNeitherStoreNorFile) {
    TestWorld world;
    SaveLoad::Save(SaveKeys::_level.Key, 3);
    SaveLoad::SaveProgress();
    std::string before = FileText();
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::Keys<int>{"Unknown", 9}), 9);
    EXPECT_EQ(FileText(), before);
    // Writes memory out again. An unchanged file shows that fetching with the default 9 did not
    // add Unknown as an entry.
    SaveLoad::SaveProgress();
    EXPECT_EQ(FileText(), before);
}

TEST(SaveStoreTest, DeleteProgressErasesFileAndMemoryButStaysLoaded) {
    TestWorld world;
    SaveLoad::Save(SaveKeys::_level.Key, 3);
    SaveLoad::SaveProgress();
    SaveLoad::DeleteProgress();
    EXPECT_FALSE(Files::Exists(SaveLoad::GetPath()));
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 1);
    EXPECT_FALSE(Files::Exists(SaveLoad::GetPath()));  // no second load recreated it

    SaveLoad::Save("Other", 2);
    SaveLoad::SaveProgress();
    // Level must be missing here, which shows that the delete emptied memory as well as removing
    // the file.
    EXPECT_EQ(FileEntries(),
              (std::vector<std::pair<std::string, std::string>>{{"Other", "{\"Value\":[2]}"}}));
}

TEST(SaveStoreTest, DeleteProgressWithNoFileOnlyEmptiesMemory) {
    TestWorld world;
    SaveLoad::Save(SaveKeys::_level.Key, 3);
    ASSERT_TRUE(Files::Delete(SaveLoad::GetPath()));
    SaveLoad::DeleteProgress();
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 1);
    EXPECT_FALSE(Files::Exists(SaveLoad::GetPath()));
    EXPECT_TRUE(SaveLoad::isProgressLoaded);
    // A file that is already gone is what the delete is after, so it must not be reported as a
    // failure.
    for (const auto& line : world.log())
        EXPECT_NE(line.level, LogLevel::Warning) << line.text;
}

TEST(SaveStoreTest, AFailedWriteKeepsThePreviousFileAndMemory) {
    TestWorld world;
    SaveLoad::Save(SaveKeys::_level.Key, 2);
    SaveLoad::SaveProgress();
    std::string before = FileText();
    SaveLoad::Save(SaveKeys::_level.Key, 3);
    {
        testing_support::FullDisk full;
        SaveLoad::SaveProgress();
        // Waits inside the block, so that the write is attempted while the disk is still full.
        engine::FileWriter::Wait();
    }
    EXPECT_TRUE(world.Logged("Save: progress not written: ", LogLevel::Warning));
    EXPECT_EQ(FileText(), before);
    // The unsaved 3 stays in memory although the file still holds 2.
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 3);
}

TEST(SaveStoreTest, AFileThatCannotBeCreatedIsNotReportedAsCreated) {
    TestWorld world;
    // A folder in the save file's place: the first load finds no file and cannot make one.
    std::filesystem::create_directory(SaveLoad::GetPath());
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 1);
    EXPECT_TRUE(world.Logged("Save: progress not written: ", LogLevel::Warning));
    EXPECT_FALSE(world.Logged("New Game Creation Successful", LogLevel::Info));
}

TEST(SaveStoreTest, ASaveFileThatCannotBeReadIsNeverOverwritten) {
    TestWorld world;
    // Tests run as root, so the unreadable file is one whose reads fail: the process's own memory
    // file, which cannot be read from its start.
    std::filesystem::create_symlink("/proc/self/mem", SaveLoad::GetPath());
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 1);
    EXPECT_TRUE(world.Logged("Save: saved progress not read", LogLevel::Warning));

    SaveLoad::Save(SaveKeys::_level.Key, 5);
    SaveLoad::SaveProgress();
    EXPECT_TRUE(world.Logged("could not be read and is left as it was", LogLevel::Warning));
    // Still being a link shows that the save did not put a new file in its place.
    EXPECT_TRUE(std::filesystem::is_symlink(SaveLoad::GetPath()));
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 5);  // the run plays on with it in memory
}

// Whatever stands at the save file's place, the reset takes it away and saving works again; what
// it cannot take away it says, and the guard stays.
TEST(SaveStoreTest, TheResetRemovesWhateverStandsAtTheSaveFilesPlaceOrSaysItCannot) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        // Whether DeleteProgress can clear the path. Where it cannot, both the delete and the
        // following save must warn; where it can, neither may.
        bool removed;
    };
    const Case cases[] = {
        {"a file that cannot be read",
         [](const std::string& path) { fs::create_symlink("/proc/self/mem", path); }, true},
        {"a pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         true},
        {"a socket",
         [](const std::string& path) {
             int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             // sun_path is a short fixed array. The strict comparison leaves at least one byte of
             // the zeroed address after the path, which ends the string.
             ASSERT_LT(path.size(), sizeof address.sun_path);
             std::copy(path.begin(), path.end(), address.sun_path);
             // Binding creates the socket's entry in the file system, and closing the descriptor
             // afterwards does not remove it.
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
         },
         true},
        {"a link to nowhere",
         [](const std::string& path) { fs::create_symlink(path + ".missing", path); }, true},
        {"a folder with files in it",
         [](const std::string& path) {
             // A file inside keeps the folder from being removed by a plain delete, which works
             // only on empty folders.
             fs::create_directory(path);
             ASSERT_TRUE(Files::WriteText(path + "/inside", "x"));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        const std::string path = SaveLoad::GetPath();
        c.make(path);
        EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 1);
        // Drops the warnings of the first load, so the checks below see only those of the delete
        // and the save.
        engine::Log::ClearCaptured();

        SaveLoad::DeleteProgress();
        // symlink_status looks at the link itself. A plain exists follows it and would report a
        // link to nowhere as gone even if it were still there.
        EXPECT_EQ(fs::exists(fs::symlink_status(path)), !c.removed);
        EXPECT_EQ(world.Logged("Save: saved progress not deleted", LogLevel::Warning), !c.removed);
        SaveLoad::Save(SaveKeys::_level.Key, 6);
        SaveLoad::SaveProgress();
        engine::FileWriter::Wait();
        EXPECT_EQ(world.Logged("Save: progress not written", LogLevel::Warning), !c.removed);
        // With the folder still in place nothing was written, so there is no saved level to load.
        if (!c.removed) continue;
        NewProcess();
        EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 6);
    }
}

}  // namespace

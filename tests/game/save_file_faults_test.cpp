/*
 * Puts intact, damaged and oddly placed save files on disk and checks what the store's first fetch
 * makes of them. A case prepares the file inside a fresh TestWorld, then ExpectOutcome resets the
 * store, fetches the level and compares the returned value, the captured log and the files with
 * one Outcome. Bit flips and truncations run through a loop of their own, which repeats the reset
 * and the wait for each text. A full disk or a read-only folder is set up after the damaged file
 * is written, since it would hinder that write too.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/io/file_writer.hpp"
#include "engine/io/files.hpp"
#include "engine/io/json.hpp"
#include "engine/io/sha256.hpp"
#include "game/save/save_load.hpp"
#include "tests/support/full_disk.hpp"
#include "tests/support/test_world.hpp"

// Damaged and odd save files through the real store, as the next process meets them.

namespace {

namespace fs = std::filesystem;
using engine::Files;
using engine::Json;
using engine::LogLevel;
using testing_support::TestWorld;

// Differs from the level's default of 1, so a loaded level cannot be mistaken for the fallback.
constexpr int kStoredLevel = 6;

// A save file as a correct writer gives it, of the listed entries.
std::string SaveFileOf(const std::vector<std::pair<std::string, std::string>>& entries) {
    Json list = Json::array();
    for (const auto& [key, value] : entries)
        list.push_back({{"_key", key}, {"_value", value}});
    return Json({{"hashValue", engine::Sha256Hex(list.dump(4))}, {"_savedData", list}}).dump(4);
}

std::string GoodFile() {
    return SaveFileOf({{"Level", "{\"Value\":[" + std::to_string(kStoredLevel) + "]}"},
                       {"Follow_defaultOffset", "{\"Value\":[{\"x\":1.5,\"y\":-2,\"z\":0.25}]}"}});
}

// What the first fetch of a process makes of the file it finds.
enum class Outcome {
    Loaded,   // the stored level comes back
    Reset,    // the damaged text kept as .corrupt, the file now empty and verified
    Unsaved,  // the level's default, a warning, and the file left as it was
    NoFile,   // no file could be made: the default and a warning
};

// Forgets the store's memory so that the fetch has to load the file, then checks the traces of the
// expected outcome. The text in before is compared only for Reset, where it must have moved to
// .corrupt, and for Unsaved, where it must still be in place; the other outcomes ignore it.
void ExpectOutcome(const TestWorld& world, Outcome expected, const std::string& before) {
    const std::string path = SaveLoad::GetPath();
    SaveLoad::Reset();
    // Cleared after the reset and before the fetch, so the log checks below see only lines from
    // this load.
    engine::Log::ClearCaptured();
    int level = SaveLoad::Fetch(SaveKeys::_level);
    engine::FileWriter::Wait();  // the reset's empty file
    switch (expected) {
        case Outcome::Loaded:
            EXPECT_EQ(level, kStoredLevel);
            EXPECT_EQ(world.CountLogged("File tampering detected"), 0);
            break;
        case Outcome::Reset:
            EXPECT_EQ(level, SaveKeys::_level.defaultValue);
            EXPECT_TRUE(world.Logged("File tampering detected", LogLevel::Info));
            EXPECT_TRUE(world.Logged("kept as " + path + ".corrupt", LogLevel::Info));
            EXPECT_EQ(Files::ReadText(path + ".corrupt").value_or("<none>"), before);
            // A missing file is parsed as {} here, whose _savedData is null and not an empty
            // array, so the check fails instead of throwing.
            EXPECT_EQ(Json::parse(Files::ReadText(path).value_or("{}"))["_savedData"],
                      Json::array());
            break;
        case Outcome::Unsaved:
            EXPECT_EQ(level, SaveKeys::_level.defaultValue);
            EXPECT_TRUE(world.Logged("without saving", LogLevel::Warning));
            EXPECT_EQ(Files::ReadText(path).value_or("<none>"), before);
            EXPECT_FALSE(fs::exists(path + ".corrupt"));
            break;
        case Outcome::NoFile:
            EXPECT_EQ(level, SaveKeys::_level.defaultValue);
            EXPECT_TRUE(world.Logged("Save: progress not written", LogLevel::Warning));
            break;
    }
    // Whatever happened, the process plays on: a later save is taken in memory.
    SaveLoad::Save(SaveKeys::_level.Key, 9);
    // 9 is neither the stored level 6 nor the default 1, so it can only come from the save just
    // made.
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 9);
}

// Whether this machine refuses writes in a read-only folder (it does not for root).
bool ReadOnlyFoldersRefuseWrites(const std::string& dir) {
    std::string probe = dir + "/probe";
    fs::create_directory(probe);
    ::chmod(probe.c_str(), 0500);
    // Mode 0500 lets the owner list and enter the folder but not create files in it, so this write
    // succeeds only for a process that bypasses permission checks.
    bool refused = !Files::WriteText(probe + "/x", "x");
    ::chmod(probe.c_str(), 0700);
    fs::remove_all(probe);
    return refused;
}

TEST(SaveFileFaultsTest, EachDamagedOrOddFileIsLoadedResetOrLeftAsDocumented) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string& path)> makeFile;  // the file's text
        Outcome expected;
    };
    // Wraps a fixed text as a makeFile that ignores the path. The inner lambda holds its own copy,
    // because t is gone once the outer call returns.
    auto text = [](std::string t) { return [t](const std::string&) { return t; }; };
    std::string good = GoodFile();
    std::string digestOfEmpty = engine::Sha256Hex("[]");
    // SaveFileOf computes a matching digest even for the repeated key, so that file is reset for
    // the repetition and not for its hash. Cutting the last byte removes just the closing brace.
    // The huge value has 3 << 20 = 3145728 characters and must still load.
    const Case cases[] = {
        {"intact", text(good), Outcome::Loaded},
        {"empty", text(""), Outcome::Reset},
        {"zeros", text(std::string(4096, '\0')), Outcome::Reset},
        {"first quarter", text(good.substr(0, good.size() / 4)), Outcome::Reset},
        {"last byte cut", text(good.substr(0, good.size() - 1)), Outcome::Reset},
        {"duplicate key",
         text(SaveFileOf({{"Level", "{\"Value\":[3]}"}, {"Level", "{\"Value\":[8]}"}})),
         Outcome::Reset},
        {"non-UTF-8 value",
         text("{\"hashValue\": \"" + digestOfEmpty +
              "\", \"_savedData\": [{\"_key\": \"Level\", "
              "\"_value\": \"\xff\xfe\"}]}"),
         Outcome::Reset},
        {"deep nesting",
         text("{\"hashValue\": \"" + digestOfEmpty +
              "\", \"_savedData\": " + std::string(100000, '[') + std::string(100000, ']') + "}"),
         Outcome::Reset},
        {"huge value",
         text(SaveFileOf({{"Level", "{\"Value\":[" + std::to_string(kStoredLevel) + "]}"},
                          {"Big", std::string(3 << 20, 'v')}})),
         Outcome::Loaded},
        {"entries of another type",
         text("{\"hashValue\": \"" + digestOfEmpty + "\", \"_savedData\": [1, 2]}"),
         Outcome::Reset},
        {"linked to a file elsewhere",
         [good](const std::string& path) {
             // Two parents up lies beside the folder that holds the save file, so the link leads
             // out of that folder.
             std::string target = fs::path(path).parent_path().parent_path() / "elsewhere.json";
             EXPECT_TRUE(Files::WriteText(target, good));
             fs::create_symlink(target, path);
             return good;
         },
         Outcome::Loaded},
        {"damaged and linked",
         [](const std::string& path) {
             std::string target = fs::path(path).parent_path().parent_path() / "damaged.json";
             // The same text is returned below, because the .corrupt copy is compared with what
             // stood behind the link.
             EXPECT_TRUE(Files::WriteText(target, "{\"hashValue\": \"0\"}"));
             fs::create_symlink(target, path);
             return std::string("{\"hashValue\": \"0\"}");
         },
         Outcome::Reset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        std::string path = SaveLoad::GetPath();
        std::string before = c.makeFile(path);
        // A case that made a link has already written its text to the target, so only plain files
        // are written here. The flag is compared again after the load: a reset must go through the
        // link and leave it standing.
        bool linked = fs::is_symlink(path);
        if (!linked) {
            ASSERT_TRUE(Files::WriteText(path, before));
        }
        ExpectOutcome(world, c.expected, before);
        EXPECT_EQ(fs::is_symlink(path), linked) << "a link was replaced";
    }
}

TEST(SaveFileFaultsTest, NoBitFlipOrTruncationIsAccepted) {
    TestWorld world;
    const std::string good = GoodFile();
    // Every cut, and a flip of every byte, going round the bit positions.
    std::vector<std::string> damaged;
    // Each offset adds two texts. The cut keeps the bytes before it, from the empty text up to all
    // but the last byte, so the intact file is never among them.
    for (std::size_t at = 0; at < good.size(); ++at) {
        damaged.push_back(good.substr(0, at));
        std::string flipped = good;
        // The mask moves one bit per byte and starts over after eight: offset 0 uses 1 and turns {
        // into z, offset 10 uses 1 << 2 = 4. One flipped bit never turns a space or newline into
        // other JSON whitespace, so flips in the indentation do damage too.
        flipped[at] = static_cast<char>(flipped[at] ^ (1 << (at % 8)));
        damaged.push_back(flipped);
    }
    for (const std::string& text : damaged) {
        ASSERT_TRUE(Files::WriteText(SaveLoad::GetPath(), text));
        SaveLoad::Reset();
        engine::Log::ClearCaptured();
        ASSERT_EQ(SaveLoad::Fetch(SaveKeys::_level), SaveKeys::_level.defaultValue) << text;
        engine::FileWriter::Wait();  // the reset's empty file, before the next text replaces it
        ASSERT_TRUE(world.Logged("File tampering detected", LogLevel::Info)) << text;
        // One world serves all texts, so the .corrupt file of the round before must have been
        // replaced by this round's text.
        ASSERT_EQ(Files::ReadText(SaveLoad::GetPath() + ".corrupt").value_or(""), text);
    }
}

TEST(SaveFileFaultsTest, AFolderOrAFullDiskOrAReadOnlyFolderCostsSavingButNothingElse) {
    {
        SCOPED_TRACE("a folder in the file's place");
        TestWorld world;
        fs::create_directory(SaveLoad::GetPath());
        ExpectOutcome(world, Outcome::NoFile, "");
        EXPECT_TRUE(fs::is_directory(SaveLoad::GetPath()));
    }
    {
        SCOPED_TRACE("a damaged file on a full disk");
        TestWorld world;
        ASSERT_TRUE(Files::WriteText(SaveLoad::GetPath(), "{damaged"));
        // Constructed after the damaged file is written and kept until the block ends, so it
        // covers the load and the later save.
        testing_support::FullDisk full;
        ExpectOutcome(world, Outcome::Unsaved, "{damaged");
        // An explicit save after the failed reset must not replace the damaged text either, as no
        // copy of it could be kept.
        SaveLoad::SaveProgress();
        engine::FileWriter::Wait();
        EXPECT_EQ(Files::ReadText(SaveLoad::GetPath()).value_or(""), "{damaged");
    }
    {
        SCOPED_TRACE("a new game on a full disk");
        TestWorld world;
        testing_support::FullDisk full;
        ExpectOutcome(world, Outcome::NoFile, "");
        EXPECT_FALSE(fs::exists(SaveLoad::GetPath()));
    }
    {
        SCOPED_TRACE("a damaged file in a read-only folder");
        TestWorld world;
        // Probed while the data folder is still writable, since the probe creates a folder inside
        // it. Where writes are not refused, as for root, the same file goes through an ordinary
        // reset, so the expected outcome depends on the answer.
        bool refused = ReadOnlyFoldersRefuseWrites(world.dataDir());
        ASSERT_TRUE(Files::WriteText(SaveLoad::GetPath(), "{damaged"));
        ::chmod(world.dataDir().c_str(), 0500);
        ExpectOutcome(world, refused ? Outcome::Unsaved : Outcome::Reset, "{damaged");
        ::chmod(world.dataDir().c_str(), 0700);
    }
}

}  // namespace

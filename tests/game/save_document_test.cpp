/*
 * Compares the save file's text with what the JSON library produces for the same entries, and
 * checks that a key with broken UTF-8 leaves the file as it was. Entries go into memory through
 * Save, reach the disk through SaveProgress, and are fetched again after Reset has emptied the
 * store. A write may still be pending when SaveProgress returns, so the file is read only after
 * FileWriter::Wait.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/io/file_writer.hpp"
#include "engine/io/files.hpp"
#include "engine/io/json.hpp"
#include "engine/io/sha256.hpp"
#include "game/save/json_helper.hpp"
#include "game/save/save_load.hpp"
#include "tests/support/test_world.hpp"

using engine::Json;
using testing_support::TestWorld;

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

std::string FileText() {
    engine::FileWriter::Wait();
    return engine::Files::ReadText(SaveLoad::GetPath()).value_or("<none>");
}

// The file as the JSON library lays out the same entries (the form files of earlier versions
// have, and the digest's text).
std::string LibraryFile(const Entries& stored) {
    // An explicit array, because a default Json is null and an empty list would then dump as null
    // instead of [].
    Json list = Json::array();
    for (const auto& [key, text] : stored)
        list.push_back({{"_key", key}, {"_value", text}});
    return Json({{"hashValue", engine::Sha256Hex(list.dump(4))}, {"_savedData", list}}).dump(4);
}

TEST(SaveDocumentTest, TheFileIsByteForByteWhatTheJsonLibraryWritesAndReadsBack) {
    const std::vector<Entries> cases = {
        {},
        {{"Level", "4"}},
        {{"quote \" backslash \\ slash / del \x7f", "\b\f\n\r\t"},
         {std::string("controls \x01\x1f and nul ") + '\0',
          "caf\xc3\xa9 \xe6\xbc\xa2 \xf0\x9f\x98\x80"},
         {"", ""}},
    };
    for (const Entries& values : cases) {
        SCOPED_TRACE(values.size());
        TestWorld world;
        Entries stored;
        for (const auto& [key, value] : values) {
            SaveLoad::Save(key, value);
            // A value is stored as JSON text inside a JSON string: 4 becomes {"Value":["4"]},
            // whose quotes the document escapes once more.
            stored.emplace_back(key, JsonHelper::ToJson(std::vector<std::string>{value}, false));
        }
        SaveLoad::SaveProgress();
        EXPECT_EQ(FileText(), LibraryFile(stored));

        SaveLoad::Reset();
        // The fallback equals none of the values, so a fetch that misses its entry fails even
        // where the stored value is empty.
        for (const auto& [key, value] : values)
            EXPECT_EQ(SaveLoad::Fetch(SaveKeys::Keys<std::string>{key, "<default>"}), value);
        EXPECT_EQ(world.CountLogged("File tampering detected"), 0);
    }
}

TEST(SaveDocumentTest, AKeyThatIsNoUtf8IsRefusedAndTheFileKept) {
    // Each text breaks a UTF-8 rule; the last one holds two bytes of a three-byte character.
    const char* keys[] = {"\xff", "overlong \xc0\x80", "surrogate \xed\xa0\x80",
                          "past the last \xf4\x90\x80\x80", "cut short \xe2\x82"};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        EXPECT_ANY_THROW(Json(key).dump());  // the library refuses it too
        TestWorld world;
        SaveLoad::Save(SaveKeys::_level.Key, 3);
        SaveLoad::SaveProgress();
        std::string before = FileText();
        SaveLoad::Save(key, 1);
        SaveLoad::SaveProgress();
        EXPECT_TRUE(world.Logged("Save: progress not written: a key or a text is no valid UTF-8",
                                 engine::LogLevel::Warning));
        EXPECT_EQ(FileText(), before);
        EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 3);
    }
}

}  // namespace

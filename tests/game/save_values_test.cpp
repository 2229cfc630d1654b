/*
 * Checks how single values turn into stored text and back, down to the bits of floating-point
 * numbers. Values pass through Save, SaveProgress and a store reset before they are fetched, so
 * the comparison covers the file and not just memory; a few tests call JsonHelper directly to pin
 * the exact text. Unreadable entries are planted with WriteSaveFile, whose digest matches, so the
 * file itself is accepted and only the one value falls back to its default.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "game/save/json_helper.hpp"
#include "game/save/save_load.hpp"
#include "tests/game/save_files.hpp"
#include "tests/support/test_world.hpp"

using engine::LogLevel;
using engine::Vec3;
using save_files::FileEntries;
using save_files::kOffset;
using save_files::NewProcess;
using save_files::WriteSaveFile;
using testing_support::TestWorld;

namespace {

// Every plain value type is stored in the wrapper form and reads back as exactly the same value
// in the next process.
TEST(SaveStoreTest, EveryValueTypeIsStoredInItsWrapperFormAndComesBackTheSame) {
    auto roundTrip = [](const auto& value, const std::string& stored) {
        using T = std::decay_t<decltype(value)>;
        TestWorld world;
        SaveLoad::Save("Entry", value);
        SaveLoad::SaveProgress();
        EXPECT_EQ(FileEntries()[0].second, stored);
        NewProcess();
        // For false and the empty string the fallback equals the value, so there the stored text
        // and the absence of a warning carry the check.
        T back = SaveLoad::Fetch(SaveKeys::Keys<T>{"Entry", T{}});
        // Doubles are compared by their bits, because -0.0 == 0.0 holds and would hide a lost
        // sign.
        if constexpr (std::is_same_v<T, double>)
            EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value));
        else
            EXPECT_EQ(back, value);
        EXPECT_FALSE(world.Logged("unreadable", LogLevel::Warning));
    };
    roundTrip(true, "{\"Value\":[true]}");
    roundTrip(false, "{\"Value\":[false]}");
    // Formatted as a float: widened to double first, it would come out as 0.10000000149011612.
    roundTrip(0.1f, "{\"Value\":[0.1]}");
    roundTrip(0.1, "{\"Value\":[0.1]}");
    roundTrip(1.0 / 3.0, "{\"Value\":[0.3333333333333333]}");
    roundTrip(-0.0, "{\"Value\":[-0.0]}");
    roundTrip(std::numeric_limits<double>::denorm_min(), "{\"Value\":[5e-324]}");
    roundTrip(std::string("Quote \" back\\slash\nline"),
              "{\"Value\":[\"Quote \\\" back\\\\slash\\nline\"]}");
    roundTrip(std::string(""), "{\"Value\":[\"\"]}");
    roundTrip(engine::Vec2{1.5f, -0.1f}, "{\"Value\":[{\"x\":1.5,\"y\":-0.1}]}");
}

TEST(SaveStoreTest, AStoredTextOfAnotherTypeIsUnreadableForEveryValueType) {
    TestWorld world;
    WriteSaveFile({{"Flag", "{\"Value\":[1]}"},
                   {"Name", "{\"Value\":[3]}"},
                   {"Point", "{\"Value\":[{\"x\":1}]}"},
                   {"Ratio", "{\"Value\":[\"0.5\"]}"}});
    // No conversion between types is attempted: 1 is not taken for true, 3 not for a name, "0.5"
    // not for a number, and a point without y is refused whole.
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::Keys<bool>{"Flag", false}), false);
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::Keys<std::string>{"Name", "none"}), "none");
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::Keys<engine::Vec2>{"Point", {7, 8}}), (engine::Vec2{7, 8}));
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::Keys<double>{"Ratio", 2.0}), 2.0);
    EXPECT_EQ(world.CountLogged("is unreadable"), 4);
}

// Makes -0.0 and 0.0 differ, which == on floats does not.
std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

TEST(SaveStoreTest, Vec3ComesBackWithExactlyTheSameFloats) {
    // Covers the edges of the float range, a negative zero and values whose decimal text needs
    // care. 16777216 is 2^24, above which floats no longer hold every integer; 123456792 is a
    // multiple of 8, the spacing of floats at that size.
    const float awkward[] = {0.1f,
                             1e-8f,
                             -0.0f,
                             3.4e38f,
                             1.0f / 3.0f,
                             std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::max(),
                             -std::numeric_limits<float>::min(),
                             16777216.0f,
                             123456792.0f};
    for (float f : awkward) {
        SCOPED_TRACE(f);
        TestWorld world;
        // Halving the smallest denormal gives 0, so the results are compared with v and not with
        // f.
        Vec3 v{f, -f, f * 0.5f};
        SaveLoad::Save(kOffset.Key, v);
        SaveLoad::SaveProgress();
        NewProcess();
        Vec3 back = SaveLoad::Fetch(kOffset);
        EXPECT_EQ(Bits(back.x), Bits(v.x));
        EXPECT_EQ(Bits(back.y), Bits(v.y));
        EXPECT_EQ(Bits(back.z), Bits(v.z));
    }
}

TEST(SaveStoreTest, FloatsAreStoredInTheirShortestText) {
    // The shortest text that reads back as the same float is expected: 1/3 needs 0.33333334, and 2
    // has no fraction, while negative zero keeps -0.0.
    EXPECT_EQ(JsonHelper::ToJson(std::vector<Vec3>{{0.1f, 1e-8f, -0.0f}}, false),
              "{\"Value\":[{\"x\":0.1,\"y\":1e-8,\"z\":-0.0}]}");
    EXPECT_EQ(JsonHelper::ToJson(std::vector<Vec3>{{1.0f / 3.0f, 3.4e38f, 2}}, false),
              "{\"Value\":[{\"x\":0.33333334,\"y\":3.4e38,\"z\":2}]}");
}

TEST(SaveStoreTest, PrettyWrapperTextReadsBackTheSameValues) {
    // The empty braces make a zero vector, which is written out with all three components.
    std::vector<Vec3> values{{0.1f, 2, -3}, {}};
    std::string pretty = JsonHelper::ToJson(values, true);
    EXPECT_EQ(pretty,
              "{\n    \"Value\": [\n        {\n            \"x\": 0.1,\n            \"y\": 2,\n"
              "            \"z\": -3\n        },\n        {\n            \"x\": 0,\n"
              "            \"y\": 0,\n            \"z\": 0\n        }\n    ]\n}");
    EXPECT_EQ(JsonHelper::FromJson<Vec3>(pretty), values);
    EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{}, true), "{\n    \"Value\": []\n}");
}

TEST(SaveStoreTest, AnUnreadableStoredTextGivesTheDefaultAndKeepsTheEntry) {
    // Valid JSON is not enough: an empty list, a fraction, a quoted number or another field name
    // does not give an int. 99999999999 is above the 32-bit limit of 2147483647, and the last text
    // lacks its closing brace.
    const char* texts[] = {"{\"Value\":[]}",
                           "3",
                           "{\"Value\":[2.5]}",
                           "{\"Value\":[\"3\"]}",
                           "{\"Value\":[99999999999]}",
                           "{\"Value\":null}",
                           "{\"Level\":[3]}",
                           "{\"Value\":[3]"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        TestWorld world;
        WriteSaveFile({{"Level", text}});
        EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 1);
        EXPECT_TRUE(world.Logged("Save: the value stored under \"Level\" is unreadable",
                                 LogLevel::Warning));
        // Writes the store out after the failed fetch. The entry must keep its original text, not
        // be replaced by the default that was returned.
        SaveLoad::SaveProgress();
        EXPECT_EQ(FileEntries()[0].second, text);
    }
}

TEST(SaveStoreTest, AVec3MissingAComponentOrHoldingNullIsUnreadable) {
    // 1e39 is a valid JSON number but exceeds the largest float, about 3.4e38, so it counts as
    // unreadable instead of becoming infinity.
    for (const char* text :
         {"{\"Value\":[{\"x\":1,\"y\":2}]}", "{\"Value\":[{\"x\":1,\"y\":null,\"z\":3}]}",
          "{\"Value\":[[1,2,3]]}", "{\"Value\":[{\"x\":1e39,\"y\":0,\"z\":0}]}"}) {
        SCOPED_TRACE(text);
        TestWorld world;
        WriteSaveFile({{kOffset.Key, text}});
        EXPECT_EQ(SaveLoad::Fetch(kOffset), Vec3::Zero());
        EXPECT_TRUE(world.Logged("is unreadable", LogLevel::Warning));
    }
}

TEST(SaveStoreTest, ANonFiniteFloatIsStoredAsNullAndReadsAsTheDefault) {
    TestWorld world;
    SaveLoad::Save(kOffset.Key, Vec3{std::numeric_limits<float>::quiet_NaN(), 1, 2});
    SaveLoad::SaveProgress();
    // JSON has no NaN, so x is stored as null while its neighbours keep their numbers.
    EXPECT_EQ(FileEntries()[0].second, "{\"Value\":[{\"x\":null,\"y\":1,\"z\":2}]}");
    NewProcess();
    // One null spoils the whole vector: the stored 1 and 2 are not combined with a default x.
    EXPECT_EQ(SaveLoad::Fetch(kOffset), Vec3::Zero());
}

}  // namespace

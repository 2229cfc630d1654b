/*
 * Checks that a dictionary of texts keeps its keys in the order they were first set, reading the
 * order by iteration and the values through Find, so that the two views are tested apart.
 */
#include "game/save/ordered_dictionary.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Keys(const OrderedDictionary& d) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : d)
        keys.push_back(key);
    return keys;
}

TEST(OrderedDictionaryTest, KeepsFirstInsertionOrderAndReplacesTextsInPlace) {
    OrderedDictionary d;
    EXPECT_EQ(d.Find("Level"), nullptr);
    d.Set("Level", "1");
    d.Set("Stars_1", "3");
    d.Set("", "empty key");
    // Setting a key again replaces its text but leaves it in first place.
    d.Set("Level", "2");
    EXPECT_EQ(Keys(d), (std::vector<std::string>{"Level", "Stars_1", ""}));
    ASSERT_NE(d.Find("Level"), nullptr);
    EXPECT_EQ(*d.Find("Level"), "2");
    EXPECT_EQ(*d.Find(""), "empty key");
    EXPECT_EQ(d.Find("Stars_2"), nullptr);

    d.Clear();
    EXPECT_TRUE(d.empty());
    EXPECT_EQ(d.Find("Level"), nullptr);
    // After Clear the old places are forgotten: this key used to be second and is now first.
    d.Set("Stars_1", "1");
    EXPECT_EQ(Keys(d), std::vector<std::string>{"Stars_1"});
}

// Many keys grow the index several times; every key stays found, in order, with its own text,
// and room reserved ahead changes nothing of that.
TEST(OrderedDictionaryTest, FindsEveryKeyAcrossGrowthAndReservedRoom) {
    // The sizes cover no reserved room, room that 2000 keys outgrow, and room they never fill.
    for (std::size_t reserved : {0u, 5u, 3000u}) {
        OrderedDictionary d;
        d.Reserve(reserved);
        std::vector<std::string> expected;
        for (int i = 0; i < 2000; ++i) {
            expected.push_back("Stars_" + std::to_string(i));
            // The text differs from the key's number, so a lookup that lands on a neighbour shows:
            // key 3 holds 21.
            d.Set(expected.back(), std::to_string(i * 7));
        }
        d.Reserve(d.size() + 8);
        ASSERT_EQ(Keys(d), expected) << reserved;
        for (int i = 0; i < 2000; ++i) {
            const std::string* text = d.Find("Stars_" + std::to_string(i));
            ASSERT_NE(text, nullptr) << i;
            EXPECT_EQ(*text, std::to_string(i * 7));
        }
        EXPECT_EQ(d.Find("Stars_2000"), nullptr);
    }
}

}  // namespace

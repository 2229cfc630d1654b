#include <gtest/gtest.h>

#include <string>

#include "content/level_generator.hpp"
#include "engine/time/calendar.hpp"

namespace {

// A tower as text: per section its faces (O window, K knight, - wall) and its turn.
std::string Signature(const LevelData& level) {
    std::string text;
    for (const SectionData& s : level.sections) {
        if (!text.empty()) text += ' ';
        for (Face f : s.faces)
            text += f == Face::Window ? 'O' : f == Face::Knight ? 'K' : '-';
        text += std::to_string(s.turn);
    }
    return text;
}

// The towers are the generator's own arithmetic on the date, so they are the same on every
// build; the browser build's are held to these by scripts/web-test.sh.
TEST(DailyTowerTest, TheTowersOfADayArePinnedAndANonDateIsRefused) {
    struct Case {
        const char* date;
        const char* tower;  // empty: not a date
    };
    const Case cases[] = {
        {"2027-01-01", "O---0 -O-K1 ---O1 O---3 O-KK0 OK--2 -OKK0"},
        {"2028-02-29", "O---0 KO-K1 OK-K2 K-O-0 OKK-0 --O-0 K-OK2 KOK-0 KKO-2"},
        {"2099-12-31", "O---0 --KO1 O-KK1 OK--3 OK-K2 K-KO3"},
        {"2020-01-01", "O---0 KKKO0 -O-K0 KO--2 -O--2 KOK-2 KO--1 KKKO1 KKOK1 KKO-0"},
        {"2027-02-29", ""},
        {"2027-13-01", ""},
        {"2027-1-01", ""},
        {"27-01-01xx", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        auto date = engine::Date::Parse(c.date);
        ASSERT_EQ(date.has_value(), *c.tower != '\0');
        if (!date) continue;
        LevelData tower = MakeDailyTower(*date);
        EXPECT_EQ(Signature(tower), c.tower);
        EXPECT_EQ(tower.name, std::string("Daily tower ") + c.date);
        EXPECT_TRUE(MinimumSwipes(tower));
    }
}

TEST(DailyTowerTest, DayNumbersCountCalendarDays) {
    EXPECT_EQ(engine::Date::Make(1970, 1, 1)->DayNumber(), 0);
    EXPECT_EQ(
        engine::Date::Make(2028, 3, 1)->DayNumber() - engine::Date::Make(2028, 2, 28)->DayNumber(),
        2);
    EXPECT_EQ(
        engine::Date::Make(2027, 3, 1)->DayNumber() - engine::Date::Make(2027, 2, 28)->DayNumber(),
        1);
    EXPECT_FALSE(engine::Date::Make(2100, 2, 29));
}

}  // namespace

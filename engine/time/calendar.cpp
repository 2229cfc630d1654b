/*
 * Converts dates to day numbers and text and back, and reads the current local day. Text goes
 * through Parse, which checks only its shape, then Make, which rejects days that do not exist.
 */
#include "engine/time/calendar.hpp"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

// Does no checking: callers need a month of 1 to 12, or the conversion to days is unspecified.
std::chrono::year_month_day Civil(const Date& d) {
    return std::chrono::year{d.year} / std::chrono::month{static_cast<unsigned>(d.month)} /
           std::chrono::day{static_cast<unsigned>(d.day)};
}

}  // namespace

int Date::DayNumber() const {
    // 1970-01-02 gives 1, 1969-12-31 gives -1.
    return std::chrono::sys_days{Civil(*this)}.time_since_epoch().count();
}

std::string Date::Text() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::optional<Date> Date::Make(int year, int month, int day) {
    // Must come before Civil: chrono's month and day hold only small values, so a large number
    // could turn into a valid one.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    Date date{year, month, day};
    if (!Civil(date).ok()) return std::nullopt;
    return date;
}

std::optional<Date> Date::Parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](std::size_t at, std::size_t length) -> std::optional<int> {
        int value = 0;
        const char* first = text.data() + at;
        // from_chars alone would accept a minus sign or stop early at a letter.
        for (const char* c = first; c != first + length; ++c)
            if (*c < '0' || *c > '9') return std::nullopt;
        std::from_chars(first, first + length, value);
        return value;
    };
    auto y = number(0, 4), m = number(5, 2), d = number(8, 2);
    if (!y || !m || !d) return std::nullopt;
    return Make(*y, *m, *d);
}

Date Calendar::Today() {
    if (fixed_) return *fixed_;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace engine

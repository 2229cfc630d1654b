#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A day of the Gregorian calendar.
struct Date {
    int year = 0, month = 0, day = 0;
    bool operator==(const Date&) const = default;

    // Days since 1970-01-01 (negative before it).
    int DayNumber() const;
    // "YYYY-MM-DD".
    std::string Text() const;

    // A real calendar day, or nothing (2027-02-29 is none).
    static std::optional<Date> Make(int year, int month, int day);
    // "YYYY-MM-DD" naming a real day, or nothing.
    static std::optional<Date> Parse(std::string_view text);
};

// The device's calendar day, in its own time zone.
class Calendar {
public:
    static Date Today();
    // Tests fix the day; nothing goes back to the device's clock.
    static void SetToday(std::optional<Date> today) { fixed_ = today; }
    static void Reset() { fixed_.reset(); }

private:
    static inline std::optional<Date> fixed_;
};

}  // namespace engine

#pragma once

#include <string>
#include <string_view>

// Process-wide string helpers.
class SO_Utility {
public:
    // `input` with its first character upper-cased by the current locale, the rest unchanged.
    // A null `input` throws ArgumentNullError and an empty one ArgumentError, both naming
    // "input". Strings have no null of their own here, so the null case is a null C string.
    static std::string FirstCharToUpper(const char* input);
    static std::string FirstCharToUpper(std::string_view input);
};

#include "engine/io/float_chars.hpp"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

namespace float_chars_detail {

namespace {

std::string Scientific(float value, int precision) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.*e", precision, static_cast<double>(value));
    return buffer;
}

bool ReadsBackAs(const std::string& text, float value) {
    return std::strtof(text.c_str(), nullptr) == value;
}

// The decimal one unit above `text` in its last digit ("9.99e+00" gives "1.00e+01").
std::string NextUp(std::string text) {
    std::size_t e = text.find('e');
    std::size_t start = text[0] == '-' ? 1 : 0;
    std::size_t i = e;
    while (i-- > start) {
        if (text[i] == '.') continue;
        if (text[i] != '9') {
            ++text[i];
            return text;
        }
        text[i] = '0';
    }
    // Every digit carried over: one more power of ten.
    std::string rebuilt = text.substr(0, start) + "1" + text.substr(start + 1, e - start - 1);
    int exponent = std::atoi(text.c_str() + e + 1) + 1;
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return rebuilt + tail;
}

// "d.ddde±XX" with the fewest digits that read back as `value`. printf gives the nearest decimal
// of each length; just above a power of two the gap below the value is half the gap above, so
// when the nearest one (below) falls out, the next one up may still read back.
std::string ShortestScientific(float value) {
    std::string text;
    for (int precision = 0; precision < 9; ++precision) {
        text = Scientific(value, precision);
        if (ReadsBackAs(text, value)) return text;
        if (std::fabs(std::strtod(text.c_str(), nullptr)) < std::fabs(value)) {
            std::string up = NextUp(text);
            if (ReadsBackAs(up, value)) return up;
        }
    }
    return text;
}

std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (last - first < static_cast<std::ptrdiff_t>(text.size()))
        return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

}  // namespace

std::to_chars_result PrintfToCharsScientific(char* first, char* last, float value) {
    if (!std::isfinite(value)) return PrintfToChars(first, last, value);
    return Put(first, last, ShortestScientific(value));
}

std::to_chars_result PrintfToChars(char* first, char* last, float value) {
    if (std::isnan(value)) return Put(first, last, std::signbit(value) ? "-nan" : "nan");
    if (std::isinf(value)) return Put(first, last, value < 0 ? "-inf" : "inf");
    std::string scientific = ShortestScientific(value);
    std::size_t e = scientific.find('e');
    std::size_t start = scientific[0] == '-' ? 1 : 0;
    std::string digits;
    for (std::size_t i = start; i < e; ++i)
        if (scientific[i] != '.') digits += scientific[i];
    int exponent = std::atoi(scientific.c_str() + e + 1);
    int count = static_cast<int>(digits.size());
    std::string fixed = scientific.substr(0, start);
    if (exponent < 0) {
        fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= count) {
        // A whole number is written with every digit of its exact value, not padded with zeros.
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value));
        fixed = whole;
    } else {
        fixed += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                 digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return Put(first, last, fixed.size() <= scientific.size() ? fixed : scientific);
}

std::from_chars_result StrtofFromChars(const char* first, const char* last, float& value) {
    // strtof also takes leading blanks, a plus sign and hexadecimal; std::from_chars does not,
    // and reads "0x1" as the 0 before the x.
    std::string text(first, last);
    text = text.substr(0, text.find_first_of("xX"));
    bool refused =
        text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+';
    char* end = nullptr;
    errno = 0;
    float read = refused ? 0 : std::strtof(text.c_str(), &end);
    if (refused || end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
}

}  // namespace float_chars_detail

#if defined(__cpp_lib_to_chars)

std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}

std::to_chars_result FloatToCharsScientific(char* first, char* last, float value) {
    return std::to_chars(first, last, value, std::chars_format::scientific);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}

#else

std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return float_chars_detail::PrintfToChars(first, last, value);
}

std::to_chars_result FloatToCharsScientific(char* first, char* last, float value) {
    return float_chars_detail::PrintfToCharsScientific(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return float_chars_detail::StrtofFromChars(first, last, value);
}

#endif

}  // namespace engine

/*
 * Turns a float into text by taking its shortest scientific form, splitting that into digits and
 * exponent, and placing the point anew. Not-a-number and the infinities return early because they
 * have no digits to split. The sign is removed before the conversion and put back from the sign
 * bit, so negative zero keeps its minus.
 */
#include "game/camera/float_text.hpp"

#include <cmath>
#include <cstdlib>

#include "engine/io/float_chars.hpp"

namespace {

constexpr int kSmallestFixedExponent = -5;
constexpr int kLargestFixedExponent = 6;

}  // namespace

std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

    char buffer[32];
    auto result = engine::FloatToCharsScientific(buffer, buffer + sizeof buffer, std::fabs(value));
    std::string text(buffer, result.ptr);  // "d[.ddd]e±XX", shortest round trip
    std::size_t e = text.find('e');
    int exponent = std::atoi(text.c_str() + e + 1);
    // "1.5e+07" yields "15". With a single digit there is no point, 'e' sits at position 1 and
    // nothing more is taken.
    std::string digits = text.substr(0, 1) + (e > 1 ? text.substr(2, e - 2) : "");
    int count = static_cast<int>(digits.size());

    std::string out = std::signbit(value) ? "-" : "";
    if (exponent < kSmallestFixedExponent || exponent > kLargestFixedExponent) {
        out += digits.substr(0, 1);
        if (count > 1) out += "." + digits.substr(1);
        std::string magnitude = std::to_string(std::abs(exponent));
        out += exponent < 0 ? "E-" : "E+";
        out += (magnitude.size() < 2 ? "0" : "") + magnitude;
    } else if (exponent < 0) {
        // 0.05 has digits "5" and exponent -2, so one zero goes between.
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (count <= exponent + 1) {
        // 1500 has digits "15" and exponent 3, so two zeros are appended.
        out += digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
        // 12.5 has digits "125" and exponent 1, so the point follows two digits.
        out += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
               digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return out;
}

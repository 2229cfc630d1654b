/*
 * Upper-cases the first character of UTF-8 text by decoding it to a code point, mapping that with
 * towupper and encoding the result. Text whose first character does not decode comes back
 * unchanged.
 */
#include "game/core/so_utility.hpp"

#include <cwctype>

#include "engine/object/errors.hpp"

namespace {

// Length in bytes of the UTF-8 sequence that starts with `lead`, or 0 when `lead` starts none.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    // Reached by continuation bytes, 0x80 to 0xBF, and by 0xF8 and above.
    return 0;
}

std::string Encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

}  // namespace

std::string SO_Utility::FirstCharToUpper(const char* input) {
    // Checked before the string_view is built, because building one from a null pointer is
    // undefined.
    if (!input) throw engine::ArgumentNullError("input");
    return FirstCharToUpper(std::string_view(input));
}

std::string SO_Utility::FirstCharToUpper(std::string_view input) {
    if (input.empty()) throw engine::ArgumentError("input cannot be empty", "input");
    const auto lead = static_cast<unsigned char>(input[0]);
    const std::size_t length = SequenceLength(lead);
    // A first byte that starts no valid character is left as it is.
    if (length == 0 || length > input.size()) return std::string(input);
    // The shifted mask keeps the lead's payload bits. For the bytes C3 A9, 0x7F >> 2 is 0x1F and
    // leaves 3; the loop then adds 0x29, giving 0xE9.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(input[i]);
        if ((next & 0xC0) != 0x80) return std::string(input);
        cp = (cp << 6) | (next & 0x3F);
    }
    const auto upper = static_cast<char32_t>(std::towupper(static_cast<std::wint_t>(cp)));
    // The rest is cut at the old character's length, since the upper-case form may encode to a
    // different number of bytes.
    return Encode(upper) + std::string(input.substr(length));
}

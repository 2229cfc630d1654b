/*
 * Builds the save text by appending straight to the caller's string, with line breaks and indents
 * written by hand around each escaped key and value. A failure in any string is passed up at once
 * and leaves the text written so far in the buffer, so the result is usable only when true is
 * returned.
 */
#include "game/save/save_document.hpp"

#include <cstdint>

namespace {

// The length of the UTF-8 sequence starting `text` at `i`, or 0 when it is no valid one (an
// overlong form, a surrogate, past U+10FFFF or cut short), as a strict JSON writer judges it.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    // Read as unsigned, since a plain char may be signed and bytes from 0x80 up would then compare
    // as negative.
    auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    std::uint8_t lead = byte(i);
    // 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only start an overlong form,
    // so none of them may lead.
    std::size_t length = lead < 0x80   ? 1
                         : lead < 0xC2 ? 0
                         : lead < 0xE0 ? 2
                         : lead < 0xF0 ? 3
                         : lead < 0xF5 ? 4
                                       : 0;
    if (length == 0 || i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    if (length == 3) {
        std::uint8_t second = byte(i + 1);
        // After 0xE0 a second byte below 0xA0 is overlong; after 0xED one from 0xA0 up is a
        // surrogate, as in ED A0 80 for U+D800.
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0)) return 0;
    }
    if (length == 4) {
        std::uint8_t second = byte(i + 1);
        // The same for four bytes: F0 8F is overlong, and F4 90 would begin at U+110000, past the
        // last code point.
        if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) return 0;
    }
    return length;
}

// A JSON string: quotes, backslashes and control characters escaped, everything else as it is.
bool AppendString(std::string& out, std::string_view text) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        char c = text[i];
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<std::uint8_t>(c) < 0x20) {
                    out += "\\u00";
                    out += hex[(c >> 4) & 15];
                    out += hex[c & 15];
                    break;
                }
                std::size_t length = SequenceLength(text, i);
                if (length == 0) return false;
                out.append(text.substr(i, length));
                i += length;
                // Goes round the `++i` below, as the whole sequence has already been stepped over.
                continue;
        }
        ++i;
    }
    out += '"';
    return true;
}

void NewLine(std::string& out, int indent) {
    out += '\n';
    out.append(static_cast<std::size_t>(indent), ' ');
}

}  // namespace

namespace save_document {

bool AppendEntryList(std::string& out, const std::vector<SaveLoad::DictionaryParsing>& entries,
                     int indent) {
    if (entries.empty()) {
        out += "[]";
        return true;
    }
    out += '[';
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) out += ',';
        // Inside the document `indent` is 4, which puts the braces of an entry at 8 spaces, its
        // members at 12 and the closing bracket at 4. On its own the list has 4, 8 and 0, so the
        // two texts differ in their leading spaces.
        NewLine(out, indent + 4);
        out += '{';
        NewLine(out, indent + 8);
        out += "\"_key\": ";
        if (!AppendString(out, entries[i]._key)) return false;
        out += ',';
        NewLine(out, indent + 8);
        out += "\"_value\": ";
        if (!AppendString(out, entries[i]._value)) return false;
        NewLine(out, indent + 4);
        out += '}';
    }
    NewLine(out, indent);
    out += ']';
    return true;
}

bool AppendDocument(std::string& out, std::string_view digest,
                    const std::vector<SaveLoad::DictionaryParsing>& entries) {
    out += "{\n    \"hashValue\": ";
    if (!AppendString(out, digest)) return false;
    out += ",\n    \"_savedData\": ";
    if (!AppendEntryList(out, entries, 4)) return false;
    out += "\n}";
    return true;
}

}  // namespace save_document

#include "game/save/json_helper.hpp"

// One pass over the characters, with no parsing: only the nesting depth and whether the scan is
// inside a string decide where lines break. Brackets must balance, since the depth sets the
// indent.
std::string JsonHelper::Indent(std::string_view compact) {
    std::string out;
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    auto newline = [&] {
        out += '\n';
        out.append(static_cast<std::size_t>(depth) * 4, ' ');
    };
    for (std::size_t i = 0; i < compact.size(); ++i) {
        char c = compact[i];
        if (inString) {
            out += c;
            // After a backslash the next character is taken as plain, so \" does not end the
            // string, while in \\" the second backslash uses up the escape and the quote does.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                out += c;
                break;
            case '{':
            case '[':
                out += c;
                // An empty record or array stays on one line.
                if (i + 1 < compact.size() && (compact[i + 1] == '}' || compact[i + 1] == ']')) {
                    // Taking the closing bracket here keeps it from lowering a depth that was not
                    // raised.
                    out += compact[++i];
                    break;
                }
                ++depth;
                newline();
                break;
            case '}':
            case ']':
                // Lowered before the line break, so the bracket lines up with the line that opened
                // it.
                --depth;
                newline();
                out += c;
                break;
            case ',':
                out += c;
                newline();
                break;
            case ':':
                out += ": ";
                break;
            default:
                out += c;
        }
    }
    return out;
}

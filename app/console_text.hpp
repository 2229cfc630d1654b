#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Writes text byte for byte, NULs too, through stdio rather than the standard streams, whose
// set-up the browser build would otherwise carry and run before main.
inline void WriteText(std::FILE* to, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), to);
}

// The game's one line on stderr for what went wrong: its name, then `what`.
inline void WriteFault(std::string_view what) {
    WriteText(stderr, "castle-climb: " + std::string(what) + "\n");
}

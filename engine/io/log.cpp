/*
 * Passes each line to Write, which keeps it in process-wide state while capturing and otherwise
 * prints it to stderr. Capture is checked before quiet, so info lines are captured even when
 * quiet.
 */
#include "engine/io/log.hpp"

#include <cstdio>

namespace engine {

namespace {
struct LogState {
    bool capturing = false;
    bool quiet = false;
    std::vector<LogLine> lines;
};
// Built on first use, so logging works even from another file's static initialisers.
LogState& State() {
    static LogState state;
    return state;
}
const char* Tag(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (s.capturing) {
        s.lines.push_back({level, std::string(text)});
        return;
    }
    if (s.quiet && level == LogLevel::Info) return;
    // A string_view need not end in a null, so the precision bounds the text.
    std::fprintf(stderr, "[%s] %.*s\n", Tag(level), static_cast<int>(text.size()), text.data());
}

void Log::StartCapture() {
    State().capturing = true;
    State().lines.clear();
}
// Captured lines stay readable until StartCapture or ClearCaptured.
void Log::StopCapture() {
    State().capturing = false;
}
const std::vector<LogLine>& Log::Captured() {
    return State().lines;
}
void Log::ClearCaptured() {
    State().lines.clear();
}
void Log::SetQuiet(bool quiet) {
    State().quiet = quiet;
}

}  // namespace engine

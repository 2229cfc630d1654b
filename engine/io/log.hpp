#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// Process-wide log. Lines go to stderr with a level tag; tests capture them instead.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // While capturing, lines are kept (and not printed) until the capture stops.
    static void StartCapture();
    static void StopCapture();
    static const std::vector<LogLine>& Captured();
    static void ClearCaptured();
    static void SetQuiet(bool quiet);  // drop info lines from stderr (benchmarks)
};

}  // namespace engine

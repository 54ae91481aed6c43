// Log: the game's one logger. Information, warning and error lines go to stderr and,
// once a file is set, to the log file beside the save. Lines below the chosen level
// are dropped. Tests can capture lines to assert on them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

enum class LogLevel { Info = 0, Warning = 1, Error = 2, None = 3 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    static void SetLevel(LogLevel level);
    static LogLevel Level();
    // Parses "info", "warning", "error" or "none"; false when the text is none of them.
    static bool ParseLevel(std::string_view text, LogLevel& out);
    // Appends to this file from now on; an empty path closes it. The file is kept small:
    // past kMaxFileBytes it becomes "<path>.1" (replacing the older one) and a new file
    // starts, so at most two files of about that size sit beside the save.
    static void SetFile(const std::string& path);
    static constexpr std::uintmax_t kMaxFileBytes = 4u * 1024u * 1024u;
    // Tests: a smaller limit, so that rotation can be seen without writing megabytes.
    static void SetMaxFileBytes(std::uintmax_t bytes);
    // An extra receiver of every line that passes the level (tests); empty removes it.
    static void SetCapture(Sink sink);
    // Silences stderr (tests that provoke many lines).
    static void SetStderr(bool on);
};

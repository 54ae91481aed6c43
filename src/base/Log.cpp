#include "base/Log.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <utility>

namespace {

// The logger is the one piece of process-wide state of the platform layer: every part
// of the game writes to the same place, from the first line of main to the last.
struct LogState {
    LogLevel level = LogLevel::Info;
    bool toStderr = true;
    std::ofstream file;
    std::string filePath;
    std::uintmax_t fileBytes = 0;
    std::uintmax_t maxFileBytes = Log::kMaxFileBytes;
    Log::Sink capture;
};

LogState& State() {
    static LogState state;
    return state;
}

std::string_view Tag(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[I] ";
        case LogLevel::Warning:
            return "[W] ";
        case LogLevel::Error:
            return "[E] ";
        case LogLevel::None:
            break;
    }
    return "";
}

std::string_view ColourStart(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "\x1b[33m";
        case LogLevel::Error:
            return "\x1b[31m";
        default:
            return "";
    }
}

void WriteStderr(LogLevel level, std::string_view line) {
    // Colour only helps a person at a terminal; piped output (CI logs, tests) stays plain.
    static const bool colour = isatty(STDERR_FILENO) == 1;
    const std::string_view start = colour ? ColourStart(level) : "";
    std::cerr << start << Tag(level) << line << (start.empty() ? "" : "\x1b[0m") << '\n';
    std::cerr.flush();
}

void OpenFile(LogState& state) {
    state.file.clear();
    state.file.open(state.filePath, std::ios::out | std::ios::app);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(state.filePath, error);
    state.fileBytes = error ? 0 : size;
}

// The older file is replaced: one old file is enough to explain what led to a problem,
// and a phone's storage is not the place for a history of logs.
void Rotate(LogState& state) {
    state.file.close();
    std::error_code ignored;
    std::filesystem::rename(state.filePath, state.filePath + ".1", ignored);
    OpenFile(state);
}

void WriteFile(LogState& state, LogLevel level, std::string_view line) {
    if (state.fileBytes >= state.maxFileBytes) {
        Rotate(state);
        if (!state.file.is_open()) {
            return;
        }
    }
    // Flushed per line: a crash or a kill must not take the lines that explain it.
    const std::string_view tag = Tag(level);
    state.file << tag << line << '\n';
    state.file.flush();
    state.fileBytes += tag.size() + line.size() + 1;
}

}  // namespace

void Log::Info(std::string_view line) {
    Write(LogLevel::Info, line);
}

void Log::Warning(std::string_view line) {
    Write(LogLevel::Warning, line);
}

void Log::Error(std::string_view line) {
    Write(LogLevel::Error, line);
}

void Log::Write(LogLevel level, std::string_view line) {
    LogState& state = State();
    if (level == LogLevel::None || level < state.level) {
        return;
    }
    if (state.toStderr) {
        WriteStderr(level, line);
    }
    if (state.file.is_open()) {
        WriteFile(state, level, line);
    }
    if (state.capture) {
        state.capture(level, line);
    }
}

void Log::SetLevel(LogLevel level) {
    State().level = level;
}

LogLevel Log::Level() {
    return State().level;
}

bool Log::ParseLevel(std::string_view text, LogLevel& out) {
    static constexpr std::pair<std::string_view, LogLevel> names[] = {
        {"info", LogLevel::Info},
        {"warning", LogLevel::Warning},
        {"error", LogLevel::Error},
        {"none", LogLevel::None},
    };
    for (const auto& [name, level] : names) {
        if (text == name) {
            out = level;
            return true;
        }
    }
    return false;
}

void Log::SetFile(const std::string& path) {
    LogState& state = State();
    if (state.file.is_open()) {
        state.file.close();
    }
    state.file.clear();
    state.filePath = path;
    state.fileBytes = 0;
    if (path.empty()) {
        return;
    }
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(parent, ignored);
    }
    OpenFile(state);
    if (state.fileBytes >= state.maxFileBytes) {
        Rotate(state);
    }
    if (!state.file.is_open()) {
        state.file.clear();
        Warning("[Log] Could not open log file " + path + "; logging to stderr only.");
    }
}

void Log::SetMaxFileBytes(std::uintmax_t bytes) {
    State().maxFileBytes = bytes;
}

void Log::SetCapture(Sink sink) {
    State().capture = std::move(sink);
}

void Log::SetStderr(bool on) {
    State().toStderr = on;
}

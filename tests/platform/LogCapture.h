// LogCapture: collects log lines while a test runs and keeps stderr quiet meanwhile.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "base/Log.h"

class LogCapture {
public:
    LogCapture() {
        Log::SetStderr(false);
        Log::SetCapture([this](LogLevel level, std::string_view line) {
            _Lines.emplace_back(level, std::string(line));
        });
    }
    ~LogCapture() {
        Log::SetCapture({});
        Log::SetStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::pair<LogLevel, std::string>>& Lines() const { return _Lines; }

    // The first line of this level that contains every given part; empty when none does.
    std::string Find(LogLevel level, std::initializer_list<std::string> parts) const {
        for (const auto& [lineLevel, text] : _Lines) {
            if (lineLevel != level) {
                continue;
            }
            bool all = true;
            for (const std::string& part : parts) {
                all = all && text.find(part) != std::string::npos;
            }
            if (all) {
                return text;
            }
        }
        return "";
    }

private:
    std::vector<std::pair<LogLevel, std::string>> _Lines;
};

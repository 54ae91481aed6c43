// LaunchOptions: the command line of the game.
//
//   lapyard [--headless] [--script FILE] [--dump FILE] [--save PATH] [--seed N]
//           [--utc "MM/dd/yyyy HH:mm:ss"] [--log-level info|warning|error|none]
//           [--locale ll_CC] [--ads ready|none|skip|fail] [--ad-seconds S]
//           [--fullscreen] [--fixtures] [--tutorial play|past] [--help]
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Log.h"
#include "platform/DateTime.h"

struct LaunchOptions {
    bool headless = false;
    std::string scriptPath;
    std::string dumpPath;  // written when the run ends
    std::string savePath;  // empty: the default save (window) or memory (headless)
    std::optional<std::uint64_t> seed;
    std::optional<DateTime> utc;
    // Quiet by default: a full board logs a line per lap and sound at info.
    LogLevel logLevel = LogLevel::Warning;
    std::string locale;  // empty: the system's
    bool fullscreen = false;
    bool showHelp = false;
    std::string ads;                     // ready|none|skip|fail; empty: window ready, headless none
    std::optional<double> adSeconds;     // length of a full-screen advertisement
    std::optional<double> frameSeconds;  // headless: length of one frame (default 1/60)
    bool fixtures = false;               // registers the engine's own test scene "EngineFixture"
    // Past: the guided tutorial is stored as done at start and no idle hints show, so a
    // scripted run meets only what it asks for.
    bool pastTutorial = false;

    // Save transfer instead of a game: writes the save to this file, or replaces the save
    // with the game in this file. Refused while another copy of the game holds the save.
    std::string exportPath;
    std::string importPath;

    // The balance simulator instead of a game: plays HOURS of headless play with a
    // strategy and writes progress.csv and progress.png into outDir.
    std::optional<double> simulateHours;
    std::string strategy = "steady";  // steady|greedy|casual|idle
    std::string outDir = ".";
    std::optional<double> simulateStep;  // the wait frames' length
    // Merges the progress files of several runs into one picture with their spread.
    std::string plotSpreadPath;
    std::vector<std::string> plotSpreadInputs;

    // False with a message naming the bad argument.
    static bool Parse(const std::vector<std::string>& args, LaunchOptions& out, std::string& error);
    static std::string Usage();
};

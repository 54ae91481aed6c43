// Lapyard: start-up. Parses the command line, picks the backends, and runs the game in a
// window or headless, optionally driven by a script.
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameStartup.h"
#include "app/SaveExportCommand.h"
#include "app/host/GameHost.h"
#include "app/host/LaunchOptions.h"
#include "app/host/Platform.h"
#include "app/host/Script.h"
#include "app/host/ScriptRunner.h"
#include "base/Log.h"
#include "sim/Simulator.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
// For input that is wrong before the game starts: the command line, an unreadable script or one
// that fails its check. Later failures use kExitFailure.
constexpr int kExitUsage = 2;

bool WriteDump(GameHost& host, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << host.Dump().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    // One test covers both steps, because writing to a stream that did not open leaves it in its
    // failed state.
    if (!out) {
        Log::Error("Could not write the dump \"" + path + "\"");
        return false;
    }
    return true;
}

int Run(const LaunchOptions& options) {
    if (SaveExportCommand::Wanted(options)) {
        return SaveExportCommand::Run(options);
    }
    std::vector<ScriptCommand> script;
    std::string error;
    // Loaded before the platform is created, so an unreadable script ends the run early. Load's
    // error already names the path; those of Check and Run start with the line number, so the path
    // is put in front there.
    if (!options.scriptPath.empty() && !Script::Load(options.scriptPath, script, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kExitUsage;
    }

    auto platform = Platform::Create(options, error);
    if (!platform) {
        Log::Error(error);
        return kExitFailure;
    }
    GameHost host(*platform, options);
    ScriptRunner runner(host);
    // Has to come before Check, which would reject any command that is added later.
    GameStartup::Extend(host, &runner);
    if (!runner.Check(script, error)) {
        std::fprintf(stderr, "%s:%s\n", options.scriptPath.c_str(), error.c_str());
        return kExitUsage;
    }
    if (!host.StartSession(error)) {
        Log::Error(error);
        return kExitFailure;
    }

    int code = kExitOk;
    if (!options.scriptPath.empty()) {
        // A failed script does not return at once: leaving the app, the dump and the end of the
        // session still follow.
        if (!runner.Run(script, error)) {
            std::fprintf(stderr, "%s:%s\n", options.scriptPath.c_str(), error.c_str());
            code = kExitFailure;
        }
    } else {
        while (host.RunFrame()) {
        }
    }
    // The end of a run is the player leaving: paused, focus lost, then the state is kept.
    host.LeaveApp();
    // The dump needs a live session, so it comes before EndSession. The HasSession test covers a
    // script that left none, for instance through a restart that failed.
    if (!options.dumpPath.empty() && host.HasSession() && !WriteDump(host, options.dumpPath)) {
        code = kExitFailure;
    }
    host.EndSession();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    LaunchOptions options;
    std::string error;
    if (!LaunchOptions::Parse(args, options, error)) {
        std::fprintf(stderr, "lapyard: %s\n%s", error.c_str(), LaunchOptions::Usage().c_str());
        return kExitUsage;
    }
    if (options.showHelp) {
        std::printf("%s", LaunchOptions::Usage().c_str());
        return kExitOk;
    }
    Log::SetLevel(options.logLevel);
    if (!options.plotSpreadPath.empty()) {
        return Simulator::PlotSpread(options.plotSpreadPath, options.plotSpreadInputs);
    }
    if (options.simulateHours) {
        int code = Simulator::RunCommandLine(options);
        Log::SetFile("");
        SDL_Quit();
        return code;
    }
    int code = Run(options);
    Log::SetFile("");
    // Called after Run has returned, when its local host and platform are already destroyed and
    // can no longer use SDL.
    SDL_Quit();
    return code;
}

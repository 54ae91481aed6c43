// GameProcess: runs the real game binary headless with a script, in a scratch folder,
// and collects its exit code, its error output and its dump.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct GameRun {
    int exitCode = -1;
    std::string errors;
};

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lapyard-run-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        _Path = mkdtemp(buffer.data());
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_Path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string operator/(const std::string& name) const { return (_Path / name).string(); }
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(_Path / name, std::ios::binary) << text;
        return (_Path / name).string();
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::filesystem::path _Path;
};

// Scripted runs start past the guided tutorial and without idle hints, so that a script
// meets only what it asks for; a run that passes "--tutorial" itself chooses.
inline std::vector<std::string> WithTutorialChoice(std::vector<std::string> args) {
    for (const std::string& a : args) {
        if (a == "--tutorial") {
            return args;
        }
    }
    args.insert(args.end(), {"--tutorial", "past"});
    return args;
}

inline GameRun RunGame(const std::vector<std::string>& givenArgs, const std::string& errorFile) {
    const std::vector<std::string> args = WithTutorialChoice(givenArgs);
    pid_t pid = fork();
    if (pid == 0) {
        FILE* err = std::freopen(errorFile.c_str(), "w", stderr);
        (void)err;
        std::vector<char*> argv;
        std::string binary = LAPYARD_BINARY;
        argv.push_back(binary.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    GameRun run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.errors = ScratchFolder::Read(errorFile);
    return run;
}

// Runs `script` headless with the fixture scene; returns the parsed dump ("dump.json").
inline nlohmann::json RunScript(const ScratchFolder& dir, const std::string& script,
                                std::vector<std::string> extra, GameRun* outRun = nullptr) {
    std::string scriptPath = dir.Write("script.txt", script);
    std::vector<std::string> args{"--headless", "--fixtures", "--log-level", "warning",
                                  "--script",   scriptPath,   "--dump",      dir / "dump.json"};
    args.insert(args.end(), extra.begin(), extra.end());
    GameRun run = RunGame(args, dir / "errors.txt");
    if (outRun) {
        *outRun = run;
    }
    std::string text = ScratchFolder::Read(dir / "dump.json");
    return nlohmann::json::parse(text, nullptr, false);
}

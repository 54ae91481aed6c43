// GameChild: the real game binary as a child process that can be waited for or killed at
// any moment, started with posix_spawn so that it is safe from a test that runs several
// children from several threads. Also the runs of the real game (start-up scene, loading,
// board) with a save, a script and a dump.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameProcess.h"

extern char** environ;

class GameChild {
public:
    // Starts the binary with `args`; its error output goes to `errorFile`.
    GameChild(const std::vector<std::string>& args, const std::string& errorFile) {
        std::vector<std::string> all{LAPYARD_BINARY};
        const std::vector<std::string> chosen = WithTutorialChoice(args);
        all.insert(all.end(), chosen.begin(), chosen.end());
        std::vector<char*> argv;
        for (std::string& a : all) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&_Pid, all[0].c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            _Pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~GameChild() {
        if (_Pid > 0 && !_Reaped) {
            kill(_Pid, SIGKILL);
            Wait();
        }
    }
    GameChild(const GameChild&) = delete;
    GameChild& operator=(const GameChild&) = delete;

    bool Started() const { return _Pid > 0; }
    void Kill() {
        if (_Pid > 0 && !_Reaped) {
            kill(_Pid, SIGKILL);
        }
    }
    // True once the child has ended (it is then reaped).
    bool HasEnded() {
        if (_Pid <= 0 || _Reaped) {
            return true;
        }
        int status = 0;
        if (waitpid(_Pid, &status, WNOHANG) != _Pid) {
            return false;
        }
        _Reaped = true;
        _Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return true;
    }
    // Waits for the end; the exit code, or 128 + the signal that ended it.
    int Wait() {
        if (_Pid <= 0) {
            return -1;
        }
        if (!_Reaped) {
            int status = 0;
            while (waitpid(_Pid, &status, 0) < 0 && errno == EINTR) {
            }
            _Reaped = true;
            _Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        return _Status;
    }

private:
    pid_t _Pid = -1;
    bool _Reaped = false;
    int _Status = -1;
};

struct BoardRun {
    int exitCode = -1;
    std::string errors;
    nlohmann::json dump;
};

// Runs the real game headless with `script`, the save at `save` and `extra` flags; the
// script, the error output and the dump are kept in `dir` under `name`.
inline BoardRun RunBoard(const ScratchFolder& dir, const std::string& name,
                         const std::string& script, const std::string& save,
                         const std::vector<std::string>& extra = {}) {
    const std::string scriptPath = dir.Write(name + ".txt", script);
    const std::string dumpPath = dir / (name + ".json");
    std::filesystem::remove(dumpPath);
    std::vector<std::string> args{"--headless", "--log-level", "warning", "--script",
                                  scriptPath,   "--dump",      dumpPath};
    if (!save.empty()) {
        args.insert(args.end(), {"--save", save});
    }
    args.insert(args.end(), extra.begin(), extra.end());
    BoardRun run;
    {
        GameChild child(args, dir / (name + ".errors.txt"));
        run.exitCode = child.Wait();
    }
    run.errors = ScratchFolder::Read(dir / (name + ".errors.txt"));
    run.dump = nlohmann::json::parse(ScratchFolder::Read(dumpPath), nullptr, false);
    return run;
}

// The cells of the board in a dump, in play or not.
inline const nlohmann::json& BoardCells(const nlohmann::json& dump) {
    static const nlohmann::json none = nlohmann::json::array();
    if (!dump.is_object() || !dump.contains("board") || !dump["board"].is_object() ||
        !dump["board"].contains("board") || !dump["board"]["board"].contains("cells")) {
        return none;
    }
    return dump["board"]["board"]["cells"];
}

// Error lines of a run (the log marks them "[E]").
inline std::vector<std::string> ErrorLines(const std::string& errors) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < errors.size()) {
        std::size_t end = errors.find('\n', start);
        if (end == std::string::npos) {
            end = errors.size();
        }
        const std::string line = errors.substr(start, end - start);
        if (line.rfind("[E]", 0) == 0) {
            lines.push_back(line);
        }
        start = end + 1;
    }
    return lines;
}

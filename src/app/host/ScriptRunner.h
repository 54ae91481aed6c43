// ScriptRunner: plays an automation script against a GameHost, one command a line.
//
//   frames N · seconds S · pointer down|move|up X Y · tap X Y · drag X1 Y1 X2 Y2 ·
//   tap-ui NAME · key back|left|right|up|down|space · alert 0|1 · clock ±SECONDS ·
//   set-pref int|float|string KEY VALUE · action NAME VALUE · pause · resume ·
//   focus on|off · scene NAME · screenshot FILE · dump FILE · restart · quit
//
// The whole script is checked before the first command runs: an unknown command or a
// malformed line stops the run with its line number. Game modules add their own commands.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/host/Script.h"

class GameHost;

class ScriptRunner {
public:
    // Checks the arguments; returns an error text or "".
    using Validator = std::function<std::string(const std::vector<std::string>&)>;
    // Carries the command out; returns an error text or "".
    using Executor = std::function<std::string(GameHost&, const std::vector<std::string>&)>;

    explicit ScriptRunner(GameHost& host);

    void AddCommand(const std::string& name, Validator validate, Executor execute);
    bool HasCommand(const std::string& name) const { return _Commands.count(name) != 0; }

    // Checks every command; false with "LINE: message".
    bool Check(const std::vector<ScriptCommand>& script, std::string& error) const;
    // Runs the commands; stops at the first failing one with "LINE: message". `quit` ends
    // the run early (true).
    bool Run(const std::vector<ScriptCommand>& script, std::string& error);

    // Helpers for validators.
    static bool ParseInt(const std::string& text, long long& out);
    static bool ParseFloat(const std::string& text, double& out);

private:
    struct Command {
        Validator validate;
        Executor execute;
    };
    void AddBuiltins();

    GameHost& _Host;
    std::map<std::string, Command> _Commands;
};

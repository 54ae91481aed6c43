// ScriptFuzzInput: one fuzz input for the automation script reader.
//
// Beyond not crashing, a script that reads must survive being written back out: every
// argument quoted, one command a line. Reading that text again gives the same commands,
// so no argument can be split, merged or lost by the reader's quoting rules.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/host/Script.h"

class ScriptFuzzInput {
public:
    static std::string Check(std::string_view text) {
        std::vector<ScriptCommand> commands;
        std::string error;
        if (!Script::Parse(text, commands, error)) {
            return error.empty() ? "a refused script has no error text" : "";
        }
        int lastLine = 0;
        for (const ScriptCommand& command : commands) {
            if (command.line <= lastLine) {
                return "line numbers do not increase at line " + std::to_string(command.line);
            }
            lastLine = command.line;
        }
        std::vector<ScriptCommand> again;
        if (!Script::Parse(WriteBack(commands), again, error)) {
            return "the written-back script does not read: " + error;
        }
        if (again.size() != commands.size()) {
            return "the written-back script has " + std::to_string(again.size()) +
                   " commands instead of " + std::to_string(commands.size());
        }
        for (size_t i = 0; i < commands.size(); ++i) {
            if (again[i].name != commands[i].name || again[i].args != commands[i].args) {
                return "command " + std::to_string(i) + " changed when written back";
            }
        }
        return "";
    }

private:
    static std::string WriteBack(const std::vector<ScriptCommand>& commands) {
        std::string out;
        for (const ScriptCommand& command : commands) {
            out += Quoted(command.name);
            for (const std::string& arg : command.args) {
                out.append(" ").append(Quoted(arg));
            }
            out += "\n";
        }
        return out;
    }
    static std::string Quoted(const std::string& token) { return "\"" + token + "\""; }
};

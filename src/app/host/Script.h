// Script: the lines of an automation script, split into commands and their arguments.
// Blank lines and lines starting with '#' are skipped. Arguments are separated by
// spaces; double quotes keep spaces inside one argument.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
};

class Script {
public:
    // False with "LINE: message" for an unterminated quote.
    static bool Parse(std::string_view text, std::vector<ScriptCommand>& out, std::string& error);
    static bool Load(const std::string& path, std::vector<ScriptCommand>& out, std::string& error);
};

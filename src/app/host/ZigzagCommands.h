// ZigzagCommands: script commands for the zig-zag challenge and for waiting on the game.
//
//   turn                                  press the turn control for one frame
//   until PATH OP VALUE MAXSECONDS        run frames until the dump's field PATH (dotted,
//                                         as zigzag.state) compares to VALUE by OP
//                                         (== != < <= > >=); fails once MAXSECONDS of
//                                         frames ran without a match
#pragma once

#include <nlohmann/json.hpp>
#include <string>

class ScriptRunner;

class ZigzagCommands {
public:
    static void AddAll(ScriptRunner& runner);
    // Whether `field` compares to `value` by `op`: numbers as numbers, anything else as
    // its text. A missing field never matches.
    static bool Matches(const nlohmann::json& field, const std::string& op,
                        const std::string& value);
    // The field at the dotted path, or null.
    static const nlohmann::json* Field(const nlohmann::json& dump, const std::string& path);
};

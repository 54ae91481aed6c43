/*
 * Gives scripts a key press that takes one frame, and a way to run the game until a value in its
 * state dump meets a condition. The waiting command takes a fresh dump before each frame, follows
 * the dotted path with Field and lets Matches decide. Its checker admits just the operators
 * Compare handles, so IsOp and Compare have to change together.
 */
#include "app/host/ZigzagCommands.h"

#include <cmath>
#include <sstream>

#include "app/host/GameHost.h"
#include "app/host/ScriptRunner.h"
#include "platform/headless/ScriptedInput.h"

namespace {
bool IsOp(const std::string& op) {
    return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

template <class T>
bool Compare(const T& a, const std::string& op, const T& b) {
    if (op == "==")
        return a == b;
    if (op == "!=")
        return a != b;
    if (op == "<")
        return a < b;
    if (op == "<=")
        return a <= b;
    if (op == ">")
        return a > b;
    // Reached for ">=" but also for any unknown operator, so op should have passed IsOp.
    return a >= b;
}
}  // namespace

// The result points into dump and is valid only as long as dump lives. An empty path gives the
// dump itself. Arrays cannot be entered, as each step needs an object.
const nlohmann::json* ZigzagCommands::Field(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* at = &dump;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '.')) {
        if (!at->is_object() || !at->contains(part)) {
            return nullptr;
        }
        at = &(*at)[part];
    }
    return at;
}

bool ZigzagCommands::Matches(const nlohmann::json& field, const std::string& op,
                             const std::string& value) {
    double number = 0.0;
    // A number field with a value that is no number falls through to the text comparison at the
    // end. Text is ordered by character, so there "10" counts as less than "9".
    if (field.is_number() && ScriptRunner::ParseFloat(value, number)) {
        return Compare(field.get<double>(), op, number);
    }
    if (field.is_boolean()) {
        return Compare(std::string(field.get<bool>() ? "true" : "false"), op, value);
    }
    if (field.is_string()) {
        return Compare(field.get<std::string>(), op, value);
    }
    return Compare(field.dump(), op, value);
}

void ZigzagCommands::AddAll(ScriptRunner& runner) {
    runner.AddCommand(
        "turn",
        [](const std::vector<std::string>& a) {
            return a.empty() ? std::string() : std::string("turn takes no arguments");
        },
        [](GameHost& h, const std::vector<std::string>&) {
            ScriptedInput* input = h.platform().scriptedInput();
            if (!input) {
                return std::string("this run has no scripted input");
            }
            input->PressKey(KeyCode::Space);
            h.RunFrame();
            return std::string();
        });

    runner.AddCommand(
        "until",
        [](const std::vector<std::string>& a) {
            double seconds = 0.0;
            if (a.size() != 4 || !IsOp(a[1]) || !ScriptRunner::ParseFloat(a[3], seconds) ||
                seconds < 0.0) {
                return std::string("expected: until PATH ==|!=|<|<=|>|>= VALUE MAXSECONDS");
            }
            return std::string();
        },
        [](GameHost& h, const std::vector<std::string>& a) {
            double seconds = 0.0;
            ScriptRunner::ParseFloat(a[3], seconds);
            const double frame = h.options().frameSeconds.value_or(1.0 / 60.0);
            const long long most = std::llround(seconds / frame);
            // 2 seconds at 1/60 s make most 120: up to 121 dumps are tested with 120 frames
            // between them. A condition that already holds passes without running a frame, even
            // with 0 seconds.
            for (long long i = 0;; ++i) {
                const nlohmann::json dump = h.Dump();
                const nlohmann::json* field = Field(dump, a[0]);
                if (field && Matches(*field, a[1], a[2])) {
                    return std::string();
                }
                // A missing field is no error until here, since it may appear in a later frame.
                if (i >= most || h.QuitRequested()) {
                    return a[0] + " " + a[1] + " " + a[2] + " not met in " + a[3] + " s (it is " +
                           (field ? field->dump() : std::string("missing")) + ")";
                }
                h.RunFrame();
            }
        });
}

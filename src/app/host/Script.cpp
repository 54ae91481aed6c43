/*
 * Turns script text into a list of commands, each keeping its line number so that later errors can
 * point at it. Load reads the whole file and hands it to Parse. Parse cuts the text at newlines
 * and lets SplitLine break each remaining line into a name and arguments.
 */
#include "app/host/Script.h"

#include <fstream>
#include <sstream>

namespace {

bool SplitLine(std::string_view line, std::vector<std::string>& tokens) {
    std::string current;
    bool inQuotes = false;
    bool hasToken = false;
    for (char c : line) {
        if (c == '"') {
            inQuotes = !inQuotes;
            // Set on the quote itself, so "" gives an empty argument instead of vanishing.
            hasToken = true;
            continue;
        }
        if (!inQuotes && (c == ' ' || c == '\t')) {
            if (hasToken) {
                tokens.push_back(current);
                current.clear();
                hasToken = false;
            }
            continue;
        }
        current.push_back(c);
        hasToken = true;
    }
    if (hasToken) {
        tokens.push_back(current);
    }
    return !inQuotes;
}

}  // namespace

bool Script::Parse(std::string_view text, std::vector<ScriptCommand>& out, std::string& error) {
    out.clear();
    int lineNumber = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // Files are read as binary, so a Windows line end leaves a '\r' that would stick to the
        // last argument.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') {
            continue;
        }
        std::vector<std::string> tokens;
        if (!SplitLine(line.substr(first), tokens)) {
            error = std::to_string(lineNumber) + ": unterminated quote";
            return false;
        }
        ScriptCommand cmd;
        cmd.line = lineNumber;
        // front() needs a token, and there is one: the line starts with a non-blank character.
        cmd.name = tokens.front();
        cmd.args.assign(tokens.begin() + 1, tokens.end());
        out.push_back(std::move(cmd));
    }
    return true;
}

bool Script::Load(const std::string& path, std::vector<ScriptCommand>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script \"" + path + "\"";
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (!Parse(buffer.str(), out, error)) {
        // The error already starts with the line number, which makes this PATH:LINE: message.
        error = path + ":" + error;
        return false;
    }
    return true;
}

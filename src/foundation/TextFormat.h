// TextFormat: fills the indexed placeholders "{0}", "{1}"… of a translated text. Languages
// order the values as their grammar wants, so a placeholder may come before a lower one
// ("{1} … {0}") or repeat; every one is replaced wherever it stands. A placeholder without
// a value, and braces around anything but digits, stay as written.
#pragma once

#include <string>
#include <vector>

class TextFormat {
public:
    static std::string Format(const std::string& pattern, const std::vector<std::string>& args);
};

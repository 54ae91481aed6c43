/*
 * Stores the text in a string; empty text counts as none, and `out` is then left as it was.
 */
#include "platform/headless/ScriptedClipboard.h"

bool ScriptedClipboard::SetText(const std::string& text) {
    _Text = text;
    return true;
}

bool ScriptedClipboard::GetText(std::string& out) const {
    if (_Text.empty()) {
        return false;
    }
    out = _Text;
    return true;
}

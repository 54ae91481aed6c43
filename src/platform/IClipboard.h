// IClipboard: the system clipboard, for a text the player carries to another app or device
// (a saved game, say).
#pragma once

#include <string>

class IClipboard {
public:
    virtual ~IClipboard() = default;
    // False when the system refused the text.
    virtual bool SetText(const std::string& text) = 0;
    // False when the clipboard holds no text.
    virtual bool GetText(std::string& out) const = 0;
};

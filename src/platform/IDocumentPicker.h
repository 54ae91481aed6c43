// IDocumentPicker: where the player keeps a saved game outside the game. On a desktop (and
// headless) it is a file in the save's folder; a phone's own document picker goes behind
// the same two calls later.
#pragma once

#include <cstddef>
#include <string>

class IDocumentPicker {
public:
    enum class Result { Done, Missing, TooLarge, Failed };

    virtual ~IDocumentPicker() = default;
    // Writes the text as the document `name`, whole or not at all; `where` names the place
    // for the player.
    virtual Result Write(const std::string& name, const std::string& text, std::string& where) = 0;
    // Reads the document `name`; one of more than `maxBytes` is refused unread.
    virtual Result Read(const std::string& name, std::size_t maxBytes, std::string& text) = 0;
};

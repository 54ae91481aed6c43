// SaveNotice: tells the player, once, that their save could not be opened and was put
// aside (it is kept beside the new one). It waits for the first scene that can show a
// message, shows it there and goes away.
#pragma once

#include <string>

#include "engine/Component.h"

class Engine;
class MessageManager;

class SaveNotice : public Component {
public:
    std::string _Text;
    // The text in the player's language, read when the notice is shown (the language is
    // known only once the save is read); `_Text` stands in while it is empty. "{0}" in it
    // is replaced by `_Argument`.
    const std::string* _Translated = nullptr;
    std::string _Argument;

    // Creates the notice for this session; nothing when `text` is empty.
    static void Create(Engine& engine, const std::string& text);
    // The same with a text of the language tables: `translated` is one of its texts and
    // must outlive the notice; `fallback` is shown when that text is empty.
    static void CreateTranslated(Engine& engine, const std::string& translated,
                                 const std::string& fallback, const std::string& argument = "");

protected:
    void Update() override;
};

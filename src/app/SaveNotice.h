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

    // Creates the notice for this session; nothing when `text` is empty.
    static void Create(Engine& engine, const std::string& text);

protected:
    void Update() override;
};

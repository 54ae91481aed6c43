// MessageManager: the short pop-up message of the merge scene. A message stays for about
// one second of real time (it runs while the game is paused); a new message while one is
// showing replaces the text and counts the second again from the new message.
#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/sequence/Sequence.h"
#include "foundation/Singleton.h"

class UIMessageManager;

class MessageManager : public Singleton<MessageManager> {
public:
    static constexpr float SecondsPerUnit = 1.0f;

    Ref<UIMessageManager> _UiMessageManager;
    float _TimeDisable = 0.0f;  // display units left, one second each
    bool _IsEnableMessage = false;

    void ShowMessage(const std::string& text);
    // Shows the pop-up (the view's opening animation).
    void EnableHud();
    // Hides the pop-up at once.
    void DisableHud();

    // The text shown now, or "" when no message is up.
    std::string ShownMessage() const;

private:
    Sequence Countdown();

    SequenceHandle _Countdown;
};

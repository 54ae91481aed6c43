// LanguageListener: a panel's subscription to changes of language on the board's event
// bus. The panel starts it when it starts and stops it when it is destroyed; stopping
// removes exactly the callback that was registered, and does nothing when none was.
#pragma once

#include <functional>

#include "foundation/ActionCallback.h"

class LanguageListener {
public:
    // Calls `refresh` on every change of language from now on. False (and nothing
    // registered) when the scene has no event bus.
    bool Listen(std::function<void()> refresh);
    void Stop();
    bool IsListening() const { return _Listening; }

private:
    ActionCallback _Callback;
    bool _Listening = false;
};

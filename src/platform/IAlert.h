// IAlert: the platform's own two-button alert (the exit question of the back key).
//
// Show never blocks the game's logic on its answer: the choice arrives through the
// callback, with the index of the pressed button (0 or 1). A backend may show the alert
// and answer at once (a desktop message box blocks until it is closed), or keep it open
// across frames until the player answers. An alert closed without a choice (its window
// closed, or the platform could not show it) calls nothing.
#pragma once

#include <array>
#include <functional>
#include <string>

struct AlertRequest {
    std::string title;
    std::string message;
    std::array<std::string, 2> buttons;  // index 0 first
};

class IAlert {
public:
    using Choice = std::function<void(int buttonIndex)>;

    virtual ~IAlert() = default;
    virtual void Show(const AlertRequest& request, Choice onChoice) = 0;
};

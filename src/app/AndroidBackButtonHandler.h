// AndroidBackButtonHandler: when the back key is released, the platform's two-button
// alert asks whether to leave; the first button quits the app, the other does nothing.
// While its question is open, further back presses ask nothing more.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"

class AndroidBackButtonHandler : public Component {
public:
    std::string title = "Exit Game";
    std::string message = "Are you sure you want to exit?";
    std::string yesButton = "Yes";
    std::string noButton = "No";

    // Asks the question (what the back key does).
    void AskToExit();
    bool IsAsking() const { return *_Asking; }

protected:
    void Update() override;

private:
    // Shared with the alert's answer, which may come after this handler is gone.
    std::shared_ptr<bool> _Asking = std::make_shared<bool>(false);
};

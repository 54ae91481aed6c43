#include "engine/ui/UIButton.h"

#include <utility>

void UIButton::AddListener(std::function<void()> operation) {
    onClick.push_back(std::move(operation));
}

void UIButton::Click() {
    // An operation may rebind or destroy the button: run the list as it was.
    std::vector<std::function<void()>> operations = onClick;
    for (const auto& operation : operations) {
        if (operation) {
            operation();
        }
    }
}

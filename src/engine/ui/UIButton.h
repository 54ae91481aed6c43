// UIButton: runs its onClick operations when a finger presses and lifts over it.
// The object is named after the operation the press calls ("GameManager.MainBuyCar").
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/UISelectable.h"

class UIButton : public UISelectable {
public:
    std::vector<std::function<void()>> onClick;

    void AddListener(std::function<void()> operation);
    void RemoveAllListeners() { onClick.clear(); }
    // Runs the operations as a click does, whether or not the button is interactable.
    void Click();

protected:
    void OnClick() override { Click(); }
};

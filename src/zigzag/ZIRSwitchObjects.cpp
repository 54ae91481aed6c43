/*
 * Shows one entry of a list at start and stores the number of the next.
 */
#include "zigzag/ZIRSwitchObjects.h"

#include "engine/Engine.h"

void ZIRSwitchObjects::Start() {
    const int count = static_cast<int>(switchObjects.size());
    if (count == 0) {
        return;
    }
    int index = engine().prefs().GetInt(switchKey, 0);
    if (index < 0 || index >= count) {
        index = 0;
    }
    _Shown = index;
    for (int i = 0; i < count; ++i) {
        if (GameObject* variant = switchObjects[i].get()) {
            variant->SetActive(i == index);
        }
    }
    // With three variants, index 2 stores (2 + 1) % 3 = 0.
    engine().Guarded([&] { engine().prefs().SetInt(switchKey, (index + 1) % count); });
}

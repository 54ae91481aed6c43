// ZIRSwitchObjects: each visit of the scene shows the next of its variants (the next time
// of day): at start only the entry stored under `switchKey` is shown, and the one after it
// (back to the first after the last) is stored for the next visit. A stored number outside
// the list, from an older list or a damaged save, starts again at the first.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

class ZIRSwitchObjects : public Component {
public:
    std::vector<Ref<GameObject>> switchObjects;
    std::string switchKey = "TimesOfDay";

    int shown() const { return _Shown; }

protected:
    void Start() override;

private:
    int _Shown = -1;
};

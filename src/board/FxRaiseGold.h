// FxRaiseGold: the floating coin amount of a lap pay-out, a pooled text (pool FxRaiseGold)
// that rises one unit in half a second and then goes back to its pool.
#pragma once

#include <string>

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/Object.h"

class TextMesh;

class FxRaiseGold : public Component {
public:
    static constexpr float RiseHeight = 1.0f;
    static constexpr float RiseDuration = 0.5f;

    Ref<TextMesh> _Text;

    // Takes a text from the pool and shows `value` at `position`; nothing without one.
    static FxRaiseGold* Show(const Component& caller, const Vec3& position,
                             const std::string& value);

    void Play(const Vec3& position, const std::string& value);

protected:
    void Awake() override;
};

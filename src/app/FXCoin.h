// FXCoin: a floating amount in the world (the coins a car just earned). It rises one
// unit in half a second from where it was put and then goes back to its pool.
#pragma once

#include <string>

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "foundation/PoolEnums.h"

class TextMesh;

class FXCoin : public Component {
public:
    static constexpr float RiseHeight = 1.0f;
    static constexpr float RiseSeconds = 0.5f;

    Ref<TextMesh> _TextCoins;
    PoolEnums::PoolId _PoolId = PoolEnums::PoolId::FxRaiseGold;

    void Enable(const Vec3& position, const std::string& value);
};

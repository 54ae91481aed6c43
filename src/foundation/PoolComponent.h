// PoolComponent: put on a pooled effect. While its object is shown and `duration` is at
// least 0.01 s, a timer returns the object to its pool after `duration` seconds of game
// time; hiding the object stops the timer. A shorter duration leaves the return to the
// effect's user.
#pragma once

#include "engine/Component.h"
#include "foundation/PoolEnums.h"

class PoolComponent : public Component {
public:
    PoolEnums::PoolId poolID = PoolEnums::PoolId::None;
    float duration = 0.0f;

    PoolComponent();

    // Back into the pool at once.
    void ReturnPools();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

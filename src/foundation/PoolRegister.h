// PoolRegister: a pool source placed in a scene. At creation it makes the designer's
// number of copies of each row's template under itself and hands them to the pool manager
// hidden, then registers, so rows that may grow can make more copies on demand. At
// destruction it unregisters and destroys the idle copies of its pools.
//
// The scene's PoolManager must exist before a register is created.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Template.h"
#include "foundation/PoolEnums.h"

class GameObject;

class PoolRegister : public Component {
public:
    struct PoolData {
        PoolEnums::PoolId poolID = PoolEnums::PoolId::None;
        Template poolTemplate;
        int quantity = 0;
        bool IsExpand = false;
    };

    std::vector<PoolData> poolData;

    PoolRegister() = default;
    explicit PoolRegister(std::vector<PoolData> rows) : poolData(std::move(rows)) {}

    // A new copy for the first row of `poolID`, made under this register; null when there
    // is no such row or it may not grow.
    GameObject* MakeCopy(PoolEnums::PoolId poolID);

protected:
    void Awake() override;
    void OnDestroy() override;
};

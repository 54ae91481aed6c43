// FxTemplates: the pooled effects of the reward flights — the coin and diamond icons that
// fly to the counters, the firework they burst in, and the floating amount text — as
// pool rows for the scene's PoolRegister.
#pragma once

#include <vector>

#include "engine/Template.h"
#include "foundation/PoolRegister.h"

class FxTemplates {
public:
    static constexpr float IconSize = 0.7f;  // world units
    static constexpr float FireworkSeconds = 0.8f;
    static constexpr int IconSortingOrder = 60;

    static Template CoinIcon();
    static Template DiamondIcon();
    static Template Firework();
    static Template FloatingCoins();

    // Rows for pools FxItem_Coins, FxItem_Diamond and FxExplose_Firework (growing on
    // demand); FxRaiseGold too when `withFloatingCoins`.
    static std::vector<PoolRegister::PoolData> PoolRows(bool withFloatingCoins = false);
};

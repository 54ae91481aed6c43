// PremiumFeaturesManager: the designer switch of the racing scene that shows the
// leaderboard button and allows the share panel.
#pragma once

#include "engine/Component.h"

class PremiumFeaturesManager : public Component {
public:
    bool enablePremiumFeatures = true;

    // The scene's switch; on when the scene has none.
    static bool Enabled();
};

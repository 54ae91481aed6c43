/*
 * Finds the scene's switch afresh on each call; no engine also counts as on.
 */
#include "racing/PremiumFeaturesManager.h"

#include "engine/Engine.h"

bool PremiumFeaturesManager::Enabled() {
    Engine* engine = Engine::Current();
    const auto* found = engine ? engine->FindObjectOfType<PremiumFeaturesManager>() : nullptr;
    return !found || found->enablePremiumFeatures;
}

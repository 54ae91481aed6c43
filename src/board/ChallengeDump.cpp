/*
 * Collects what the challenges have left in the preference store, and which challenge scenes are
 * registered, into one JSON object. Without a store or an engine the values that depend on it
 * become null, whereas an absent key reads as 0.
 */
#include "board/ChallengeDump.h"

#include "app/SceneEnums.h"
#include "board/ChallengeLaunch.h"
#include "engine/Engine.h"
#include "foundation/PlayerData.h"
#include "platform/IPreferenceStore.h"

namespace {
// Reads the raw pair instead of going through ChallengeLaunch::ReadCoins, so a pair that method
// would refuse still shows up.
nlohmann::json Waiting(const IPreferenceStore* store, const char* coinKey, const char* unitKey) {
    if (!store) {
        return nullptr;
    }
    return {{"value", store->GetFloat(coinKey, 0.0f)}, {"unit", store->GetInt(unitKey, 0)}};
}

nlohmann::json Built(SceneEnums::SceneID id) {
    Engine* engine = Engine::Current();
    if (!engine) {
        return nullptr;
    }
    return engine->scenes().HasScene(SceneEnums::GetSceneString(id));
}
}  // namespace

nlohmann::json ChallengeDump() {
    const IPreferenceStore* store = PlayerData::Store();
    nlohmann::json out;
    const std::string& last = ChallengeLaunch::LastVisited();
    // Both branches are wrapped because the conditional operator needs one common type.
    out["lastVisited"] = last.empty() ? nlohmann::json(nullptr) : nlohmann::json(last);
    out["racing"] = Waiting(store, ChallengeLaunch::RacingCoinKey, ChallengeLaunch::RacingUnitKey);
    out["mode3"] = Waiting(store, ChallengeLaunch::Mode3CoinKey, ChallengeLaunch::Mode3UnitKey);
    out["gems"] = store ? nlohmann::json(store->GetInt(ChallengeLaunch::GemScoreKey, 0))
                        : nlohmann::json(nullptr);
    out["flightPending"] = PlayerData::HasFlightTime;
    out["built"] = {{"racing", Built(SceneEnums::SceneID::ChallengeMain)},
                    {"swing", Built(SceneEnums::SceneID::Mode2)},
                    {"zigzag", Built(SceneEnums::SceneID::Mode3)}};
    return out;
}

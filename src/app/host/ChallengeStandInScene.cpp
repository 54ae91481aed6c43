/*
 * Registers a small scene under each challenge name that has none yet. RegisterAll binds the name
 * into the build callback, Build hands it to a single component, and that component pays out by
 * the name when it starts and then waits before loading the board. The amounts are read from the
 * preferences, and the coins and gems go back there.
 */
#include "app/host/ChallengeStandInScene.h"

#include "app/SceneEnums.h"
#include "board/ChallengeLaunch.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/Waits.h"
#include "foundation/PlayerData.h"
#include "platform/IPreferenceStore.h"

namespace {

class ChallengeStandIn : public Component {
public:
    // Must be set before Start runs, because it selects the payout; a name that is neither Mode2
    // nor ChallengeMain is paid as Mode3.
    std::string _SceneName;

protected:
    void Start() override {
        PayOut();
        StartSequence(ReturnToBoard());
    }

private:
    void PayOut() {
        IPreferenceStore& prefs = engine().prefs();
        const std::string racing = SceneEnums::GetSceneString(SceneEnums::SceneID::ChallengeMain);
        const std::string swing = SceneEnums::GetSceneString(SceneEnums::SceneID::Mode2);
        const double coin = prefs.GetFloat(ChallengeStandInScene::CoinKey, 12.5f);
        const int unit = prefs.GetInt(ChallengeStandInScene::UnitKey, 2);
        if (_SceneName == swing) {
            const int gems = prefs.GetInt(ChallengeStandInScene::GemsKey, 3);
            // Gems add to what is already waiting: 4 stored and 3 earned make 7.
            prefs.SetInt(ChallengeLaunch::GemScoreKey,
                         prefs.GetInt(ChallengeLaunch::GemScoreKey, 0) + gems);
            PlayerData::HasFlightTime = true;
        } else if (_SceneName == racing) {
            ChallengeLaunch::AddCoins(prefs, ChallengeLaunch::RacingCoinKey,
                                      ChallengeLaunch::RacingUnitKey, coin, unit);
        } else {
            ChallengeLaunch::AddCoins(prefs, ChallengeLaunch::Mode3CoinKey,
                                      ChallengeLaunch::Mode3UnitKey, coin, unit);
        }
    }

    Sequence ReturnToBoard() {
        co_await WaitForSeconds(engine().prefs().GetFloat(ChallengeStandInScene::SecondsKey, 1.0f));
        engine().scenes().LoadScene(SceneEnums::GetSceneString(SceneEnums::SceneID::SceneDev));
    }
};

}  // namespace

void ChallengeStandInScene::RegisterAll(Engine& engine) {
    const SceneEnums::SceneID challenges[] = {
        SceneEnums::SceneID::ChallengeMain, SceneEnums::SceneID::Mode2, SceneEnums::SceneID::Mode3};
    for (SceneEnums::SceneID id : challenges) {
        const std::string name = SceneEnums::GetSceneString(id);
        // A scene already registered under the name is kept, so real challenges have to be
        // registered before this call.
        if (engine.scenes().HasScene(name)) {
            continue;
        }
        // The name is captured by value because the loop's string is gone by the time the scene is
        // built.
        engine.scenes().Register(name, [name](Engine& e, Scene& scene) { Build(e, scene, name); });
    }
}

void ChallengeStandInScene::Build(Engine& engine, Scene&, const std::string& name) {
    GameObject& camera = engine.CreateObject("Camera");
    camera.transform().SetPosition({0, 0, -10});
    camera.AddComponent<Camera>();
    engine.CreateObject("ChallengeStandIn").AddComponent<ChallengeStandIn>()->_SceneName = name;
}

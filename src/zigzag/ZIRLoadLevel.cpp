/*
 * Each exit first checks or sets `_Leaving`, plays the load sound where it has one, and ends in
 * LoadNow, the one place that loads a scene. The delayed exits reach their target through a
 * sequence. The two rewarded exits split in half: the button method asks for the advertisement,
 * and the completion does the work and leaves. Score and payout are read from the game controller
 * before the load.
 */
#include "zigzag/ZIRLoadLevel.h"

#include "app/SceneEnums.h"
#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/sequence/Waits.h"
#include "foundation/ApplicationManager.h"
#include "services/AppInfo.h"
#include "services/ReziAdManager.h"
#include "services/VivoruDirer.h"
#include "zigzag/ZIRGameController.h"

namespace {
constexpr const char* StartCoinKey = "Mode3StartCoin";

std::string Board() {
    return SceneEnums::GetSceneString(SceneEnums::SceneID::SceneDev);
}
}  // namespace

void ZIRLoadLevel::PlayLoadSound() const {
    if (!soundLoad) {
        return;
    }
    GameObject* source = engine().FindWithTag(soundSourceTag);
    if (AudioSource* audio = source ? source->GetComponent<AudioSource>() : nullptr) {
        audio->PlayOneShot(soundLoad);
    }
}

void ZIRLoadLevel::CreateTransition() {
    transition.Instantiate(engine());
}

// Puts the time scale back itself, which is what BackToMain and the advertisement completions rely
// on when they come straight here.
void ZIRLoadLevel::LoadNow(const std::string& scene) {
    std::string target = scene;
    if (!engine().scenes().HasScene(target)) {
        Log::Warning("[Zigzag] \"" + scene + "\" is not in this build; back to the board.");
        target = Board();
    }
    Time::SetTimeScale(1.0f);
    engine().scenes().LoadScene(target);
}

// `_Leaving` is set before the sequence starts, so a second press during `loadDelay` adds no
// second sound, transition or load.
void ZIRLoadLevel::LoadLevel() {
    if (_Leaving) {
        return;
    }
    _Leaving = true;
    Time::SetTimeScale(1.0f);
    PlayLoadSound();
    CreateTransition();
    StartSequence(LoadAfter(levelName, loadDelay));
}

// Opening a link does not leave the scene, so `_Leaving` is neither checked nor set.
void ZIRLoadLevel::LoadURL() {
    Time::SetTimeScale(1.0f);
    PlayLoadSound();
    StartSequence(OpenAfter(urlName, loadDelay));
}

// Takes the name by value: the coroutine keeps its own copy across the wait, where a reference
// could dangle. OpenAfter does the same.
Sequence ZIRLoadLevel::LoadAfter(std::string scene, float delay) {
    if (delay > 0.0f) {
        co_await WaitForSeconds(delay);
    }
    LoadNow(scene);
}

Sequence ZIRLoadLevel::OpenAfter(std::string url, float delay) {
    if (delay > 0.0f) {
        co_await WaitForSeconds(delay);
    }
    AppInfo::OpenURL(url);
}

void ZIRLoadLevel::RestartLevel() {
    if (_Leaving) {
        return;
    }
    Time::SetTimeScale(1.0f);
    PlayLoadSound();
    ReziAdManager* ads = ReziAdManager::instance();
    // With no advertisement ready the player is told and `_Leaving` is still false, so the other
    // buttons keep working.
    if (!ads || !ads->IsRewardedAdReady()) {
        if (ApplicationManager* app = ApplicationManager::Instance()) {
            app->AlertNoAdsAvailable();
        }
        return;
    }
    _Leaving = true;
    CreateTransition();
    // The completion may run after this component is gone; the handle then gives null and nothing
    // happens.
    Ref<ZIRLoadLevel> self(this);
    ads->ShowRewardedAd(RestartEvent, [self] {
        if (ZIRLoadLevel* exit = self.get()) {
            exit->ExecuteRestartLevel();
        }
    });
    // An advertisement that was skipped or failed reports nothing: the panel stays usable.
    _Leaving = false;
}

// Stores the score under `StartCoinKey` before loading, as the controller belongs to the run being
// left. Without a controller, 0 is stored and the run still restarts.
void ZIRLoadLevel::ExecuteRestartLevel() {
    ZIRGameController* game = ZIRGameController::Instance();
    if (!game) {
        Log::Info("Zigzag.ZIRGameController.Instance == null");
    }
    const int score = game ? game->score : 0;
    Log::Info("Zigzag.ZIRGameController.Instance.score:" + std::to_string(score));
    engine().Guarded([&] { engine().prefs().SetInt(StartCoinKey, score); });
    VivoruDirer::RecordEvent(RestartEvent);
    LoadNow(SceneEnums::GetSceneString(SceneEnums::SceneID::Mode3));
}

void ZIRLoadLevel::BackToMain() {
    if (_Leaving) {
        return;
    }
    _Leaving = true;
    VivoruDirer::RecordEvent("BackMode3");
    LoadNow(Board());
}

// Leaves `_Leaving` unset while the advertisement runs, because BackDoubleCoin returns early when
// it is set. Setting it here would lose the reward.
void ZIRLoadLevel::BtnBackDoubleCoin() {
    if (_Leaving) {
        return;
    }
    Time::SetTimeScale(1.0f);
    PlayLoadSound();
    ReziAdManager* ads = ReziAdManager::instance();
    if (!ads || !ads->IsRewardedAdReady()) {
        if (ApplicationManager* app = ApplicationManager::Instance()) {
            app->AlertNoAdsAvailable();
        }
        return;
    }
    Ref<ZIRLoadLevel> self(this);
    ads->ShowRewardedAd(DoubleCoinEvent, [self] {
        if (ZIRLoadLevel* exit = self.get()) {
            exit->BackDoubleCoin();
        }
    });
}

// The flag also makes this run once: a repeated completion, or one arriving after another exit was
// taken, pays nothing.
void ZIRLoadLevel::BackDoubleCoin() {
    if (_Leaving) {
        return;
    }
    _Leaving = true;
    // Only this run's win is doubled: coins still waiting from earlier wins stay as they are,
    // and a lost run has nothing to double.
    if (ZIRGameController* game = ZIRGameController::Instance()) {
        game->DoubleRunPayout();
    }
    VivoruDirer::RecordEvent("Reward2Mode3");
    LoadNow(Board());
}

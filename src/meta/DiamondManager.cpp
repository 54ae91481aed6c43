/*
 * Turns the stored moment of the last reward into the wait shown on the shop panel. RefreshTime
 * has ShowTime derive the remaining seconds, then restarts IUpdate, whose Tick lowers a cached
 * count. That count serves the display only; RemainingSeconds goes back to the stored moment
 * whenever it is asked. EnableHud and DisableHud mirror each other in registering the dialog and
 * covering the board.
 */
#include "meta/DiamondManager.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/sequence/Waits.h"
#include "foundation/ApplicationManager.h"
#include "foundation/Helper.h"
#include "foundation/PlayerData.h"
#include "meta/BoardCover.h"
#include "meta/UIDiamondManager.h"
#include "meta/UIGameManager.h"
#include "platform/DateTime.h"
#include "services/ReziAdManager.h"

namespace {
// Now at the whole second the save keeps moments at, so that a reward stored this very
// second has waited 0 s, not a fraction that would already eat into the first second.
DateTime NowToTheSecond() {
    const DateTime now = Helper::GetUtcTime();
    // Division rounds toward zero, so a negative remainder takes one more second off to round
    // down: 1500 ms gives 1, and -1500 ms gives -1 - 1 = -2.
    return DateTime::FromUnixSeconds(now.UnixMilliseconds() / 1000 -
                                     (now.UnixMilliseconds() % 1000 < 0 ? 1 : 0));
}
}  // namespace

void DiamondManager::OnSingletonAwake() {
    if (UIDiamondManager* ui = _UiDiamondManager.get()) {
        ui->Init();
    }
    // Set before the sequence starts, because IUpdate's loop ends as soon as it finds the flag
    // false.
    IsUpdate = true;
    _Timer = StartSequence(IUpdate());
}

void DiamondManager::Start() {
    UIGameManager* hud = UIGameManager::Instance();
    // An opener already in place is kept. The one set below looks the manager up at each call, so
    // it does nothing once the manager is gone.
    if (!hud || hud->_Panels.diamondsShop) {
        return;
    }
    hud->_Panels.diamondsShop = [] {
        if (DiamondManager* manager = DiamondManager::Instance()) {
            manager->EnableHud();
        }
    };
}

void DiamondManager::OnSingletonDestroy() {
    IsUpdate = false;
}

void DiamondManager::OnApplicationPause(bool paused) {
    if (!paused) {
        RefreshTime();
    }
}

Sequence DiamondManager::IUpdate() {
    while (IsUpdate) {
        // The wait comes before the step; the other way round, a fresh countdown would lose its
        // first second at once.
        co_await WaitForSeconds(1.0f);
        Tick();
    }
}

void DiamondManager::EnableHud() {
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->SetDialog(*this);
    }
    if (UIDiamondManager* ui = _UiDiamondManager.get()) {
        ui->EnableHud();
    }
    BoardCover::Cover();
    RefreshTime();
    IsEnable = true;
}

void DiamondManager::DisableHud() {
    // Closing twice (the close button, then another panel taking over) must not hand the
    // level header back over another panel or ask for more interstitials.
    if (!IsEnable) {
        return;
    }
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->UnSetDialog(*this);
    }
    if (UIDiamondManager* ui = _UiDiamondManager.get()) {
        ui->DisableHud();
    }
    BoardCover::Uncover();
    IsEnable = false;
    if (ReziAdManager* ads = ReziAdManager::instance()) {
        ads->ShowInterstitialAd();
    }
}

void DiamondManager::RefreshTime() {
    ShowTime();
    if (IsUpdate && isActiveAndEnabled()) {
        // Without the stop, two timers would run and the shown time would fall by two each second.
        StopSequence(_Timer);
        _Timer = StartSequence(IUpdate());
    }
}

void DiamondManager::ShowTime() {
    const int remaining = RemainingSeconds();
    _TimeForWaiting = remaining;
    _IsReadyUpdate = remaining > 0;
    if (UIDiamondManager* ui = _UiDiamondManager.get()) {
        ui->UpdateTime(remaining > 0, Helper::ConvertToTime(remaining));
    }
}

void DiamondManager::Tick() {
    if (!_IsReadyUpdate || !IsEnable) {
        return;
    }
    // Zero is shown for one step before the wait is checked again: from 2, the steps show 1, then
    // 0, and the third calls ShowTime. If the stored moment still leaves time, ShowTime sets the
    // countdown going again.
    if (_TimeForWaiting <= 0) {
        _IsReadyUpdate = false;
        _TimeForWaiting = 0;
        ShowTime();
        return;
    }
    _TimeForWaiting -= 1;
    if (UIDiamondManager* ui = _UiDiamondManager.get()) {
        ui->UpdateTime(true, Helper::ConvertToTime(_TimeForWaiting));
    }
}

double DiamondManager::SecondsSinceLastReward() {
    const DateTime now = NowToTheSecond();
    DateTime last;
    if (!DateTime::TryParse(PlayerData::_LastTimeWatchAdsForFreeDiamonds, last)) {
        // An unreadable moment counts as never, as the first start's default does.
        Log::Warning("[Diamond Shop] The stored moment of the last free diamonds (\"" +
                     PlayerData::_LastTimeWatchAdsForFreeDiamonds + "\") is unreadable.");
        return CoolDownSeconds;
    }
    if (last > now) {
        Log::Warning("[Diamond Shop] The last free diamonds lie in the future (" +
                     PlayerData::_LastTimeWatchAdsForFreeDiamonds + "); counting from now.");
        // Stored as well as answered: otherwise each later call would meet the same future moment,
        // answer 0 again and hold the wait at its full length until the clock caught up.
        PlayerData::_LastTimeWatchAdsForFreeDiamonds = now.ToText();
        if (Engine* engine = Engine::Current()) {
            engine->Guarded([] { PlayerData::SaveLastTimeWatchAdsForFreeDiamonds(); });
        } else {
            PlayerData::SaveLastTimeWatchAdsForFreeDiamonds();
        }
        return 0.0;
    }
    return now.SecondsSince(last);
}

int DiamondManager::RemainingSeconds() {
    // A reward 45 s ago leaves 120 - 45 = 75; one 300 s ago gives -180, raised to 0. Asking can
    // also write to the save, since a future moment is corrected on the way.
    const double remaining = std::max(0.0, CoolDownSeconds - SecondsSinceLastReward());
    return static_cast<int>(std::min<double>(CoolDownSeconds, std::trunc(remaining)));
}

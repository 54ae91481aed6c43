/*
 * Runs the reward effects and the player's progress: icon flights, experience and levels, and the
 * timed coin multiplier. The two InstanceFx icon calls differ only in the settings they hand to
 * Fly, which launches the icons and calls the completion once the last one lands. SetExp adds
 * experience and goes through LevelUp when the threshold is met, which then refreshes the HUD, the
 * level parameters and the board. SetMultiRewardCoins stores the period first and then tells
 * listeners that earnings changed.
 */
#include "app/GameActionManager.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "app/AudioEnums.h"
#include "app/SoundManagerExtension.h"
#include "board/GameManager.h"
#include "engine/Engine.h"
#include "engine/tween/Tweens.h"
#include "foundation/ActionManagerExtension.h"
#include "foundation/ApplicationManager.h"
#include "foundation/ComfortOptions.h"
#include "foundation/Contains.h"
#include "foundation/GameConfig.h"
#include "foundation/GameData.h"
#include "foundation/Helper.h"
#include "foundation/PlayerData.h"
#include "foundation/PoolExtension.h"
#include "meta/EquipmentManager.h"
#include "meta/EquipmentPeriod.h"
#include "meta/UIGameManager.h"
#include "platform/IRandom.h"
#include "platform/PreferenceBatch.h"
#include "services/VivoruDirer.h"

namespace {
constexpr const char* kMultiRewardCoinsKey = "multi_reward_coins";

// The extra earnings multiplier of a running x5-coins period: the equipment's value, or
// the designer's value when the scene has no equipment.
float MultiRewardCoinsValue() {
    if (const EquipmentManager* equipment = EquipmentManager::Instance()) {
        return equipment->GetPercents(EquipmentEnums::AbilityId::MultiRewardCoins);
    }
    return GameData::Assets().equipment.multiRewardCoins.Value;
}

// One flight of icons: the completion runs when the last icon that really flies lands.
struct FlightState {
    // Counts icons that have been launched and not yet landed. The state is shared by the tween
    // callbacks, which outlive the call to Fly.
    int remaining = 0;
    GameActionManager::Completed onCompleted;
};
}  // namespace

void GameActionManager::InstanceFxDiamonds(const Vec3& start, const Vec3& end, int quantity,
                                           Completed onCompleted) {
    Flight flight{static_cast<int>(PoolEnums::PoolId::FxItem_Diamond),
                  static_cast<int>(AudioEnums::SoundId::Diamonds),
                  DiamondScaleSeconds,
                  DiamondPauseSeconds,
                  DiamondMoveSeconds,
                  false};
    // Limits the icons, not the reward: a larger quantity still shows at most MaxDiamondIcons, and
    // a negative one shows none.
    Fly(flight, start, end, std::clamp(quantity, 0, MaxDiamondIcons), std::move(onCompleted));
}

void GameActionManager::InstanceFxCoins(const Vec3& start, const Vec3& end, int quantity,
                                        Completed onCompleted) {
    Flight flight{static_cast<int>(PoolEnums::PoolId::FxItem_Coins),
                  static_cast<int>(AudioEnums::SoundId::Coins),
                  CoinScaleSeconds,
                  CoinPauseSeconds,
                  CoinMoveSeconds,
                  true};
    Fly(flight, start, end, std::max(quantity, 0), std::move(onCompleted));
}

void GameActionManager::Fly(const Flight& flight, const Vec3& start, const Vec3& end, int count,
                            Completed onCompleted) {
    auto state = std::make_shared<FlightState>();
    state->onCompleted = std::move(onCompleted);
    if (ComfortOptions::ReducedMotion()) {
        // Nothing flies: the amount is credited at once.
        count = 0;
    }
    const auto poolId = static_cast<PoolEnums::PoolId>(flight.poolId);
    const auto soundId = static_cast<AudioEnums::SoundId>(flight.soundId);
    // The tweens can finish after this manager or an icon is destroyed, so the callbacks hold
    // references they can test instead of plain pointers.
    Ref<GameActionManager> self = this;
    for (int i = 0; i < count; ++i) {
        GameObject* icon = PoolExtension::GetPool(*this, poolId, true);
        // An icon the pool cannot supply is left out of the count, so the completion does not wait
        // for it.
        if (!icon) {
            continue;
        }
        state->remaining += 1;
        _IconsInFlight += 1;
        IRandom& random = engine().random();
        // Each axis is drawn on its own, so the icons scatter over a square with sides of twice
        // ScatterRadius centred on the start, not over a circle.
        float dx = random.Range(-ScatterRadius, ScatterRadius);
        float dy = random.Range(-ScatterRadius, ScatterRadius);
        Transform& t = icon->transform();
        // A reused icon may still have tweens from its last flight, which would fight the new ones
        // over position and scale.
        Tweens::KillTarget(&t);
        t.SetPosition({start.x + dx, start.y + dy, 0.0f});
        t.SetLocalScale(Vec3::Zero());
        Ref<GameObject> iconRef = icon;
        // The icons pop up one after another: the first has no delay and the fourth waits three
        // times StaggerSeconds. The move is created only when the growth has finished, so its
        // pause counts from that moment.
        Tweens::DOScale(t, 1.0f, flight.scaleSeconds)
            .SetDelay(static_cast<float>(i) * StaggerSeconds)
            .SetEase(Ease::InBack)
            .OnComplete([=] {
                GameObject* flying = iconRef.get();
                if (!flying) {
                    return;
                }
                Tweens::DOMove(flying->transform(), end, flight.moveSeconds)
                    .SetDelay(flight.pauseSeconds)
                    .SetEase(Ease::InBack)
                    .OnComplete([=] {
                        GameActionManager* manager = self.get();
                        GameObject* landed = iconRef.get();
                        if (!manager || !landed) {
                            return;
                        }
                        manager->_IconsInFlight -= 1;
                        // Read before the icon goes back to the pool, since from then on it may be
                        // reused elsewhere.
                        Vec3 at = landed->transform().position();
                        PoolExtension::SetPool(*manager, poolId, *landed);
                        manager->InstanceFxFireWork(at);
                        if (flight.shakeCoins) {
                            if (GameManager* board = GameManager::Instance()) {
                                board->ShakeCoins();
                            }
                        }
                        SoundManagerExtension::PlayAudioSound(*manager, soundId);
                        state->remaining -= 1;
                        if (state->remaining == 0 && state->onCompleted) {
                            // Moved out and cleared before the call, so the completion cannot run
                            // twice, even if it starts another flight.
                            Completed done = std::move(state->onCompleted);
                            state->onCompleted = nullptr;
                            done();
                        }
                    });
            });
    }
    // True here only when no icon was launched, through a zero count, reduced motion or an empty
    // pool. The completion then runs before Fly returns, so callers must be ready for it inside
    // their own call.
    if (state->remaining == 0 && state->onCompleted) {
        // Nothing could fly: the reward still arrives, only without its decoration.
        Completed done = std::move(state->onCompleted);
        state->onCompleted = nullptr;
        done();
    }
}

void GameActionManager::InstanceFxFireWork(const Vec3& position) {
    if (ComfortOptions::ReducedMotion()) {
        return;
    }
    GameObject* firework =
        PoolExtension::GetPool(*this, PoolEnums::PoolId::FxExplose_Firework, false);
    if (!firework) {
        return;
    }
    // Placed before it is shown, so its burst starts where it belongs.
    firework->transform().SetPosition(position);
    firework->SetActive(true);
}

void GameActionManager::SetExp(int exp) {
    // At the top level experience no longer accumulates, and neither the save nor the HUD is
    // touched.
    if (PlayerData::Level == GameConfig::_MaxLevel) {
        return;
    }
    // A damaged save may hold any experience; the sum stays a number the int can hold.
    const long long sum = static_cast<long long>(PlayerData::Exp) + exp;
    PlayerData::Exp = static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                             std::numeric_limits<int>::max()));
    // The surplus carries over: with 100 needed, 90 held and 30 gained, the level rises and 20
    // remain. A threshold of zero or less never raises the level, and one call raises it by one at
    // most.
    if (Contains::ExpNeedReach > 0 && PlayerData::Exp >= Contains::ExpNeedReach) {
        // Taken off before LevelUp, which reloads the level parameters, so the amount subtracted
        // is the threshold that was just met.
        PlayerData::Exp -= Contains::ExpNeedReach;
        LevelUp();
    }
    PlayerData::SaveExp();
    if (UIGameManager* hud = UIGameManager::Instance()) {
        hud->UpdateTextExp();
    }
}

void GameActionManager::LevelUp() {
    // Widened before adding one, so a stored level at the int limit cannot overflow; the result is
    // held between 0 and _MaxLevel.
    PlayerData::Level = static_cast<int>(std::clamp<long long>(
        static_cast<long long>(PlayerData::Level) + 1, 0, GameConfig::_MaxLevel));
    PlayerData::SaveLevel();
    VivoruDirer::RecordEvent("PlayerLv" + std::to_string(PlayerData::Level), 1, true);
    if (UIGameManager* hud = UIGameManager::Instance()) {
        hud->UpdateTextLevel();
    }
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->LoadLevelParameter();
    }
    // Without a board the new level is still saved and recorded. The board steps come after the
    // level parameters are loaded, so they work with those of the new level.
    GameManager* board = GameManager::Instance();
    if (!board) {
        return;
    }
    board->InstanceBaseActive();
    board->InstanceBase();
    board->UpdateBaseActiveForEarning();
    board->UpdateFreeList();
}

void GameActionManager::SetMultiRewardCoins(int time) {
    const DateTime now = Helper::GetUtcTime();
    // A period whose end has passed (the HUD clears it a second later) or whose start lies
    // ahead of a clock set back starts afresh, so the grant is not spent on lost time.
    const bool running =
        EquipmentPeriod::SecondsLeft(PlayerData::_LastTimeMultiRewardCoins,
                                     PlayerData::TotalTimeMultiRewardCoins, now) > 0.0 &&
        !EquipmentPeriod::IsAhead(PlayerData::_LastTimeMultiRewardCoins, now);
    // A running period passes its present total on and keeps its start time; otherwise the base is
    // zero and the start becomes now.
    const int total =
        EquipmentPeriod::AddTime(running ? PlayerData::TotalTimeMultiRewardCoins : 0, time);
    engine().Guarded([&] {
        // The start and the total describe one period only when taken together, so both are
        // written within a single batch that ends with Commit.
        PreferenceBatch period(PlayerData::Store());
        if (!running) {
            PlayerData::_LastTimeMultiRewardCoins = now.ToText();
            PlayerData::SaveLastTimeMultiRewardCoins();
        }
        PlayerData::TotalTimeMultiRewardCoins = total;
        PlayerData::SaveTotalTimeMultiRewardCoins();
        period.Commit();
    });
    // Set before the events below, so that a listener recomputing the earnings reads the new
    // multiplier. A total below 1 switches it off.
    Contains::MultiRewardCoins = total >= 1 ? MultiRewardCoinsValue() : 0.0f;
    ActionManagerExtension::PostActionEvent(*this, ActionEnums::ActionID::UpdateEarningCoins);
    ActionManagerExtension::PostActionEvent(*this, ActionEnums::ActionID::RefreshUIEquipments,
                                            std::string(kMultiRewardCoinsKey));
}

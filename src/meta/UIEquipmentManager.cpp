/*
 * Runs the HUD's ability icons and the two timed coin bonuses. At start it builds one icon per
 * data row, checks both stored periods and then listens for grant events. Each check goes the same
 * way: work out the seconds left, replace the pending wait, set or clear the multiplier, then
 * update the effect and the icon. The wait ends in another check, so a period closes itself
 * without polling each frame. The two periods share one particle effect, so each check also looks
 * at the other's last known time left.
 */
#include "meta/UIEquipmentManager.h"

#include <cstdio>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/ParticleBurst.h"
#include "engine/sequence/Waits.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "foundation/ActionEventDispatcher.h"
#include "foundation/ActionManagerExtension.h"
#include "foundation/Contains.h"
#include "foundation/GameData.h"
#include "foundation/Helper.h"
#include "foundation/PlayerData.h"
#include "meta/EquipmentManager.h"
#include "meta/EquipmentPeriod.h"
#include "platform/PreferenceBatch.h"

namespace {
using AbilityId = EquipmentEnums::AbilityId;

// Gives 0 without an EquipmentManager, which IconText turns into "x1.00" and the period checks
// into no bonus.
float PercentOf(AbilityId id) {
    const EquipmentManager* equipment = EquipmentManager::Instance();
    return equipment ? equipment->GetPercents(id) : 0.0f;
}

// The key an event carries; empty when it carries none.
std::string KeyOf(const std::any& param) {
    // The pointer form of any_cast returns null on a type mismatch instead of throwing, so the
    // accepted types can be tried in turn. A null const char* is tested before it reaches
    // std::string, which must not be built from null.
    if (const auto* text = std::any_cast<std::string>(&param)) {
        return *text;
    }
    if (const auto* text = std::any_cast<const char*>(&param)) {
        return *text ? std::string(*text) : std::string();
    }
    return {};
}
}  // namespace

// ---- Life ----------------------------------------------------------------------------------

void UIEquipmentManager::OnSingletonAwake() {
    if (!EquipmentIconData) {
        EquipmentIconData = &GameData::Assets().equipment.iconData;
    }
    // The icons have to exist before the two checks, which show or hide them through
    // _IconTransform. The first check still sees 0 flight seconds; the second knows both values
    // and settles the shared effect.
    Init();
    RefreshStatusEquipments();
    RefreshStatusFlightEquipments();
    // The callbacks are kept in members because OnSingletonDestroy hands the same ones back to
    // RemoveEvent. They capture `this`, so they must not stay registered after this object is
    // gone.
    _HandleRefreshUIEquipments = [this](const std::any& param) { OnRefreshUIEquipments(param); };
    _HandleRefreshUIFlight = [this](const std::any& param) { OnRefreshUIFlight(param); };
    ActionManagerExtension::RegisterActionEvent(*this, ActionEnums::ActionID::RefreshUIEquipments,
                                                _HandleRefreshUIEquipments);
    ActionManagerExtension::RegisterActionEvent(*this, ActionEnums::ActionID::RefreshUIFlight,
                                                _HandleRefreshUIFlight);
}

void UIEquipmentManager::OnSingletonDestroy() {
    ActionEventDispatcher* bus = ActionEventDispatcher::Instance();
    if (!bus) {
        return;
    }
    bus->RemoveEvent(ActionEnums::ActionID::RefreshUIEquipments, _HandleRefreshUIEquipments);
    bus->RemoveEvent(ActionEnums::ActionID::RefreshUIFlight, _HandleRefreshUIFlight);
}

void UIEquipmentManager::OnRefreshUIEquipments(const std::any& param) {
    const std::string key = KeyOf(param);
    if (key.empty()) {
        return;
    }
    // The label is rewritten first, then the period is checked. The check runs for each non-empty
    // key, also for one that has no icon.
    UpdateStateValueEquipments(key);
    RefreshStatusEquipments();
}

void UIEquipmentManager::OnRefreshUIFlight(const std::any& param) {
    const std::string key = KeyOf(param);
    if (key.empty()) {
        return;
    }
    UpdateStateValueEquipments(key);
    RefreshStatusFlightEquipments();
}

// ---- Icons ---------------------------------------------------------------------------------

std::string UIEquipmentManager::IconText(AbilityId id) {
    char text[32];
    // The stored value is the bonus on top of the normal 1: 4.0 reads "x5.00" and 0.5 reads
    // "x1.50".
    std::snprintf(text, sizeof text, "x%.2f", static_cast<double>(PercentOf(id)) + 1.0);
    return text;
}

void UIEquipmentManager::Init() {
    GameObject* grid = _EquipmentTransformGrid.get();
    if (!EquipmentIconData || !grid || !_EquipmentTemplate.IsValid()) {
        return;
    }
    // Icons stand in a row by their data index: with a spacing of 150 the third one (i = 2) sits
    // at x = 300. An index whose icon fails to instantiate leaves its place empty and the others
    // do not shift.
    for (int i = 0; i < EquipmentIconData->GetSize(); ++i) {
        const AbilityId id = EquipmentIconData->GetId(i);
        const std::string key = EquipmentEnums::GetKey(id);
        GameObject* icon = _EquipmentTemplate.Instantiate(engine(), &grid->transform());
        if (!icon) {
            continue;
        }
        icon->SetName("Equipment." + key);
        if (auto* rect = icon->GetComponent<UIRect>()) {
            rect->SetAnchoredPosition({static_cast<float>(i) * _OffSetDistance, 0.0f});
        } else {
            icon->transform().SetLocalPosition({static_cast<float>(i) * _OffSetDistance, 0, 0});
        }
        if (Transform* picture = icon->transform().Find("Icon")) {
            if (auto* image = picture->gameObject().GetComponent<UIImage>()) {
                image->texture = EquipmentIconData->GetIcon(id);
            }
        }
        // Stored before the next call, which finds the icon through this map.
        _IconTransform[key] = icon;
        UpdateStateValueEquipments(key);
    }
}

void UIEquipmentManager::UpdateStateValueEquipments(const std::string& key) {
    auto it = _IconTransform.find(key);
    GameObject* icon = it == _IconTransform.end() ? nullptr : it->second.get();
    if (!icon) {
        return;
    }
    if (Transform* label = icon->transform().Find("Text")) {
        if (auto* text = label->gameObject().GetComponent<UIText>()) {
            text->text = IconText(EquipmentEnums::GetId(key));
        }
    }
}

void UIEquipmentManager::SetStateEquipmentIcon(AbilityId id, bool state) {
    auto it = _IconTransform.find(EquipmentEnums::GetKey(id));
    if (it == _IconTransform.end()) {
        return;
    }
    if (GameObject* icon = it->second.get()) {
        icon->SetActive(state);
    }
}

// ---- Periods -------------------------------------------------------------------------------

UIEquipmentManager::Period UIEquipmentManager::MultiRewardPeriod() {
    // The first two members are references, so a change made through a Period, even a const one,
    // lands in PlayerData itself. The two functions then save the field that was changed.
    return {PlayerData::_LastTimeMultiRewardCoins, PlayerData::TotalTimeMultiRewardCoins,
            &PlayerData::SaveLastTimeMultiRewardCoins, &PlayerData::SaveTotalTimeMultiRewardCoins};
}

UIEquipmentManager::Period UIEquipmentManager::FlightPeriod() {
    return {PlayerData::_LastTimeFlightMultiRewardCoins,
            PlayerData::TotalTimeFlightMultiRewardCoins,
            &PlayerData::SaveLastTimeFlightMultiRewardCoins,
            &PlayerData::SaveTotalTimeFlightMultiRewardCoins};
}

// Tells the time left of a period and may move its start. With a start of 12:00, a length of 300
// seconds and a clock now at 10:00, the start becomes 10:00 and the 300 seconds run from there.
// The new start is saved so that a later launch counts from it too.
double UIEquipmentManager::CheckPeriod(const Period& period) {
    const DateTime now = Helper::GetUtcTime();
    if (period.total > 0 && EquipmentPeriod::IsAhead(period.start, now)) {
        // The clock went back past the start. Counting from the stored start would keep
        // the period alive until the clock caught up; it runs its length from now instead.
        period.start = now.ToText();
        engine().Guarded([&] { period.saveStart(); });
    }
    return EquipmentPeriod::SecondsLeft(period.start, period.total, now);
}

void UIEquipmentManager::ClearPeriod(const Period& period) {
    // A period already cleared is not saved again, since each check of an idle period comes
    // through here.
    if (period.total == 0) {
        return;
    }
    period.total = 0;
    engine().Guarded([&] { period.saveTotal(); });
}

void UIEquipmentManager::SetMultiplier(float& multiplier, float value) {
    if (multiplier == value) {
        return;
    }
    // Written before the event is posted, so listeners that recompute the earnings read the new
    // value. An unchanged value posts nothing.
    multiplier = value;
    ActionManagerExtension::PostActionEvent(*this, ActionEnums::ActionID::UpdateEarningCoins);
}

void UIEquipmentManager::SetEffect(bool play) {
    ParticleBurst* fx = FxMultiCoins.get();
    if (!fx) {
        return;
    }
    // Acts only on a change of state, so a check in the middle of a period does not restart a
    // running effect.
    if (play && !fx->isPlaying()) {
        fx->Play();
    } else if (!play && fx->isPlaying()) {
        fx->Stop();
    }
}

void UIEquipmentManager::RefreshStatusEquipments() {
    const Period period = MultiRewardPeriod();
    const double remaining = CheckPeriod(period);
    _MultiRewardSecondsLeft = remaining;
    // The old wait is stopped before a new one starts, so at most one is pending even when grants
    // come in quick succession.
    StopSequence(_MultiRewardWait);
    _MultiRewardWait = {};
    if (remaining > 0.0) {
        // The extra second puts the next check safely past the end: with 30 seconds left it runs
        // after 31 and finds nothing remaining.
        _MultiRewardWait = StartSequence(WaitMultiReward(static_cast<float>(remaining) + 1.0f));
        // A restart inside the period finds the multiplier at its process default of 0.
        SetMultiplier(Contains::MultiRewardCoins, PercentOf(AbilityId::MultiRewardCoins));
    } else {
        ClearPeriod(period);
        SetMultiplier(Contains::MultiRewardCoins, 0.0f);
    }
    // The coin effect belongs to both periods: it runs while either does.
    SetEffect(remaining > 0.0 || _FlightSecondsLeft > 0.0);
    SetStateEquipmentIcon(AbilityId::MultiRewardCoins, remaining > 0.0);
}

void UIEquipmentManager::RefreshStatusFlightEquipments() {
    const Period period = FlightPeriod();
    const double remaining = CheckPeriod(period);
    _FlightSecondsLeft = remaining;
    StopSequence(_FlightWait);
    _FlightWait = {};
    if (remaining > 0.0) {
        _FlightWait = StartSequence(WaitFlight(static_cast<float>(remaining) + 1.0f));
    } else {
        ClearPeriod(period);
    }
    // `period.total` is read after ClearPeriod, which has set it to 0 through the reference for an
    // ended period, so the multiplier drops to 0 then.
    SetMultiplier(Contains::FlightMultiRewardCoins,
                  period.total > 0 ? PercentOf(AbilityId::FlightMultiRewardCoins) : 0.0f);
    SetEffect(remaining > 0.0 || _MultiRewardSecondsLeft > 0.0);
    SetStateEquipmentIcon(AbilityId::FlightMultiRewardCoins, remaining > 0.0);
}

// The periods run on the UTC clock, so their waits ignore the game's time scale.
Sequence UIEquipmentManager::WaitMultiReward(float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    // The handle is cleared first because the refresh stops whatever it holds, which would be this
    // very sequence while it is still running.
    _MultiRewardWait = {};
    RefreshStatusEquipments();
}

Sequence UIEquipmentManager::WaitFlight(float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    // Cleared for the same reason as in WaitMultiReward; here the sequence also has to live on to
    // post the event after the refresh.
    _FlightWait = {};
    RefreshStatusFlightEquipments();
    ActionManagerExtension::PostActionEvent(*this, ActionEnums::ActionID::UpdateEarningCoins);
}

/*
 * Keeps one endless path tween per running car and turns completed laps into money. Waking
 * collects the waypoint positions and subscribes to the speed-up action, so it must come before
 * the first registration. Registering adds a car and its tween to two parallel lists;
 * unregistering removes both at the same index. From then on control comes from callbacks: the
 * tween's step callback pays a lap, and the speed-up action changes the time scale of the listed
 * tweens.
 */
#include "board/GameMovingManager.h"

#include <algorithm>

#include "app/AudioEnums.h"
#include "app/SoundManagerExtension.h"
#include "board/EarningManager.h"
#include "board/FxRaiseGold.h"
#include "board/IMoving.h"
#include "board/SpeedUpManager.h"
#include "board/TrackSlots.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "foundation/ActionEventDispatcher.h"
#include "foundation/ActionManagerExtension.h"
#include "foundation/ApplicationManager.h"
#include "foundation/Contains.h"
#include "foundation/Durations.h"
#include "foundation/NumberText.h"
#include "platform/IRandom.h"

namespace {
constexpr float kPopScale = 1.3f;
constexpr float kPopDuration = 0.25f;
constexpr float kCoinTextMinShift = 0.25f;
constexpr float kCoinTextMaxShift = 0.5f;

// A track created after the speed-up manager has missed its start announcement: it asks.
// Without the manager nothing counts the stock down, so the track runs at normal speed.
bool IsSpeedUpStockRunning() {
    SpeedUpManager* speedUp = SpeedUpManager::Instance();
    return speedUp && speedUp->IsEnableSpeedUp();
}

// Without the application manager the number is printed without its unit.
std::string CoinText(double value, int unit) {
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        return app->AppendFromUnit(value, unit, false);
    }
    return NumberText::General(value);
}
}  // namespace

void GameMovingManager::OnSingletonAwake() {
    _PositionPath.clear();
    // An empty reference is skipped and later waypoints move down one index: with the third of
    // five missing, index 2 means the former fourth.
    for (const Ref<GameObject>& point : _TransformsPathMoving) {
        if (GameObject* object = point.get()) {
            _PositionPath.push_back(object->transform().position());
        }
    }
    Contains::StartIndexPoint = _StartIndexPoint;
    // Kept in a member because OnSingletonDestroy has to hand the same callback to RemoveEvent.
    _SpeedUpListener = [this](const std::any& param) { OnSpeedUp(ActionParam(param, false)); };
    ActionManagerExtension::RegisterActionEvent(*this, ActionEnums::ActionID::SpeedUp,
                                                _SpeedUpListener);
    _Speed = SpeedNormal;
    OnSpeedUp(IsSpeedUpStockRunning());
}

void GameMovingManager::OnSingletonDestroy() {
    if (ActionEventDispatcher* bus = ActionEventDispatcher::Instance()) {
        bus->RemoveEvent(ActionEnums::ActionID::SpeedUp, _SpeedUpListener);
    }
}

int GameMovingManager::IndexOf(const IMoving& iMoving) const {
    auto it = std::find(_IMovingObject.begin(), _IMovingObject.end(), &iMoving);
    return it == _IMovingObject.end() ? -1 : static_cast<int>(it - _IMovingObject.begin());
}

bool GameMovingManager::RegisterMoving(IMoving& iMoving, const ItemNodeData& itemNodeData,
                                       int indexPoint, float time) {
    if (IndexOf(iMoving) >= 0) {
        return false;
    }
    const int count = static_cast<int>(_PositionPath.size());
    // Written as a negated comparison so that a NaN time is refused along with zero and negative
    // ones.
    if (count < 2 || !(time > 0.0f)) {
        Log::Warning("[Game Moving] The track needs two waypoints and a lap time above 0.");
        return false;
    }
    Transform& car = iMoving.GetTransform();
    car.SetPosition(_PositionPath.front());

    float delay = 0.0f;
    int start = indexPoint;
    if (indexPoint < 0) {
        start = engine().random().Range(0, count);
        delay = engine().random().Range(0.0f, MaxStartDelay);
    }
    PathOptions options;
    options.closed = true;
    options.samplesPerSegment = 20;
    options.orientation = PathOrientation::UpAlongPath;
    // The clamp keeps an index past the end on the track: 12 with 8 waypoints becomes 7.
    options.startWaypoint = std::clamp(start, 0, count - 1);

    // The lap callback holds its own copy, since it runs long after this call returns. A car whose
    // data changes must be unregistered and registered again to be paid by the new values.
    const ItemNodeData data = itemNodeData;
    Tween path = Tweens::DOPath(car, _PositionPath, time, options)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Restart)
                     .SetDelay(delay)
                     .OnStepComplete([this, data] { OnLapCompleted(data); });

    // The car appears at 1.3 times its size and settles to 1, dipping slightly below it on the way
    // because of OutBack. This tween is not listed, so a speed change leaves it alone.
    car.SetLocalScale(Vec3::One() * kPopScale);
    Tweens::DOScale(car, 1.0f, kPopDuration).SetEase(Ease::OutBack);

    // The car pulls away from standstill and ramps to the current speed, so one that joins during
    // the speed-up goes straight to 4.5; a 9 second lap then takes 2 seconds.
    path.SetTimeScale(0.0f);
    path.DOTimeScale(_Speed, Durations::DurationTimeScale).SetEase(Ease::Linear);

    _IMovingObject.push_back(&iMoving);
    _TweenObject.push_back(path);
    // A car that joins now missed the last OnSpeedUp call, so its trail is set from the stored
    // state.
    if (_IsSpeedUp) {
        iMoving.EnableFx();
    } else {
        iMoving.DisableFx();
    }
    return true;
}

bool GameMovingManager::UnRegisterMoving(IMoving& iMoving) {
    const int index = IndexOf(iMoving);
    if (index < 0) {
        return false;
    }
    // The tween loops endlessly and would go on paying laps, so it is killed while its handle is
    // still in the list. Both erases use the same index, or later cars would be paired with the
    // wrong tweens.
    _TweenObject[static_cast<size_t>(index)].Kill();
    _TweenObject.erase(_TweenObject.begin() + index);
    _IMovingObject.erase(_IMovingObject.begin() + index);
    iMoving.DisableFx();
    return true;
}

// The pay comes from the data alone, not from _Speed or the time given to RegisterMoving: 20 per
// second with a 3 second lap is 60 before multipliers. GetRealEarning runs first so that the coin
// text and the credit use the same amount and unit. Without TrackSlots the effects are skipped but
// the lap is still credited.
void GameMovingManager::OnLapCompleted(const ItemNodeData& data) {
    double value = static_cast<double>(data.ProfitPerSec * data.PerCircleTime);
    int unit = data.ProfitPerSecUnit;
    EarningManager* earning = EarningManager::Instance();
    if (earning) {
        earning->GetRealEarning(value, unit);
    }
    TrackSlots* slots = TrackSlots::Instance();
    if (slots) {
        slots->ShakeEndLine();
        slots->ShakeCoins();
        slots->FxExploseGold();
        Vec3 at = slots->GetPositionEndLine();
        at.x -= engine().random().Range(kCoinTextMinShift, kCoinTextMaxShift);
        FxRaiseGold::Show(*this, at, CoinText(value, unit));
    }
    if (earning) {
        earning->UpdateEarning(value, unit);
    }
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::ExploseGold);
}

// _Speed is set before the loops because the ramps below read it, as do cars registered later.
// Repeating the current state merely eases the tweens to the same speed again.
void GameMovingManager::OnSpeedUp(bool isSpeedUp) {
    _Speed = isSpeedUp ? SpeedFast : SpeedNormal;
    for (IMoving* car : _IMovingObject) {
        if (isSpeedUp) {
            car->EnableFx();
        } else {
            car->DisableFx();
        }
    }
    _IsSpeedUp = isSpeedUp;
    for (const Tween& path : _TweenObject) {
        path.DOTimeScale(_Speed, Durations::DurationTimeScale).SetEase(Ease::Linear);
    }
}

/*
 * Sets up the app-wide configuration at start, turns amounts into display text, tracks the dialog
 * now open and passes on random rewards, alerts and coin grants. Waking runs InitConfig, then
 * LoadLevelParameter, then starts the memory clean-up, which is given _IsUpdate to test. Amount
 * texts are built in the shared buffer _StringFast, and the last coins and coca texts are cached.
 * Dialog state goes through OpenDialog, which leaves out a tracked dialog whose object is gone.
 */
#include "foundation/ApplicationManager.h"

#include <charconv>
#include <cmath>

#include "app/ApplicationLanguage.h"
#include "app/GameActionManager.h"
#include "app/IDialog.h"
#include "app/MemoryCleanup.h"
#include "app/MessageManagerExtension.h"
#include "base/Log.h"
#include "engine/Time.h"
#include "foundation/ComfortOptions.h"
#include "foundation/Contains.h"
#include "foundation/GameConfig.h"
#include "foundation/GameData.h"
#include "foundation/Helper.h"
#include "foundation/NumberText.h"
#include "foundation/PlayerData.h"

namespace {
constexpr int kTargetFrameRate = 60;
constexpr double kCoinsTextStep = 0.001;
}  // namespace

ApplicationManager::ApplicationManager()
    : _Unit(&GameData::Assets().unit),
      _LevelData(&GameData::Assets().levelData),
      _ItemNodeGroupData(&GameData::Assets().itemNodeGroupData),
      _RandomReward(&GameData::Assets().randomReward),
      _RandomRewardTouchBox(&GameData::Assets().randomRewardTouchBox),
      _RewardIcon(&GameData::Assets().rewardIcon) {
    _IsPersistent = true;
}

void ApplicationManager::OnSingletonAwake() {
    // Has to precede the start of the clean-up below, whose predicate reads the _IsUpdate flag set
    // in here.
    InitConfig();
    LoadLevelParameter();
    // The app object lives for the whole process, so the clean-up does too.
    StartSequence(MemoryCleanup::Run([this] { return _IsUpdate; }));
}

void ApplicationManager::OnSingletonDestroy() {
    _IsUpdate = false;
}

void ApplicationManager::OnApplicationPause(bool paused) {
    // Only going into the pause is recorded; coming back leaves the stored time alone.
    if (!paused) {
        return;
    }
    PlayerData::_LastTimeOnline = Helper::GetUtcTimeString();
    PlayerData::SaveLastTimeOnline();
}

void ApplicationManager::InitConfig() {
    GameConfig::_DiamondBuySpeedUp = 3;
    GameConfig::_MaxLevel = _LevelData ? _LevelData->GetMaxLevel() : 0;
    GameConfig::_MaxLevelItem = _ItemNodeGroupData ? _ItemNodeGroupData->GetMaxLevel() : 0;
    // The battery saver is the player's own choice of a lower rate.
    Time::SetTargetFrameRate(ComfortOptions::BatterySaver() ? ComfortOptions::SaverFrameRate
                                                            : kTargetFrameRate);
    SetNotation(ComfortOptions::Notation());
    _IsUpdate = true;
}

void ApplicationManager::LoadLevelParameter() {
    Contains::ExpNeedReach = _LevelData ? _LevelData->GetExpWithLevel(PlayerData::Level) : -1;
}

void ApplicationManager::AppendSuffix(std::int32_t unit) {
    // Unit 0 has no suffix and unit 1 takes the extension at index 0, hence the − 1.
    if (unit > 0 && _Unit) {
        _StringFast.Append(_Unit->GetExtensionWithIndex(unit - 1));
    }
}

void ApplicationManager::SetNotation(NumberText::Notation notation) {
    _Notation = notation;
    // NaN never compares close, so both caches miss once.
    _CoinsUpdate = std::nan("");
    _CocaUpdate = std::nan("");
}

std::string ApplicationManager::AppendFromUnit(std::int32_t value, std::int32_t unit) {
    std::string exponent;
    // Where the notation gives an exponent form, that text is final and no suffix is added.
    if (NumberText::TryExponent(_Notation, value, unit, exponent)) {
        return exponent;
    }
    _StringFast.Clear().Append(value);
    AppendSuffix(unit);
    return _StringFast.ToString();
}

std::string ApplicationManager::AppendFromUnit(float value, std::int32_t unit) {
    std::string exponent;
    if (NumberText::TryExponent(_Notation, value, unit, exponent)) {
        return exponent;
    }
    _StringFast.Clear().Append(value);
    AppendSuffix(unit);
    return _StringFast.ToString();
}

std::string ApplicationManager::AppendFromUnit(double value, std::int32_t unit, bool _needFloat) {
    std::string exponent;
    if (NumberText::TryExponent(_Notation, value, unit, exponent)) {
        return exponent;
    }
    _StringFast.Clear();
    // With a unit and _needFloat the number has exactly three decimals: 1.5 becomes 1.500 before
    // the suffix. Infinity and NaN take the plain branch.
    if (unit != 0 && _needFloat && std::isfinite(value)) {
        // The longest finite double needs 309 digits before the point; with sign, point and three
        // decimals that is 314 characters, so to_chars cannot run out of room.
        char digits[400];
        auto result =
            std::to_chars(digits, digits + sizeof(digits), value, std::chars_format::fixed, 3);
        _StringFast.Append(std::string_view(digits, static_cast<size_t>(result.ptr - digits)));
    } else {
        _StringFast.Append(value);
    }
    AppendSuffix(unit);
    return _StringFast.ToString();
}

const std::string& ApplicationManager::GetPlayerCoinsText(double value, std::int32_t unit) {
    // Measured against the value last formatted, not the one last asked for, so small steps add
    // up: from 2.0000, 2.0006 keeps the text and 2.0012 rebuilds it.
    if (unit == _CoinsUnit && std::fabs(value - _CoinsUpdate) < kCoinsTextStep) {
        return _CoinsText;
    }
    _CoinsText = AppendFromUnit(value, unit, true);
    _CoinsUpdate = value;
    _CoinsUnit = unit;
    return _CoinsText;
}

const std::string& ApplicationManager::GetPlayerCocaText(double value, std::int32_t unit) {
    Log::Info("GetPlayerCocaText=> value:" + NumberText::General(value) +
              " unit:" + std::to_string(unit));
    // Only the whole part and the unit count: after 12.1, 12.9 returns the text made for 12.1,
    // while 13.0 builds a new one.
    if (unit == _CocaUnit && std::trunc(value) == std::trunc(_CocaUpdate)) {
        return _CocaText;
    }
    _CocaText = AppendFromUnit(value, unit, false);
    _CocaUpdate = value;
    _CocaUnit = unit;
    return _CocaText;
}

int ApplicationManager::GetRandomItemReward() const {
    return _RandomReward ? _RandomReward->GetRandomItemLevel(PlayerData::Level) : 1;
}

int ApplicationManager::GetRandomItemTouchBox() const {
    return _RandomRewardTouchBox ? _RandomRewardTouchBox->GetRandomItemLevel(PlayerData::Level) : 1;
}

std::string ApplicationManager::GetIconReward(RewardEnums::RewardId id) const {
    return _RewardIcon ? _RewardIcon->GetIcon(id) : "";
}

IDialog* ApplicationManager::OpenDialog() const {
    // A dialog that is also an Object is watched through its life token, so its pointer is not
    // handed out once the token has expired; others are returned as stored and must call
    // UnSetDialog before they go.
    if (_IDialogTracked && _IDialogLife.expired()) {
        return nullptr;
    }
    return _IDialog;
}

void ApplicationManager::SetDialog(IDialog& dialog) {
    // The previous dialog has to be reached before _IDialog is overwritten.
    if (IDialog* open = OpenDialog()) {
        open->DisableHud();
    }
    _IDialog = &dialog;
    auto* object = dynamic_cast<Object*>(&dialog);
    _IDialogTracked = object != nullptr;
    _IDialogLife = object ? object->LifeToken() : std::weak_ptr<void>{};
    IsDialogEnable = OpenDialog() != nullptr;
}

void ApplicationManager::Update() {
    // Asked on each update, since a dialog destroyed without UnSetDialog would otherwise leave the
    // flag set.
    IsDialogEnable = OpenDialog() != nullptr;
}

void ApplicationManager::UnSetDialog(IDialog& dialog) {
    // A replaced dialog closing late must not clear the one that took its place.
    if (OpenDialog() == &dialog) {
        _IDialog = nullptr;
        _IDialogLife.reset();
        _IDialogTracked = false;
    }
    IsDialogEnable = OpenDialog() != nullptr;
}

void ApplicationManager::AlertNoAdsAvailable() {
    MessageManagerExtension::ShowMessage(*this, ApplicationLanguage::Text_description_no_more_ads);
}

void ApplicationManager::AlertNoMorePark() {
    MessageManagerExtension::ShowMessage(*this, ApplicationLanguage::Text_description_no_more_park);
}

void ApplicationManager::AlertWheelLuckTimes() {
    MessageManagerExtension::ShowMessage(*this,
                                         ApplicationLanguage::Text_description_wheel_lucky_times);
}

void ApplicationManager::AlertNoEnoughCoin() {}

void ApplicationManager::AddMultiRewardCoins(int time) {
    // Without a manager in the scene the grant is not kept, only logged.
    if (GameActionManager* actions = GameActionManager::Instance()) {
        actions->SetMultiRewardCoins(time);
        return;
    }
    Log::Warning("[Application Manager] No scene takes the x5-coins grant of " +
                 std::to_string(time) + " s.");
}

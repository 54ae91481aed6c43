// ApplicationManager: the persistent application object. It builds the number texts of
// the big values (with the suffix table and one reused text builder), sets the static
// configuration when it is created, and records the moment the app was last running
// when the app is paused. The one-open-dialog rule and the periodic memory clean-up are
// the dialog side of this class and join it with the dialogs.
//
// Its tables default to the ones loaded at start (GameData::Assets()); a test or a scene
// may point them elsewhere before the object becomes active.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/NumberText.h"
#include "foundation/RewardEnums.h"
#include "foundation/Singleton.h"
#include "foundation/StringFast.h"

class Unit;
class LevelData;
class ItemNodeGroupData;
class RandomReward;
class RewardIcon;
class IDialog;

class ApplicationManager : public Singleton<ApplicationManager> {
public:
    const Unit* _Unit;
    const LevelData* _LevelData;
    const ItemNodeGroupData* _ItemNodeGroupData;
    const RandomReward* _RandomReward;          // bonus reward and lucky wheel boxes
    const RandomReward* _RandomRewardTouchBox;  // the HUD's touch box
    const RewardIcon* _RewardIcon;

    StringFast _StringFast{32};
    double _CoinsUpdate = 0.0;
    std::int32_t _CoinsUnit = 0;
    std::string _CoinsText = "0";
    double _CocaUpdate = 0.0;
    std::int32_t _CocaUnit = 0;
    std::string _CocaText = "0";
    bool _IsUpdate = false;  // configured and not yet destroyed
    // How amounts of coins, coca, prices and profits are written (the player's choice).
    NumberText::Notation _Notation = NumberText::Notation::Suffixes;

    // The one open panel of the merge scene. IsDialogEnable is true exactly while a living
    // panel is registered: a stale panel closing late cannot clear another panel's flag.
    bool IsDialogEnable = false;

    ApplicationManager();

    // Start configuration: GameConfig from the tables, 60 frames a second at most, a single
    // pointer (the input only ever reports the primary one).
    void InitConfig();
    // Contains.ExpNeedReach for the player's level; also after every level-up.
    void LoadLevelParameter();

    // A new notation: the cached coin and coca texts are written again on the next ask.
    void SetNotation(NumberText::Notation notation);

    // Texts of big values: the number, then the suffix of the unit when the unit is above 0.
    // In an exponent notation an amount of 1000 or more is written as NumberText writes it.
    std::string AppendFromUnit(std::int32_t value, std::int32_t unit);
    // Rounded to a whole number.
    std::string AppendFromUnit(float value, std::int32_t unit);
    // Three decimals when the unit is above 0 and `_needFloat`, else rounded.
    std::string AppendFromUnit(double value, std::int32_t unit, bool _needFloat);
    // The coin text, rebuilt only when the value moved by 0.001 or more or the unit changed.
    const std::string& GetPlayerCoinsText(double value, std::int32_t unit);
    // The coca text, rebuilt only when the whole part or the unit changed.
    const std::string& GetPlayerCocaText(double value, std::int32_t unit);

    // Car levels for reward boxes, drawn for the player's level.
    int GetRandomItemReward() const;
    int GetRandomItemTouchBox() const;
    std::string GetIconReward(RewardEnums::RewardId id) const;

    // Dialogs: SetDialog closes the open panel (its DisableHud) before `dialog` becomes
    // the open one; UnSetDialog forgets `dialog` if it is the open one.
    void SetDialog(IDialog& dialog);
    void UnSetDialog(IDialog& dialog);
    // The open panel, or null (also once its object is gone).
    IDialog* OpenDialog() const;

    // Adds `time` seconds to the x5-coins period (through the scene's GameActionManager;
    // nothing happens without one).
    void AddMultiRewardCoins(int time);

    // Short messages of common refusals (localised).
    void AlertNoAdsAvailable();
    void AlertNoMorePark();
    void AlertWheelLuckTimes();
    void AlertNoEnoughCoin();

protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;
    void OnApplicationPause(bool paused) override;
    // A panel destroyed while open (its scene unloaded) never says it closed: the flag is
    // brought back in line with the registration every frame.
    void Update() override;

private:
    void AppendSuffix(std::int32_t unit);

    IDialog* _IDialog = nullptr;
    std::weak_ptr<void> _IDialogLife;  // empty for a panel that is not an engine object
    bool _IDialogTracked = false;
};

// UIEquipmentManager: the ability icons of the HUD, one per row of EquipmentIconData, each
// reading "x" and the ability's multiplier (its value + 1, two decimals), and the clocks of
// the two timed abilities. A scene singleton of the merge scene, created after the
// EquipmentManager whose values the icons read.
//
// The x5-coins and flight periods are stored as a start moment and a length
// (PlayerData), so they run on while the game is closed. Each check works out the time
// left; a running period keeps its multiplier in Contains, shows its icon and the coin
// effect, and checks again a second after its end; an ended one is cleared (length 0,
// multiplier 0, icon hidden). Checks run when the HUD is created, a second after a
// computed end, and on every grant's event (RefreshUIEquipments, RefreshUIFlight with an
// ability key; an empty or missing key is ignored).
#pragma once

#include <map>
#include <string>

#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/sequence/Sequence.h"
#include "foundation/ActionCallback.h"
#include "foundation/EquipmentEnums.h"
#include "foundation/EquipmentIconData.h"
#include "foundation/Singleton.h"

class GameObject;
class ParticleBurst;

class UIEquipmentManager : public Singleton<UIEquipmentManager> {
public:
    // Designer data and scene references.
    const ::EquipmentIconData* EquipmentIconData = nullptr;
    Template _EquipmentTemplate;  // an icon: children "Icon" (UIImage) and "Text" (UIText)
    Ref<GameObject> _EquipmentTransformGrid;
    float _OffSetDistance = 150.0f;  // horizontal spacing of the icons
    Ref<ParticleBurst> FxMultiCoins;
    std::map<std::string, Ref<GameObject>> _IconTransform;  // by ability key

    // Builds the icons.
    void Init();
    // The x5-coins period: works out its time left and shows, keeps or clears it.
    void RefreshStatusEquipments();
    // The flight period, the same way; its end also recomputes the earnings.
    void RefreshStatusFlightEquipments();
    void SetStateEquipmentIcon(EquipmentEnums::AbilityId id, bool state);
    // Rewrites the multiplier text of the icon of `key`, if there is one.
    void UpdateStateValueEquipments(const std::string& key);

    // The text an icon shows for an ability, "x1.00" with no equipment.
    static std::string IconText(EquipmentEnums::AbilityId id);
    // Seconds left of each period as the last check saw it (0 when none runs).
    double MultiRewardSecondsLeft() const { return _MultiRewardSecondsLeft; }
    double FlightSecondsLeft() const { return _FlightSecondsLeft; }

protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;

private:
    struct Period {
        std::string& start;
        int& total;
        void (*saveStart)();
        void (*saveTotal)();
    };
    static Period MultiRewardPeriod();
    static Period FlightPeriod();
    // Seconds left of a stored period, re-anchoring a start the clock has gone back past.
    double CheckPeriod(const Period& period);
    void ClearPeriod(const Period& period);
    void SetMultiplier(float& multiplier, float value);
    void SetEffect(bool play);

    Sequence WaitMultiReward(float seconds);
    Sequence WaitFlight(float seconds);
    void OnRefreshUIEquipments(const std::any& param);
    void OnRefreshUIFlight(const std::any& param);

    SequenceHandle _MultiRewardWait;
    SequenceHandle _FlightWait;
    ActionCallback _HandleRefreshUIEquipments;
    ActionCallback _HandleRefreshUIFlight;
    double _MultiRewardSecondsLeft = 0.0;
    double _FlightSecondsLeft = 0.0;
    bool _FlightRunning = false;
};

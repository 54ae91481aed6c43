// EquipmentManager: the owned level and current value of every ability of the board, and
// the one place every ability's value is read from (GetPercents). A scene singleton of
// the merge scene; it must be created before the HUD icons, which read the values.
//
// Owned levels are stored under the ability keys ("increase_earn_coins", ...), 0 when
// never bought. Every change of a value posts UpdateEarningCoins so the earnings follow.
#pragma once

#include <vector>

#include "foundation/EquipmentData.h"
#include "foundation/EquipmentEnums.h"
#include "foundation/EquipmentGroupData.h"
#include "foundation/Singleton.h"

struct EquipmentProperty {
    EquipmentEnums::AbilityId id = EquipmentEnums::AbilityId::None;
    float percent = 0.0f;  // current value of the ability
    int level = 0;         // owned level; 0 = none
};

class EquipmentManager : public Singleton<EquipmentManager> {
public:
    // Designer data: every bought level, and the row whose Value is the x5-coins bonus.
    const EquipmentGroupData* _EquipmentData = nullptr;
    EquipmentData _EquipmentMultiRewardCoins;

    // MultiRewardCoins → the x5-coins bonus; FlightMultiRewardCoins → 1; any other
    // ability → its current value (0 without a record).
    float GetPercents(EquipmentEnums::AbilityId id) const;
    // Owned level ≥ level. False for an ability without a record.
    bool IsBuyCompleted(EquipmentEnums::AbilityId id, int level) const;
    // level ≤ owned level + 1 (only the next level is for sale). False without a record.
    bool IsUnlockedToBuy(EquipmentEnums::AbilityId id, int level) const;
    // Records a purchase of `level`. A level without a data row is kept in memory only,
    // worth 0, and neither stored nor announced.
    void SetAbility(EquipmentEnums::AbilityId id, int level);
    // Stores the owned level under the ability's key.
    void Save(EquipmentEnums::AbilityId id, int level);

    // The owned level (0 without a record).
    int GetLevel(EquipmentEnums::AbilityId id) const;
    const std::vector<EquipmentProperty>& Properties() const { return _EquipmentProperties; }

protected:
    void OnSingletonAwake() override;

private:
    EquipmentProperty* Find(EquipmentEnums::AbilityId id);
    const EquipmentProperty* Find(EquipmentEnums::AbilityId id) const;
    float ValueOf(EquipmentEnums::AbilityId id, int level) const;

    std::vector<EquipmentProperty> _EquipmentProperties;
};

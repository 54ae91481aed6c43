/*
 * Keeps one record per ability in memory and answers questions about levels and values from it.
 * Waking reads each level from the store and looks its value up in the designer data. A purchase
 * goes through SetAbility, which updates the record, saves the level and then posts the event.
 * SetAbility does not check the order of levels, so callers ask IsUnlockedToBuy first.
 */
#include "meta/EquipmentManager.h"

#include "foundation/ActionEventDispatcher.h"
#include "foundation/ActionManagerExtension.h"
#include "foundation/GameData.h"
#include "foundation/PlayerData.h"
#include "platform/IPreferenceStore.h"

namespace {
using AbilityId = EquipmentEnums::AbilityId;

int ReadLevel(AbilityId id) {
    const IPreferenceStore* store = PlayerData::Store();
    if (!store) {
        return 0;
    }
    // A damaged negative level would make every lower level look unbought forever.
    const int level = store->GetInt(EquipmentEnums::GetKey(id), 0);
    // With -3 kept, IsUnlockedToBuy would stop at level -2 and level 1 could not be bought; read
    // as 0, level 1 comes next.
    return level < 0 ? 0 : level;
}
}  // namespace

void EquipmentManager::OnSingletonAwake() {
    // Data assigned before waking is kept, and the x5-coins row is then left as assigned too.
    if (!_EquipmentData) {
        _EquipmentData = &GameData::Assets().equipment.groupData;
        _EquipmentMultiRewardCoins = GameData::Assets().equipment.multiRewardCoins;
    }
    _EquipmentProperties.clear();
    // Ids are counted from 1, so id 0 gets no record and Find returns null for it.
    for (int i = 1; i < EquipmentEnums::GetLength(); ++i) {
        EquipmentProperty record;
        record.id = static_cast<AbilityId>(i);
        record.level = ReadLevel(record.id);
        record.percent = ValueOf(record.id, record.level);
        _EquipmentProperties.push_back(record);
    }
    // Created before the board, the values are read as the board starts; created later,
    // the listeners hear of them.
    if (ActionEventDispatcher::Instance()) {
        ActionManagerExtension::PostActionEvent(*this, ActionEnums::ActionID::UpdateEarningCoins);
        ActionManagerExtension::PostActionEvent(*this, ActionEnums::ActionID::UpdateDiscountBuy);
    }
}

// The pointer leads into the vector, so it must not be kept across a rebuild of the list.
EquipmentProperty* EquipmentManager::Find(AbilityId id) {
    for (EquipmentProperty& record : _EquipmentProperties) {
        if (record.id == id) {
            return &record;
        }
    }
    return nullptr;
}

const EquipmentProperty* EquipmentManager::Find(AbilityId id) const {
    for (const EquipmentProperty& record : _EquipmentProperties) {
        if (record.id == id) {
            return &record;
        }
    }
    return nullptr;
}

float EquipmentManager::ValueOf(AbilityId id, int level) const {
    if (!_EquipmentData) {
        return 0.0f;
    }
    const EquipmentData* row = _EquipmentData->GetDataItemWithLevelAndID(level, id);
    return row ? row->Value : 0.0f;
}

float EquipmentManager::GetPercents(AbilityId id) const {
    // The two timed multipliers are answered before the records, as their value does not depend on
    // an owned level. Whether their period is running is not checked here.
    if (id == AbilityId::MultiRewardCoins) {
        return _EquipmentMultiRewardCoins.Value;
    }
    if (id == AbilityId::FlightMultiRewardCoins) {
        return 1.0f;
    }
    const EquipmentProperty* record = Find(id);
    return record ? record->percent : 0.0f;
}

int EquipmentManager::GetLevel(AbilityId id) const {
    const EquipmentProperty* record = Find(id);
    return record ? record->level : 0;
}

bool EquipmentManager::IsBuyCompleted(AbilityId id, int level) const {
    const EquipmentProperty* record = Find(id);
    // Owning a level includes those below it: with level 3 owned, 1 to 3 are complete and 4 is
    // not.
    return record && record->level >= level;
}

bool EquipmentManager::IsUnlockedToBuy(AbilityId id, int level) const {
    const EquipmentProperty* record = Find(id);
    // With level 2 owned, 3 passes and 4 does not. Levels 1 and 2 pass as well, so IsBuyCompleted
    // is needed to tell owned from for sale.
    return record && level <= record->level + 1;
}

void EquipmentManager::SetAbility(AbilityId id, int level) {
    EquipmentProperty* record = Find(id);
    if (!record) {
        return;
    }
    record->level = level;
    const EquipmentData* row =
        _EquipmentData ? _EquipmentData->GetDataItemWithLevelAndID(level, id) : nullptr;
    // The record already holds the new level, but the store keeps the old one, which the next
    // start reads again.
    if (!row) {
        record->percent = 0.0f;
        return;
    }
    // Set before the event, because listeners read the value through GetPercents.
    record->percent = row->Value;
    Save(id, level);
    ActionManagerExtension::PostActionEvent(*this, ActionEnums::ActionID::UpdateEarningCoins);
}

void EquipmentManager::Save(AbilityId id, int level) {
    if (IPreferenceStore* store = PlayerData::Store()) {
        store->SetInt(EquipmentEnums::GetKey(id), level);
    }
}

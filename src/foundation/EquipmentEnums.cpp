/*
 * Converts between ability ids and text keys through one array indexed by the enum's integer
 * value, so the keys must stand in enum order.
 */
#include "foundation/EquipmentEnums.h"

namespace {
// Must equal the number of keys: too small fails to compile, too large leaves null pointers that
// GetId would compare.
constexpr int kLength = 5;
}  // namespace

const char* const EquipmentEnums::EquipmentKey[kLength] = {"none", "increase_earn_coins",
                                                           "discount_buy", "multi_reward_coins",
                                                           "flightmulti_reward_coins"};

std::string EquipmentEnums::GetKey(AbilityId id) {
    const int index = static_cast<int>(id);
    if (index < 0 || index >= kLength) {
        return EquipmentKey[0];
    }
    return EquipmentKey[index];
}

EquipmentEnums::AbilityId EquipmentEnums::GetId(const std::string& key) {
    for (int i = 0; i < kLength; ++i) {
        if (key == EquipmentKey[i]) {
            return static_cast<AbilityId>(i);
        }
    }
    return AbilityId::None;
}

int EquipmentEnums::GetLength() {
    return kLength;
}

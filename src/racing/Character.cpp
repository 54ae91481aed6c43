/*
 * Keeps a car model's unlock in the preferences under its upper-cased name and sells it through a
 * wallet the caller supplies.
 */
#include "racing/Character.h"

#include <cctype>

#include "engine/Engine.h"
#include "platform/PreferenceBatch.h"

std::string Character::UpperCase(std::string name) {
    for (char& c : name) {
        // The cast matters: std::toupper is undefined for negative values, which bytes above 127
        // can be.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

void Character::Awake() {
    characterName = UpperCase(characterName);
}

std::string Character::UnlockKey() const {
    return UpperCase(characterName);
}

bool Character::IsUnlocked() const {
    // A nameless model has no key of its own, so it counts as unlocked only when free.
    return isFree || (!characterName.empty() && engine().prefs().GetInt(UnlockKey(), 0) == 1);
}

bool Character::Unlock(const Wallet& wallet) {
    if (IsUnlocked() || characterName.empty() || !wallet.coins || !wallet.removeCoins) {
        return false;
    }
    // A balance equal to the price is enough.
    if (wallet.coins() < price) {
        return false;
    }
    PreferenceBatch batch(&engine().prefs());
    engine().prefs().SetInt(UnlockKey(), 1);
    wallet.removeCoins(price);
    batch.Commit();
    return true;
}

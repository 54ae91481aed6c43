// Character: one car model of the racing carousel.
//
// `characterName` is upper-cased at creation and is also the key its unlock is stored
// under (1 = unlocked). `IsUnlocked` is true for a free model or a stored unlock.
// Unlock stores the mark and takes the price in one batch of the save, so a game killed
// in between never keeps the gold and the car both, nor loses the gold without the car.
#pragma once

#include <functional>
#include <string>

#include "base/DrawList.h"
#include "engine/Component.h"

class Character : public Component {
public:
    // What the carousel pays with: the gold count, and taking gold away.
    struct Wallet {
        std::function<int()> coins;
        std::function<void(int)> removeCoins;
    };

    int characterSequenceNumber = 0;
    std::string characterName;
    int price = 0;
    bool isFree = false;
    Color color = Color::White();

    // The upper-cased name, also for a name given after creation.
    std::string UnlockKey() const;
    bool IsUnlocked() const;
    // False, changing nothing, when the model is free or unlocked already, or the wallet
    // holds less than the price.
    bool Unlock(const Wallet& wallet);

    static std::string UpperCase(std::string name);

protected:
    void Awake() override;
};

// BuyDump: the main buy button and the unlock popup as the headless dump shows them.
#pragma once

#include <nlohmann/json.hpp>

class BuyDump {
public:
    // {"showCarLevel", "price" (the text on the button), "priceValue", "priceUnit",
    //  "freeOffer", "freeTime", "lastLevelUnlocked", "unlockOpen"}; null without a board.
    static nlohmann::json Dump();
};

/*
 * Reads the buy button's and the unlock popup's current state from their managers and PlayerData
 * into one JSON object.
 */
#include "board/BuyDump.h"

#include "board/GameManager.h"
#include "board/UnlockManager.h"
#include "foundation/PlayerData.h"

nlohmann::json BuyDump::Dump() {
    const GameManager* board = GameManager::Instance();
    if (!board) {
        return nullptr;
    }
    // This may be null; the unlockOpen entry tests it first, so a missing manager reads as false.
    const UnlockManager* unlock = UnlockManager::Instance();
    return {
        {"showCarLevel", board->GetShowCarLevel()},
        {"price", board->GetPriceText()},
        {"priceValue", board->_ShowBuyCarPrices},
        {"priceUnit", board->_ShowBuyCarPriceUnit},
        {"freeOffer", board->IsFreeOfferOn()},
        {"freeTime", board->freeTime},
        {"lastLevelUnlocked", PlayerData::LastLevelUnlocked},
        {"unlockOpen", unlock && unlock->IsOpen()},
    };
}

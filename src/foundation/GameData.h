// GameData: the designer tables of data/, loaded and checked once at start.
//
// Every file is read and every field checked before anything is replaced: a field that is
// missing, of the wrong type or out of range (and a reference to a car level the car table
// does not have) fails the whole load with a message naming the file, the row and the
// field, and the tables loaded before stay as they were. The start then stops with that
// message.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/BonusData.h"
#include "foundation/BoxData.h"
#include "foundation/CarData.h"
#include "foundation/ColorData.h"
#include "foundation/CurrencyImage.h"
#include "foundation/EquipmentTables.h"
#include "foundation/ItemDiamondPrices.h"
#include "foundation/ItemNodeGroupData.h"
#include "foundation/ItemNodeImage.h"
#include "foundation/ItemShopDetail.h"
#include "foundation/LanguageIcon.h"
#include "foundation/LevelData.h"
#include "foundation/OfflineData.h"
#include "foundation/RandomReward.h"
#include "foundation/RewardIcon.h"
#include "foundation/SwingData.h"
#include "foundation/Unit.h"
#include "foundation/WheelLuckyData.h"

class GameData {
public:
    Unit unit;
    ItemNodeGroupData itemNodeGroupData;
    LevelData levelData;
    ItemNodeImage itemNodeImageGrid;     // parked cars
    ItemNodeImage itemNodeImageMoving;   // cars on the track
    ItemNodeImage itemNodeImageDisplay;  // the buy button, the shop and the popups
    ItemShopDetail itemShopDetail;
    BoxData boxData;
    RandomReward randomReward;          // bonus reward and lucky wheel boxes
    RandomReward randomRewardTouchBox;  // the HUD's touch box
    RewardIcon rewardIcon;
    ColorData colorData;
    OfflineData offlineData;
    LanguageIcon languageIcon;
    EquipmentTables equipment;
    ItemDiamondPrices itemDiamondPrices;  // the shop's diamond band
    CurrencyImage currencyImage;          // the shop's currency icons
    BonusData bonusData;                  // the bonus car's rewards
    WheelLuckyData wheelLuckyData;        // the lucky wheel's slots
    CarDataTable carData;                 // how the 3D challenges' car models drive
    SwingData swingData;                  // the swing flight's designer values

    // The tables the game runs with. Empty until LoadAll succeeds; the objects stay in
    // place across loads, so references to them remain valid.
    static GameData& Assets();
    // Loads every table of `dataDir` into Assets(). False, with `error` set and Assets()
    // untouched, on the first problem.
    static bool LoadAll(const std::string& dataDir, std::string& error);
    // Loads into `out` only (tests, tools).
    static bool Load(const std::string& dataDir, GameData& out, std::string& error);

    // Row count of every table under its asset name, in a fixed order.
    std::vector<std::pair<std::string, int>> RowCounts() const;
};

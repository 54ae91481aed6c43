/*
 * Loads the designer tables into one GameData. Each helper here opens one file with a
 * DataTableReader, checks its rows in order and hands back the reader's first problem. Load runs
 * the helpers on a local object, with the cars ahead of the tables whose levels are limited by the
 * highest car, and replaces the caller's object only when every table has passed. LoadAll does
 * this for the shared Assets(), and RowCounts reports table sizes for the dump.
 */
#include "foundation/GameData.h"

#include <cstdint>
#include <limits>
#include <set>

#include "foundation/DataTableReader.h"

namespace {

// Limits car levels, player levels and the Level of the reward tables. As the first two count up
// by one, it also caps those tables at 1000 rows.
constexpr int kMaxLevel = 1000;
// Also limits MaxItemInPlay, which may not exceed its row's MaxItem.
constexpr int kMaxBoardCells = 64;
// Stays below 2147483647, the largest 32-bit int, because experience is read into int fields.
constexpr int kMaxExp = 2000000000;
// Typed long long so that a larger sum can be compared with it.
constexpr long long kMaxWeightTotal = std::numeric_limits<std::int32_t>::max();

std::string FileOf(const std::string& dir, const std::string& asset) {
    return dir + "/" + asset + ".json";
}

// Level must count up from 1 with no gap: the lookups scan for the first match, and a
// skipped level would silently answer with the fallback row.
bool ConsecutiveLevel(DataTableReader& in, size_t row, int level) {
    // row is 0-based, so row 4 must hold level 5. The message stays in the reader, which lets
    // callers ignore the returned value.
    if (level != static_cast<int>(row) + 1) {
        return in.Fail(row, "Level",
                       std::to_string(level) + " should be " + std::to_string(row + 1) +
                           " (levels count up from 1 without gaps)");
    }
    return true;
}

bool LoadUnit(const std::string& dir, Unit& out, std::string& error) {
    DataTableReader in(FileOf(dir, "Unit"));
    std::set<std::string> seen;
    if (in.Open("_UnitProperties")) {
        for (size_t i = 0; i < in.RowCount() && in.ok(); ++i) {
            UnitProperty row;
            in.Int(i, "Id", 1, 1000, row.Id);
            in.Text(i, "Extension", row.Extension);
            if (in.ok() && row.Id != static_cast<int>(i) + 1) {
                in.Fail(i, "Id",
                        std::to_string(row.Id) + " should be " + std::to_string(i + 1) +
                            " (row k is the suffix of unit k + 1)");
            }
            // Ids cannot repeat because they follow the row index, so only the suffixes need a
            // set. insert gives false in second when the suffix is already there.
            if (in.ok() && !seen.insert(row.Extension).second) {
                in.Fail(i, "Extension", "\"" + row.Extension + "\" is used by an earlier row");
            }
            // A row that failed a check is pushed too, but the loop then ends on ok() and Load
            // drops its whole local object.
            out._UnitProperties.push_back(row);
        }
    }
    error = in.Error();
    return in.ok();
}

bool LoadCars(const std::string& dir, ItemNodeGroupData& out, std::string& error) {
    DataTableReader in(FileOf(dir, "ItemNodeGroupData"));
    if (in.Open("_ItemNodeDatas")) {
        for (size_t i = 0; i < in.RowCount() && in.ok(); ++i) {
            ItemNodeData row;
            int currency = 0;
            in.Text(i, "Name", row.Name);
            in.Int(i, "CurrencyId", 0, CurrencyEnums::CurrencyCount - 1, currency);
            // The && skips the sequence check when the level itself could not be read. The result
            // is unused because the reader remembers the failure.
            in.Int(i, "Level", 1, kMaxLevel, row.Level) && ConsecutiveLevel(in, i, row.Level);
            in.Float(i, "PerCircleTime", 0.5, 120.0, row.PerCircleTime);
            in.BigValue(i, "ProfitPerSec", "ProfitPerSecUnit", 0.0, row.ProfitPerSec,
                        row.ProfitPerSecUnit);
            in.Int(i, "Exp", 0, kMaxExp, row.Exp);
            // The minimum of 0.001 rules out a price of 0, while the profit above may be 0.
            in.BigValue(i, "Prices", "PricesUnit", 0.001, row.Prices, row.PricesUnit);
            in.Float(i, "PricesCoefficient", 1.0, 10.0, row.PricesCoefficient);
            // The upper bound of this field and the next is the row's own level, so Level must be
            // read first: a car of level 7 accepts 1 … 7.
            in.Int(i, "BuyFromLevel", 1, row.Level, row.BuyFromLevel);
            in.Int(i, "ShowLevel", 1, row.Level, row.ShowLevel);
            // The number was checked as an int first, so a table that loads holds only ids from 0
            // to CurrencyCount - 1.
            row.CurrencyId = static_cast<CurrencyEnums::CurrencyId>(currency);
            out._ItemNodeDatas.push_back(row);
        }
    }
    error = in.Error();
    return in.ok();
}

bool LoadLevels(const std::string& dir, LevelData& out, std::string& error) {
    DataTableReader in(FileOf(dir, "LevelData"));
    if (in.Open("_LevelProperties")) {
        // With no rows this wraps to the largest size_t, but then the loop never runs and the
        // value is not used.
        const size_t last = in.RowCount() - 1;
        for (size_t i = 0; i < in.RowCount() && in.ok(); ++i) {
            LevelProperty row;
            in.Int(i, "Level", 1, kMaxLevel, row.Level) && ConsecutiveLevel(in, i, row.Level);
            // Only the top level may need nothing: a 0 anywhere else would level up on
            // every merge.
            in.Int(i, "LevelUpExp", i == last ? 0 : 1, kMaxExp, row.LevelUpExp);
            // Fetched again for each row, since the push_back at the end of the loop may move the
            // vector's storage and invalidate the pointer.
            const LevelProperty* previous =
                out._LevelProperties.empty() ? nullptr : &out._LevelProperties.back();
            // The board and the track never shrink when the player levels up.
            in.Int(i, "MaxItem", previous ? previous->MaxItem : 1, kMaxBoardCells, row.MaxItem);
            // Needs MaxItem to be read first. If the previous row has MaxItem 10 and MaxItemInPlay
            // 4, and this row has MaxItem 12, then 4 … 12 is accepted. The range cannot be empty,
            // as the previous MaxItemInPlay is at most the previous MaxItem, which is at most this
            // one.
            in.Int(i, "MaxItemInPlay", previous ? previous->MaxItemInPlay : 1, row.MaxItem,
                   row.MaxItemInPlay);
            out._LevelProperties.push_back(row);
        }
    }
    error = in.Error();
    return in.ok();
}

// Serves the three car picture tables, which share one layout. A level must belong to an existing
// car, but the rows may come in any order.
bool LoadImages(const std::string& dir, const std::string& asset, int maxCarLevel,
                ItemNodeImage& out, std::string& error) {
    DataTableReader in(FileOf(dir, asset));
    if (in.Open("_Item")) {
        for (size_t i = 0; i < in.RowCount() && in.ok(); ++i) {
            ItemProperties row;
            in.Int(i, "Level", 1, maxCarLevel, row.Level);
            in.Text(i, "Texture", row.Texture);
            out._Item.push_back(row);
        }
    }
    error = in.Error();
    return in.ok();
}

bool LoadShopDetail(const std::string& dir, int maxCarLevel, ItemShopDetail& out,
                    std::string& error) {
    DataTableReader in(FileOf(dir, "ItemShopDetail"));
    if (in.Open("_ItemShopProperties")) {
        for (size_t i = 0; i < in.RowCount() && in.ok(); ++i) {
            ItemShopProperty row;
            in.Int(i, "Level", 1, maxCarLevel, row.Level);
            in.Text(i, "Name", row.Name);
            // Speed and Earning are limited to 0 … 1, so 40 typed for 0.4 fails the load.
            in.Float(i, "Speed", 0.0, 1.0, row.Speed);
            in.Float(i, "Earning", 0.0, 1.0, row.Earning);
            out._ItemShopProperties.push_back(row);
        }
    }
    error = in.Error();
    return in.ok();
}

bool LoadBoxes(const std::string& dir, BoxData& out, std::string& error) {
    DataTableReader in(FileOf(dir, "BoxData"));
    if (in.Open("_BoxProperties")) {
        for (size_t i = 0; i < in.RowCount() && in.ok(); ++i) {
            BoxProperty row;
            int id = 0;
            // Read into an int and cast afterwards, so the range check happens before the number
            // becomes a BoxId.
            in.Int(i, "BoxId", 0, BoxEnums::BoxCount - 1, id);
            in.Text(i, "Icon", row.Icon);
            row.BoxId = static_cast<BoxEnums::BoxId>(id);
            out._BoxProperties.push_back(row);
        }
    }
    error = in.Error();
    return in.ok();
}

// Reads both reward tables, which differ only in file name. Each row carries a nested list of car
// levels with weights, and Level only has to lie in range, not count up.
bool LoadRandomReward(const std::string& dir, const std::string& asset, int maxCarLevel,
                      RandomReward& out, std::string& error) {
    DataTableReader in(FileOf(dir, asset));
    if (in.Open("_RandomRewardProperties")) {
        for (size_t i = 0; i < in.RowCount() && in.ok(); ++i) {
            RandomRewardProperty row;
            const nlohmann::json* details = nullptr;
            in.Int(i, "Level", 1, kMaxLevel, row.Level);
            // Leaves the loop at once instead of relying on ok() at the next pass, because details
            // may still be null and is dereferenced below.
            if (!in.Array(i, in.Rows()[i], "Details", "Details", details)) {
                break;
            }
            // Summed in long long because the total can pass the int range: 2148 weights of
            // 1000000 make 2148000000, above the limit of 2147483647.
            long long total = 0;
            for (size_t d = 0; d < details->size() && in.ok(); ++d) {
                const std::string place = "Details[" + std::to_string(d) + "]";
                const nlohmann::json& item = (*details)[d];
                if (!item.is_object()) {
                    in.Fail(i, place, "must be an object");
                    break;
                }
                RandomRewardDetail detail;
                // The label gives the full place for the message, such as Details[2].ItemLevel,
                // while the key is the name looked up in the nested object.
                in.Int(i, item, place + ".ItemLevel", "ItemLevel", 1, maxCarLevel,
                       detail.ItemLevel);
                in.Int(i, item, place + ".Percent", "Percent", 0, 1000000, detail.Percent);
                total += detail.Percent;
                row.Details.push_back(detail);
            }
            // The weights are relative and need not add up to 100. A single 0 is accepted: 0 and 5
            // pass, while 0 and 0 fail, as does an empty array.
            if (in.ok() && total <= 0) {
                in.Fail(i, "Details", "the weights (Percent) add up to 0");
            }
            // A draw picks a whole number below the total, which must fit one.
            if (in.ok() && total > kMaxWeightTotal) {
                in.Fail(i, "Details",
                        "the weights (Percent) add up to " + std::to_string(total) +
                            ", more than " + std::to_string(kMaxWeightTotal));
            }
            out._RandomRewardProperties.push_back(row);
        }
    }
    error = in.Error();
    return in.ok();
}

bool LoadRewardIcons(const std::string& dir, RewardIcon& out, std::string& error) {
    DataTableReader in(FileOf(dir, "RewardIcon"));
    if (in.Open("_RewardIconProperties")) {
        for (size_t i = 0; i < in.RowCount() && in.ok(); ++i) {
            RewardIconProperty row;
            int id = 0;
            // RewardCount is the number of ids, so the highest accepted one is RewardCount - 1.
            in.Int(i, "Id", 0, RewardEnums::RewardCount - 1, id);
            in.Text(i, "Icon", row.Icon);
            row.Id = static_cast<RewardEnums::RewardId>(id);
            out._RewardIconProperties.push_back(row);
        }
    }
    error = in.Error();
    return in.ok();
}

bool LoadColors(const std::string& dir, int maxCarLevel, ColorData& out, std::string& error) {
    DataTableReader in(FileOf(dir, "ColorData"));
    if (in.Open("_ColorProperties")) {
        for (size_t i = 0; i < in.RowCount() && in.ok(); ++i) {
            ColorProperty row;
            // maxCarLevel comes from the loaded car table, so a colour for a car that does not
            // exist fails the load.
            in.Int(i, "Level", 1, maxCarLevel, row.Level);
            in.HexColor(i, "Color", row.Color);
            out._ColorProperties.push_back(row);
        }
    }
    error = in.Error();
    return in.ok();
}

bool LoadOffline(const std::string& dir, OfflineData& out, std::string& error) {
    DataTableReader in(FileOf(dir, "OfflineData"));
    if (in.Open("_OfflineProperties")) {
        for (size_t i = 0; i < in.RowCount() && in.ok(); ++i) {
            OfflineProperty row;
            // The spans follow each other from 0 hours up, so every absence finds its row.
            const int start =
                out._OfflineProperties.empty() ? 0 : out._OfflineProperties.back().Max_time;
            // Minimum and maximum are the same number, which forces an exact match: after spans 0
            // to 2 and 2 to 8, the next row must start at 8.
            in.Int(i, "Min_Time", start, start, row.Min_Time);
            // Each span lasts at least one hour and ends by hour 720, which is 30 days. After a
            // row ending at 720 no further row can pass, since its range would be 721 … 720.
            in.Int(i, "Max_time", row.Min_Time + 1, 24 * 30, row.Max_time);
            in.Int(i, "PercentProfit", 0, 100, row.PercentProfit);
            out._OfflineProperties.push_back(row);
        }
    }
    error = in.Error();
    return in.ok();
}

bool LoadLanguageIcons(const std::string& dir, LanguageIcon& out, std::string& error) {
    DataTableReader in(FileOf(dir, "LanguageIcon"));
    if (in.Open("_LanguageProperties")) {
        for (size_t i = 0; i < in.RowCount() && in.ok(); ++i) {
            LanguageProperty row;
            int id = 0;
            // Checked against LanguageCount before the cast below, like the other enum ids.
            in.Int(i, "Id", 0, LanguageEnums::LanguageCount - 1, id);
            in.Text(i, "Icon", row.Icon);
            row.Id = static_cast<LanguageEnums::LanguageId>(id);
            out._LanguageProperties.push_back(row);
        }
    }
    error = in.Error();
    return in.ok();
}

}  // namespace

// Built empty on the first call. The object stays the same across reloads, but its rows are
// replaced, so pointers to rows must not be kept over a load.
GameData& GameData::Assets() {
    static GameData assets;
    return assets;
}

bool GameData::Load(const std::string& dataDir, GameData& out, std::string& error) {
    GameData loaded;
    // The || chain stops at the first table that fails, so error keeps that table's message and
    // later files are not opened.
    if (!LoadUnit(dataDir, loaded.unit, error) ||
        !LoadCars(dataDir, loaded.itemNodeGroupData, error) ||
        !LoadLevels(dataDir, loaded.levelData, error)) {
        return false;
    }
    // Valid only once LoadCars has succeeded; the tables below use it as the upper limit for their
    // car levels. ItemDiamondPrices is given the loaded cars themselves, so it must follow them
    // too.
    const int maxCar = loaded.itemNodeGroupData.GetMaxLevel();
    if (!LoadImages(dataDir, "ItemNodeImageGrid", maxCar, loaded.itemNodeImageGrid, error) ||
        !LoadImages(dataDir, "ItemNodeImageMoving", maxCar, loaded.itemNodeImageMoving, error) ||
        !LoadImages(dataDir, "ItemNodeImageDisplay", maxCar, loaded.itemNodeImageDisplay, error) ||
        !LoadShopDetail(dataDir, maxCar, loaded.itemShopDetail, error) ||
        !LoadBoxes(dataDir, loaded.boxData, error) ||
        !LoadRandomReward(dataDir, "RandomReward", maxCar, loaded.randomReward, error) ||
        !LoadRandomReward(dataDir, "RandomRewardTouchBox", maxCar, loaded.randomRewardTouchBox,
                          error) ||
        !LoadRewardIcons(dataDir, loaded.rewardIcon, error) ||
        !LoadColors(dataDir, maxCar, loaded.colorData, error) ||
        !LoadOffline(dataDir, loaded.offlineData, error) ||
        !LoadLanguageIcons(dataDir, loaded.languageIcon, error) ||
        !EquipmentTables::Load(dataDir, loaded.equipment, error) ||
        !ItemDiamondPrices::Load(FileOf(dataDir, "ItemDiamondPrices"), loaded.itemNodeGroupData,
                                 loaded.itemDiamondPrices, error) ||
        !CurrencyImage::Load(FileOf(dataDir, "CurrencyImage"), loaded.currencyImage, error) ||
        !BonusData::Load(FileOf(dataDir, "BonusData"), loaded.bonusData, error) ||
        !WheelLuckyData::Load(FileOf(dataDir, "WheelLuckyData"), loaded.wheelLuckyData, error) ||
        !CarDataTable::Load(FileOf(dataDir, "CarData"), loaded.carData, error) ||
        !SwingData::Load(FileOf(dataDir, "SwingData"), loaded.swingData, error)) {
        return false;
    }
    // The only write to out, so any failure above leaves the caller's tables as they were.
    out = std::move(loaded);
    // Success ends with an empty error, whatever the loaders left in it.
    error.clear();
    return true;
}

// Passing Assets() straight in is enough, because Load does not touch it before every table has
// passed.
bool GameData::LoadAll(const std::string& dataDir, std::string& error) {
    return Load(dataDir, Assets(), error);
}

// The list is written by hand, so a new table shows up in the dump only once it is added here.
// Names must differ, as DataTableCounts uses them as object keys.
std::vector<std::pair<std::string, int>> GameData::RowCounts() const {
    return {
        {"Unit", unit.GetSize()},
        {"ItemNodeGroupData", itemNodeGroupData.GetSize()},
        {"LevelData", levelData.GetSize()},
        {"ItemNodeImageGrid", itemNodeImageGrid.GetSize()},
        {"ItemNodeImageMoving", itemNodeImageMoving.GetSize()},
        {"ItemNodeImageDisplay", itemNodeImageDisplay.GetSize()},
        {"ItemShopDetail", itemShopDetail.GetSize()},
        {"BoxData", boxData.GetSize()},
        {"RandomReward", randomReward.GetSize()},
        {"RandomRewardTouchBox", randomRewardTouchBox.GetSize()},
        {"RewardIcon", rewardIcon.GetSize()},
        {"ColorData", colorData.GetSize()},
        {"OfflineData", offlineData.GetSize()},
        {"LanguageIcon", languageIcon.GetSize()},
        {"EquipmentGroupData", equipment.groupData.GetSize()},
        {"EquipmentImage", equipment.image.GetSize()},
        {"EquipmentIconData", equipment.iconData.GetSize()},
        {"ItemDiamondPrices", itemDiamondPrices.GetSize()},
        {"CurrencyImage", currencyImage.GetSize()},
        {"BonusData", bonusData.GetSize()},
        {"WheelLuckyData", wheelLuckyData.GetSize()},
    };
}

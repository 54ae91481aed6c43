#include "foundation/EquipmentTables.h"

#include <map>
#include <set>
#include <utility>

#include "foundation/DataTableReader.h"
#include "foundation/NumberText.h"

namespace {

using AbilityId = EquipmentEnums::AbilityId;

constexpr int kMaxLevel = 1000;
// An earn-coins level worth more than this many times the base earning is a typing slip.
constexpr double kMaxEarnBonus = 100.0;
constexpr double kMaxMultiplier = 100.0;
// The highest currency a price may use: Lock only marks rows that cannot be bought.
constexpr int kMaxPriceCurrency = static_cast<int>(CurrencyEnums::CurrencyId::Ads);

std::string FileOf(const std::string& dir, const char* asset) {
    return dir + "/" + asset + ".json";
}

// Price, currency, name and level: the fields every equipment row has.
void ReadCommon(DataTableReader& in, size_t i, EquipmentData& row) {
    int currency = 0;
    in.Int(i, "Id", 0, 1000000, row.Id);
    in.Text(i, "Name", row.Name);
    in.Int(i, "CurrencyId", 0, kMaxPriceCurrency, currency);
    row.CurrencyId = static_cast<CurrencyEnums::CurrencyId>(currency);
    in.BigValue(i, "Price", "PriceUnit", 0.0, row.Price, row.PriceUnit);
    in.Int(i, "Level", 1, kMaxLevel, row.Level);
}

// The value of a bought ability. A discount of 1 or more would make cars free or pay the
// player for buying them, so it must stay below 1.
void ReadBoughtValue(DataTableReader& in, size_t i, EquipmentData& row) {
    if (row.AbilityId == AbilityId::DiscountBuy) {
        if (in.Float(i, "Value", 0.0, 1.0, row.Value) && row.Value >= 1.0f) {
            in.Fail(i, "Value",
                    "a discount must lie in [0, 1), not " + NumberText::General(row.Value));
        }
        return;
    }
    in.Float(i, "Value", 0.0, kMaxEarnBonus, row.Value);
}

bool LoadGroup(const std::string& dir, EquipmentGroupData& out, std::string& error) {
    DataTableReader in(FileOf(dir, "EquipmentGroupData"));
    std::set<int> ids;
    std::map<AbilityId, int> lastLevel;
    if (in.Open("_EquipmentData")) {
        for (size_t i = 0; i < in.RowCount() && in.ok(); ++i) {
            EquipmentData row;
            int ability = 0;
            // Only the bought abilities have levels; the timed ones are granted.
            in.Int(i, "AbilityId", static_cast<int>(AbilityId::IncreaseEarnCoins),
                   static_cast<int>(AbilityId::DiscountBuy), ability);
            row.AbilityId = static_cast<AbilityId>(ability);
            ReadCommon(in, i, row);
            ReadBoughtValue(in, i, row);
            if (in.ok() && !ids.insert(row.Id).second) {
                in.Fail(i, "Id", std::to_string(row.Id) + " is used by an earlier row");
            }
            // The shop sells the next level only: a gap would make every level above it
            // unbuyable.
            const int expected = lastLevel[row.AbilityId] + 1;
            if (in.ok() && row.Level != expected) {
                in.Fail(i, "Level",
                        std::to_string(row.Level) + " should be " + std::to_string(expected) +
                            " (each ability's levels count up from 1 without gaps)");
            }
            lastLevel[row.AbilityId] = row.Level;
            out._EquipmentData.push_back(row);
        }
    }
    error = in.Error();
    return in.ok();
}

bool LoadImage(const std::string& dir, EquipmentImage& out, std::string& error) {
    DataTableReader in(FileOf(dir, "EquipmentImage"));
    if (in.Open("_EquipmentProperties")) {
        for (size_t i = 0; i < in.RowCount() && in.ok(); ++i) {
            EquipmentProperties row;
            int ability = 0;
            in.Int(i, "id", 1, EquipmentEnums::GetLength() - 1, ability);
            row.id = static_cast<AbilityId>(ability);
            in.Int(i, "Level", 0, kMaxLevel, row.Level);
            in.Text(i, "Texture", row.Texture);
            in.HexColor(i, "Color", row.Color);
            out._EquipmentProperties.push_back(row);
        }
    }
    error = in.Error();
    return in.ok();
}

bool LoadIcons(const std::string& dir, EquipmentIconData& out, std::string& error) {
    DataTableReader in(FileOf(dir, "EquipmentIconData"));
    std::set<int> seen;
    if (in.Open("_EquipmentIconProperties")) {
        for (size_t i = 0; i < in.RowCount() && in.ok(); ++i) {
            EquipmentIconProperty row;
            int ability = 0;
            in.Int(i, "Id", 1, EquipmentEnums::GetLength() - 1, ability);
            row.Id = static_cast<AbilityId>(ability);
            in.Text(i, "Icon", row.Icon);
            // A second icon of the same ability would hide the first under the same key.
            if (in.ok() && !seen.insert(ability).second) {
                in.Fail(i, "Id", std::to_string(ability) + " already has an icon");
            }
            out._EquipmentIconProperties.push_back(row);
        }
    }
    error = in.Error();
    return in.ok();
}

bool LoadMultiRewardCoins(const std::string& dir, EquipmentData& out, std::string& error) {
    DataTableReader in(FileOf(dir, "EquipmentMultiRewardCoins"));
    if (in.Open("_EquipmentData")) {
        if (in.RowCount() != 1) {
            in.FailFile("should hold exactly one row, not " + std::to_string(in.RowCount()));
        }
        int ability = 0;
        if (in.ok() && in.Int(0, "AbilityId", 0, EquipmentEnums::GetLength() - 1, ability) &&
            ability != static_cast<int>(AbilityId::MultiRewardCoins)) {
            in.Fail(0, "AbilityId",
                    std::to_string(ability) + " should be " +
                        std::to_string(static_cast<int>(AbilityId::MultiRewardCoins)) +
                        " (the x5-coins grant)");
        }
        out.AbilityId = AbilityId::MultiRewardCoins;
        if (in.ok()) {
            ReadCommon(in, 0, out);
            in.Float(0, "Value", 0.0, kMaxMultiplier, out.Value);
        }
    }
    error = in.Error();
    return in.ok();
}

}  // namespace

bool EquipmentTables::Load(const std::string& dataDir, EquipmentTables& out, std::string& error) {
    return LoadGroup(dataDir, out.groupData, error) && LoadImage(dataDir, out.image, error) &&
           LoadIcons(dataDir, out.iconData, error) &&
           LoadMultiRewardCoins(dataDir, out.multiRewardCoins, error);
}

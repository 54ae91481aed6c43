/*
 * Turns the current state of the shop into JSON from what its view holds, without working out
 * prices again. Dump goes from the manager to its view, sees which tab is in use and lets ItemRows
 * or OtherRows describe the rows shown there. Both share the currency names and the rounding, so
 * the rows of the two tabs differ only in how they are keyed.
 */
#include "meta/ShopDump.h"

#include <cmath>
#include <string>

#include "foundation/CurrencyEnums.h"
#include "meta/ShopManager.h"
#include "meta/UIItemView.h"
#include "meta/UIOtherView.h"
#include "meta/UIShopManager.h"

namespace {
// The switch has no default. A value outside the enum leaves it and is reported as "lock", like
// the last case.
const char* CurrencyName(CurrencyEnums::CurrencyId id) {
    switch (id) {
        case CurrencyEnums::CurrencyId::Diamonds:
            return "diamonds";
        case CurrencyEnums::CurrencyId::Coca:
            return "coca";
        case CurrencyEnums::CurrencyId::Cash:
            return "cash";
        case CurrencyEnums::CurrencyId::Ads:
            return "ads";
        case CurrencyEnums::CurrencyId::Lock:
            return "lock";
    }
    return "lock";
}

// Rounds to two decimals: 12.346 becomes 1234.6, then 1235, then 12.35. Infinity and NaN give 0,
// since JSON has no number for them.
double ToCent(double value) {
    return std::isfinite(value) ? std::round(value * 100.0) / 100.0 : 0.0;
}

nlohmann::json ItemRows(const UIShopManager& view) {
    nlohmann::json rows = nlohmann::json::array();
    for (const UIItemView* row : view.ShownItemViews()) {
        rows.push_back({{"key", row->_Level},
                        {"price", row->PriceText()},
                        {"value", ToCent(row->_Prices)},
                        {"unit", row->_PriceUnit},
                        {"currency", CurrencyName(row->_CurrencyId)},
                        {"state", row->StateName()}});
    }
    return rows;
}

nlohmann::json OtherRows(const UIShopManager& view) {
    nlohmann::json rows = nlohmann::json::array();
    for (const UIOtherView* row : view.ShownOtherViews()) {
        // Equipment is identified by its ability, so the level is a field of its own here, while
        // for cars the level is the key.
        rows.push_back({{"key", EquipmentEnums::GetKey(row->_AbilityId)},
                        {"level", row->_Level},
                        {"price", row->PriceText()},
                        {"value", ToCent(static_cast<double>(row->_Prices))},
                        {"unit", row->_PriceUnit},
                        {"currency", CurrencyName(row->_CurrencyId)},
                        {"state", row->StateName()}});
    }
    return rows;
}
}  // namespace

nlohmann::json ShopDump::Dump() {
    const ShopManager* shop = ShopManager::Instance();
    const UIShopManager* view = shop ? shop->_UIShopManager.get() : nullptr;
    if (!view) {
        return nullptr;
    }
    const bool item = view->_IsShopItemEnable;
    nlohmann::json rows = item ? ItemRows(*view) : OtherRows(*view);
    // An empty tab has no rows[0] to read, so it gives null. Otherwise this is a level on the item
    // tab and an ability key on the other one.
    nlohmann::json first = rows.empty() ? nlohmann::json(nullptr) : rows[0]["key"];
    return {
        {"open", shop->IsOpen()},
        {"tab", item ? "item" : "other"},
        {"first", first},
        {"rows", rows},
        {"rowObjects", item ? view->_ItemViews.size() : view->_OtherViews.size()},
    };
}

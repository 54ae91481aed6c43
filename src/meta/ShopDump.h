// ShopDump: the shop as the headless dump shows it.
#pragma once

#include <nlohmann/json.hpp>

class ShopDump {
public:
    // {"open", "tab" (item | other), "first" (key of the first row shown), "rows": [{"key",
    //  "price" (the text shown), "value" (to a cent), "unit", "currency", "state"}],
    //  "rowObjects" (row objects of the tab)}; null without a shop.
    // Car rows are keyed by level and are locked | unknown | too-dear | buyable; equipment
    // rows by ability key and level, owned | locked | too-dear | buyable.
    static nlohmann::json Dump();
};

// The foundation's part of the headless dump: the player state and the size of every
// designer table.
#pragma once

#include <nlohmann/json.hpp>

// Every PlayerData field under its own name; big values as {"value": mantissa,
// "unit": unit} under the mantissa's field (Coins, Coca, _LastCoinSaved, _LastCocaSaved).
nlohmann::json PlayerDataDump();
// {"ItemNodeGroupData": rows, "LevelData": rows, "Unit": rows, …} of GameData::Assets().
nlohmann::json DataTableCounts();

// The economy's parts of the headless dump.
#pragma once

#include <nlohmann/json.hpp>

// {"profitPerSec": {"value", "unit", "text"}, "realProfitPerSec": {...}, "percentPlus",
//  "cars"}; null fields without an earning manager.
nlohmann::json EarningDump();
// {"secondsLeft", "running", "panelShown"}.
nlohmann::json SpeedUpDump();
// {"evaluated", "shown", "revenue": {"value", "unit", "text"}, "doubled", "collected",
//  "credited": {...} or null until the coins are credited}.
nlohmann::json OfflineDump();

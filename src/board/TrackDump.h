// The track's part of the headless dump.
#pragma once

#include <nlohmann/json.hpp>

// {"running": [{"level", "x", "y", "laps"}...] in the order the cars went out,
//  "slotsUsed", "slotsAvailable", "speedUp", "profitPerSec" (text),
//  "zone": {"x", "y", "width", "height"}}.
// Without a track the fields are null and "running" is empty.
nlohmann::json TrackDump();

// The challenges' part of the headless dump.
#pragma once

#include <nlohmann/json.hpp>

// {"lastVisited": the challenge scene the board left for last (null before the first
//  visit), "racing": {"value", "unit"}, "mode3": {"value", "unit"} (the coins waiting
//  under each pair of keys, as stored), "gems": the flight's waiting gems,
//  "flightPending": the flight paid out and not yet collected,
//  "built": {"racing", "swing", "zigzag"} (the scene is in the build)}.
nlohmann::json ChallengeDump();

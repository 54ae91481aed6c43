// RacingTuning: the numbers of one race, worked out from the racing level L (stored under
// "CarChallengeLevel") and the best car level unlocked on the board U.
//
//   speed          min(5U + 40, 300), in whole units per second
//   ramp           10U / L + 300, the acceleration factor of the speed ramp
//   trafficChance  max(0.2 − 0.01U, 0.02), per recycled road segment
//   length         150L + 1000, the distance from the first segment to the finish
//   traffic speed  between 0.5 and 0.8 of the player's speed
//   turnTime       0.2 + 0.05 × ((L div U) − 1), kept within [0.2, 0.4] seconds
//
// The developers' level override replaces the car level by C: speed 10C + 40, ramp
// 10C / L + 300, length runTime × speed, turn time 0.2 L / C within [0.2, 0.4]. C is
// kept within [1, MaxOverrideLevel] first, so the finish never lands on or behind the
// start and nothing divides by zero.
#pragma once

#include <string>

struct RacingTuning {
    static constexpr int MaxOverrideLevel = 100;

    float speed = 0.0f;
    float ramp = 0.0f;
    float trafficChance = 0.0f;
    int length = 0;
    float trafficSpeedMin = 0.0f;
    float trafficSpeedMax = 0.0f;
    float turnTime = 0.2f;

    // Levels below 1 count as 1.
    static RacingTuning ForLevel(int challengeLevel, int carLevel);
    // `base` with the override of car level `overrideLevel` applied (traffic untouched).
    static RacingTuning WithOverride(const RacingTuning& base, int challengeLevel,
                                     int overrideLevel, int runTime);
    // A whole number of decimal digits (an optional sign, nothing else around it), kept
    // within [1, MaxOverrideLevel]. False, leaving `level` as it was, for anything else.
    static bool ParseOverrideLevel(const std::string& text, int& level);
};

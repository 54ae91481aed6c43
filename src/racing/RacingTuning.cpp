/*
 * Works out a race's numbers from whole levels by plain arithmetic, keeping no state. ForLevel
 * gives the normal set, WithOverride copies such a set and replaces speed, ramp, length and turn
 * time, and ParseOverrideLevel turns typed text into an override level.
 */
#include "racing/RacingTuning.h"

#include <algorithm>
#include <charconv>

namespace {
constexpr int kSpeedCap = 300;
constexpr float kShortestTurn = 0.2f;
constexpr float kLongestTurn = 0.4f;
}  // namespace

RacingTuning RacingTuning::ForLevel(int challengeLevel, int carLevel) {
    const int L = std::max(challengeLevel, 1);
    const int U = std::max(carLevel, 1);
    RacingTuning t;
    t.speed = static_cast<float>(std::min(5 * U + 40, kSpeedCap));
    t.ramp = static_cast<float>(10.0 * U / L + 300.0);
    t.trafficChance = std::max(0.2f - 0.01f * static_cast<float>(U), 0.02f);
    t.length = 150 * L + 1000;
    t.trafficSpeedMin = 0.5f * t.speed;
    t.trafficSpeedMax = 0.8f * t.speed;
    // Whole division: L 7 and U 2 give 3, so 2 steps and 0.3 s. With U above L the result is -1
    // step, and the clamp lifts 0.15 to 0.2.
    const int steps = L / U - 1;
    t.turnTime = std::clamp(0.2f + 0.05f * static_cast<float>(steps), kShortestTurn, kLongestTurn);
    return t;
}

RacingTuning RacingTuning::WithOverride(const RacingTuning& base, int challengeLevel,
                                        int overrideLevel, int runTime) {
    const int L = std::max(challengeLevel, 1);
    const int C = std::clamp(overrideLevel, 1, MaxOverrideLevel);
    RacingTuning t = base;
    t.speed = static_cast<float>(10 * C + 40);
    t.ramp = static_cast<float>(10.0 * C / L + 300.0);
    // At C 5 the speed is 90, so a runTime of 30 gives 2700.
    t.length = std::max(runTime, 1) * static_cast<int>(t.speed);
    t.turnTime = std::clamp(0.2f * static_cast<float>(L) / static_cast<float>(C), kShortestTurn,
                            kLongestTurn);
    return t;
}

bool RacingTuning::ParseOverrideLevel(const std::string& text, int& level) {
    if (text.empty()) {
        return false;
    }
    const char* first = text.data();
    const char* last = first + text.size();
    if (*first == '+') {
        ++first;
        // from_chars reads a minus sign itself, so without this check "+-5" would pass as -5.
        if (first == last || *first == '-') {
            return false;
        }
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // A number too large for long long is refused here, not clamped.
    if (error != std::errc() || end != last || first == last) {
        return false;
    }
    level = static_cast<int>(std::clamp<long long>(value, 1, MaxOverrideLevel));
    return true;
}

/*
 * Decides when the free reward is due by comparing a stored moment with the UTC clock, and draws
 * its amount. TimeUntilReward asks NextRewardTime, which reads, checks and if need be corrects the
 * stored text; after a grant the caller must use ResetNextRewardTime, or the reward stays due.
 * Drawing an amount does not move the next moment.
 */
#include "racing/DailyRewardController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "base/Log.h"
#include "engine/Engine.h"
#include "platform/IClock.h"
#include "platform/IRandom.h"

namespace {
// Ticks (100 ns) from 1 January of year 1 to 1 January 1970.
constexpr std::int64_t kTicksAtUnixEpoch = 621355968000000000LL;
constexpr std::int64_t kTicksPerMillisecond = 10000;
constexpr std::uint64_t kUtcKind = 0x4000000000000000ULL;
constexpr std::uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFULL;
// The largest tick count of a valid date (31 December 9999).
constexpr std::int64_t kMaxTicks = 3155378975999999999LL;
}  // namespace

DailyRewardController& DailyRewardController::Ensure(Engine& engine) {
    if (DailyRewardController* known = InstanceAwake()) {
        return *known;
    }
    return *engine.CreateObject("DailyRewardController").AddComponent<DailyRewardController>();
}

// The kind bit lies above every valid tick count, so the OR leaves the ticks intact. The Unix
// epoch becomes 621355968000000000 + 2^62, written as 5233041986427387904.
std::string DailyRewardController::ToBinaryText(const DateTime& moment) {
    const std::int64_t ticks = moment.UnixMilliseconds() * kTicksPerMillisecond + kTicksAtUnixEpoch;
    const auto binary = static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | kUtcKind);
    return std::to_string(binary);
}

bool DailyRewardController::FromBinaryText(std::string_view text, DateTime& out) {
    std::int64_t binary = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), binary);
    // The whole text must be one number: empty text, trailing characters and values beyond 64 bits
    // all fail, and `out` stays untouched.
    if (ec != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    // Drops the top two bits, which hold the kind, before the range check; otherwise the kind bit
    // alone would exceed kMaxTicks.
    const auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(binary) & kTicksMask);
    if (ticks > kMaxTicks) {
        return false;
    }
    out = DateTime::FromUnixMilliseconds((ticks - kTicksAtUnixEpoch) / kTicksPerMillisecond);
    return true;
}

double DailyRewardController::IntervalSeconds() const {
    return std::max(
        0.0, rewardIntervalHours * 3600.0 + rewardIntervalMinutes * 60.0 + rewardIntervalSeconds);
}

// Although const, it may write: a moment too far ahead is replaced in the store as well, so the
// corrected wait runs down instead of starting afresh at each call.
DateTime DailyRewardController::NextRewardTime() const {
    const DateTime now = engine().clock().UtcNow();
    IPreferenceStore& prefs = engine().prefs();
    if (!prefs.HasKey(NextRewardTimeKey)) {
        return now;
    }
    DateTime next;
    if (!FromBinaryText(prefs.GetString(NextRewardTimeKey), next)) {
        Log::Warning("[Daily Reward] the stored next reward time does not read; a reward is due");
        return now;
    }
    if (next.SecondsSince(now) > IntervalSeconds()) {
        // Only a clock set back after a grant puts it this far ahead.
        next = now.AddSeconds(IntervalSeconds());
        engine().Guarded([&] { Store(next); });
    }
    return next;
}

double DailyRewardController::TimeUntilReward() const {
    return NextRewardTime().SecondsSince(engine().clock().UtcNow());
}

int DailyRewardController::GetRandomReward() const {
    const int low = std::min(minRewardValue, maxRewardValue);
    const int high = std::max(minRewardValue, maxRewardValue);
    // The upper bound is left out of the draw, hence high + 1. A draw of 47 becomes 45 through
    // whole-number division.
    const int value = engine().random().Range(low, high + 1);
    return value / 5 * 5;
}

void DailyRewardController::ResetNextRewardTime() {
    Store(engine().clock().UtcNow().AddSeconds(IntervalSeconds()));
}

void DailyRewardController::Store(const DateTime& moment) const {
    engine().prefs().SetString(NextRewardTimeKey, ToBinaryText(moment));
}

std::string DailyRewardController::WaitText(double seconds) {
    // Rounding up keeps 00:00:01 on show until the wait is really over: 3661.2 seconds read
    // 01:01:02.
    const auto total = static_cast<long long>(std::max(0.0, std::ceil(seconds)));
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60,
                  total % 60);
    return text;
}

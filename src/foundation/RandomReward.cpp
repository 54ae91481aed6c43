#include "foundation/RandomReward.h"

#include "engine/Engine.h"
#include "platform/IRandom.h"

namespace {
constexpr int kFallbackLevel = 1;
}

int RandomReward::Draw(const RandomRewardProperty& row, IRandom& random) {
    long long total = 0;
    for (const RandomRewardDetail& detail : row.Details) {
        total += detail.Percent;
    }
    if (total <= 0) {
        return kFallbackLevel;
    }
    const int r = random.Range(0, static_cast<int>(total));
    long long sum = 0;
    for (const RandomRewardDetail& detail : row.Details) {
        sum += detail.Percent;
        if (r < sum) {
            return detail.ItemLevel;
        }
    }
    return kFallbackLevel;
}

int RandomReward::GetRandomItemLevel(int level, IRandom& random) const {
    const RandomRewardProperty* highest = nullptr;
    for (const RandomRewardProperty& row : _RandomRewardProperties) {
        if (row.Level == level) {
            return Draw(row, random);
        }
        if (!highest || row.Level > highest->Level) {
            highest = &row;
        }
    }
    if (!highest || highest->Level >= level) {
        return kFallbackLevel;
    }
    return Draw(*highest, random);
}

int RandomReward::GetRandomItemLevel(int level) const {
    Engine* engine = Engine::Current();
    if (!engine || !engine->HasRandom()) {
        return kFallbackLevel;
    }
    return GetRandomItemLevel(level, engine->random());
}

/*
 * Draws an item level by weight for a given level. The public calls choose a row, Draw copies that
 * row's weights into a plain list, and WeightedDraw answers with an index into it. Any step that
 * has nothing to draw from ends in kFallbackLevel.
 */
#include "foundation/RandomReward.h"

#include "engine/Engine.h"
#include "foundation/WeightedDraw.h"
#include "platform/IRandom.h"

namespace {
constexpr int kFallbackLevel = 1;
}

int RandomReward::Draw(const RandomRewardProperty& row, IRandom& random) {
    std::vector<int> weights;
    weights.reserve(row.Details.size());
    for (const RandomRewardDetail& detail : row.Details) {
        weights.push_back(detail.Percent);
    }
    // Weights are copied in row order, so the index fits Details directly; it is negative when the
    // weights are unusable.
    const int index = WeightedDraw::DrawIndex(weights, random);
    return index < 0 ? kFallbackLevel : row.Details[static_cast<size_t>(index)].ItemLevel;
}

int RandomReward::GetRandomItemLevel(int level, IRandom& random) const {
    const RandomRewardProperty* highest = nullptr;
    for (const RandomRewardProperty& row : _RandomRewardProperties) {
        if (row.Level == level) {
            return Draw(row, random);
        }
        // The strict comparison keeps the first of several rows that share the highest level.
        if (!highest || row.Level > highest->Level) {
            highest = &row;
        }
    }
    // No row matched, so a higher row means a gap or a level below the table. With rows 1, 2 and
    // 5, level 3 gives the fallback and level 9 draws from row 5.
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

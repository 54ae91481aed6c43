/*
 * Maps each reward to a fixed word; None and values outside the enum give "none".
 */
#include "foundation/BonusEnums.h"

const char* BonusEnums::Name(BonusId id) {
    switch (id) {
        case BonusId::X5RewardCoins:
            return "x5coins";
        case BonusId::RandomBox:
            return "box";
        case BonusId::FreeDiamonds:
            return "diamonds";
        case BonusId::None:
            break;
    }
    return "none";
}

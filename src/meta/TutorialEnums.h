// TutorialEnums: the steps the tutorial can run and the key string of each.
#pragma once

#include <string>

class TutorialEnums {
public:
    enum class TutorialId {
        None = 0,
        HowToPlayGame = 1,
        HowToTouchBox = 2,
        HowToMerge = 3,
        HowToEarningCoins = 4,
        HowToTouchItemBack = 5,
    };

    // In id order.
    static constexpr const char* TutorialString[] = {
        "none",         "how_to_play_game",     "how_to_touch_box",
        "how_to_merge", "how_to_earning_coins", "how_to_touch_item_back"};

    static constexpr int GetSizeTutorial() { return 6; }
    // The key string of `id`; "none" for a value outside the table.
    static std::string GetKey(TutorialId id);
};

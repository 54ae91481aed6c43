// FullBoardSave: the save of a player at the top of the board, as the board benchmarks
// start from: past the tutorial, a little money, `cells` cells of distinct levels side by
// side (nothing asks to be merged) and the first `slots` of them running on the track.
#pragma once

#include <string>

#include "board/BoardScene.h"
#include "foundation/PlayerData.h"
#include "platform/IPreferenceStore.h"

namespace bench {

inline void SeedFullBoard(IPreferenceStore& prefs, int playerLevel, int cells, int slots) {
    constexpr int kTutorialDone = 1;
    constexpr int kFirstLevel = 20;
    prefs.SetInt("PlayerLevel", playerLevel);
    prefs.SetString("PlayerCoins", "500");
    prefs.SetInt("PlayerCoinsUnit", 2);
    for (int id = 0; id < PlayerData::NumberTutorialIds; ++id) {
        prefs.SetInt("TutorialId-" + std::to_string(id), kTutorialDone);
    }
    int running = 0;
    for (int y = 0; y < BoardScene::MaxRow; ++y) {
        for (int x = 0; x < BoardScene::MaxColumn; ++x) {
            const int index = x + BoardScene::MaxColumn * y;
            if (index >= cells) {
                continue;
            }
            const int level = kFirstLevel + index;
            const std::string cell = std::to_string(x) + "-" + std::to_string(y);
            prefs.SetInt("ItemStatic-" + cell, level);
            if (running < slots) {
                prefs.SetInt("ItemMoving-" + cell, level);
                ++running;
            }
        }
    }
    prefs.SetInt("PlayerTotalItemMoving", running);
}

}  // namespace bench

// AudioEnums: the ids of the game's sound effects and music tracks, and their names for
// logs and the dump. Designers list clips under these ids (SoundRegister).
#pragma once

#include <cstdint>
#include <string>

class AudioEnums {
public:
    enum class SoundId : std::int32_t {
        None = 0,
        ExploseGold = 1,
        MergeCompleted = 2,
        TapOnCraft = 3,
        BoxOpen = 4,
        BoxAppear = 5,
        TapOnButton = 6,
        Backward = 7,
        Diamonds = 8,
        Coins = 9,
        Stars = 10,
        LuckyRewardAppear = 11,
        button = 12,
        coin = 13,
        gameOver = 14,
        tick = 15,
        rewarded = 16,
        unlock = 17,
        hitCar = 18,
        hitGold = 19,
    };
    static constexpr int SoundCount = 20;

    enum class MusicId : std::int32_t {
        None = 0,
        Background = 1,
        Background_SpeedUp = 2,
        ChallengeBackground = 3,
    };
    static constexpr int MusicCount = 4;

    // The enumerator's own name; "????" for a value outside the table.
    static std::string GetSoundName(SoundId id);
    static std::string GetMusicName(MusicId id);
    // False for a value outside the table (a damaged designer row).
    static bool IsKnown(SoundId id);
    static bool IsKnown(MusicId id);
};

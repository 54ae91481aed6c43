/*
 * Turns sound and music ids into printable names by using each id as a table index, after IsKnown
 * has checked that the index lies inside the table.
 */
#include "app/AudioEnums.h"

namespace {

// Entries follow the enumerator values: TapOnButton is 6 and reads the seventh string. Adding an
// id means adding its name here and raising SoundCount.
const char* const kSoundNames[AudioEnums::SoundCount] = {
    "None",      "ExploseGold",       "MergeCompleted", "TapOnCraft", "BoxOpen",
    "BoxAppear", "TapOnButton",       "Backward",       "Diamonds",   "Coins",
    "Stars",     "LuckyRewardAppear", "button",         "coin",       "gameOver",
    "tick",      "rewarded",          "unlock",         "hitCar",     "hitGold",
};

const char* const kMusicNames[AudioEnums::MusicCount] = {
    "None",
    "Background",
    "Background_SpeedUp",
    "ChallengeBackground",
};

const char* const kUnknown = "????";

}  // namespace

bool AudioEnums::IsKnown(SoundId id) {
    const int index = static_cast<int>(id);
    return index >= 0 && index < SoundCount;
}

bool AudioEnums::IsKnown(MusicId id) {
    const int index = static_cast<int>(id);
    return index >= 0 && index < MusicCount;
}

std::string AudioEnums::GetSoundName(SoundId id) {
    return IsKnown(id) ? kSoundNames[static_cast<int>(id)] : kUnknown;
}

std::string AudioEnums::GetMusicName(MusicId id) {
    return IsKnown(id) ? kMusicNames[static_cast<int>(id)] : kUnknown;
}

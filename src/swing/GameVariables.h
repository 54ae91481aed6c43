// GameVariables: the swing flight's state shared across its scenes, one set for the whole
// process. Read from the save the first time anything touches it ("init GameVariables"
// in the log); Reset() forgets it so the next touch reads the save again (a restarted
// session, tests).
#pragma once

#include <string>

class GameVariables {
public:
    static bool gameHasStarted;
    static int numOfRoundsPlayed;         // "totalRoundsPlayed"
    static int playerDistanceVar;         // metres of this flight
    static int playerHighestDistanceVar;  // "farthestDistance"
    static int playerHighestGemScore;     // gems of the last finished flight
    static int playerGemScore;            // gems of this flight
    static float soundVolume;
    static int soundEffectsVolume;  // "sFxVol"
    static int musicVolume;         // "musicVol"
    static int selectedPlayer;      // "selectedPlayer"
    static int playerUnlocked[6];   // "p0Unlocked" … "p5Unlocked"

    // Reads the save once; every access point of the swing scenes calls it first.
    static void EnsureInitialised();
    static void Reset();

    static std::string UnlockedKey(int look) { return "p" + std::to_string(look) + "Unlocked"; }

private:
    static bool _Initialised;
};

/*
 * Holds the process-wide flight state and fills it from the preference store on first use. The
 * _Initialised flag makes later EnsureInitialised calls return at once, so values changed in play
 * are not overwritten. Reset clears only that flag: the old values stay readable until
 * EnsureInitialised runs again.
 */
#include "swing/GameVariables.h"

#include "base/Log.h"
#include "foundation/PlayerData.h"
#include "platform/IPreferenceStore.h"

bool GameVariables::gameHasStarted = false;
int GameVariables::numOfRoundsPlayed = 0;
int GameVariables::playerDistanceVar = 0;
int GameVariables::playerHighestDistanceVar = 0;
int GameVariables::playerHighestGemScore = 0;
int GameVariables::playerGemScore = 0;
float GameVariables::soundVolume = 0.2f;
int GameVariables::soundEffectsVolume = 0;
int GameVariables::musicVolume = 0;
int GameVariables::selectedPlayer = 0;
int GameVariables::playerUnlocked[6] = {};
bool GameVariables::_Initialised = false;

void GameVariables::EnsureInitialised() {
    if (_Initialised) {
        return;
    }
    _Initialised = true;
    Log::Info("init GameVariables");
    const IPreferenceStore* store = PlayerData::Store();
    // With no store each read gives 0, which is also the default passed along with a key.
    auto read = [store](const std::string& key) { return store ? store->GetInt(key, 0) : 0; };
    gameHasStarted = false;
    numOfRoundsPlayed = read("totalRoundsPlayed");
    playerDistanceVar = 0;
    playerHighestDistanceVar = read("farthestDistance");
    playerHighestGemScore = 0;
    playerGemScore = 0;
    soundVolume = 0.2f;
    soundEffectsVolume = read("sFxVol");
    musicVolume = read("musicVol");
    selectedPlayer = read("selectedPlayer");
    for (int look = 0; look < 6; ++look) {
        playerUnlocked[look] = read(UnlockedKey(look));
    }
}

void GameVariables::Reset() {
    _Initialised = false;
}

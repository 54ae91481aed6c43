// The sound's part of the headless dump: what the music player plays, both players'
// levels, the player's two switches and the effects heard so far in this run.
#pragma once

#include <nlohmann/json.hpp>

// {"SoundManager": bool, "Music": name, "MusicClip", "MusicPlaying", "MusicLoop",
//  "MusicVolume", "MusicMute", "SoundVolume", "SoundMute", "IsSoundOn", "IsMusicOn",
//  "SoundsPlayed": [names in the order first heard], "SoundPlayCount": {name: plays}}.
// Without a sound manager the player fields are null.
nlohmann::json SoundDump();

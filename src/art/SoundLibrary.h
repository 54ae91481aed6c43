// SoundLibrary: every sound of the game, made by code. Each effect id has its own short
// clip (a pop for a merge, a clink for coins, a click for buttons, a fanfare for rewards),
// and each music id a looping track with melody, bass and drums: an easy-going one for the
// board, a quicker one while the board is sped up, and a driving minor one for the
// challenges. Clips are built on first use and then kept; the same id always gives the
// same samples.
#pragma once

#include <vector>

#include "app/AudioEnums.h"
#include "app/AudioManager.h"
#include "app/SoundRegister.h"
#include "engine/audio/AudioClip.h"

class SoundLibrary {
public:
    // Kept clips; empty for None and ids outside the table.
    static AudioClip Sound(AudioEnums::SoundId id);
    static AudioClip Music(AudioEnums::MusicId id);
    static AudioClip Praise(AudioManager::SFX_ENUM id);

    // Fresh builds, bypassing the kept clips.
    static AudioClip BuildSound(AudioEnums::SoundId id);
    static AudioClip BuildMusic(AudioEnums::MusicId id);
    static AudioClip BuildPraise(AudioManager::SFX_ENUM id);

    // One row per id (None left out), ready for a scene's SoundRegister.
    static std::vector<SoundProperties> SoundItems();
    static std::vector<MusicProperties> MusicItems();
};

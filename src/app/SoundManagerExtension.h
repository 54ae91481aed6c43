// SoundManagerExtension: the front door to the scene's sound manager. Every call finds the
// manager and forwards to it; without one in the scene it only logs, and nothing plays.
// The calling component is not used otherwise.
#pragma once

#include "app/AudioEnums.h"

class Component;

class SoundManagerExtension {
public:
    static void PlayAudioSound(const Component& caller, AudioEnums::SoundId id);
    static void PlayAudioMusic(const Component& caller, AudioEnums::MusicId id, bool IsLoop,
                               bool IsReset);
    static void SetStateSound(bool on);
    static void SetStateMusic(bool on);
};

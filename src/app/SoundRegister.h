// SoundRegister: a designer's list of clips for the scene's sound manager. Any number
// may sit in a scene; each hands its clips over when it becomes enabled and, with
// IsAutomaticClear, takes them back when it is disabled.
//
// Fill the lists before the register becomes enabled (add it to an inactive object, fill
// it, then activate the object): a register added to an active object is enabled inside
// AddComponent, before the builder could fill it.
#pragma once

#include <vector>

#include "app/AudioEnums.h"
#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

// One clip for one sound id.
struct SoundProperties {
    AudioEnums::SoundId SoundId = AudioEnums::SoundId::None;
    ::AudioClip AudioClip;
};

// One clip for one music id.
struct MusicProperties {
    AudioEnums::MusicId MusicId = AudioEnums::MusicId::None;
    ::AudioClip AudioClip;
};

class SoundRegister : public Component {
public:
    std::vector<SoundProperties> soundItems;
    std::vector<MusicProperties> musicItems;
    // On by default: a register switched off and on again without it would list its
    // clips twice and make them twice as likely to be picked.
    bool IsAutomaticClear = true;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

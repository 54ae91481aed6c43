// AudioManager: a plain clip player that outlives scene loads: seven praise clips played
// by name and one looping music clip. The first one made becomes Instance() and survives
// scene loads; later ones play for their own scene only, so reloading a scene that holds
// one never piles up copies.
#pragma once

#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

class AudioManager : public Component {
public:
    enum class SFX_ENUM : std::int32_t {
        SFX_READY_GO = 0,
        SFX_GOOD = 1,
        SFX_GREAT = 2,
        SFX_EXCELLENT = 3,
        SFX_AMAZING = 4,
        SFX_UNBEARABLE = 5,
        SFX_BINGO = 6,
    };
    static constexpr int SfxCount = 7;

    // The designer's clips, by SFX_ENUM.
    std::array<AudioClip, SfxCount> sfxClips;
    AudioClip musicClip;
    bool isMuted = false;
    // Added to the object at creation when not set.
    Ref<AudioSource> sfxSource;
    Ref<AudioSource> musicSource;

    static AudioManager* Instance() { return _Instance.get(); }

    // Plays the clip of `id` once; a missing clip or an id outside the table only logs.
    void PlayClip(SFX_ENUM id);
    // Loops the music clip, unless muted.
    void PlayMusic();
    void StopMusic();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    AudioSource* AddPlayer();

    static inline Ref<AudioManager> _Instance;
};

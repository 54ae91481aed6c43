// AudioSource: a component that plays sound from its object: one clip at a time through
// Play() (music, a drift hum), and any number of overlapping one-shots (effects).
//
// The fields are the designer's. Changes reach what is already playing at the end of the
// frame, or at once when an operation below is called. Without an AudioSystem in the
// engine every operation does nothing and nothing is playing.
//
// `playOnAwake` acts when the source becomes enabled, which for a component added to an
// active object is inside AddComponent: builders that want it set `clip` while the object
// is still inactive, or call Play() themselves.
#pragma once

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"
#include "platform/IAudio.h"

class AudioSystem;

class AudioSource : public Component {
public:
    AudioClip clip;
    float volume = 1.0f;  // 0..1, clamped when applied
    bool mute = false;
    bool loop = false;
    bool playOnAwake = true;  // plays `clip` each time the source becomes enabled

    ~AudioSource() override;

    // Operations. Play and PlayOneShot refuse (with a warning) while the source is disabled
    // or its object inactive; disabling or destroying the source stops its sound.
    // Plays `clip` from the start, replacing what Play started before.
    void Play();
    // Stops `clip` and the one-shots.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `oneShot` once over whatever plays, at `volume` × `volumeScale` (0..1).
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
    // `clip` is playing and not paused (one-shots do not count).
    bool isPlaying() const;
    // Seconds into `clip`.
    float time() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;

    bool Attach();
    bool CanPlay(const char* operation) const;
    void PushSettings();
    void Release();
    // The system is going away first.
    void Detach();

    AudioSystem* _System = nullptr;
    AudioSourceId _Id = 0;
    bool _Pushed = false;
    float _PushedVolume = 1.0f;
    bool _PushedMute = false;
    bool _PushedLoop = false;
};

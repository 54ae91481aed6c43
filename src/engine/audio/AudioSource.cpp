/*
 * Forwards a component's sound operations to the backend under an id obtained on the first
 * successful play request. A null _System means not registered, and then the other operations have
 * nothing to act on. Settings are compared with the last pushed values, so only changes reach the
 * backend. Registration survives disabling and ends in Release or when the system detaches the
 * source.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <string>

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSystem.h"

AudioSource::~AudioSource() {
    Release();
}

// ---------------------------------------------------------------------------
// Operations
// ---------------------------------------------------------------------------

void AudioSource::Play() {
    // The order matters: a missing clip is passed over silently, a disabled source warns, and only
    // a request that passes both registers with the system.
    if (!clip || !CanPlay("play") || !Attach()) {
        return;
    }
    // Pushed before starting, so the sound begins with the current volume, mute and loop rather
    // than those of the last frame.
    PushSettings();
    _System->audio().Play(_Id, _System->ClipId(clip));
}

void AudioSource::Stop() {
    if (_System) {
        _System->audio().Stop(_Id);
    }
}

void AudioSource::Pause() {
    if (_System) {
        _System->audio().Pause(_Id);
    }
}

void AudioSource::UnPause() {
    if (_System) {
        _System->audio().UnPause(_Id);
    }
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("[Audio] PlayOneShot without a clip on '" + gameObject().name() + "'");
        return;
    }
    if (!CanPlay("play a one-shot") || !Attach()) {
        return;
    }
    PushSettings();
    _System->audio().PlayOneShot(_Id, _System->ClipId(oneShot), volumeScale);
}

bool AudioSource::isPlaying() const {
    return _System && _System->audio().IsPlaying(_Id);
}

float AudioSource::time() const {
    return _System ? static_cast<float>(_System->audio().PlaybackPosition(_Id)) : 0.0f;
}

// ---------------------------------------------------------------------------
// Lifecycle
// ---------------------------------------------------------------------------

void AudioSource::OnEnable() {
    if (playOnAwake && clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // The destructor calls Release again, which then finds no system and does nothing.
    Release();
}

// ---------------------------------------------------------------------------
// Helpers
// ---------------------------------------------------------------------------

bool AudioSource::Attach() {
    if (_System) {
        return true;
    }
    _System = engine().GetSystem<AudioSystem>();
    if (!_System) {
        return false;
    }
    _Id = _System->Register(*this);
    // A new backend source knows none of our settings, so the next push has to send all three.
    _Pushed = false;
    return true;
}

bool AudioSource::CanPlay(const char* operation) const {
    if (isActiveAndEnabled()) {
        return true;
    }
    // A disabled source would keep sounding after its OnDisable already ran.
    Log::Warning(std::string("[Audio] Cannot ") + operation + " on the disabled audio source of '" +
                 gameObject().name() + "'");
    return false;
}

void AudioSource::PushSettings() {
    if (!_System) {
        return;
    }
    // The negated test also turns NaN into 0, which would otherwise differ from the pushed volume
    // every time. The clamped value is written back to the field: 1.7 becomes 1.
    volume = !(volume > 0.0f) ? 0.0f : std::min(volume, 1.0f);
    IAudio& audio = _System->audio();
    if (!_Pushed || volume != _PushedVolume) {
        audio.SetVolume(_Id, volume);
        _PushedVolume = volume;
    }
    if (!_Pushed || mute != _PushedMute) {
        audio.SetMute(_Id, mute);
        _PushedMute = mute;
    }
    if (!_Pushed || loop != _PushedLoop) {
        audio.SetLoop(_Id, loop);
        _PushedLoop = loop;
    }
    _Pushed = true;
}

void AudioSource::Release() {
    if (!_System) {
        return;
    }
    // Detach clears both members, so they are copied first; Unregister still needs the id to
    // destroy the backend source.
    AudioSystem* system = _System;
    const AudioSourceId id = _Id;
    Detach();
    system->Unregister(*this, id);
}

// Also called by the system's destructor. It only forgets the link, since the caller destroys the
// backend source.
void AudioSource::Detach() {
    _System = nullptr;
    _Id = 0;
    _Pushed = false;
}

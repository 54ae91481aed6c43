/*
 * Plays one-shot praise clips and a looping music clip through two separate players, so stopping
 * the music leaves the effects player alone.
 */
#include "app/AudioManager.h"

#include <string>

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

void AudioManager::Awake() {
    // The players are filled in before the instance check, so a later manager that does not become
    // the instance can still play.
    if (!sfxSource) {
        sfxSource = AddPlayer();
    }
    if (!musicSource) {
        musicSource = AddPlayer();
    }
    if (_Instance) {
        return;
    }
    _Instance = this;
    engine().DontDestroyOnLoad(gameObject());
}

void AudioManager::OnDestroy() {
    // Only the registered manager clears the reference; a scene's extra copy going away must leave
    // the surviving one reachable.
    if (_Instance.get() == this) {
        _Instance.reset();
    }
}

AudioSource* AudioManager::AddPlayer() {
    AudioSource* player = gameObject().AddComponent<AudioSource>();
    player->playOnAwake = false;
    return player;
}

void AudioManager::PlayClip(SFX_ENUM id) {
    const int index = static_cast<int>(id);
    // An enum class over int32 can hold a number with no enumerator, so the index is checked
    // before it reaches the array.
    if (index < 0 || index >= SfxCount) {
        Log::Warning("[Audio Manager] No clip slot " + std::to_string(index));
        return;
    }
    const AudioClip& clip = sfxClips[static_cast<size_t>(index)];
    AudioSource* player = sfxSource.get();
    if (!clip || !player) {
        Log::Warning("[Audio Manager] Clip slot " + std::to_string(index) + " is empty");
        return;
    }
    player->PlayOneShot(clip);
}

void AudioManager::PlayMusic() {
    AudioSource* player = musicSource.get();
    if (isMuted || !player || !musicClip) {
        return;
    }
    player->clip = musicClip;
    player->loop = true;
    player->Play();
}

void AudioManager::StopMusic() {
    if (AudioSource* player = musicSource.get()) {
        player->Stop();
    }
}

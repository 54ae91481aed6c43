// SoundManager: the merge game's sound, one per scene. Short effects play by id on the
// effects player, each id with one or more interchangeable clips; one music track plays
// at a time on the music player, changed behind a fade. Effects sound at 1.0, music at
// 0.6, and every fade takes 0.5 s of real time, so a paused game still fades.
//
// Both switches are the player's (Contains::IsSoundOn / IsMusicOn in the preference
// store); the manager applies them when it is created and when told to. Components reach
// it through SoundManagerExtension.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "app/AudioEnums.h"
#include "app/SoundRegister.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"
#include "foundation/Singleton.h"

class SoundManager : public Singleton<SoundManager> {
public:
    // The two players; the designer may point them at sources of their own, else they are
    // added to the manager's object at creation.
    Ref<AudioSource> _MusicAudioSource;
    Ref<AudioSource> _SoundAudioSource;

    // Effects. An id without clips plays nothing.
    void PlaySound(AudioEnums::SoundId id);

    // Music. A request for the track already playing is ignored unless IsReset; any
    // other request fades the music out, switches the track and fades it back in.
    void PlayMusic(AudioEnums::MusicId id, bool IsLoop, bool IsReset);
    // Fades the music out, then stops it.
    void StopMusic();

    // The switches: on fades the player up, off fades it down and then mutes it.
    void SetStateSound(bool on);
    void SetStateMusic(bool on);
    void EnableSound(bool anim);
    void DisableSound(bool anim);
    void EnableMusic(bool anim);
    void DisableMusic(bool anim);
    // The effects player is muted.
    bool IsSoundOff() const;

    // Clips by id. Removing the last clip of an id forgets the id.
    void RegisterSound(const SoundProperties& p);
    void RemoveSound(const SoundProperties& p);
    void RegisterMusic(const MusicProperties& p);
    void RemoveMusic(const MusicProperties& p);

    // Inspection.
    int SoundClipCount(AudioEnums::SoundId id) const;
    int MusicClipCount(AudioEnums::MusicId id) const;
    // The track the music player is playing; None when it plays nothing.
    AudioEnums::MusicId CurrentMusic() const;
    // A track change waits for the fade-out to end.
    bool IsMusicChangePending() const { return _PendingMusic.has_value(); }

    // Every effect played since the process started (or the log was cleared), kept for the
    // dump: the ids in the order they were first heard, and how often each was played.
    static const std::vector<AudioEnums::SoundId>& PlayedSounds();
    static int PlayCount(AudioEnums::SoundId id);
    static void ClearPlayLog();

protected:
    void OnSingletonAwake() override;

private:
    struct PendingMusic {
        AudioEnums::MusicId id = AudioEnums::MusicId::None;
        AudioClip clip;
        bool loop = false;
    };

    void EnsurePlayers();
    AudioSource* AddPlayer();

    // Fades of one player; the manager's life ends them, so call-backs never outlive it.
    TweenTarget FadeTarget(const Ref<AudioSource>& player) const;
    Tween Fade(const Ref<AudioSource>& player, float end);
    void StopFades(const Ref<AudioSource>& player);
    void StopMusicFades();
    // Puts the waiting track on the player and starts it.
    void StartPendingMusic();

    std::map<AudioEnums::SoundId, std::vector<AudioClip>> _SoundDictionary;
    std::map<AudioEnums::MusicId, std::vector<AudioClip>> _MusicDictionary;
    std::optional<PendingMusic> _PendingMusic;
    AudioEnums::MusicId _CurrentMusicId = AudioEnums::MusicId::None;
};

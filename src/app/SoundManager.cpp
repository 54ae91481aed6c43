/*
 * Plays effects and music through two audio sources, with clips looked up by id in dictionaries
 * filled through the Register methods. Effects play at once; a track change waits in _PendingMusic
 * until the old track has faded out, then starts and fades in. Fades are tied to the player they
 * change, so a new request first completes or kills the fades under way. The sound and music
 * switches work on mute and volume. A log shared by the whole run counts the effects played.
 */
#include "app/SoundManager.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "foundation/Contains.h"
#include "foundation/VariablesEnums.h"
#include "platform/IRandom.h"

namespace {

constexpr float kFade = VariablesEnums::AnimationDurationFade;
constexpr float kSoundLevel = VariablesEnums::VolumeSoundPlayer;
constexpr float kMusicLevel = VariablesEnums::VolumeMusicPlayer;

// The run's effects log. Bounded by the id table, however long the game runs.
std::vector<AudioEnums::SoundId> g_PlayedOrder;
std::array<int, AudioEnums::SoundCount> g_PlayCounts{};

// The id enters the order list on its first play only: plays of A, B, A give the order A, B with
// counts 2 and 1. The index is not checked here, so the id must be a known one.
void RecordPlay(AudioEnums::SoundId id) {
    const auto index = static_cast<size_t>(id);
    if (g_PlayCounts[index]++ == 0) {
        g_PlayedOrder.push_back(id);
    }
}

std::string IdName(AudioEnums::SoundId id) {
    return AudioEnums::GetSoundName(id);
}
std::string IdName(AudioEnums::MusicId id) {
    return AudioEnums::GetMusicName(id);
}

const AudioClip& PickClip(Engine& engine, const std::vector<AudioClip>& clips) {
    // Needs a list with at least one clip, which AddClip and RemoveClip see to. Without a random
    // source the first clip is taken, so the choice is the same each time.
    if (clips.size() == 1 || !engine.HasRandom()) {
        return clips.front();
    }
    return clips[static_cast<size_t>(engine.random().Range(0, static_cast<int>(clips.size())))];
}

template <class Id>
void AddClip(std::map<Id, std::vector<AudioClip>>& dictionary, Id id, const AudioClip& clip) {
    // Keeps unknown ids out of the dictionaries; PlaySound logs by an id it found there, and
    // RecordPlay uses that id as an array index.
    if (!AudioEnums::IsKnown(id)) {
        Log::Warning("[Sound Manager] Clip '" + clip.name() + "' names no known id (" +
                     std::to_string(static_cast<int>(id)) + "); it is left out");
        return;
    }
    if (!clip) {
        Log::Warning("[Sound Manager] A row without a clip is left out (" + IdName(id) + ")");
        return;
    }
    // Creates the list on first use. Repeats are not filtered, so a clip registered twice is twice
    // in the list PickClip draws from.
    dictionary[id].push_back(clip);
}

template <class Id>
void RemoveClip(std::map<Id, std::vector<AudioClip>>& dictionary, Id id, const AudioClip& clip) {
    auto found = dictionary.find(id);
    if (found == dictionary.end()) {
        return;
    }
    std::vector<AudioClip>& clips = found->second;
    auto match = std::find(clips.begin(), clips.end(), clip);
    if (match != clips.end()) {
        clips.erase(match);
    }
    // An id must not stay with an empty list: PlaySound and PlayMusic take a found id to have a
    // clip, and PickClip would call front() on nothing.
    if (clips.empty()) {
        dictionary.erase(found);
    }
}

template <class Id>
int ClipCount(const std::map<Id, std::vector<AudioClip>>& dictionary, Id id) {
    auto found = dictionary.find(id);
    return found == dictionary.end() ? 0 : static_cast<int>(found->second.size());
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------

void SoundManager::OnSingletonAwake() {
    // Has to come first: the switch methods below return without effect while a player is missing.
    EnsurePlayers();
    // Nothing plays yet, so the stored switches apply at once: a fade here would let the
    // first effects of a scene be heard although the player switched the sound off.
    if (Contains::IsSoundOn()) {
        EnableSound(false);
    } else {
        DisableSound(false);
    }
    if (Contains::IsMusicOn()) {
        EnableMusic(false);
    } else {
        DisableMusic(false);
    }
}

void SoundManager::EnsurePlayers() {
    if (!_MusicAudioSource) {
        _MusicAudioSource = AddPlayer();
    }
    if (!_SoundAudioSource) {
        _SoundAudioSource = AddPlayer();
    }
}

AudioSource* SoundManager::AddPlayer() {
    AudioSource* player = gameObject().AddComponent<AudioSource>();
    player->playOnAwake = false;
    return player;
}

// ---------------------------------------------------------------------------
// Effects
// ---------------------------------------------------------------------------

void SoundManager::PlaySound(AudioEnums::SoundId id) {
    auto found = _SoundDictionary.find(id);
    AudioSource* player = _SoundAudioSource.get();
    if (found == _SoundDictionary.end() || !player) {
        return;
    }
    // Mute is not looked at, so effects are logged also while the sound is switched off.
    player->PlayOneShot(PickClip(engine(), found->second));
    RecordPlay(id);
}

// ---------------------------------------------------------------------------
// Music
// ---------------------------------------------------------------------------

void SoundManager::PlayMusic(AudioEnums::MusicId id, bool IsLoop, bool IsReset) {
    // Whatever fade was under way lands first, so a change already asked for is not lost.
    Tweens::CompleteTarget(FadeTarget(_MusicAudioSource));
    auto found = _MusicDictionary.find(id);
    AudioSource* player = _MusicAudioSource.get();
    if (found == _MusicDictionary.end() || !player) {
        return;
    }
    const AudioClip& picked = PickClip(engine(), found->second);
    // Only a track that still plays is kept: after StopMusic the clip stays on the player
    // in silence, and the same request must start it again.
    if (player->clip && !IsReset && picked.name() == player->clip.name() && player->isPlaying()) {
        return;
    }
    // Completing the last fade may have begun a fade-in; this fade-out replaces it.
    StopFades(_MusicAudioSource);
    _PendingMusic = PendingMusic{id, picked, IsLoop};
    // The clip is swapped at volume zero, then faded in. While the music is switched off this
    // still runs, and only mute keeps the track silent.
    Fade(_MusicAudioSource, 0.0f).OnComplete([this] {
        StartPendingMusic();
        Fade(_MusicAudioSource, kMusicLevel);
    });
}

void SoundManager::StopMusic() {
    StopFades(_MusicAudioSource);
    // Dropped so that a later StopMusicFades cannot start a track that was waiting when the stop
    // was asked for.
    _PendingMusic.reset();
    // The track plays on while it fades, so CurrentMusic still reports it until the player is
    // stopped.
    Fade(_MusicAudioSource, 0.0f).OnComplete([this] {
        if (AudioSource* player = _MusicAudioSource.get()) {
            player->Stop();
        }
        _CurrentMusicId = AudioEnums::MusicId::None;
    });
}

void SoundManager::StartPendingMusic() {
    AudioSource* player = _MusicAudioSource.get();
    if (!_PendingMusic || !player) {
        _PendingMusic.reset();
        return;
    }
    PendingMusic next = std::move(*_PendingMusic);
    _PendingMusic.reset();
    player->clip = next.clip;
    player->loop = next.loop;
    player->Play();
    _CurrentMusicId = next.id;
}

AudioEnums::MusicId SoundManager::CurrentMusic() const {
    AudioSource* player = _MusicAudioSource.get();
    // A track that does not loop ends without resetting _CurrentMusicId, so the player's own state
    // decides.
    return player && player->isPlaying() ? _CurrentMusicId : AudioEnums::MusicId::None;
}

// ---------------------------------------------------------------------------
// Switches
// ---------------------------------------------------------------------------

void SoundManager::SetStateSound(bool on) {
    if (on) {
        EnableSound(true);
    } else {
        DisableSound(true);
    }
}

void SoundManager::SetStateMusic(bool on) {
    if (on) {
        EnableMusic(true);
    } else {
        DisableMusic(true);
    }
}

void SoundManager::EnableSound(bool anim) {
    AudioSource* player = _SoundAudioSource.get();
    if (!player) {
        return;
    }
    // Also without animation: a fade-out still running would mute the player behind it.
    StopFades(_SoundAudioSource);
    player->mute = false;
    if (anim) {
        Fade(_SoundAudioSource, kSoundLevel);
    } else {
        player->volume = kSoundLevel;
    }
}

void SoundManager::DisableSound(bool anim) {
    AudioSource* player = _SoundAudioSource.get();
    if (!player) {
        return;
    }
    StopFades(_SoundAudioSource);
    if (!anim) {
        player->mute = true;
        // Zero volume as well as mute, so that a later animated EnableSound rises from silence.
        player->volume = 0.0f;
        return;
    }
    // Mute comes only at the end, or the fade would not be heard.
    Fade(_SoundAudioSource, 0.0f).OnComplete([this] {
        if (AudioSource* faded = _SoundAudioSource.get()) {
            faded->mute = true;
        }
    });
}

void SoundManager::EnableMusic(bool anim) {
    AudioSource* player = _MusicAudioSource.get();
    if (!player) {
        return;
    }
    // Not plain StopFades: a waiting track change hangs on the fade being killed and would be lost
    // with it.
    StopMusicFades();
    player->mute = false;
    if (anim) {
        Fade(_MusicAudioSource, kMusicLevel);
    } else {
        player->volume = kMusicLevel;
    }
}

void SoundManager::DisableMusic(bool anim) {
    AudioSource* player = _MusicAudioSource.get();
    if (!player) {
        return;
    }
    StopMusicFades();
    if (!anim) {
        player->mute = true;
        player->volume = 0.0f;
        return;
    }
    Fade(_MusicAudioSource, 0.0f).OnComplete([this] {
        if (AudioSource* faded = _MusicAudioSource.get()) {
            faded->mute = true;
        }
    });
}

bool SoundManager::IsSoundOff() const {
    // False while an animated switch-off is still fading, and false without a player.
    AudioSource* player = _SoundAudioSource.get();
    return player && player->mute;
}

// ---------------------------------------------------------------------------
// Clips
// ---------------------------------------------------------------------------

void SoundManager::RegisterSound(const SoundProperties& p) {
    AddClip(_SoundDictionary, p.SoundId, p.AudioClip);
}

void SoundManager::RemoveSound(const SoundProperties& p) {
    RemoveClip(_SoundDictionary, p.SoundId, p.AudioClip);
}

void SoundManager::RegisterMusic(const MusicProperties& p) {
    AddClip(_MusicDictionary, p.MusicId, p.AudioClip);
}

void SoundManager::RemoveMusic(const MusicProperties& p) {
    RemoveClip(_MusicDictionary, p.MusicId, p.AudioClip);
}

int SoundManager::SoundClipCount(AudioEnums::SoundId id) const {
    return ClipCount(_SoundDictionary, id);
}

int SoundManager::MusicClipCount(AudioEnums::MusicId id) const {
    return ClipCount(_MusicDictionary, id);
}

// ---------------------------------------------------------------------------
// Fades
// ---------------------------------------------------------------------------

TweenTarget SoundManager::FadeTarget(const Ref<AudioSource>& player) const {
    // The address of the Ref itself identifies the player's fades, so callers must pass the
    // member; a copy has another address and its fades would not be found.
    return TweenTarget(&player, LifeToken());
}

Tween SoundManager::Fade(const Ref<AudioSource>& player, float end) {
    // The callbacks hold their own copy and ask it for the source at each step, so a player that
    // is gone is skipped. The target below uses `player`, since StopFades has to find it.
    Ref<AudioSource> faded = player;
    return Tweens::To(
               [faded] {
                   AudioSource* source = faded.get();
                   return source ? source->volume : 0.0f;
               },
               [faded](float volume) {
                   if (AudioSource* source = faded.get()) {
                       source->volume = volume;
                   }
               },
               end, kFade, FadeTarget(player))
        .SetEase(Ease::Linear)
        .SetUpdate(true);
}

void SoundManager::StopFades(const Ref<AudioSource>& player) {
    // Kills without completing: the OnComplete steps, such as muting or Stop, do not run.
    Tweens::KillTarget(FadeTarget(player));
}

void SoundManager::StopMusicFades() {
    StopFades(_MusicAudioSource);
    // A track change waiting for its fade-out still happens; the switch only decides how
    // loud it is.
    if (_PendingMusic) {
        StartPendingMusic();
    }
}

// ---------------------------------------------------------------------------
// The run's effects log
// ---------------------------------------------------------------------------

const std::vector<AudioEnums::SoundId>& SoundManager::PlayedSounds() {
    return g_PlayedOrder;
}

int SoundManager::PlayCount(AudioEnums::SoundId id) {
    // IsKnown guards the array index; an unknown id counts as never played.
    return AudioEnums::IsKnown(id) ? g_PlayCounts[static_cast<size_t>(id)] : 0;
}

void SoundManager::ClearPlayLog() {
    // Both are cleared together: a count left above zero would keep its id from entering the order
    // list again.
    g_PlayedOrder.clear();
    g_PlayCounts.fill(0);
}

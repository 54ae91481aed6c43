/*
 * Simulates audio playback as pure bookkeeping, without producing sound. Clips and sources live in
 * maps keyed by id, while _Voices lists what is playing now, oldest first, and refers to both by
 * id. Play and PlayOneShot add voices within the _MaxVoices budget, and Advance moves them along
 * and drops those that reach their end, so time stands still unless Advance is called. Volume,
 * mute, loop and pause belong to the source and are looked up when needed, so a change also
 * reaches voices that already play.
 */
#include "platform/audio/NullAudio.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"

namespace {
// NaN and negative volumes are silence: a broken fade must never blast at full volume.
float ClampUnit(float value) {
    // Any comparison with NaN is false, so the negated test sends NaN down the silent path
    // together with zero and negatives. For example -0.2 gives 0, 0.4 stays 0.4 and 1.7 gives 1.
    if (!(value > 0.0f)) {
        return 0.0f;
    }
    return std::min(value, 1.0f);
}
}  // namespace

// A budget below 1 is raised to 1, so there is room for at least one voice.
NullAudio::NullAudio(int maxVoices) : _MaxVoices(std::max(1, maxVoices)) {}

// ---------------------------------------------------------------------------
// Clips
// ---------------------------------------------------------------------------

AudioClipId NullAudio::CreateClip(std::string_view name, std::span<const std::int16_t> samples,
                                  int channels, int sampleRate) {
    // Returning 0 marks failure; real ids start at 1, so the two cannot be confused.
    if (const char* problem = PcmProblem(samples.size(), channels, sampleRate)) {
        Log::Error("[Audio] Cannot make clip '" + std::string(name) + "': " + problem);
        return 0;
    }
    const AudioClipId id = _NextClip++;
    // Samples are counted over all channels, so the length comes from frames: 88200 samples in 2
    // channels are 44100 frames, which at 44100 Hz last 1.0 second. The integer division ignores
    // an incomplete last frame.
    const double frames = static_cast<double>(samples.size() / static_cast<size_t>(channels));
    _Clips[id] = Clip{std::string(name), frames / sampleRate, 0};
    return id;
}

void NullAudio::DestroyClip(AudioClipId clip) {
    // Voices go before the clip they name, so none is left pointing at an id that _Clips no longer
    // knows.
    _Voices.erase(std::remove_if(_Voices.begin(), _Voices.end(),
                                 [clip](const Playing& v) { return v.clip == clip; }),
                  _Voices.end());
    _Clips.erase(clip);
}

double NullAudio::ClipLength(AudioClipId clip) const {
    auto it = _Clips.find(clip);
    return it == _Clips.end() ? 0.0 : it->second.length;
}

bool NullAudio::IsClipPlaying(AudioClipId clip) const {
    // Looks across all sources and counts one-shots and paused voices too.
    return std::any_of(_Voices.begin(), _Voices.end(),
                       [clip](const Playing& v) { return v.clip == clip; });
}

// ---------------------------------------------------------------------------
// Sources
// ---------------------------------------------------------------------------

AudioSourceId NullAudio::CreateSource() {
    const AudioSourceId id = _NextSource++;
    _Sources[id] = Source{};
    return id;
}

void NullAudio::DestroySource(AudioSourceId source) {
    // Stop removes the main voice and the one-shots, so no voice outlives its source.
    Stop(source);
    _Sources.erase(source);
}

void NullAudio::SetVolume(AudioSourceId source, float volume) {
    if (Source* s = FindSource(source)) {
        s->volume = ClampUnit(volume);
    }
}

void NullAudio::SetMute(AudioSourceId source, bool mute) {
    if (Source* s = FindSource(source)) {
        s->mute = mute;
    }
}

void NullAudio::SetLoop(AudioSourceId source, bool loop) {
    // The flag is read when a main voice reaches its end, so switching it in mid-clip still
    // decides whether that round repeats.
    if (Source* s = FindSource(source)) {
        s->loop = loop;
    }
}

// ---------------------------------------------------------------------------
// Playing
// ---------------------------------------------------------------------------

bool NullAudio::Play(AudioSourceId source, AudioClipId clip) {
    Source* s = FindSource(source);
    // Checked before anything is touched: a bad id leaves the clip that is playing now alone.
    if (!s || !FindClip(clip)) {
        Log::Warning("[Audio] Play: unknown source or clip");
        return false;
    }
    // The source's old main voice goes first and so frees its own slot. Restarting a clip with all
    // voices busy therefore costs no one-shot, and MakeRoomForMainVoice can fail only for a source
    // that had no main voice.
    RemoveMainVoice(source);
    s->paused = false;
    if (!MakeRoomForMainVoice()) {
        return false;
    }
    StartVoice(source, clip, false, 1.0f);
    return true;
}

bool NullAudio::PlayOneShot(AudioSourceId source, AudioClipId clip, float volumeScale) {
    if (!FindSource(source) || !FindClip(clip)) {
        Log::Warning("[Audio] PlayOneShot: unknown source or clip");
        return false;
    }
    // Unlike Play, a one-shot pushes nobody out; with a full budget it is simply dropped.
    if (static_cast<int>(_Voices.size()) >= _MaxVoices) {
        // Effects come in bursts; one line is enough to explain the missing ones.
        if (!_WarnedFull) {
            _WarnedFull = true;
            Log::Warning("[Audio] Every voice is busy; one-shots are dropped until one is free");
        }
        return false;
    }
    // The scale is clamped and fixed for the life of this voice, while the source volume stays
    // adjustable.
    StartVoice(source, clip, true, ClampUnit(volumeScale));
    return true;
}

void NullAudio::Stop(AudioSourceId source) {
    _Voices.erase(std::remove_if(_Voices.begin(), _Voices.end(),
                                 [source](const Playing& v) { return v.source == source; }),
                  _Voices.end());
    // Clearing the pause matters for what comes next: PlayOneShot does not unpause, so its voice
    // would otherwise start frozen.
    if (Source* s = FindSource(source)) {
        s->paused = false;
    }
}

void NullAudio::Pause(AudioSourceId source) {
    if (Source* s = FindSource(source)) {
        // One flag holds every voice of the source, one-shots included. Held voices keep their
        // position and still use up the budget.
        s->paused = true;
    }
}

void NullAudio::UnPause(AudioSourceId source) {
    if (Source* s = FindSource(source)) {
        s->paused = false;
    }
}

bool NullAudio::IsPlaying(AudioSourceId source) const {
    const Source* s = FindSource(source);
    // Only the main voice counts here; a source with nothing but one-shots reports false.
    return s && !s->paused && MainVoice(source) != nullptr;
}

double NullAudio::PlaybackPosition(AudioSourceId source) const {
    const Playing* v = MainVoice(source);
    return v ? v->position : 0.0;
}

int NullAudio::OneShotsPlaying(AudioSourceId source) const {
    return static_cast<int>(
        std::count_if(_Voices.begin(), _Voices.end(),
                      [source](const Playing& v) { return v.source == source && v.oneShot; }));
}

bool NullAudio::StillPlays(Playing& v, double seconds) const {
    const Source* s = FindSource(v.source);
    // A paused voice neither moves nor ends, whatever its position.
    if (s && s->paused) {
        return true;
    }
    const double length = ClipLength(v.clip);
    v.position += seconds;
    if (v.position < length) {
        return true;
    }
    // A loop keeps the overshoot so that it stays in time: with a length of 2.0, a voice at 1.9
    // moved by 0.3 reaches 2.2 and goes on at 0.2. The length test keeps fmod from dividing by
    // zero.
    if (!v.oneShot && s && s->loop && length > 0.0) {
        v.position = std::fmod(v.position, length);
        return true;
    }
    return false;
}

void NullAudio::Advance(double seconds) {
    // The negated test turns away NaN as well as zero and negative steps.
    if (!(seconds > 0.0)) {
        return;
    }
    // Finished voices are dropped in place, keeping the others in order: the game steps
    // this every frame, and a fresh list each time would cost an allocation.
    size_t kept = 0;
    // With voices A, B, C and B finished, A stays in slot 0, C moves to slot 1 and kept ends at 2.
    // Order has to survive because MakeRoomForMainVoice takes the first one-shot for the oldest.
    for (size_t i = 0; i < _Voices.size(); ++i) {
        Playing& v = _Voices[i];
        if (StillPlays(v, seconds)) {
            if (kept != i) {
                _Voices[kept] = v;
            }
            ++kept;
        }
    }
    _Voices.resize(kept);
    // A free slot after a step arms the warning again, so each new spell of full voices can log
    // once.
    if (static_cast<int>(_Voices.size()) < _MaxVoices) {
        _WarnedFull = false;
    }
}

// ---------------------------------------------------------------------------
// Inspection
// ---------------------------------------------------------------------------

std::vector<NullAudio::Voice> NullAudio::Voices() const {
    std::vector<Voice> out;
    out.reserve(_Voices.size());
    for (const Playing& v : _Voices) {
        const Source* s = FindSource(v.source);
        out.push_back(Voice{v.id, v.source, v.clip, v.oneShot, !v.oneShot && s && s->loop,
                            s && s->paused, v.position, HeardVolume(v)});
    }
    return out;
}

std::string NullAudio::ClipName(AudioClipId clip) const {
    auto it = _Clips.find(clip);
    return it == _Clips.end() ? std::string() : it->second.name;
}

int NullAudio::StartCount(AudioClipId clip) const {
    auto it = _Clips.find(clip);
    return it == _Clips.end() ? 0 : it->second.starts;
}

// The set volume alone, without mute, master switch or one-shot scale; HeardVolume combines those.
float NullAudio::SourceVolume(AudioSourceId source) const {
    const Source* s = FindSource(source);
    return s ? s->volume : 0.0f;
}

bool NullAudio::IsMuted(AudioSourceId source) const {
    const Source* s = FindSource(source);
    return s && s->mute;
}

bool NullAudio::IsPaused(AudioSourceId source) const {
    const Source* s = FindSource(source);
    return s && s->paused;
}

// ---------------------------------------------------------------------------
// Helpers
// ---------------------------------------------------------------------------

NullAudio::Source* NullAudio::FindSource(AudioSourceId source) {
    // The pointer leads into a map node, so adding other sources leaves it valid; erasing this
    // source does not.
    auto it = _Sources.find(source);
    return it == _Sources.end() ? nullptr : &it->second;
}

const NullAudio::Source* NullAudio::FindSource(AudioSourceId source) const {
    auto it = _Sources.find(source);
    return it == _Sources.end() ? nullptr : &it->second;
}

NullAudio::Clip* NullAudio::FindClip(AudioClipId clip) {
    auto it = _Clips.find(clip);
    return it == _Clips.end() ? nullptr : &it->second;
}

const NullAudio::Playing* NullAudio::MainVoice(AudioSourceId source) const {
    // Play removes the old main voice before it starts another, so there is at most one to find.
    for (const Playing& v : _Voices) {
        if (v.source == source && !v.oneShot) {
            return &v;
        }
    }
    return nullptr;
}

void NullAudio::RemoveMainVoice(AudioSourceId source) {
    _Voices.erase(
        std::remove_if(_Voices.begin(), _Voices.end(),
                       [source](const Playing& v) { return v.source == source && !v.oneShot; }),
        _Voices.end());
}

bool NullAudio::MakeRoomForMainVoice() {
    if (static_cast<int>(_Voices.size()) < _MaxVoices) {
        return true;
    }
    // Music and loops matter more than one more blip: the oldest one-shot gives way.
    auto oldest =
        std::find_if(_Voices.begin(), _Voices.end(), [](const Playing& v) { return v.oneShot; });
    // Without a one-shot to give up, the voices already running win over the new one.
    if (oldest == _Voices.end()) {
        Log::Warning("[Audio] Every voice is busy with a main clip; Play is ignored");
        return false;
    }
    _Voices.erase(oldest);
    return true;
}

void NullAudio::StartVoice(AudioSourceId source, AudioClipId clip, bool oneShot, float scale) {
    // Callers must have found the clip and a free slot beforehand: the clip is dereferenced
    // without a test and the budget is not checked here. Appending keeps _Voices ordered by age.
    _Voices.push_back(Playing{_NextVoice++, source, clip, oneShot, scale, 0.0});
    FindClip(clip)->starts += 1;
}

float NullAudio::HeardVolume(const Playing& voice) const {
    const Source* s = FindSource(voice.source);
    if (!_MasterEnabled || !s || s->mute) {
        return 0.0f;
    }
    // A source at 0.5 with a one-shot scale of 0.4 is heard at 0.2; main voices have scale 1.
    return s->volume * voice.scale;
}

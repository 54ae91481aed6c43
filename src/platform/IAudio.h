// IAudio: the sound output. The game hands it clips of PCM samples and plays them on
// sources. A source plays one clip at a time (music, an engine hum) and any number of
// overlapping one-shots (effects) while free voices last. Volume, mute and looping change
// live, also for what is already playing.
//
// Play positions move only through Advance(), which the engine calls once a frame with
// the real (unscaled) seconds, so "is it still playing" answers the same on every backend
// and a headless run repeats exactly. Sound ignores the game's time scale.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

using AudioClipId = int;    // 0: no clip
using AudioSourceId = int;  // 0: no source

class IAudio {
public:
    virtual ~IAudio() = default;

    // Capability: false when nothing reaches a sound device (silent backend, no device).
    virtual bool PlaysSound() const = 0;

    // Clips. Samples are interleaved when there are two channels. Returns 0 (with an
    // error line) for anything but 1 or 2 channels, a rate below 1 Hz, no samples, or a
    // sample count that is not a whole number of frames.
    virtual AudioClipId CreateClip(std::string_view name, std::span<const std::int16_t> samples,
                                   int channels, int sampleRate) = 0;
    AudioClipId CreateClip(std::string_view name, std::span<const float> samples, int channels,
                           int sampleRate);
    // Voices playing the clip stop.
    virtual void DestroyClip(AudioClipId clip) = 0;
    // Seconds; 0 for an unknown clip.
    virtual double ClipLength(AudioClipId clip) const = 0;
    virtual bool IsClipPlaying(AudioClipId clip) const = 0;

    // Sources start at volume 1, not muted, not looping.
    virtual AudioSourceId CreateSource() = 0;
    // Everything the source plays stops.
    virtual void DestroySource(AudioSourceId source) = 0;
    // Clamped to 0..1; applies to the source's main clip and its one-shots.
    virtual void SetVolume(AudioSourceId source, float volume) = 0;
    virtual void SetMute(AudioSourceId source, bool mute) = 0;
    // Applies to the main clip only; one-shots never loop.
    virtual void SetLoop(AudioSourceId source, bool loop) = 0;

    // Starts `clip` from its beginning as the source's main clip, replacing the one it
    // played, and resumes a paused source. False for an unknown source or clip, or when
    // no voice can be found.
    virtual bool Play(AudioSourceId source, AudioClipId clip) = 0;
    // Plays `clip` once beside whatever the source plays, at the source's volume times
    // `volumeScale` (0..1). False when every voice is busy: the one-shot is dropped.
    virtual bool PlayOneShot(AudioSourceId source, AudioClipId clip, float volumeScale) = 0;
    // Stops the main clip and the one-shots of the source.
    virtual void Stop(AudioSourceId source) = 0;
    // Holds the main clip and the one-shots where they are.
    virtual void Pause(AudioSourceId source) = 0;
    virtual void UnPause(AudioSourceId source) = 0;

    // The main clip is playing and not paused.
    virtual bool IsPlaying(AudioSourceId source) const = 0;
    // Seconds into the main clip; 0 when it plays nothing.
    virtual double PlaybackPosition(AudioSourceId source) const = 0;
    virtual int OneShotsPlaying(AudioSourceId source) const = 0;

    // Off silences everything without stopping it; play positions keep moving.
    virtual void SetMasterEnabled(bool enabled) = 0;
    virtual bool MasterEnabled() const = 0;

    // Moves every unpaused voice on by `seconds` of real time; ended voices stop.
    virtual void Advance(double seconds) = 0;

    // Why these samples cannot make a clip, or nullptr when they can.
    static const char* PcmProblem(std::size_t sampleCount, int channels, int sampleRate) {
        if (channels != 1 && channels != 2) {
            return "only mono and stereo clips are supported";
        }
        if (sampleRate < 1) {
            return "the sample rate must be positive";
        }
        if (sampleCount == 0) {
            return "there are no samples";
        }
        if (sampleCount % static_cast<std::size_t>(channels) != 0) {
            return "the samples do not fill whole frames";
        }
        return nullptr;
    }

    // -1..1 to 16 bit, clamping overshoot; NaN becomes silence.
    static std::int16_t ToPcm16(float sample) {
        if (!(sample == sample)) {
            return 0;
        }
        const float clamped = std::clamp(sample, -1.0f, 1.0f);
        return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
    }
};

inline AudioClipId IAudio::CreateClip(std::string_view name, std::span<const float> samples,
                                      int channels, int sampleRate) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), ToPcm16);
    return CreateClip(name, std::span<const std::int16_t>(pcm), channels, sampleRate);
}

// NullAudio: the silent backend of headless runs and tests. It plays nothing but keeps
// everything a real mixer would know: which clips play on which source, at what volume
// and how far along, with the same voice budget. The dump and the tests read it back.
// MixerAudio keeps its books here too, so both backends answer alike.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/IAudio.h"

class NullAudio : public IAudio {
public:
    static constexpr int DefaultMaxVoices = 32;

    // What one voice is doing, for inspection.
    struct Voice {
        int id = 0;  // unique for the life of the backend; a restarted clip gets a new one
        AudioSourceId source = 0;
        AudioClipId clip = 0;
        bool oneShot = false;
        bool loop = false;  // main clips only
        bool paused = false;
        double position = 0.0;  // seconds into the clip
        float volume = 0.0f;    // what is heard: master, mute, source volume and scale
    };

    explicit NullAudio(int maxVoices = DefaultMaxVoices);

    bool PlaysSound() const override { return false; }

    using IAudio::CreateClip;
    AudioClipId CreateClip(std::string_view name, std::span<const std::int16_t> samples,
                           int channels, int sampleRate) override;
    void DestroyClip(AudioClipId clip) override;
    double ClipLength(AudioClipId clip) const override;
    bool IsClipPlaying(AudioClipId clip) const override;

    AudioSourceId CreateSource() override;
    void DestroySource(AudioSourceId source) override;
    void SetVolume(AudioSourceId source, float volume) override;
    void SetMute(AudioSourceId source, bool mute) override;
    void SetLoop(AudioSourceId source, bool loop) override;

    bool Play(AudioSourceId source, AudioClipId clip) override;
    bool PlayOneShot(AudioSourceId source, AudioClipId clip, float volumeScale) override;
    void Stop(AudioSourceId source) override;
    void Pause(AudioSourceId source) override;
    void UnPause(AudioSourceId source) override;

    bool IsPlaying(AudioSourceId source) const override;
    double PlaybackPosition(AudioSourceId source) const override;
    int OneShotsPlaying(AudioSourceId source) const override;

    void SetMasterEnabled(bool enabled) override { _MasterEnabled = enabled; }
    bool MasterEnabled() const override { return _MasterEnabled; }

    void Advance(double seconds) override;

    // Inspection.
    int maxVoices() const { return _MaxVoices; }
    // Every voice, oldest first.
    std::vector<Voice> Voices() const;
    // "" for an unknown clip.
    std::string ClipName(AudioClipId clip) const;
    // How often the clip was started (main or one-shot), so a test sees a blip that
    // already ended.
    int StartCount(AudioClipId clip) const;
    bool HasSource(AudioSourceId source) const { return _Sources.count(source) != 0; }
    float SourceVolume(AudioSourceId source) const;
    bool IsMuted(AudioSourceId source) const;
    bool IsPaused(AudioSourceId source) const;

private:
    struct Clip {
        std::string name;
        double length = 0.0;
        int starts = 0;
    };
    struct Source {
        float volume = 1.0f;
        bool mute = false;
        bool loop = false;
        bool paused = false;
    };
    struct Playing {
        int id = 0;
        AudioSourceId source = 0;
        AudioClipId clip = 0;
        bool oneShot = false;
        float scale = 1.0f;
        double position = 0.0;
    };

    Source* FindSource(AudioSourceId source);
    const Source* FindSource(AudioSourceId source) const;
    // Moves a voice on by `seconds`; false once it has finished.
    bool StillPlays(Playing& v, double seconds) const;
    Clip* FindClip(AudioClipId clip);
    const Playing* MainVoice(AudioSourceId source) const;
    void RemoveMainVoice(AudioSourceId source);
    bool MakeRoomForMainVoice();
    void StartVoice(AudioSourceId source, AudioClipId clip, bool oneShot, float scale);
    float HeardVolume(const Playing& voice) const;

    int _MaxVoices;
    bool _MasterEnabled = true;
    bool _WarnedFull = false;
    int _NextClip = 1;
    int _NextSource = 1;
    int _NextVoice = 1;
    std::map<AudioClipId, Clip> _Clips;
    std::map<AudioSourceId, Source> _Sources;
    std::vector<Playing> _Voices;  // oldest first
};

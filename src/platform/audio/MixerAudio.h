// MixerAudio: sound through SDL_mixer, one mixer channel per voice.
//
// The bookkeeping (what plays where, how far along) lives in a NullAudio, so this backend
// answers every question exactly as the silent one does; after each change the mixer
// channels are brought in line with it. When no device opens, not even SDL's dummy
// driver, one warning is logged and the backend carries on silently.
//
// SDL_mixer's channels belong to the whole process, so only one MixerAudio holds the
// device at a time; a second one runs silent.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/IAudio.h"
#include "platform/audio/NullAudio.h"

struct Mix_Chunk;

class MixerAudio : public IAudio {
public:
    struct Options {
        int frequency = 44100;
        int chunkSize = 1024;  // samples per mix; smaller answers sooner, costs more wakeups
        int maxVoices = NullAudio::DefaultMaxVoices;
        // Empty: the driver SDL picks (SDL_AUDIODRIVER or its own order).
        std::string driver;
        // When the chosen driver fails, try SDL's dummy driver before going silent.
        bool allowDummyFallback = true;
    };

    MixerAudio();
    explicit MixerAudio(Options options);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // True while a device (possibly the dummy driver) is open.
    bool PlaysSound() const override { return _Device != nullptr; }
    // The SDL audio driver in use; "" when silent.
    std::string DriverName() const;
    // Mixer channels that are sounding right now (paused ones included).
    int BusyChannels() const;
    // The books, for the dump and tests.
    const NullAudio& State() const { return _State; }

    using IAudio::CreateClip;
    AudioClipId CreateClip(std::string_view name, std::span<const std::int16_t> samples,
                           int channels, int sampleRate) override;
    void DestroyClip(AudioClipId clip) override;
    double ClipLength(AudioClipId clip) const override { return _State.ClipLength(clip); }
    bool IsClipPlaying(AudioClipId clip) const override { return _State.IsClipPlaying(clip); }

    AudioSourceId CreateSource() override { return _State.CreateSource(); }
    void DestroySource(AudioSourceId source) override;
    void SetVolume(AudioSourceId source, float volume) override;
    void SetMute(AudioSourceId source, bool mute) override;
    void SetLoop(AudioSourceId source, bool loop) override;

    bool Play(AudioSourceId source, AudioClipId clip) override;
    bool PlayOneShot(AudioSourceId source, AudioClipId clip, float volumeScale) override;
    void Stop(AudioSourceId source) override;
    void Pause(AudioSourceId source) override;
    void UnPause(AudioSourceId source) override;

    bool IsPlaying(AudioSourceId source) const override { return _State.IsPlaying(source); }
    double PlaybackPosition(AudioSourceId source) const override {
        return _State.PlaybackPosition(source);
    }
    int OneShotsPlaying(AudioSourceId source) const override {
        return _State.OneShotsPlaying(source);
    }

    void SetMasterEnabled(bool enabled) override;
    bool MasterEnabled() const override { return _State.MasterEnabled(); }

    void Advance(double seconds) override;

private:
    class Device;
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    // One mixer channel and the voice it sounds.
    struct Channel {
        int voice = 0;  // 0: free
        bool looping = false;
        bool paused = false;
        int volume = -1;
    };

    void Sync();
    void HaltEndedVoices(const std::vector<NullAudio::Voice>& voices);
    void Mirror(const NullAudio::Voice& voice);
    int ChannelOf(int voice) const;
    int FreeChannel() const;
    void StartChannel(int channel, const NullAudio::Voice& voice);

    NullAudio _State;
    // Declared before the chunks: the device closes only after they are freed.
    std::unique_ptr<Device> _Device;
    std::map<AudioClipId, ChunkPtr> _Chunks;
    std::vector<Channel> _Channels;
    bool _WarnedChannel = false;
};

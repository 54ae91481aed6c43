/*
 * Plays sound by keeping a NullAudio as the truth and copying its voices onto SDL_mixer channels.
 * Each call that can change what is heard updates the books first and then runs Sync, which halts
 * the channels of vanished voices and mirrors the rest. Results come from the books, so they are
 * the same with or without a device. Clips are turned into WAV images, loaded as mixer chunks and
 * kept by clip id until the clip is destroyed. A process-wide flag lets one Device exist at a
 * time.
 */
#include "platform/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/Log.h"

namespace {
// SDL_mixer's channels and device are process-wide.
bool g_DeviceInUse = false;

// Low byte first, as WAV requires, whatever the byte order of the machine.
void PutU16(std::vector<Uint8>& out, std::uint32_t value) {
    out.push_back(static_cast<Uint8>(value & 0xff));
    out.push_back(static_cast<Uint8>((value >> 8) & 0xff));
}

void PutU32(std::vector<Uint8>& out, std::uint32_t value) {
    PutU16(out, value & 0xffff);
    PutU16(out, value >> 16);
}

// The array of five includes the literal's terminating zero, which must stay out of the file.
void PutTag(std::vector<Uint8>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

// A PCM WAV image in memory: SDL_mixer converts it to the device format on load and keeps
// its own copy, so our samples need not outlive the chunk.
std::vector<Uint8> BuildWav(std::span<const std::int16_t> samples, int channels, int sampleRate) {
    // The span counts single samples over all channels, two bytes each: 100 stereo frames are 200
    // samples, so 400 bytes, with a blockAlign of 4.
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto blockAlign = static_cast<std::uint32_t>(channels * 2);
    std::vector<Uint8> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36, so 400
    // data bytes give 436.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // integer PCM
    PutU16(out, static_cast<std::uint32_t>(channels));
    PutU32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 44100 Hz in 16-bit stereo is 44100 * 4 = 176400.
    PutU32(out, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (std::int16_t s : samples) {
        // The cast keeps the bit pattern, so -1 is written as FF FF.
        PutU16(out, static_cast<std::uint16_t>(s));
    }
    return out;
}
}  // namespace

// ---------------------------------------------------------------------------
// The device: SDL's audio subsystem plus the open mixer, closed in reverse.
// ---------------------------------------------------------------------------

class MixerAudio::Device {
public:
    static std::unique_ptr<Device> Open(const Options& options) {
        if (g_DeviceInUse) {
            Log::Warning("[Audio] The sound device is already in use; this mixer stays silent");
            return nullptr;
        }
        std::string error = TryOpen(options.driver, options);
        if (error.empty()) {
            return std::make_unique<Device>();
        }
        // When the dummy driver was the one that failed, a second try would only repeat it.
        if (options.allowDummyFallback && options.driver != "dummy") {
            Log::Info("[Audio] Could not open the sound device (" + error +
                      "); trying the dummy driver");
            error = TryOpen("dummy", options);
            if (error.empty()) {
                return std::make_unique<Device>();
            }
        }
        Log::Warning("[Audio] No sound device (" + error + "); the game runs silent");
        return nullptr;
    }

    // Only after a successful TryOpen.
    Device() { g_DeviceInUse = true; }
    // Channels stop before the mixer closes, and the mixer closes before the subsystem it runs on.
    // The flag is cleared last, so a new device can open only after all of that.
    ~Device() {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_DeviceInUse = false;
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

private:
    // Empty on success.
    static std::string TryOpen(const std::string& driver, const Options& options) {
        if (!driver.empty()) {
            // Override wins over SDL_AUDIODRIVER in the environment for this one attempt.
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
        }
        const int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
        if (!driver.empty()) {
            // Dropped whether or not the start worked, so the override does not leak into a later
            // attempt.
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        }
        if (initialised != 0) {
            return SDL_GetError();
        }
        if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, options.chunkSize) != 0) {
            // Copied before the subsystem is shut down, since SDL's error text is shared and may
            // be overwritten.
            std::string error = Mix_GetError();
            // Gives back the successful start above; SDL counts these, and a failed open must
            // leave nothing behind.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return error;
        }
        Mix_AllocateChannels(options.maxVoices);
        return "";
    }
};

void MixerAudio::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

MixerAudio::MixerAudio() : MixerAudio(Options{}) {}

MixerAudio::MixerAudio(Options options)
    : _State(options.maxVoices), _Device(Device::Open(options)) {
    // One slot per voice the books allow; the index in this list is the mixer's channel number.
    _Channels.resize(static_cast<size_t>(_State.maxVoices()));
    if (_Device) {
        Log::Info(std::string("[Audio] Sound on through the '") + SDL_GetCurrentAudioDriver() +
                  "' driver");
    }
}

MixerAudio::~MixerAudio() {
    if (_Device) {
        // No channel may still be reading a chunk when the chunks are freed below.
        Mix_HaltChannel(-1);
    }
    _Chunks.clear();
}

std::string MixerAudio::DriverName() const {
    const char* name = _Device ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

int MixerAudio::BusyChannels() const {
    return _Device ? Mix_Playing(-1) : 0;
}

// ---------------------------------------------------------------------------
// Clips
// ---------------------------------------------------------------------------

AudioClipId MixerAudio::CreateClip(std::string_view name, std::span<const std::int16_t> samples,
                                   int channels, int sampleRate) {
    const AudioClipId id = _State.CreateClip(name, samples, channels, sampleRate);
    // Id 0 means the books refused the clip. Without a device the clip lives in the books alone.
    if (id == 0 || !_Device) {
        return id;
    }
    const std::vector<Uint8> wav = BuildWav(samples, channels, sampleRate);
    // The final 1 makes the mixer close the stream itself, also when loading fails.
    ChunkPtr chunk(Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1));
    if (!chunk) {
        // The clip still exists in the books, so the game behaves the same, only unheard.
        Log::Warning("[Audio] The mixer refused clip '" + std::string(name) +
                     "': " + Mix_GetError());
        return id;
    }
    _Chunks[id] = std::move(chunk);
    return id;
}

void MixerAudio::DestroyClip(AudioClipId clip) {
    _State.DestroyClip(clip);
    Sync();  // halts the channels that played it before the chunk goes
    _Chunks.erase(clip);
}

// ---------------------------------------------------------------------------
// Sources and playing: change the books, then bring the channels in line.
// ---------------------------------------------------------------------------

void MixerAudio::DestroySource(AudioSourceId source) {
    _State.DestroySource(source);
    Sync();
}

void MixerAudio::SetVolume(AudioSourceId source, float volume) {
    _State.SetVolume(source, volume);
    Sync();
}

void MixerAudio::SetMute(AudioSourceId source, bool mute) {
    _State.SetMute(source, mute);
    Sync();
}

// Switching loop off leaves a looping channel repeating until its voice is gone from the books;
// switching it on is handled in Mirror.
void MixerAudio::SetLoop(AudioSourceId source, bool loop) {
    _State.SetLoop(source, loop);
    Sync();
}

// The result is the books' answer: it can be true although no channel could sound the clip.
bool MixerAudio::Play(AudioSourceId source, AudioClipId clip) {
    const bool started = _State.Play(source, clip);
    Sync();
    return started;
}

bool MixerAudio::PlayOneShot(AudioSourceId source, AudioClipId clip, float volumeScale) {
    const bool started = _State.PlayOneShot(source, clip, volumeScale);
    Sync();
    return started;
}

void MixerAudio::Stop(AudioSourceId source) {
    _State.Stop(source);
    Sync();
}

void MixerAudio::Pause(AudioSourceId source) {
    _State.Pause(source);
    Sync();
}

void MixerAudio::UnPause(AudioSourceId source) {
    _State.UnPause(source);
    Sync();
}

void MixerAudio::SetMasterEnabled(bool enabled) {
    _State.SetMasterEnabled(enabled);
    Sync();
}

// A voice that this step removes from the books has its channel halted by Sync, even if the mixer
// has not reached the end of the clip.
void MixerAudio::Advance(double seconds) {
    _State.Advance(seconds);
    Sync();
}

// ---------------------------------------------------------------------------
// Mirroring the books onto the mixer channels
// ---------------------------------------------------------------------------

void MixerAudio::Sync() {
    if (!_Device) {
        return;
    }
    const std::vector<NullAudio::Voice> voices = _State.Voices();
    // Ended voices go first, so the channels they free can serve new voices in the same pass.
    HaltEndedVoices(voices);
    for (const NullAudio::Voice& v : voices) {
        Mirror(v);
    }
}

void MixerAudio::HaltEndedVoices(const std::vector<NullAudio::Voice>& voices) {
    for (size_t i = 0; i < _Channels.size(); ++i) {
        Channel& c = _Channels[i];
        if (c.voice == 0) {
            continue;
        }
        const bool alive = std::any_of(voices.begin(), voices.end(),
                                       [&](const NullAudio::Voice& v) { return v.id == c.voice; });
        if (!alive) {
            Mix_HaltChannel(static_cast<int>(i));
            // Back to voice 0, which marks the slot as free for FreeChannel.
            c = Channel{};
        }
    }
}

// Sends the mixer only what differs from the slot's record, so running Sync again without a change
// has no audible effect.
void MixerAudio::Mirror(const NullAudio::Voice& voice) {
    int channel = ChannelOf(voice.id);
    if (channel < 0) {
        channel = FreeChannel();
        if (channel < 0) {
            if (!_WarnedChannel) {
                _WarnedChannel = true;
                Log::Warning("[Audio] No free mixer channel; a sound is not heard");
            }
            // The voice has no slot yet, so the next Sync tries again and would start it from the
            // beginning of the clip.
            return;
        }
        StartChannel(channel, voice);
    } else if (voice.loop && !_Channels[static_cast<size_t>(channel)].looping &&
               !Mix_Playing(channel)) {
        // Looping was switched on after the clip started once through.
        StartChannel(channel, voice);
    }
    Channel& c = _Channels[static_cast<size_t>(channel)];
    // Scales to the mixer's whole steps of 0 to 128: 0.5 gives 64, and so does 0.502 (64.256),
    // which therefore causes no call.
    const int volume = static_cast<int>(std::lround(voice.volume * MIX_MAX_VOLUME));
    if (volume != c.volume) {
        Mix_Volume(channel, volume);
        c.volume = volume;
    }
    // StartChannel leaves paused false, so a voice that is already paused when it gets its channel
    // is paused here.
    if (voice.paused != c.paused) {
        if (voice.paused) {
            Mix_Pause(channel);
        } else {
            Mix_Resume(channel);
        }
        c.paused = voice.paused;
    }
}

int MixerAudio::ChannelOf(int voice) const {
    for (size_t i = 0; i < _Channels.size(); ++i) {
        if (_Channels[i].voice == voice) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int MixerAudio::FreeChannel() const {
    // Free slots hold voice 0, so looking up voice 0 finds the first of them, or -1 when all are
    // taken.
    return ChannelOf(0);
}

void MixerAudio::StartChannel(int channel, const NullAudio::Voice& voice) {
    Channel& c = _Channels[static_cast<size_t>(channel)];
    c = Channel{};
    // The slot is claimed before the chunk is looked up. A voice that cannot sound thus keeps its
    // channel until it ends, instead of being tried and failing at every Sync.
    c.voice = voice.id;
    c.looping = voice.loop;
    auto chunk = _Chunks.find(voice.clip);
    if (chunk == _Chunks.end()) {
        return;  // refused by the mixer at load: the voice stays unheard
    }
    // Volume first, so a quiet sound does not start with a click at full level.
    c.volume = static_cast<int>(std::lround(voice.volume * MIX_MAX_VOLUME));
    Mix_Volume(channel, c.volume);
    // The mixer counts repeats: -1 loops until halted, 0 plays once. The warning flag is shared
    // with Mirror, so one warning covers both kinds of failure.
    if (Mix_PlayChannel(channel, chunk->second.get(), voice.loop ? -1 : 0) < 0 && !_WarnedChannel) {
        _WarnedChannel = true;
        Log::Warning(std::string("[Audio] The mixer could not start a sound: ") + Mix_GetError());
    }
}

// AudioClip: a named piece of sound, shared by every copy of the handle. Copies are cheap
// and compare equal when they share the same samples. An empty handle is "no clip".
// The samples are 16-bit PCM, interleaved when there are two channels.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class AudioClip {
public:
    AudioClip() = default;
    // An empty handle (with an error line) when the samples cannot make a clip.
    static AudioClip FromPcm16(std::string name, std::vector<std::int16_t> samples, int channels,
                               int frequency);
    // Samples in -1..1; overshoot is clamped.
    static AudioClip FromFloat(std::string name, std::span<const float> samples, int channels,
                               int frequency);

    explicit operator bool() const { return _Data != nullptr; }
    // "" for no clip.
    const std::string& name() const;
    // Seconds.
    float length() const;
    int channels() const { return _Data ? _Data->channels : 0; }
    int frequency() const { return _Data ? _Data->frequency : 0; }
    // Frames (samples per channel).
    int samples() const;
    std::span<const std::int16_t> data() const;

    bool operator==(const AudioClip& other) const { return _Data == other._Data; }

private:
    friend class AudioSystem;
    struct Data {
        std::string name;
        int channels = 0;
        int frequency = 0;
        std::vector<std::int16_t> samples;
    };

    std::shared_ptr<const Data> _Data;
};

/*
 * Builds immutable sound data once and shares it between handles through a pointer. Float input is
 * converted to 16-bit first, so both factories go through the same check, and the getters answer
 * empty values for a handle without data.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <utility>

#include "base/Log.h"
#include "platform/IAudio.h"

AudioClip AudioClip::FromPcm16(std::string name, std::vector<std::int16_t> samples, int channels,
                               int frequency) {
    // samples() and length() divide by the channel count and the frequency unchecked, so this is
    // their only guard.
    if (const char* problem = IAudio::PcmProblem(samples.size(), channels, frequency)) {
        Log::Error("[Audio] Cannot make clip '" + name + "': " + problem);
        return AudioClip();
    }
    AudioClip clip;
    // Equality compares this pointer, so two clips made from identical samples still differ.
    clip._Data = std::make_shared<const Data>(
        Data{std::move(name), channels, frequency, std::move(samples)});
    return clip;
}

AudioClip AudioClip::FromFloat(std::string name, std::span<const float> samples, int channels,
                               int frequency) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), IAudio::ToPcm16);
    return FromPcm16(std::move(name), std::move(pcm), channels, frequency);
}

const std::string& AudioClip::name() const {
    static const std::string none;
    return _Data ? _Data->name : none;
}

float AudioClip::length() const {
    return _Data ? static_cast<float>(samples()) / static_cast<float>(_Data->frequency) : 0.0f;
}

int AudioClip::samples() const {
    // With two channels, 88200 stored values are 44100 frames, or one second at 44100 Hz.
    return _Data ? static_cast<int>(_Data->samples.size()) / _Data->channels : 0;
}

std::span<const std::int16_t> AudioClip::data() const {
    return _Data ? std::span<const std::int16_t>(_Data->samples) : std::span<const std::int16_t>();
}

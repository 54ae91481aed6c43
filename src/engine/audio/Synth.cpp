/*
 * Renders tones into one mono float buffer and converts the result to a clip. Add does the mixing;
 * AddNotes turns notes into tones for it, and AddSteps turns a pattern into notes. Tones are
 * summed without a limit, so levels may pass 1 until a finishing step such as Normalize or
 * SoftClip, which belongs after the last Add.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/Log.h"
#include "platform/IAudio.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;

// xorshift32: small, fast and the same everywhere, so a noise hit repeats exactly.
class NoiseSource {
public:
    // A zero state would stay zero through all the shifts and give a constant, so it is replaced.
    explicit NoiseSource(std::uint32_t seed) : _State(seed == 0 ? 0x9e3779b9u : seed) {}
    float Next() {
        _State ^= _State << 13;
        _State ^= _State >> 17;
        _State ^= _State << 5;
        // Maps the 32-bit range onto -1..1: the largest state, 4294967295, divides to 2 and ends
        // at 1.
        return static_cast<float>(_State) / 2147483647.5f - 1.0f;
    }

private:
    std::uint32_t _State;
};
}  // namespace

Synth::Synth(float seconds, int sampleRate) : _SampleRate(sampleRate) {
    if (sampleRate < 1) {
        Log::Error("[Audio] Synth: the sample rate must be positive; using " +
                   std::to_string(DefaultSampleRate));
        _SampleRate = DefaultSampleRate;
    }
    if (!(seconds > 0.0f)) {
        Log::Error("[Audio] Synth: the length must be positive");
        return;
    }
    // Half a second at 44100 Hz gives 22050 silent samples. After a refused length the buffer
    // stays empty and Add does nothing.
    _Samples.assign(static_cast<size_t>(std::lround(seconds * static_cast<float>(_SampleRate))),
                    0.0f);
}

float Synth::seconds() const {
    return static_cast<float>(_Samples.size()) / static_cast<float>(_SampleRate);
}

// ---------------------------------------------------------------------------
// Mixing
// ---------------------------------------------------------------------------

void Synth::Add(const Tone& tone, float atSeconds) {
    if (_Samples.empty() || !(tone.length > 0.0f) || !std::isfinite(atSeconds)) {
        return;
    }
    const double rate = _SampleRate;
    const auto size = static_cast<long>(_Samples.size());
    const long start = std::lround(atSeconds * rate);
    const long count = static_cast<long>(std::ceil(tone.length * rate));
    // An exponential sweep sounds even to the ear: the same ratio every sample.
    const bool sweep = tone.endFrequency > 0.0f && tone.frequency > 0.0f;
    // The ratio that reaches endFrequency after `count` multiplications. A sweep from 150 to 45 Hz
    // passes about 82 Hz halfway, where a linear one would pass 97.5.
    const double step =
        sweep ? std::pow(static_cast<double>(tone.endFrequency) / tone.frequency, 1.0 / count)
              : 1.0;
    double frequency = tone.frequency;
    double phase = 0.0;
    NoiseSource noise(tone.seed);
    for (long i = 0; i < count; ++i) {
        const float t = static_cast<float>(i / rate);
        const float raw =
            tone.wave == Waveform::Noise ? noise.Next() : Oscillator(tone.wave, phase, tone.duty);
        // Phase is accumulated rather than computed from the time, so a changing frequency bends
        // the wave without jumps.
        phase += frequency / rate;
        phase -= std::floor(phase);
        frequency *= step;
        long at = start + i;
        if (_Wrap) {
            // % keeps the sign of a negative position, hence the second step: with size 100, -30
            // becomes 70 and 250 becomes 50. A tail running past the end lands on the start, as a
            // loop needs.
            at = ((at % size) + size) % size;
        } else if (at < 0) {
            // Skipped samples have still advanced the phase and noise, so a tone that starts
            // before the buffer enters it midway.
            continue;
        } else if (at >= size) {
            break;
        }
        _Samples[static_cast<size_t>(at)] +=
            raw * tone.volume * tone.envelope.LevelAt(t, tone.length);
    }
}

void Synth::AddNotes(const Tone& instrument, std::span<const Note> notes, float beatsPerMinute) {
    if (!(beatsPerMinute > 0.0f)) {
        Log::Error("[Audio] Synth: the tempo must be positive");
        return;
    }
    std::uint32_t index = 0;
    for (const Note& note : notes) {
        Tone tone = instrument;
        if (note.pitch >= 0) {
            const float frequency = PitchFrequency(note.pitch);
            if (tone.endFrequency > 0.0f && tone.frequency > 0.0f) {
                // Keeps the sweep's ratio, and so has to run before the frequency is replaced: an
                // instrument going 150 to 45 Hz, played at 300, ends at 90.
                tone.endFrequency *= frequency / tone.frequency;
            }
            tone.frequency = frequency;
        }
        // A note without a length keeps the instrument's own.
        if (note.beats > 0.0f) {
            tone.length = BeatSeconds(note.beats, beatsPerMinute);
        }
        tone.volume *= note.velocity;
        // Each note gets its own seed, so repeated noise hits differ from one another while the
        // whole render stays repeatable.
        tone.seed = instrument.seed + index++;
        Add(tone, BeatSeconds(note.beat, beatsPerMinute));
    }
}

void Synth::AddSteps(const Tone& instrument, std::string_view steps, float stepBeats,
                     float beatsPerMinute, float startBeat) {
    std::vector<Note> notes;
    for (size_t i = 0; i < steps.size(); ++i) {
        // Any other character is a rest that still takes its step. "x..x" with steps of 0.25 from
        // beat 4 hits at 4 and 4.75.
        if (steps[i] == 'x') {
            notes.push_back(Note{startBeat + static_cast<float>(i) * stepBeats, 0.0f, -1, 1.0f});
        }
    }
    AddNotes(instrument, notes, beatsPerMinute);
}

// ---------------------------------------------------------------------------
// Finishing
// ---------------------------------------------------------------------------

void Synth::Gain(float factor) {
    for (float& s : _Samples) {
        s *= factor;
    }
}

void Synth::Normalize(float peak) {
    float loudest = 0.0f;
    for (float s : _Samples) {
        loudest = std::max(loudest, std::fabs(s));
    }
    // Silence has no peak to scale and would divide by zero.
    if (loudest <= 0.0f) {
        return;
    }
    Gain(peak / loudest);
}

void Synth::SoftClip() {
    for (float& s : _Samples) {
        // Bends peaks smoothly below 1 and hardly touches quiet samples: 2.0 becomes about 0.96,
        // while 0.1 stays about 0.1.
        s = std::tanh(s);
    }
}

std::vector<std::int16_t> Synth::ToPcm16() const {
    std::vector<std::int16_t> out(_Samples.size());
    std::transform(_Samples.begin(), _Samples.end(), out.begin(), IAudio::ToPcm16);
    return out;
}

AudioClip Synth::ToClip(std::string name) const {
    return AudioClip::FromPcm16(std::move(name), ToPcm16(), 1, _SampleRate);
}

// ---------------------------------------------------------------------------
// Helpers
// ---------------------------------------------------------------------------

float Synth::PitchFrequency(int pitch) {
    // Twelve pitches make an octave, with 69 at 440 Hz: 81 gives 880 and 57 gives 220.
    return 440.0f * std::pow(2.0f, static_cast<float>(pitch - 69) / 12.0f);
}

float Synth::BeatSeconds(float beats, float beatsPerMinute) {
    return beats * 60.0f / beatsPerMinute;
}

float Synth::Oscillator(Waveform wave, double phase, float duty) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Waveform::Sine:
            return static_cast<float>(std::sin(kTwoPi * p));
        case Waveform::Square:
            // A duty of 0.25 is high for the first quarter of the cycle and low for the rest.
            return p < duty ? 1.0f : -1.0f;
        case Waveform::Triangle: {
            // The quarter shift starts the wave at 0 like the sine: phase 0.25 gives 1 and 0.75
            // gives -1.
            const double shifted = p + 0.25 - std::floor(p + 0.25);
            return static_cast<float>(1.0 - 4.0 * std::fabs(shifted - 0.5));
        }
        case Waveform::Saw: {
            // The half shift puts the jump from 1 to -1 mid-cycle, so a tone starts at 0.
            const double shifted = p + 0.5 - std::floor(p + 0.5);
            return static_cast<float>(2.0 * shifted - 1.0);
        }
        case Waveform::Noise:
            return 0.0f;  // noise needs its seeded source; see Add
    }
    return 0.0f;
}

Tone Synth::Kick() {
    Tone kick;
    kick.wave = Waveform::Sine;
    kick.frequency = 150.0f;
    kick.endFrequency = 45.0f;
    kick.length = 0.25f;
    kick.volume = 0.9f;
    // Attack and decay end at 0.223 s, before the 0.02 s release begins at 0.23, so the kick has
    // already faded out by then.
    kick.envelope = Envelope::Pluck(0.22f);
    return kick;
}

Tone Synth::Snare() {
    Tone snare;
    snare.wave = Waveform::Noise;
    snare.length = 0.18f;
    snare.volume = 0.45f;
    snare.envelope = Envelope::Pluck(0.15f);
    snare.seed = 0x5eed5u;
    return snare;
}

Tone Synth::HiHat() {
    Tone hat;
    hat.wave = Waveform::Noise;
    hat.length = 0.05f;
    hat.volume = 0.2f;
    // Here the release begins at 0.03 s, before the decay is done, and fades the remaining level
    // of about 0.33 to silence.
    hat.envelope = Envelope::Pluck(0.04f);
    hat.seed = 0x4a7u;
    return hat;
}

// Synth: builds the game's sounds from code. A Synth is a mono buffer of a fixed length
// into which tones are mixed at chosen times: single blips and sweeps for effects, notes
// on a beat grid for jingles, and melody + bass + drum lines for looping music (with
// wrapping on, a note that runs past the end continues at the start, so the loop is
// seamless). Everything is deterministic: noise comes from each tone's own seed.
//
//   Synth s(0.4f);
//   s.Add(Tone::Sweep(Waveform::Square, 660.0f, 990.0f, 0.15f), 0.0f);  // rising blip
//   s.Normalize();
//   AudioClip coin = s.ToClip("coin");
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Envelope.h"

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

struct Tone {
    Tone() = default;
    Tone(Waveform wave, float frequency, float length, float volume = 0.5f)
        : wave(wave), frequency(frequency), length(length), volume(volume) {}
    // A tone gliding from `from` to `to` Hz over its length.
    static Tone Sweep(Waveform wave, float from, float to, float length, float volume = 0.5f) {
        Tone tone(wave, from, length, volume);
        tone.endFrequency = to;
        return tone;
    }

    Waveform wave = Waveform::Sine;
    float frequency = 440.0f;   // Hz at the start (noise ignores it)
    float endFrequency = 0.0f;  // Hz at the end, swept exponentially; 0: no sweep
    float length = 0.2f;        // seconds, release included
    float volume = 0.5f;
    Envelope envelope;
    float duty = 0.5f;       // share of each square period spent high
    std::uint32_t seed = 1;  // noise
};

// A note on a beat grid.
struct Note {
    Note() = default;
    Note(float beat, float beats, int pitch = -1, float velocity = 1.0f)
        : beat(beat), beats(beats), pitch(pitch), velocity(velocity) {}

    float beat = 0.0f;   // start, in beats from the start of the buffer
    float beats = 1.0f;  // length in beats; 0 keeps the instrument's own length (drums)
    int pitch = -1;      // MIDI number (60 = middle C, 69 = A 440 Hz); -1 keeps the frequency
    float velocity = 1.0f;
};

class Synth {
public:
    static constexpr int DefaultSampleRate = 22050;

    explicit Synth(float seconds, int sampleRate = DefaultSampleRate);

    int sampleRate() const { return _SampleRate; }
    float seconds() const;
    const std::vector<float>& samples() const { return _Samples; }
    void SetWrap(bool wrap) { _Wrap = wrap; }

    // Mixing.
    void Add(const Tone& tone, float atSeconds);
    void AddNotes(const Tone& instrument, std::span<const Note> notes, float beatsPerMinute);
    // A step line such as "x...x...x.x.x...": each 'x' plays `instrument` with its own
    // length; every other character is a rest. Each step lasts `stepBeats`.
    void AddSteps(const Tone& instrument, std::string_view steps, float stepBeats,
                  float beatsPerMinute, float startBeat = 0.0f);

    // Finishing.
    void Gain(float factor);
    // Scales so the loudest sample reaches `peak`; silence stays silence.
    void Normalize(float peak = 0.9f);
    // tanh: keeps every sample inside -1..1 and rounds off loud peaks gently.
    void SoftClip();
    std::vector<std::int16_t> ToPcm16() const;
    AudioClip ToClip(std::string name) const;

    // Helpers.
    static float PitchFrequency(int pitch);
    static float BeatSeconds(float beats, float beatsPerMinute);
    // One period of `wave` at `phase` (0..1), starting at zero where the shape allows.
    static float Oscillator(Waveform wave, double phase, float duty);
    static Tone Kick();
    static Tone Snare();
    static Tone HiHat();

private:
    int _SampleRate;
    bool _Wrap = false;
    std::vector<float> _Samples;
};
